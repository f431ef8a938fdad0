// The conversion window's runs: a selection replaced in one undo step, file lists with their
// targets, failures gathered, refused source and destination pairs; and the settings it keeps.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "FakeLauncher.h"
#include "TestFiles.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/convert/ConversionChoices.h"
#include "html/convert/ConversionFeature.h"
#include "html/convert/ConversionWindow.h"
#include "html/insertion/MarkupInserter.h"

namespace {
// The window is declared last because it is handed the fakes above it: members are built in order
// and destroyed in reverse, so the fakes exist before the window and outlive it.
struct ConversionFixture
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    FakeOpener opener;
    FakeHelp help;
    DocEditor editor;
    ConversionWindow window{{document, opener, nullptr, &help}, nullptr};

    ConversionFixture()
    {
        // This body runs after the window member is built, so the window can find the document and
        // its editor only when it asks for them later, not in its constructor.
        document.documents = 1;
        document.editorWidget = &editor;
    }
    // findChild gives null when no child has both this object name and the class W. The helpers
    // below use the result unchecked, so a name has to go with the right one of them: radio
    // button, check box or group box.
    template <class W> W* control(const char* name) { return window.findChild<W*>(QString::fromLatin1(name)); }
    // Checking one radio button unchecks the others of its exclusive group, so changing a choice
    // takes one call and there is no way to switch one off here.
    void choose(const char* name) { control<QRadioButton>(name)->setChecked(true); }
    void tick(const char* name, bool on = true) { control<QCheckBox>(name)->setChecked(on); }
    void group(const char* name, bool on) { control<QGroupBox>(name)->setChecked(on); }
    // Plain text to HTML: no frame, no title, no rules or links.
    void plainTextToHtml()
    {
        // The mode is prepared first and the controls are set afterwards, so the run sees these
        // values whatever the page showed before.
        window.prepare(ConversionWindow::Mode::TextToHtml, QStringLiteral("x"));
        group("grp_txttohtml1", false);
        tick("chkconvertcharset2", false);
        tick("chk_txttohtml22", false);
        tick("chk_txttohtml21", true);
        group("grp_txttohtml4", false);
        group("grp_txttohtml5", false);
        group("grp_txttohtml10", false);
    }
};

// An ASSERT leaves only the function it stands in and needs a void return type: a failed open is
// reported, but the calling test goes on. The file is flushed and closed when f goes out of scope,
// so the bytes are on disk when this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(ConversionWindow, ASelectionIsReplacedInOneUndoStep)
{
    ConversionFixture f;
    f.editor.buffer().setText(QStringLiteral("keep\nab"));
    // The first line and its break take positions 0 to 4, so the selection from 5 with length 2 is
    // exactly the second line.
    f.editor.setSelStart(5);
    f.editor.setSelLength(2);
    f.plainTextToHtml();
    f.choose("chk_convert1");
    f.choose("chk_convert6"); // the clipboard gets it too
    f.window.run();
    // The converter ends its line with CR LF whatever breaks the document has, and the first line
    // stays untouched. A single undo must bring back the old text, so removal and insertion belong
    // to one step.
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("keep\nab<br>\r\n"));
    f.editor.undo();
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("keep\nab"));
}

TEST(ConversionWindow, HtmlToTextIntoANewDocument)
{
    ConversionFixture f;
    f.editor.buffer().setText(QStringLiteral("<p>a &amp; b</p>"));
    f.window.prepare(ConversionWindow::Mode::HtmlToText, QStringLiteral("x"));
    f.choose("chk_convert5");
    f.window.run();
    EXPECT_EQ(f.opener.texts, QStringList{QStringLiteral("a & b\r\n")});
    // The fake opener keeps plain texts and web pages in separate lists, so this shows which kind
    // of document was asked for, not just that one was opened.
    EXPECT_TRUE(f.opener.htmlTexts.isEmpty());

    // A page made from text opens as a web-page document.
    f.plainTextToHtml();
    f.choose("chk_convert5");
    f.editor.selectAll();
    f.window.run();
    EXPECT_EQ(f.opener.htmlTexts.size(), 1);
}

// A right click on a listed file that exists opens it; F1 opens the mode's help page.
TEST(ConversionWindow, ListedFilesOpenAndF1ShowsTheModesHelp)
{
    ConversionFixture f;
    // The launcher isn't passed to the window, yet it records what the window opens, so it has to
    // exist before the first openListedFile.
    FakeLauncher launcher;
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("a.html"));
    writeFile(page, "<p>x</p>");
    f.window.prepare(ConversionWindow::Mode::HtmlToText, QStringLiteral("x"));
    f.window.addSources({page, dir.filePath(QStringLiteral("missing.html"))});
    // The first argument chooses the list, false for sources and true for targets, and the second
    // is the row. Of the three calls only this one names an existing file, hence the single
    // opening below.
    f.window.openListedFile(false, 0);
    f.window.openListedFile(false, 1); // missing
    f.window.openListedFile(true, 0);  // its target is not written yet
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(page));
    // The key is there before F1 was triggered, so a set key alone doesn't mean that help was
    // opened. That is why it is cleared next and the openings are counted separately at the end.
    EXPECT_EQ(f.help.key, QStringLiteral("convert-html2txt"));

    f.help.key.clear();
    f.window.prepare(ConversionWindow::Mode::SourceCode, QStringLiteral("x"));
    f.window.openListedFile(false, 0); // nothing for source code
    EXPECT_EQ(launcher.opened.size(), 1);
    f.window.prepare(ConversionWindow::Mode::TextToHtml, QStringLiteral("x"));
    const QList<QAction*> actions = f.window.actions();
    // The action is looked up by its shortcut, so the test doesn't depend on its place in the
    // window's list.
    const auto f1 = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->shortcut() == QKeySequence(Qt::Key_F1); });
    ASSERT_NE(f1, actions.end());
    (*f1)->trigger();
    EXPECT_EQ(f.help.key, QStringLiteral("convert-txt2html"));
    EXPECT_EQ(f.help.opened, 1);
}

TEST(ConversionWindow, FileListWritesUtf16TargetsAndKeepsTheFailedPairs)
{
    ConversionFixture f;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    writeFile(a, "ő");
    writeFile(b, "x");
    // The target of b exists already and overwriting is switched off below, so this pair fails on
    // its destination while the missing file fails on its source.
    writeFile(dir.filePath(QStringLiteral("b.html")), "old");
    f.plainTextToHtml();
    f.window.addSources({a, missing, b});
    // Targets stand in the order of their sources with only the extension changed. The missing
    // file gets one too, since being listed doesn't require that a file exists.
    EXPECT_EQ(f.window.targets(),
              (QStringList{dir.filePath(QStringLiteral("a.html")), dir.filePath(QStringLiteral("missing.html")),
                           dir.filePath(QStringLiteral("b.html"))}));
    f.choose("chk_convert4");
    f.choose("chkconvert8");
    f.tick("chk_convertoverwrite", false);
    f.window.run();

    // The byte order mark FF FE comes first, then seven UTF-16 units of two bytes: the letter,
    // four for the br tag, CR and LF, which makes the 14. The cast takes the units in the
    // machine's own order, so it matches the mark on a little-endian machine.
    const QByteArray expected = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(u"ő<br>\r\n"), 14);
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("a.html"))), expected);
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("b.html"))), QByteArray("old"));
    // Only the finished pair leaves the lists; the failed ones stay in their old order. Both
    // failures are gathered into one message.
    EXPECT_EQ(f.window.sources(), (QStringList{missing, b}));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown[0].text.contains(missing));
    EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("Létező állomány felülírása")));
}

TEST(ConversionWindow, RefusedRunsConvertNothing)
{
    ConversionFixture f;
    f.editor.buffer().setText(QStringLiteral("x"));
    f.plainTextToHtml();
    // File-list source and destination with no files.
    f.choose("chk_convert4");
    f.choose("chkconvert8");
    f.window.run();
    // The rule count must be a number.
    f.choose("chk_convert1");
    f.choose("chk_convert7");
    // plainTextToHtml switched this group off, so it is switched on again before its count is
    // filled in.
    f.group("grp_txttohtml4", true);
    f.control<QLineEdit>("edt_txttohtml4")->setText(QStringLiteral("x"));
    f.window.run();
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("x"));
    // Each refused run shows one message, so index 1 belongs to the run with the bad count.
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_TRUE(f.messages.shown[1].text.contains(QStringLiteral("darab van minimum egymás mellett")));
}

TEST(ConversionWindow, RtfRunSaysItIsUnderDevelopment)
{
    ConversionFixture f;
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("a.rtf"));
    writeFile(rtf, "{\\rtf1 x}");
    f.window.addSources({rtf});
    f.window.prepare(ConversionWindow::Mode::RtfToHtml, QStringLiteral("x"));
    f.window.run();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("Fejlesztés alatt."));
    // The source was added before the mode was prepared and is still listed after the run: neither
    // step drops it.
    EXPECT_EQ(f.window.sources(), QStringList{rtf});
}

TEST(ConversionChoices, OptionStringOfTheHtmlToTextPage)
{
    HtmlToTextChoices c;
    // Thirteen digits, one for each position. The keep switches are stored the other way round, as
    // removal, so keeping scripts turns position 1 to 0 and keeping the head does the same to
    // position 6.
    EXPECT_EQ(c.optionString(), QStringLiteral("1111111111112"));
    c.keepScripts = c.keepHead = true;
    c.headingBreaks = false;
    c.headingCase = HtmlToTextChoices::Capitals;
    c.breaksBefore = QStringLiteral("3");
    c.breaksAfter = QString();
    c.title = false;
    // Positions 8 to 12 read 0, 3, 3, 0, 0: no heading breaks, capitals, three breaks before, none
    // after because an empty count becomes 0, and no title. Position 13 keeps its default 2.
    EXPECT_EQ(c.optionString(), QStringLiteral("0111101033002"));
}

TEST(ConversionChoices, TargetNamesAndTitles)
{
    using namespace conversion;
    // Only a dot in the file name counts as the start of an extension. The one in the folder a.b
    // is left alone, so README gets .txt added and not cut into the path.
    EXPECT_EQ(targetName(QStringLiteral("/d/a.b/page.htm"), QStringLiteral(".txt")), QStringLiteral("/d/a.b/page.txt"));
    EXPECT_EQ(targetName(QStringLiteral("/d/a.b/README"), QStringLiteral(".txt")), QStringLiteral("/d/a.b/README.txt"));
    // With both switches on, folder and everything from the first dot go and each word gets a
    // capital; with both off the full path is the title.
    EXPECT_EQ(titleOfFile(QStringLiteral("/d/my page.tar.gz"), true, true), QStringLiteral("My Page"));
    EXPECT_EQ(titleOfFile(QStringLiteral("/d/x.txt"), false, false), QStringLiteral("/d/x.txt"));
    // CR LF, tab and LF each become one blank, and the limit of 6 leaves out the d. With the last
    // argument true only the first line counts, and an empty one gives a single blank instead of
    // an empty title.
    EXPECT_EQ(titleOfText(QStringLiteral("a\r\nb\tc\nd"), 6), QStringLiteral("a b c"));
    EXPECT_EQ(titleOfText(QStringLiteral("ab\r\ncd"), 70, true), QStringLiteral("ab"));
    EXPECT_EQ(titleOfText(QStringLiteral("\r\ncd"), 70, true), QStringLiteral(" "));
}

TEST(ConversionFeature, AttributesOfAPickedTag)
{
    // The tag name, the closing slash, the element's text and href are left out, wherever href
    // stands among the attributes. The rest keeps its own quotes, single or double.
    const struct
    {
        const char* code;
        const char* attributes;
    } cases[] = {
        {"<hr noshade size=3 />", "noshade size=3"},
        {"<hr>", ""},
        {"<a href=\"x.html\" target=\"_blank\">text</a>", "target=\"_blank\""},
        {"<a title='t' href=x>y</a>", "title='t'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionFeature::attributesOf(QString::fromUtf8(c.code)), QString::fromUtf8(c.attributes)) << c.code;
}

TEST(ConversionFeature, ATagDialogPicksAttributesInsteadOfInserting)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    FakeOpener opener;
    DocEditor editor;
    document.editorWidget = &editor;
    QMainWindow parent;
    ActionRegistry actions;
    actions.build(&parent, ActionRegistry::defaultTable());
    MarkupInserter inserter{document};
    QString dialogCode = QStringLiteral("<hr size=3 />");
    ConversionFeature feature(&parent, actions, {document, opener});
    // This stands in for the tag dialog. It inserts while the signal is being handled, so the
    // field is filled when click returns, and it reads dialogCode by reference, so the new value
    // set below serves the second pick.
    QObject::connect(&feature, &ConversionFeature::attributesWanted, &parent,
                     [&](const QString&) { inserter.insertMarkup({.code = dialogCode}); });
    // As a target of the inserter the feature can take the markup during a pick; without it the
    // insertion would have only the document to go to.
    inserter.addTarget(&feature);

    ConversionWindow* w = feature.window();
    w->findChild<QPushButton*>(QStringLiteral("btn_txttohtmlhr"))->click();
    // The dialog's code carries only size=3, yet the field also holds noshade in front of it.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_txttohtml2"))->text(), QStringLiteral("noshade size=3"));
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chk_txttohtml5"))->isChecked());
    dialogCode = QStringLiteral("<a href=\"x\" target=\"_top\">x</a>");
    w->findChild<QPushButton*>(QStringLiteral("btn_txttohtmla"))->click();
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_txttohtml5"))->text(), QStringLiteral("target=\"_top\""));
    EXPECT_EQ(editor.buffer().text(), QString());

    // Outside a pick the markup goes to the document as ever.
    inserter.insertMarkup({.code = QStringLiteral("<br>")});
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("<br>"));
}
