/*
 * Tests of the style manager, run against fake settings, messages, document and file opener. The
 * test text goes into the fixture's editor buffer, and a refresh collects the definitions from its
 * style blocks and from the linked sheets that the chooser ticks, reading web sheets through the
 * downloader callback. The results are read back from the feature's definitions, its missing
 * sheets and the page's grid. Commands work on the chosen row, so a test refreshes, selects a row
 * and then triggers; the order matters because a row number comes from the definitions last read.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/capabilities/TestPrograms.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/stylesheets/StyleManagerFeature.h"
#include "html/stylesheets/StyleManagerPage.h"

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file closes when f goes out of scope, so the bytes are on disk when the helper returns.
    // A failed ASSERT leaves this helper but not the test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct StyleFixture
{
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
    FakeOpener opener;
    DocEditor editor;
    QTemporaryDir dir;
    StyleManagerFeature* feature = nullptr;
    // Addresses are noted before the downloader decides, so refused downloads count too.
    QStringList downloads;

    StyleFixture()
    {
        // With these two settings inserted values come out in single quotes, as in class='note'.
        settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
        settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
        settings.values[Setting::StyleMask] = QStringLiteral("class=$N$");
        settings.values[Setting::StyleTestView] = QStringLiteral("1");
        actions.build(&window, ActionRegistry::defaultTable());
        document.documents = 1;
        // The feature reads the same editor the tests write to, so setting the buffer text is
        // enough to change the document.
        document.editorWidget = &editor;
        feature = new StyleManagerFeature(&window, actions, document, opener, nullptr);
        // Answers the sheet question without a dialog: the ticks go back through the reference,
        // and true accepts the choice.
        feature->setSheetChooser([](QList<styles::SheetLink>& links) {
            for (styles::SheetLink& l : links)
                l.ticked = true;
            return true;
        });
        // The callback holds a pointer to this fixture, so the fixture must stay where it was
        // built. An address ending in web.css gives one em rule; another one, such as down.css,
        // fails.
        feature->setDownloader([this](const QString& address, QString& text) {
            downloads << address;
            if (!address.endsWith(QLatin1String("web.css")))
                return false;
            text = QStringLiteral("em { k: l }");
            return true;
        });
    }
    // Finds the first definition with exactly this selector and gives its index, which the tests
    // use as the grid row, or -1 when there is none.
    int rowOf(const QString& selector) const
    {
        for (int i = 0; i < feature->definitions().size(); ++i)
            if (feature->definitions()[i].selector == selector)
                return i;
        return -1;
    }
};
} // namespace

TEST(StyleManager, CollectsBlocksLocalAndWebSheetsAndListsTheMissingOnes)
{
    StyleFixture f;
    // The h2 rule stands inside a CSS comment and must not become a row.
    writeFile(f.dir.filePath(QStringLiteral("site.css")), "/* h2 {} */ .x { m: n }");
    // Relative links are looked up beside this file, which is how site.css is found in the
    // temporary folder.
    f.document.file = f.dir.filePath(QStringLiteral("page.html"));
    f.editor.buffer().setText(QStringLiteral("<html><head><style>p.note { color: red; }</style>"
                                             "<link rel=stylesheet href=site.css><link rel=stylesheet href=gone.css>"
                                             "<link rel=stylesheet href=\"http://127.0.0.1:1/web.css\">"
                                             "<link rel=stylesheet href=\"http://127.0.0.1:1/down.css\"></head><body></body></html>"));
    f.feature->refresh();
    QStringList rows;
    for (const styles::Definition& d : f.feature->definitions())
        rows << d.selector + QLatin1Char('|') + d.file;
    // The document's own style block comes first, then the sheets in the order of their links.
    EXPECT_EQ(rows, (QStringList{"p.note|page.html", ".x|site.css", "em|web.css"}));
    // A missing sheet is listed as its name, a space, a bar and the full place it was looked for:
    // a cleaned path for gone.css, the address for down.css.
    EXPECT_EQ(
        f.feature->missingSheets(),
        (QStringList{"gone.css |" + QDir::cleanPath(f.dir.filePath(QStringLiteral("gone.css"))), "down.css |http://127.0.0.1:1/down.css"}));
    EXPECT_EQ(f.feature->page()->grid()->rowCount(), 3);
}

TEST(StyleManager, InsertsTheClassReferenceAsTheSettingsSay)
{
    StyleFixture f;
    f.document.file = f.dir.filePath(QStringLiteral("page.html"));
    f.editor.buffer().setText(QStringLiteral("<style>p.note { color: red; }</style><p >"));
    f.feature->refresh();
    f.feature->selectRow(f.rowOf(QStringLiteral("p.note")));
    // Without the flag the mask is filled with the quoted class part, so p.note gives 'note'; with
    // it the whole selector goes in unquoted.
    EXPECT_EQ(f.feature->insertReference(false), QStringLiteral("class='note'"));
    EXPECT_EQ(f.feature->insertReference(true), QStringLiteral("class=p.note"));
    // The settings are changed with no refresh between, so they have to be read at the time of the
    // insert.
    f.settings.values[Setting::StyleFullName] = QStringLiteral("1");
    EXPECT_EQ(f.feature->insertReference(false), QStringLiteral("class='p.note'"));
    f.settings.values[Setting::StyleFullName] = QStringLiteral("0");
    // A mask with no $N$ gets the quoted name added at its end.
    f.settings.values[Setting::StyleMask] = QStringLiteral("title=");
    EXPECT_EQ(f.feature->insertReference(false), QStringLiteral("title='note'"));

    f.settings.values[Setting::StyleMask] = QStringLiteral(" class=$N$");
    // One before the end puts the caret in front of the closing bracket. The tag's own space and
    // the mask's leading one both stay, hence the two spaces expected below.
    f.editor.setSelStart(int(f.editor.buffer().text().size() - 1));
    f.actions.trigger(cmd::mi_css2);
    EXPECT_TRUE(f.editor.buffer().text().endsWith(QLatin1String("<p  class='note'>")));
}

TEST(StyleManager, CopyGoesAfterTheDefinitionWithTheCaretWhereTheNameIsTyped)
{
    StyleFixture f;
    f.document.file = f.dir.filePath(QStringLiteral("s.css"));
    writeFile(f.document.file, "");
    // The comment holds a look-alike of the rule, so a plain text search would put the copy in the
    // wrong place. The file on disk is empty, so the rows have to come from the buffer.
    f.editor.buffer().setText(QStringLiteral("/* p.note {x} */\np.note {color: red}\nb {}\n"));
    f.feature->refresh();
    f.feature->selectRow(f.rowOf(QStringLiteral("p.note")));
    f.actions.trigger(cmd::mi_css6);
    // The copy has no selector, and its body is closed with a semicolon that the source rule
    // lacks. That makes the text searched for on the next line unique.
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("/* p.note {x} */\np.note {color: red}\n {color: red;}\nb {}\n"));
    EXPECT_EQ(f.editor.caretIndex(), f.editor.buffer().text().indexOf(QLatin1String(" {color: red;}")));
}

TEST(StyleManager, AWebSheetIsOpenedFromTheProgramsOwnCopy)
{
    StyleFixture f;
    f.document.file = f.dir.filePath(QStringLiteral("page.html"));
    // A user file with the same name as the web sheet lies beside the page; opening the sheet must
    // neither open nor overwrite it.
    writeFile(f.dir.filePath(QStringLiteral("web.css")), "user's own");
    f.editor.buffer().setText(QStringLiteral("<head><link rel=stylesheet href=\"http://127.0.0.1:1/web.css\"></head>"));
    f.feature->refresh();
    f.feature->selectRow(f.rowOf(QStringLiteral("em")));
    f.actions.trigger(cmd::mi_css3);
    ASSERT_EQ(f.opener.opened.size(), 1);
    EXPECT_FALSE(f.opener.opened[0].startsWith(f.dir.path()));
    QFile copy(f.opener.opened[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("em { k: l }"));
    QFile own(f.dir.filePath(QStringLiteral("web.css")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("user's own"));
}

namespace {
// Records what the style manager hands to the user's test programs.
class RecordingTestPrograms : public TestPrograms
{
public:
    // Registers itself for the whole program; the destructor clears the pointer so that later
    // tests do not reach a destroyed object.
    RecordingTestPrograms() { nrv::setTestPrograms(this); }
    ~RecordingTestPrograms() override { nrv::setTestPrograms(nullptr); }
    QList<Program> programs() const override { return {}; }
    bool openFile(const QString&, const QString&) override { return false; }
    // Keeps the page text, so a test can check what the browsers would be given without starting
    // one.
    void popupForPage(const QString& page, const QPoint&) override { pages << page; }
    void discardPageCopy() override { ++discarded; }
    QStringList pages;
    int discarded = 0;
};
} // namespace

TEST(StyleManager, RunsTheSelectedDefinitionsTestPageInTheBrowsers)
{
    StyleFixture f;
    RecordingTestPrograms programs;
    f.settings.values[Setting::StyleCSSTestMask] = QStringLiteral("<body class=$P$><span class=$P$>$N$</span></body>");
    f.document.file = f.dir.filePath(QStringLiteral("page.html"));
    f.editor.buffer().setText(QStringLiteral("<style>p.note { color: red; }</style>"));
    f.feature->refresh();
    QAction* run = f.actions.actionToPlace(cmd::mi_css14);
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->isEnabled()); // no row chosen yet
    f.feature->selectRow(f.rowOf(QStringLiteral("p.note")));
    EXPECT_TRUE(run->isEnabled());
    EXPECT_GT(programs.discarded, 0); // choosing a row drops the page an earlier run showed
    run->trigger();
    ASSERT_EQ(programs.pages.size(), 1);
    const QString page = programs.pages.first();
    // The body is written again from the parsed definition: the space after the opening brace
    // goes, the one before the closing brace stays.
    EXPECT_TRUE(page.contains(QStringLiteral("<style type=\"text/css\">p.note {color: red; }</style>"))) << page.toStdString();
    // The base is the document's folder, so relative addresses in the style resolve as they do in
    // the page itself.
    EXPECT_TRUE(page.contains(QStringLiteral("<base href=\"") + f.dir.path() + QLatin1Char('/')));
    EXPECT_TRUE(page.contains(QStringLiteral("class='note'")));
    EXPECT_EQ(page.count(QStringLiteral("<body")), 1); // the default mask's own body tag is the page's

    // A class name read from a web sheet never opens a tag in the page the browsers show.
    const styles::Definition hostile{QStringLiteral(".x'><script>alert(1)</script>"), QStringLiteral("a: b"), QStringLiteral("web.css"),
                                     QStringLiteral("http://127.0.0.1:1/web.css")};
    const QString other =
        styles::testPage(hostile, QStringLiteral("'x'><script>alert(1)</script>'"), QStringLiteral("<p class=$P$>$N$</p>"), QString());
    // The selector also belongs in the style element, so the opening tag is looked for after the
    // head, the closing one in the whole page.
    EXPECT_FALSE(other.section(QStringLiteral("</head>"), 1).contains(QStringLiteral("<script>")));
    EXPECT_FALSE(other.contains(QStringLiteral("</script>")));
    EXPECT_EQ(other.count(QStringLiteral("</style>")), 1);
    // For a web sheet the base is its address with the file name cut off.
    EXPECT_TRUE(other.contains(QStringLiteral("<base href=\"http://127.0.0.1:1/\"")));
}

TEST(StyleManager, AfterEditsReadsAgainWithTheLastChoiceOfSheets)
{
    StyleFixture f;
    writeFile(f.dir.filePath(QStringLiteral("site.css")), ".x { m: n }");
    writeFile(f.dir.filePath(QStringLiteral("left.css")), ".left { o: p }");
    f.document.file = f.dir.filePath(QStringLiteral("page.html"));
    const QString links = QStringLiteral("<html><head><link rel=stylesheet href=site.css><link rel=stylesheet href=left.css>"
                                         "<link rel=stylesheet href=\"http://127.0.0.1:1/web.css\">");
    f.editor.buffer().setText(links + QStringLiteral("<style>p.note { color: red; }</style></head></html>"));
    int asked = 0;
    f.feature->setSheetChooser([&asked](QList<styles::SheetLink>& links) {
        ++asked;
        // Ticks every sheet but left.css, so its .left rule shows whether a later read keeps the
        // choice.
        for (styles::SheetLink& l : links)
            l.ticked = !l.path.endsWith(QLatin1String("left.css"));
        return true;
    });
    f.feature->refresh();
    ASSERT_EQ(asked, 1);
    ASSERT_EQ(f.downloads.size(), 1);
    const auto selectors = [&f] {
        QStringList out;
        for (const styles::Definition& d : f.feature->definitions())
            out << d.selector;
        return out;
    };
    EXPECT_EQ(selectors(), (QStringList{"p.note", ".x", "em"}));
    f.feature->selectRow(f.rowOf(QStringLiteral(".x")));

    // The refresh after edits needs the page shown and its command checked.
    f.window.show();
    f.feature->page()->show();
    // The added b.new rule makes the count tell what happened: three selectors mean no new read,
    // four mean one took place.
    f.editor.buffer().setText(links + QStringLiteral("<style>p.note { color: red; } b.new { c: d }</style></head></html>"));
    f.feature->refreshAfterEdits();
    EXPECT_EQ(selectors().size(), 3); // the command is not checked
    f.actions.setChecked(cmd::mi_cssbar, true);
    // This differs from the value used below in its fourth character, the flag this refresh
    // depends on.
    f.settings.values[Setting::ProgramAutoRefreshWindow] = QStringLiteral("11101");
    f.feature->refreshAfterEdits();
    EXPECT_EQ(selectors().size(), 3); // its flag is off
    f.settings.values[Setting::ProgramAutoRefreshWindow] = QStringLiteral("11111");
    f.feature->refreshAfterEdits();
    // Not asked again, nothing downloaded again, the unticked sheet still left out.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.downloads.size(), 1);
    EXPECT_EQ(selectors(), (QStringList{"p.note", "b.new", ".x", "em"}));
    // The new rule moves .x from row 1 to row 2, so the choice has to follow the definition and
    // not the row number.
    EXPECT_EQ(f.feature->page()->grid()->currentRow(), f.rowOf(QStringLiteral(".x"))); // the chosen row stays chosen

    // Another document's rows wait for a refresh the user asks for.
    f.document.file = f.dir.filePath(QStringLiteral("other.html"));
    f.editor.buffer().setText(QStringLiteral("<style>i { e: f }</style>"));
    f.feature->refreshAfterEdits();
    // Reading the new text would leave one row, so four rows show that nothing was read.
    EXPECT_EQ(selectors().size(), 4);
    EXPECT_EQ(asked, 1);
}

// The page is made when first shown or used: the commands' states and the test view's choice
// are kept before that, and the checks after edits do not make it.
TEST(StyleManager, PageIsMadeWhenFirstUsedWithTheStatesChosenBefore)
{
    StyleFixture f;
    // Asks for the page without making it; page() makes it, so these checks must come before that
    // call.
    EXPECT_EQ(f.feature->pageIfMade(), nullptr);
    EXPECT_FALSE(f.actions.isEnabled(cmd::mi_css2));
    EXPECT_TRUE(f.actions.isChecked(cmd::mi_css7));
    f.actions.trigger(cmd::mi_css7);
    EXPECT_EQ(f.settings.values.value(Setting::StyleTestView), QStringLiteral("0"));
    f.actions.trigger(cmd::mi_css10);
    f.feature->refreshAfterEdits();
    EXPECT_TRUE(f.feature->missingSheets().isEmpty());
    EXPECT_EQ(f.feature->pageIfMade(), nullptr);
    // Searches the window's children too, in case a page was made without pageIfMade() telling of
    // it.
    EXPECT_EQ(f.window.findChild<StyleManagerPage*>(), nullptr);

    StyleManagerPage* page = f.feature->page();
    ASSERT_NE(page, nullptr);
    // The page itself is not shown here, so isVisible() would be false either way; isVisibleTo()
    // tells whether the view was hidden on its own account.
    EXPECT_FALSE(page->testView()->isVisibleTo(page));
    EXPECT_TRUE(page->toolBar()->actions().contains(f.actions.actionToPlace(cmd::mi_css1)));
    f.actions.trigger(cmd::mi_css7);
    EXPECT_TRUE(page->testView()->isVisibleTo(page));
}
