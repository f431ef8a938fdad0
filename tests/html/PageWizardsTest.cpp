// The new-page wizard's page code and file, the "Patterns" folder's kinds and the pattern
// browser's file handling.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "FakeLauncher.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/settings/CodeTemplates.h"
#include "documents/save/DocumentEncoder.h"
#include "core/settings/Setting.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/CodeTemplateFill.h"
#include "html/wizards/DownloadPageCode.h"
#include "html/wizards/DownloadPagePanel.h"
#include "html/wizards/FramesetCode.h"
#include "html/wizards/FramesetPanel.h"
#include "html/wizards/NewPageCode.h"
#include "html/wizards/NewPagePanel.h"
#include "html/wizards/PatternBrowserPanel.h"
#include "html/wizards/PageWizards.h"
#include "html/wizards/PatternFolder.h"
#include "html/wizards/WizardPageFile.h"
#include "utils/ReferenceTables.h"

namespace {

// Gives the page builders their three callbacks over the built-in template list: fill puts
// parameters into entry n, body returns the entry as it stands, and quote quotes one value.
// Expected strings in the tests are therefore independent of what nrv::codeTemplates() holds at
// the time.
tagCode::Templates builtinTemplates()
{
    // The lambdas use this list without capturing it, which works only because it is static. As an
    // ordinary local it would be gone once the struct is returned.
    static const QStringList builtin = CodeTemplates::builtinTemplates();
    const ValueQuoting quoting{true, QStringLiteral("\"")};
    tagCode::Templates t;
    // The quoting is captured by value because the callbacks outlive this call; a reference
    // capture would dangle.
    t.fill = [quoting](int n, const QString& params) { return codeTemplate::fill(CodeTemplates::entryBody(builtin, n), params, quoting); };
    t.body = [](int n) { return CodeTemplates::entryBody(builtin, n); };
    t.quote = [quoting](const QString& v) { return quoteValue(v, QStringLiteral(" "), quoting); };
    return t;
}

// The line is built from the same programHomePage() the tests hand to newPage::pageLines, so a
// changed address moves the expected and the actual text together.
QString generatorLine()
{
    return QStringLiteral("<meta name=\"generator\" content=\"Norvane\"> <!--") + programHomePage() + QStringLiteral("-->");
}

// Clears the title and charset ticks and leaves the rest at its defaults.
// EmptyPageIsTheBareSkeleton shows that no other default adds a head line, so tests can tick just
// what they check.
NewPageState unticked()
{
    NewPageState s;
    s.titleOn = s.charsetOn = false;
    return s;
}

// The page as the wizards write it gets no errors from tidy (warnings are fine).
void expectTidyAccepts(const QStringList& lines)
{
    // GTEST_SKIP and the ASSERT macros return from this helper only, not from the calling test.
    // Callers make this their last step, so their own checks have already run when tidy is absent.
    if (!QFile::exists(QStringLiteral("/usr/bin/tidy")))
        GTEST_SKIP() << "tidy is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Goes through pageBytes, so tidy reads the bytes a wizard would write, character references
    // and line ends included.
    out.write(wizardFile::pageBytes(lines).bytes);
    // Closing flushes QFile's buffer; without it tidy could read an empty or partial file.
    out.close();
    QProcess tidy;
    // With -e tidy reports problems without printing a corrected page, and -utf8 makes it read the
    // input as UTF-8, which is what pageBytes writes when a page declares no character set.
    tidy.start(QStringLiteral("/usr/bin/tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8"), file});
    ASSERT_TRUE(tidy.waitForFinished(30000));
    // Tidy exits with 0 for no findings, 1 for warnings and 2 for errors, so anything below 2
    // passes.
    EXPECT_LT(tidy.exitCode(), 2) << tidy.readAllStandardError().toStdString();
}

// Leaves a file holding the single byte "x", cutting off whatever was there before. Later checks
// compare against "x" to prove that a file was not rewritten. The parent folder has to exist
// already, and a failed open ends this helper but not the calling test.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

// Even with nothing ticked the generator line is written, so the smallest page has six lines.
// Other tests count on this order when they pick lines by index.
TEST(NewPageCode, EmptyPageIsTheBareSkeleton)
{
    EXPECT_EQ(newPage::pageLines(unticked(), builtinTemplates(), programHomePage()),
              (QStringList{QStringLiteral("<html><head>"), generatorLine(), QStringLiteral("</head>"), QStringLiteral("<body>"),
                           QStringLiteral("</body>"), QStringLiteral("</html>")}));
}

// A wizard's page is written in the character set its head declares (UTF-8 when it declares
// none), with the line end of new documents; what the set cannot hold, or what the program's
// own 8-bit page would read back as another character, becomes a character reference.
TEST(WizardPageFile, PagesAreWrittenInTheCharacterSetTheyDeclare)
{
    // The cases up to the last check set no line end here and expect "\n"; only the final step
    // puts a value into these settings.
    FakeSettings settings;
    // The letters are picked to separate the sets: á or ö exist in all the 8-bit sets tested by
    // name, ű and ő are missing from iso-8859-1, and € is missing from both iso-8859-1 and
    // iso-8859-2 but present in windows-1250.
    const QString title = QStringLiteral("Árvíztűrő tükörfúrógép š €");
    const auto page = [&](const QString& declaration) {
        // The title has to stay at index 1, because the expected lists below replace it there.
        QStringList lines{QStringLiteral("<html><head>"), QStringLiteral("<title>") + title + QStringLiteral("</title>")};
        if (!declaration.isEmpty())
            lines << declaration;
        return lines << QStringLiteral("</head>") << QStringLiteral("</html>");
    };
    const auto meta = [](const char* charset) {
        return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + QLatin1String(charset)
            + QStringLiteral("\">");
    };
    // Builds the expected bytes with Qt's own encoder, apart from the code under test: lines
    // joined by "\n" with one more at the end. The encoder writes no byte-order mark by default,
    // which is why the utf-16 case puts FF FE in front by hand.
    const auto encoded = [](const QStringList& lines, const char* codec) {
        QStringEncoder encoder(codec);
        const QString text = lines.join(u'\n') + u'\n';
        return QByteArray(encoder.encode(text));
    };
    // Serves only as the expected side: the matching case passes the page with the plain title, so
    // pageBytes itself has to turn ű into &#369; and € into &#8364; while á and ö stay single
    // bytes.
    QStringList references = page(meta("iso-8859-1"));
    references[1] = QStringLiteral("<title>Árvíztűrő tükörfúrógép š €</title>")
                        .replace(QStringLiteral("ű"), QStringLiteral("&#369;"))
                        .replace(QStringLiteral("ő"), QStringLiteral("&#337;"))
                        .replace(QStringLiteral("š"), QStringLiteral("&#353;"))
                        .replace(QStringLiteral("€"), QStringLiteral("&#8364;"));
    // The title is already all references here, so the page is plain ASCII and the same list is
    // both input and expected text. The case checks that an unknown set name gives an 8-bit page
    // with the references left as they are.
    QStringList unknown = page(QStringLiteral("<META charset='x-unheard-of'>"));
    unknown[1] = QStringLiteral("<title>&#193;rv&#237;zt&#369;r&#337; t&#252;k&#246;rf&#250;r&#243;g&#233;p &#353; &#8364;</title>");
    // This list is passed in and expected as well. Its references must come through unchanged,
    // while ű and ő, which the set does hold, become single bytes.
    QStringList iso2 = page(meta("iso-8859-2"));
    iso2[1].replace(QStringLiteral("€"), QStringLiteral("&#8364;")); // not in the set
    iso2[1].replace(QStringLiteral("š"), QStringLiteral("&#353;"));  // B9 in the set, but the program's page reads it as "ą"
    struct Case
    {
        QStringList lines;
        QByteArray bytes;
        // What pageBytes reports along with the bytes. Every 8-bit set is expected as Ansi,
        // whichever name the page declares; the flag is true only for the utf-16 page, the one
        // case with a byte-order mark.
        Encoding encoding;
    };
    const Case cases[] = {
        {page(QString()), encoded(page(QString()), "UTF-8"), Encoding(Encoding::Utf8, false)},
        {page(meta("UTF-8")), encoded(page(meta("UTF-8")), "UTF-8"), Encoding(Encoding::Utf8, false)},
        {page(QStringLiteral("<meta charset=\"utf8\">")), encoded(page(QStringLiteral("<meta charset=\"utf8\">")), "UTF-8"),
         Encoding(Encoding::Utf8, false)},
        {iso2, encoded(iso2, "ISO-8859-2"), Encoding(Encoding::Ansi, false)},
        {page(meta("windows-1250")), encoded(page(meta("windows-1250")), "windows-1250"), Encoding(Encoding::Ansi, false)},
        {page(meta("iso-8859-1")), encoded(references, "ISO-8859-1"), Encoding(Encoding::Ansi, false)},
        {unknown, encoded(unknown, "US-ASCII"), Encoding(Encoding::Ansi, false)},
        {page(meta("utf-16")), QByteArray("\xFF\xFE", 2) + encoded(page(meta("utf-16")), "UTF-16LE"), Encoding(Encoding::Utf16Le, true)},
    };
    for (const Case& c : cases) {
        const wizardFile::PageBytes written = wizardFile::pageBytes(c.lines);
        // The page's lines are joined into the failure text, since the cases have no names of
        // their own.
        EXPECT_EQ(written.bytes, c.bytes) << c.lines.join(u'|').toStdString();
        EXPECT_EQ(written.encoding, c.encoding) << c.lines.join(u'|').toStdString();
    }
    // The line end of new documents.
    settings.values[Setting::EditorDefaultEOL] = QStringLiteral("CRLF");
    // The last line ends with CRLF too, so two lines give two line ends and not just a separator
    // between them.
    EXPECT_EQ(wizardFile::pageBytes({QStringLiteral("<html>"), QStringLiteral("</html>")}).bytes, QByteArray("<html>\r\n</html>\r\n"));
}

TEST(NewPageCode, HeadTakesTheTickedFieldsAndTheCharsetEntry)
{
    const tagCode::Templates t = builtinTemplates();
    const QStringList entries = newPage::charsetEntries();
    ASSERT_GE(entries.size(), 2);
    // The picked name keeps its trailing space. The tag expected below has none, so trimming
    // happens when the line is written, not when the entry is picked.
    EXPECT_EQ(newPage::pickedCharset(entries.at(1)), QStringLiteral("iso-8859-2 "));

    NewPageState s = unticked();
    s.titleOn = true;
    s.title = QStringLiteral("Kezdőlap");
    s.charsetOn = true;
    s.keywordsOn = true;
    s.keywords = QStringLiteral("a,b");
    s.otherHeadOn = true;
    // The empty line in the middle is there to be dropped: the page is expected to hold the two
    // tags directly after each other, each indented by two spaces.
    s.otherHead = QStringLiteral("<meta a>\n\n<meta b>");
    struct Case
    {
        QString combo;
        QString line;
    };
    // Four ways the box can be filled: a whole list entry, the bare picked name, a typed name with
    // several spaces before its description, and the first entry, which gives template entry 56
    // unchanged instead of a line built from a name.
    const Case cases[] = {
        {entries.at(1), QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">")},
        {newPage::pickedCharset(entries.at(1)),
         QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">")},
        {QStringLiteral("windows-1250   <Central European>"),
         QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">")},
        {entries.at(0), CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 56)},
    };
    for (const Case& c : cases) {
        s.charset = c.combo;
        const QStringList lines = newPage::pageLines(s, t, programHomePage());
        // Index 0 is the opening html and head line, so the title is at 1 and the character set at
        // 2.
        EXPECT_EQ(lines.mid(1, 2), (QStringList{QStringLiteral("<title>Kezdőlap</title>"), c.line})) << c.combo.toStdString();
        // Index 3 is passed over: that is where the generator line moves when a charset line
        // precedes it. Keywords follow at 4 and the other head lines at 5 and 6.
        EXPECT_EQ(lines.mid(4, 3),
                  (QStringList{QStringLiteral("<meta name=\"keywords\" content=\"a,b\">"), QStringLiteral("  <meta a>"),
                               QStringLiteral("  <meta b>")}));
    }
    s.charset = QStringLiteral("   <nothing>"); // no name before the description: no line
    // With no charset line the generator line moves up from index 3 to 2, directly behind the
    // title.
    EXPECT_EQ(newPage::pageLines(s, t, programHomePage()).at(2), generatorLine());
}

TEST(NewPageCode, BodyTagWritesOnlyTheCheckedBackgroundAndFilledFields)
{
    const tagCode::Templates t = builtinTemplates();
    NewPageState s;
    s.backgroundColour = QStringLiteral("ff0000");
    s.backgroundImage = QStringLiteral("img/bg.png");
    s.textColour = QStringLiteral("red");
    s.marginLeft = QStringLiteral("5");
    s.marginBottom = QStringLiteral("0");
    s.otherBody = QStringLiteral("class=\"x\"");
    // Colour and image are both filled in, but only the ticked kind is written, here the colour.
    // The hexadecimal value gains a "#" while the name "red" does not, a margin of "0" still
    // counts as filled, and the empty top and right margins give no attribute.
    EXPECT_EQ(newPage::bodyTag(s, t),
              QStringLiteral("<body bgcolor=\"#ff0000\" text=\"red\" leftmargin=\"5\" bottommargin=\"0\" class=\"x\">"));
    s.backgroundImageOn = true;
    s.backgroundFixed = true;
    // Ticking the image removes bgcolor although the colour field still holds its value, and fixed
    // shows up as bgproperties.
    EXPECT_EQ(newPage::bodyTag(s, t),
              QStringLiteral(
                  "<body background=\"img/bg.png\" bgproperties=\"fixed\" text=\"red\" leftmargin=\"5\" bottommargin=\"0\" class=\"x\">"));

    // Two margins are still empty at this point, so empty passes as valid along with "5" and "0";
    // the "1a" set next does not.
    EXPECT_TRUE(newPage::marginsValid(s));
    s.marginTop = QStringLiteral("1a");
    EXPECT_FALSE(newPage::marginsValid(s));
}

TEST(NewPageCode, TestPageCarriesTheSampleLinkAndPassesTidy)
{
    NewPageState s;
    s.title = QStringLiteral("Teszt");
    // The trailing space matches what pickedCharset returns for a chosen entry.
    s.charset = QStringLiteral("utf-8 ");
    s.sampleText = true;
    const QStringList lines = newPage::pageLines(s, builtinTemplates(), programHomePage());
    // The page ends with the closing body and html lines, so the third line from the end is the
    // last one inside the body.
    const QString sample = lines.at(lines.size() - 3);
    EXPECT_TRUE(sample.contains(QStringLiteral("<br><br><a href=\"") + programHomePage() + QStringLiteral("\" target=\"_blank\">")))
        << sample.toStdString();
    EXPECT_TRUE(sample.endsWith(QStringLiteral("</a>")));

    expectTidyAccepts(lines);
}

// A program folder, the built-in templates and a dialog to host a wizard's panel.
class WizardPanelTest : public ::testing::Test
{
protected:
    // The constructor body runs after all the members below have been built, so the templates are
    // put in place with the program folder and the fake settings already set up. The list lives
    // outside the fixture, so it is set anew for each test.
    WizardPanelTest() { nrv::codeTemplates().templates = CodeTemplates::builtinTemplates(); }
    TempProgramFolder home;
    FakeSettings settings;
    FakeMessages messages;
    FakeOpener opener;
    FakeDocument activeDocument;
    // Declared last and so destroyed first, while the opener and the document handed to its panels
    // are still alive.
    PanelTestHost host;
};

// Covers the helpers behind the pattern browser: extensions found in a folder become kinds, labels
// turn back into extensions, and names are checked before they are used as files.
TEST(PatternFolder, KindsComeFromTheExtensionsFound)
{
    QTemporaryDir dir;
    EXPECT_TRUE(patterns::kinds(dir.path()).isEmpty());
    // An empty list has no preferred kind, so callers must check for -1 before using the result as
    // an index.
    EXPECT_EQ(patterns::preferredKind({}), -1);
    for (const char* name : {"a.men", "b.ptr", "c.ptr", "d.PTR"})
        touch(dir.filePath(QLatin1String(name)));
    const QList<patterns::Kind> kinds = patterns::kinds(dir.path());
    ASSERT_EQ(kinds.size(), 3); // ".PTR" is a kind of its own
    EXPECT_EQ(kinds.at(patterns::preferredKind(kinds)).extension, QStringLiteral(".ptr"));
    // A label is a general text followed by the extension in parentheses, and extensionOfLabel
    // reads the extension back from there. The round trip has to keep the letter case, as ".PTR"
    // and ".ptr" are different kinds.
    EXPECT_EQ(kinds.at(patterns::preferredKind(kinds)).label, nrv::texts().general(269) + QStringLiteral(" (.ptr)"));
    EXPECT_EQ(patterns::extensionOfLabel(patterns::kindLabel(QStringLiteral(".PTR"))), QStringLiteral(".PTR"));
    EXPECT_EQ(patterns::extensionOfLabel(QStringLiteral("no parenthesis")), QString());
    // Names come back without their extension, and "d" is left out because its extension differs
    // in case.
    EXPECT_EQ(patterns::filesOfKind(dir.path(), QStringLiteral(".ptr")), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));

    // The box may hold typed text: the first word counts and gets a dot if it has none, so "html
    // page" becomes ".html". Empty text stays empty and does not turn into a lone dot.
    EXPECT_EQ(patterns::extensionOfBox(QStringLiteral("html page")), QStringLiteral(".html"));
    EXPECT_EQ(patterns::extensionOfBox(QStringLiteral(".ptr")), QStringLiteral(".ptr"));
    EXPECT_EQ(patterns::extensionOfBox(QString()), QString());
    // Empty names, "..", either slash and a colon are all refused, so an accepted name cannot lead
    // out of the folder it is joined to. A space inside a name is allowed.
    for (const char* bad : {"", "..", "a/b", "../x", "a\\b", "a:b"})
        EXPECT_FALSE(patterns::isPlainName(QLatin1String(bad))) << bad;
    EXPECT_TRUE(patterns::isPlainName(QStringLiteral("my page")));
}

// Walks one panel through a whole session on real files; the steps build on each other, so a
// changed step alters the rows and files the later ones expect.
TEST(PatternBrowser, ListsRenamesDeletesAndPicks)
{
    TempProgramFolder home;
    FakeMessages messages;
    FakeOpener opener;
    PanelTestHost host;
    auto* panel = new PatternBrowserPanel(host, opener);
    host.add(QStringLiteral("pPatterns"), panel);
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Patterns"));
    QDir().mkpath(folder);

    // The folder is still empty, so there is no kind to choose and the file list is disabled.
    panel->prepareToShow();
    EXPECT_EQ(panel->kindList()->count(), 0);
    EXPECT_FALSE(panel->fileList()->isEnabled());
    EXPECT_FALSE(panel->pickSelected()); // nothing chosen: the dialog stays

    touch(folder + QStringLiteral("/one.ptr"));
    touch(folder + QStringLiteral("/two.ptr"));
    touch(folder + QStringLiteral("/menu.men"));
    // The panel has to be prepared again to pick up the files added since the first call.
    panel->prepareToShow();
    ASSERT_EQ(panel->kindList()->count(), 2);
    // The .ptr kind is chosen at the start although a .men file is there as well.
    EXPECT_TRUE(panel->kindList()->currentText().endsWith(QStringLiteral("(.ptr)")));
    ASSERT_EQ(panel->fileList()->count(), 2);

    panel->fileList()->setCurrentRow(1);                            // "two"
    // The new name carries its extension. An existing target is refused rather than replaced, and
    // the next line tries a name that would leave the folder.
    EXPECT_FALSE(panel->renameSelected(QStringLiteral("one.ptr"))); // taken
    EXPECT_FALSE(panel->renameSelected(QStringLiteral("../out.ptr")));
    // Neither refused attempt may have moved the file.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/two.ptr")));
    EXPECT_TRUE(panel->renameSelected(QStringLiteral("two.men"))); // moves to the menu kind
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/two.men")));
    // The list still shows the .ptr kind, so the renamed file drops out and one entry remains.
    EXPECT_EQ(panel->fileList()->count(), 1);

    // Selects "one", the only .ptr file left after the rename.
    panel->fileList()->setCurrentRow(0);
    // The answer has to be set before the call, because the question is asked and answered inside
    // deleteSelected.
    messages.answer = Answer::No;
    EXPECT_FALSE(panel->deleteSelected());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/one.ptr")));
    EXPECT_TRUE(panel->pickSelected());
    // The preview shows the content of the picked file, the "x" written by touch.
    EXPECT_EQ(panel->previewedText(), QStringLiteral("x"));
    messages.answer = Answer::Yes;
    EXPECT_TRUE(panel->deleteSelected());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/one.ptr")));
    EXPECT_EQ(panel->fileList()->count(), 0);
}

TEST_F(WizardPanelTest, NewPageCreatesOpensAndNeverOverwritesAnOpenFileOrUnasked)
{
    auto* panel = new NewPagePanel(host, opener);
    host.add(QStringLiteral("pTunder"), panel);

    // A refusal returns false and leaves its message as the last one shown, which is how these
    // tests tell one refusal from another.
    EXPECT_FALSE(panel->create(false)); // no file name
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(105)));

    const QString page = home.file(QStringLiteral("Projects/site/index.html"));
    panel->fileField()->setText(page);
    // The default page declares no character set: UTF-8, which the opened document keeps.
    panel->findChild<QLineEdit*>(QStringLiteral("edt_newtitle"))->setText(QStringLiteral("Kezdőlap"));
    ASSERT_TRUE(panel->create(false));
    EXPECT_EQ(opener.opened, QStringList{page});
    // The opener is handed the encoding along with the path, so the document does not depend on a
    // guess from the bytes.
    EXPECT_EQ(opener.encodings, QStringList{Encoding(Encoding::Utf8, false).name()});
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    written.close();
    // C5 91 is ő in UTF-8. The hexadecimal escape ends there because "l" is no hexadecimal digit.
    EXPECT_TRUE(bytes.startsWith("<html><head>\n<title>Kezd\xC5\x91lap</title>\n")) << bytes.left(40).toStdString();

    // Replaces the page with "x", so the check at the end of the test would notice if either
    // refused call had written something.
    touch(page);
    // The question is whether to keep the file, so Yes stops the writing and No lets it go on.
    messages.answer = Answer::Yes; // keep the existing file
    EXPECT_FALSE(panel->create(false));
    messages.answer = Answer::No;
    // The answer is No by now, so only the open tab can be what stops the page from being written.
    opener.tabs << page; // open in a tab: refused
    EXPECT_FALSE(panel->create(false));
    // The message has a %s for a name; only the text in front of it is compared.
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(87).section(QStringLiteral("%s"), 0, 0)));
    QFile kept(page);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("x"));
}

TEST_F(WizardPanelTest, BodyModeGivesOnlyTheBodyTagFromThePrefilledTag)
{
    auto* panel = new NewPagePanel(host, opener);
    host.add(QStringLiteral("pTunder"), panel);

    panel->setBodyMode(true);
    EXPECT_FALSE(panel->fileField()->isVisibleTo(panel));
    // The tag mixes upper case, quoted and unquoted values, and has both a colour and an image, as
    // a hand-written page might.
    panel->prefillBody(QStringLiteral("<BODY bgcolor=\"#FFFFFF\" text=navy leftmargin=\"5\" background=\"bg.png\" bgproperties=fixed>"),
                       home.path());
    ASSERT_TRUE(panel->create(false));
    // The image wins over the colour just as in newPage::bodyTag, so bgcolor disappears; the tag
    // comes back in lower case, with the values quoted and in the wizard's own order.
    EXPECT_EQ(panel->acceptedBodyTag(),
              QStringLiteral("<body background=\"bg.png\" bgproperties=\"fixed\" text=\"navy\" leftmargin=\"5\">"));
    EXPECT_TRUE(opener.opened.isEmpty()); // no page is written or opened
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());

    panel->setBodyMode(false);
    EXPECT_TRUE(panel->fileField()->isVisibleTo(panel));
    // Leaving body mode also forgets the accepted tag, so a result from before cannot be taken for
    // a new one.
    EXPECT_TRUE(panel->acceptedBodyTag().isEmpty());
}

// Files dropped for the download page join its list once each; a back-link page goes into the
// back-link field relative to the page and into the download-link dialog relative to the document.
TEST_F(WizardPanelTest, DownloadPageTakesDroppedFilesAndTheBackLinkFillsTheDownloadLinkToo)
{
    // Stands in for the download-link dialog. The names given to the panel and its field are what
    // the back link is delivered by, so both have to be in place before takeBackLink.
    auto* link = new InputPanel(host);
    auto* address = new QLineEdit(link);
    address->setObjectName(QStringLiteral("edtdwn1"));
    host.add(QStringLiteral("pLetoltes"), link);
    const QString site = home.path() + QStringLiteral("/site");
    const QString document = home.path() + QStringLiteral("/docs");
    // The document lies in another folder than the page, so one target must give two different
    // relative links.
    activeDocument.file = document + QStringLiteral("/letoltesek.html");
    auto* panel = new DownloadPagePanel(host, opener, &activeDocument);
    host.add(QStringLiteral("pLetoltesTunder"), panel);
    panel->fileField()->setText(site + QStringLiteral("/letoltes.html"));

    // a.zip is dropped twice and listed once, at the place of its first drop; the state holds the
    // same two files as the visible list.
    panel->addDroppedFiles({site + QStringLiteral("/a.zip"), site + QStringLiteral("/b.zip"), site + QStringLiteral("/a.zip")});
    ASSERT_EQ(panel->fileList()->count(), 2);
    EXPECT_EQ(panel->fileList()->item(0)->text(), site + QStringLiteral("/a.zip"));
    EXPECT_EQ(panel->state().files.size(), 2);

    panel->takeBackLink(site + QStringLiteral("/index.html"));
    EXPECT_EQ(panel->findChild<QLineEdit*>(QStringLiteral("edtdwn3"))->text(), QStringLiteral("index.html"));
    // From the docs folder the way goes up one level and into site, while from the page's own
    // folder the bare file name is enough.
    EXPECT_EQ(address->text(), QStringLiteral("../site/index.html"));
}

// A selected <body> tag (the editor's re-edit of a tag) opens the body dialog with its values,
// and the dialog's tag takes the place of that tag, not of the document's first <body>.
TEST_F(WizardPanelTest, ASelectedBodyTagIsReEditedInPlace)
{
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    DocEditor editor;
    const QString first = QStringLiteral("<body bgcolor=\"#ffffff\">");
    // The first tag is the decoy: a search for the first body tag in the text would change it
    // instead of the selected one.
    editor.buffer().setText(first + QStringLiteral("a</body>\n<BODY text=navy leftmargin=\"5\">"));
    FakeDocument document;
    document.editorWidget = &editor;
    document.documents = 1;
    host.add(QStringLiteral("pTunder"), new NewPagePanel(host, opener));
    PageWizards wizards({actions, document, opener, host});

    // Nothing selected, or another tag: no dialog.
    EXPECT_FALSE(wizards.editBodyTag(true));
    // The search is case-sensitive, so it skips the lower-case first tag. The second tag runs to
    // the end of the text, which is why the selection length is the text size less its start.
    const int second = int(editor.buffer().text().indexOf(QStringLiteral("<BODY")));
    editor.setSelStart(second);
    editor.setSelLength(int(editor.buffer().text().size()) - second);
    // Has to be queued before the call: editBodyTag returns only after the dialog is closed, and
    // the click is delivered by the event loop that runs meanwhile.
    QTimer::singleShot(0, &host, [this] { host.findChild<QPushButton*>(QStringLiteral("btnmodify02"))->click(); });
    ASSERT_TRUE(wizards.editBodyTag(true));
    EXPECT_EQ(editor.buffer().text(), first + QStringLiteral("a</body>\n<body text=\"navy\" leftmargin=\"5\">"));
}

// A page holding a NUL character (read from a file with one) is saved as a pattern whole: the
// text after the NUL is written too, and so is a byte-order mark character at its start.
TEST_F(WizardPanelTest, CustomTemplateKeepsAllOfTheText)
{
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    DocEditor editor;
    const QString text = QStringLiteral("\uFEFF<p>a") + QChar(0) + QStringLiteral("b</p>");
    // Loaded as bytes, the way a file's content would arrive, with the mark and the NUL inside
    // them.
    editor.buffer().load(text.toUtf8());
    FakeDocument document;
    document.editorWidget = &editor;
    document.documents = 1;
    PageWizards wizards({actions, document, opener, host});
    const QString file = wizards.saveCustomTemplate(QStringLiteral("whole"), QStringLiteral("ptr"));
    ASSERT_FALSE(file.isEmpty());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The expected file is UTF-16LE with its own byte-order mark, and the U+FEFF from the text
    // follows as a character. Comparing all the bytes would show a cut at the NUL.
    EXPECT_EQ(written.readAll(), DocumentEncoder::encode(text, {Encoding::Utf16Le, true}));
}

// Goes through the refusals one at a time, removing each cause before the next, until the page is
// written.
TEST_F(WizardPanelTest, FramesetRefusesWithoutFolderOrLayoutAndWritesThePage)
{
    auto* panel = new FramesetPanel(host, opener);
    host.add(QStringLiteral("pKeretTunder"), panel);

    panel->fileField()->setText(home.file(QStringLiteral("nowhere/deeper/frames.html")));
    EXPECT_FALSE(panel->create(true)); // the test view needs the folder
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(105)));
    const QString page = home.file(QStringLiteral("site/frames.html"));
    // The folder is made first, so the next refusal can only come from the missing layout.
    QDir().mkpath(QFileInfo(page).absolutePath());
    panel->fileField()->setText(page);
    EXPECT_FALSE(panel->create(false)); // no layout chosen
    EXPECT_TRUE(messages.shown.last().text.endsWith(QStringLiteral("2. Kattintással válaszd ki a megfelelő sablont")));

    panel->chooseLayout(2);
    panel->frameFile(0)->setEditText(home.file(QStringLiteral("site/sub/top.html")));
    EXPECT_EQ(panel->state().source[0], QStringLiteral("sub/top.html")); // relative to the page, "/" separated
    opener.tabs << page;
    touch(page);
    // No allows overwriting the touched file, which leaves the open tab as the only reason to
    // refuse. Once the tabs are cleared the same answer lets the page through.
    messages.answer = Answer::No;
    EXPECT_FALSE(panel->create(false)); // open in a tab
    opener.tabs.clear();
    ASSERT_TRUE(panel->create(false));
    EXPECT_EQ(opener.opened, QStringList{page});
    EXPECT_EQ(opener.encodings, QStringList{Encoding(Encoding::Utf8, false).name()});
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE") && bytes.contains("<html>\n") && !bytes.contains('\r')) << bytes.left(60).toStdString();
}

TEST(FramesetCode, TwoFramesSideBySideWithTheDefaults)
{
    FramesetState s;
    s.layout = 1;
    s.source[0] = QStringLiteral("left.html");
    s.source[1] = QStringLiteral("right.html");
    // The outer frameset tag is at index 2, behind the template entry and the html line; the next
    // test reads it from there. Both sizes are left at their defaults and come out as 50%.
    const QStringList lines = frameset::pageLines(s, builtinTemplates());
    const QStringList expected{
        CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 31),
        QStringLiteral("<html>"),
        QStringLiteral("<frameset cols=\"50%,50%\" frameborder=\"0\" framespacing=\"0\" border=\"1\" scrolling=\"Auto\">"),
        QStringLiteral("<frame src=\"left.html\">"),
        QStringLiteral("<frame src=\"right.html\">"),
        QStringLiteral("</frameset>"),
        QStringLiteral("</html>")};
    EXPECT_EQ(lines, expected);
    expectTidyAccepts(lines);
}

TEST(FramesetCode, RestSizesNamesAndTheNoFramesText)
{
    struct Case
    {
        int layout;
        QString unit;
        const char* a;
        const char* c;
        const char* outer;
    };
    // One size is given and the other is the rest. With percent the rest is counted, so 30 gives
    // 30%,70%; with pt it cannot be, so "*" takes its place. Layouts 6 and 7 measure the outer
    // split from the last frame, so 25 gives 75%,25% and 20 gives 80%,20%.
    const Case cases[] = {
        {5, QStringLiteral("%"), "30", "50", "<frameset rows=\"30%,70%\""},
        {5, QStringLiteral("pt"), "30", "50", "<frameset rows=\"30pt,*pt\""},
        {7, QStringLiteral("%"), "50", "20", "<frameset rows=\"80%,20%\""},
        {6, QStringLiteral("%"), "50", "25", "<frameset cols=\"75%,25%\""},
        {8, QStringLiteral("%"), "40", "50", "<frameset cols=\"40%,60%\""},
    };
    for (const Case& c : cases) {
        FramesetState s;
        s.layout = c.layout;
        s.unit = c.unit;
        s.size[0] = QLatin1String(c.a);
        s.size[2] = QLatin1String(c.c);
        const QStringList lines = frameset::pageLines(s, builtinTemplates());
        EXPECT_TRUE(lines.at(2).startsWith(QLatin1String(c.outer))) << c.layout << " " << lines.at(2).toStdString();
        // Each nested frameset needs a closing tag: layout 6 has three framesets in all, the other
        // layouts here two.
        EXPECT_EQ(lines.count(QStringLiteral("</frameset>")), c.layout == 6 ? 3 : 2) << c.layout;
    }
    // An empty file gives an empty src and no name; a name needs a file.
    FramesetState s;
    s.layout = 3;
    s.source[0] = QStringLiteral("a.html");
    s.name[0] = QStringLiteral("menu");
    // This frame gets no file, so its name must not appear on the page.
    s.name[1] = QStringLiteral("unused");
    s.borderVisible = s.colourOn = true;
    s.colour = QStringLiteral("FF0000");
    s.noFramesOn = true;
    s.noFramesText = QStringLiteral("<p>old browser</p>");
    const QStringList lines = frameset::pageLines(s, builtinTemplates());
    EXPECT_TRUE(lines.contains(QStringLiteral("<frame name=\"menu\" src=\"a.html\">")));
    // Counts whole lines, so the two frames without a file must have neither a name nor any other
    // attribute.
    EXPECT_EQ(lines.count(QStringLiteral("<frame src=>")), 2);
    // A visible border switches both values to 1; the defaults in the previous test have 0.
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("frameborder=\"1\" framespacing=\"1\"")));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral("bordercolor=\"#FF0000\">")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<p>old browser</p></noframes>")));

    s.layout = 5;
    s.size[0] = QStringLiteral("2.5");
    // A fraction is refused with percent, where the rest has to be counted, but accepted with pt,
    // where the rest is "*".
    EXPECT_FALSE(frameset::restComputable(s));
    s.unit = QStringLiteral("pt");
    EXPECT_TRUE(frameset::restComputable(s));
}

TEST(DownloadPageCode, SizesAreGroupedByThousands)
{
    // The values lie on both sides of a group boundary: 999 has no dot, 1000 has one, and 100000
    // must not begin with one.
    const std::pair<qint64, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"}, {100000, "100.000"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(downloadPage::groupedSize(bytes), QLatin1String(text)) << bytes;
}

TEST(DownloadPageCode, RowsSortByValueAndLinkWithSlashes)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const auto write = [&](const char* name, int bytes, int minutesAgo) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        // The bytes have to reach the disk before the time is set. Written out at closing, they
        // would set the modification time back to now and spoil the order by date.
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
    };
    write("b.zip", 10, 1);
    write("sub/a.zip", 9, 30);
    write("c.zip", 100, 5);
    // One file is given by its full path and comes back relative to the page's folder, with its
    // bare name kept apart from the path.
    const QList<DownloadRow> listed =
        downloadPage::rows(dir.path(), {QStringLiteral("b.zip"), dir.filePath(QStringLiteral("sub/a.zip")), QStringLiteral("c.zip")});
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(1).path, QStringLiteral("sub/a.zip"));
    EXPECT_EQ(listed.at(1).name, QStringLiteral("a.zip"));

    const auto order = [&](DownloadPageState::SortKey key, bool ascending) {
        // Sorts a fresh copy each time, so every order starts from b, a, c and cannot profit from
        // the sort before it.
        QList<DownloadRow> rows = listed;
        downloadPage::sortRows(rows, key, ascending);
        QString names;
        for (const DownloadRow& r : rows)
            names += r.name.left(1);
        return names;
    };
    using Key = DownloadPageState::SortKey;
    EXPECT_EQ(order(Key::Size, true), QStringLiteral("abc")); // 9 before 10: by value, smallest first
    EXPECT_EQ(order(Key::Size, false), QStringLiteral("cba"));
    // The ages are 30 minutes for a, 5 for c and 1 for b.
    EXPECT_EQ(order(Key::Modified, true), QStringLiteral("acb")); // oldest first
    EXPECT_EQ(order(Key::Name, true), QStringLiteral("abc"));
    // Without a sort key the rows stay in the order in which the files were listed.
    EXPECT_EQ(order(Key::None, true), QStringLiteral("bac"));

    DownloadPageState s;
    s.files = {QStringLiteral("b.zip"), QStringLiteral("sub/a.zip"), QStringLiteral("c.zip")};
    s.backLinkOn = true;
    s.backLink = QStringLiteral("index.html");
    s.textBefore = QStringLiteral("Friss fájlok");
    const QStringList page = downloadPage::pageLines(s, listed, builtinTemplates(), programHomePage());
    // The list is searched for a whole line, so the links in the table do not satisfy this check.
    EXPECT_TRUE(page.contains(QStringLiteral("sub/a.zip"))); // the upload comment
    // When no row matches, value(0) gives an empty string, so the next check fails with a message
    // instead of reading past the list.
    const QString rowA = page.filter(QStringLiteral("href=\"sub/a.zip\"")).value(0);
    // The check stops where the date cell begins, as its text depends on when the test runs.
    EXPECT_TRUE(rowA.startsWith(QStringLiteral("<tr><td><a href=\"sub/a.zip\">a.zip</a></td><td>9</td><td>"))) << rowA.toStdString();
    EXPECT_TRUE(page.join(u'\n').contains(QStringLiteral("<a href=\"index.html\" target=\"_self\"><span class=\"address\">")));
    expectTidyAccepts(page);
}

TEST(DownloadPageCode, TableOnlyAndTheHeaderCells)
{
    DownloadPageState s;
    s.files = {QStringLiteral("missing.zip")};
    s.fullPage = false;
    s.sizeColumn = false;
    // The file is expected to be absent. It still gets a row, with an empty date cell, instead of
    // being dropped.
    const QList<DownloadRow> rows = downloadPage::rows(QDir::tempPath(), s.files);
    const QStringList lines = downloadPage::pageLines(s, rows, builtinTemplates(), programHomePage());
    // Without the full page only the table is left: opening tag, header row, one file row and
    // closing tag. With the size column off, two header cells remain.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("<table class=\"color\"")));
    EXPECT_EQ(lines.at(1).count(QStringLiteral("<th")), 2);
    EXPECT_EQ(lines.at(2), QStringLiteral("<tr><td><a href=\"missing.zip\">missing.zip</a></td><td></td></tr>"));
    EXPECT_EQ(lines.at(3), QStringLiteral("</table>"));
}

// The test copy never goes over a file that is there, under the setting's name or a link of that
// name, and is removed only while it is still the file written: a user's file is never touched.
TEST(WizardTestPage, NeverWritesOverNorDeletesAFileItDidNotMake)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("tmp.html"));
    touch(own);
    // Writing through this link would change the user's file, so a link counts as a taken name and
    // the copy moves on to tmp-3.html.
    QFile::link(own, dir.filePath(QStringLiteral("tmp-2.html")));
    wizardFile::TestPage page;
    QString path;
    // An empty string means success; the path written to comes back in the last argument.
    ASSERT_EQ(page.write(dir.path(), {QStringLiteral("<p>teszt</p>")}, path), QString());
    EXPECT_EQ(path, dir.filePath(QStringLiteral("tmp-3.html")));
    EXPECT_EQ(readFileBytes(own), QByteArray("x"));
    EXPECT_EQ(readFileBytes(path), QByteArray("<p>teszt</p>\n")); // as the page itself is written
    page.remove();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(readFileBytes(own), QByteArray("x"));

    // The user puts a file of their own under the test page's name: it stays.
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_EQ(page.write(dir.path(), {QStringLiteral("<p>teszt</p>")}, path), QString());
    EXPECT_EQ(path, own);
    // The test page is swapped for a user's file of the same name, so remove() cannot go by the
    // name alone.
    ASSERT_TRUE(QFile::remove(own));
    touch(own);
    page.remove();
    EXPECT_EQ(readFileBytes(own), QByteArray("x"));

    // The setting's extension is kept; a folder in it does not lead out of the page's folder.
    settings.values[Setting::ProgramTempFile] = QStringLiteral("../proba.htm");
    ASSERT_EQ(page.write(dir.path(), {}, path), QString());
    // Only the file name of the setting is used, so the copy stays in the page's folder and keeps
    // its .htm extension.
    EXPECT_EQ(path, dir.filePath(QStringLiteral("proba.htm")));
    page.remove();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Each wizard's test view beside a user's own "tmp.html": the page is tested under another name
// in the same folder, and closing the dialog leaves the user's file as it was.
TEST_F(WizardPanelTest, TestViewsLeaveAUsersFileOfTheTestNameAlone)
{
    FakeLauncher launcher;
    settings.values[Setting::ProgramTempFile] = QStringLiteral("tmp");
    const QString site = home.file(QStringLiteral("site"));
    QDir().mkpath(site);
    const QString own = site + QStringLiteral("/tmp.html");
    touch(own);
    touch(site + QStringLiteral("/a.zip"));

    auto* newPage = new NewPagePanel(host, opener);
    host.add(QStringLiteral("pTunder"), newPage);
    newPage->fileField()->setText(site + QStringLiteral("/index.html"));
    auto* frameset = new FramesetPanel(host, opener);
    host.add(QStringLiteral("pKeretTunder"), frameset);
    frameset->fileField()->setText(site + QStringLiteral("/frames.html"));
    frameset->chooseLayout(2);
    auto* download = new DownloadPagePanel(host, opener, &activeDocument);
    host.add(QStringLiteral("pLetoltesTunder"), download);
    download->fileField()->setText(site + QStringLiteral("/letoltes.html"));
    download->addDroppedFiles({site + QStringLiteral("/a.zip")});
    // A second panel of the same class, hosted under its own name, so that body mode is tested
    // beside the full page.
    auto* body = new NewPagePanel(host, opener);
    host.add(QStringLiteral("pBody"), body);
    body->setBodyMode(true);
    // Body mode has no page file to go by, so the folder given here decides where the test copy is
    // written.
    body->prefillBody(QStringLiteral("<body text=navy>"), site);

    // The create calls are wrapped because they are made on each wizard's own class, while closing
    // and the class name are reached through InputPanel.
    const struct
    {
        InputPanel* panel;
        std::function<bool()> test;
    } wizards[] = {
        {newPage, [&] { return newPage->create(true); }},
        {frameset, [&] { return frameset->create(true); }},
        {download, [&] { return download->create(true); }},
        {body, [&] { return body->create(true); }},
    };
    for (const auto& w : wizards) {
        // Emptied for each wizard, so the single opened address checked below belongs to this one.
        launcher.opened.clear();
        ASSERT_TRUE(w.test()) << w.panel->metaObject()->className();
        ASSERT_EQ(launcher.opened.size(), 1);
        const QString tested = launcher.opened[0].toLocalFile();
        EXPECT_EQ(QFileInfo(tested).absolutePath(), QFileInfo(own).absolutePath()); // its relative links still resolve
        EXPECT_NE(tested, own);
        EXPECT_TRUE(QFileInfo::exists(tested));
        EXPECT_TRUE(w.test()); // a second test replaces the first
        // Closing the dialog is what removes the test copy; until then it has to stay for the
        // browser to read.
        w.panel->closing();
        EXPECT_EQ(readFileBytes(own), QByteArray("x")) << w.panel->metaObject()->className();
        EXPECT_FALSE(QFileInfo::exists(tested));
    }
    QStringList left = QDir(site).entryList(QDir::Files);
    // The full listing also catches a copy left by the second test run under some other name,
    // which the check on the first path alone would miss.
    EXPECT_EQ(left, (QStringList{QStringLiteral("a.zip"), QStringLiteral("tmp.html")}));
}
