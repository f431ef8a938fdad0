// The script library's files, listing, compacting, placing and the converter's names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/capabilities/TestPrograms.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/scripts/ScriptLibrary.h"
#include "html/scripts/ScriptLibraryPanel.h"
#include "platform/web/WebView.h"
#include "utils/IniFile.h"

namespace {
// A record with values that are easy to lose: letters outside ASCII, an empty line within the
// description, and code with both a head and a body part for the placing tests.
ScriptRecord sample()
{
    ScriptRecord s;
    s.name = QStringLiteral("clock");
    s.source = QStringLiteral("https://example.org/");
    s.browsers = QStringLiteral("Firefox, Chromium");
    s.category = QStringLiteral("Idő");
    s.date = QStringLiteral("2026.12.15.");
    s.type = QStringLiteral("JavaScript");
    s.titleEn = QStringLiteral("Clock");
    s.descriptionEn = QStringLiteral("Shows the time.\n\nEvery second.");
    s.titleHu = QStringLiteral("Óra");
    // The head and body tags only mark the two parts. Placing puts their contents into the page,
    // not these tags.
    s.code = QStringLiteral("<head>\n<script>var a = 1;</script>\n</head>\n<body>\n<div id=\"clock\"></div>\n</body>");
    return s;
}
} // namespace

TEST(ScriptLibrary, WritesUtf16IniAndReadsItBackIdentical)
{
    TempProgramFolder home;
    const QString path = scriptLibrary::typeFolder(QStringLiteral("JavaScript")) + QStringLiteral("/clock.cde");
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath())); // the type folder is made on saving
    // write() returns an error text, so an empty string means success.
    ASSERT_EQ(scriptLibrary::write(path, sample(), scriptLibrary::WriteMode::Panel), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must start with the little-endian UTF-16 mark; the Python check below also relies
    // on a mark to find the byte order.
    EXPECT_TRUE(f.readAll().startsWith("\xFF\xFE"));
    f.close();
    const std::optional<ScriptRecord> back = scriptLibrary::read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample()); // the description's empty middle line survives

    // Python's configparser reads the file as UTF-16.
    if (QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        // The check is left out where this interpreter isn't installed. The path goes in as an
        // argument, so it needs no quoting inside the Python code. Key "a" of section "en" holds
        // the English title, and trimmed() removes the line end that print adds.
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser,sys; c=configparser.ConfigParser(); "
                                 "c.read(sys.argv[1], encoding='utf-16'); print(c['en']['a'])"),
                  path});
        ASSERT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("Clock"));
    }

    // The converter never replaces a file; the panel replaces it whole.
    ScriptRecord other = sample();
    other.titleEn = QStringLiteral("Other");
    // A non-empty result is the error text. The next line shows that the refused write left the
    // old content in place.
    EXPECT_FALSE(scriptLibrary::write(path, other, scriptLibrary::WriteMode::Converter).isEmpty());
    EXPECT_EQ(scriptLibrary::read(path)->titleEn, QStringLiteral("Clock"));
    EXPECT_EQ(scriptLibrary::write(path, other, scriptLibrary::WriteMode::Panel), QString());
    EXPECT_EQ(scriptLibrary::read(path)->titleEn, QStringLiteral("Other"));

    // A type or script name becomes one part of a path. Empty and dot names would lead to the
    // folder itself or its parent, and a slash would lead into another folder.
    for (const char* bad : {"", ".", "..", "a/b", "../x"})
        EXPECT_FALSE(scriptLibrary::nameAccepted(QLatin1String(bad))) << bad;
    EXPECT_TRUE(scriptLibrary::nameAccepted(QStringLiteral("JavaScript")));
}

TEST(ScriptLibrary, ListsScriptsByNameAndCountsForeignFiles)
{
    TempProgramFolder home;
    const QString folder = scriptLibrary::typeFolder(QStringLiteral("JavaScript"));
    ScriptRecord a = sample();
    ASSERT_EQ(scriptLibrary::write(folder + QStringLiteral("/clock.v2.cde"), a, scriptLibrary::WriteMode::Panel), QString());
    ScriptRecord b = sample();
    // A script without a category is still listed, but it must not add an empty entry to the
    // categories.
    b.category.clear();
    ASSERT_EQ(scriptLibrary::write(folder + QStringLiteral("/nocat.cde"), b, scriptLibrary::WriteMode::Panel), QString());
    ScriptRecord untitled = sample();
    // The English title decides whether a .cde file counts as a script, so this one goes among the
    // foreign files.
    untitled.titleEn.clear();
    ASSERT_EQ(scriptLibrary::write(folder + QStringLiteral("/plain.cde"), untitled, scriptLibrary::WriteMode::Panel), QString());
    QFile js(folder + QStringLiteral("/raw.js"));
    ASSERT_TRUE(js.open(QIODevice::WriteOnly));
    js.write("alert(1);");
    js.close();

    const scriptLibrary::Listing l = scriptLibrary::list(folder);
    // The two scripts are clock.v2.cde and nocat.cde; sorted by name, clock comes first.
    ASSERT_EQ(l.scripts.size(), 2);
    EXPECT_EQ(l.scripts.at(0).name, QStringLiteral("clock")); // up to the first dot
    EXPECT_EQ(l.foreign.size(), 2);                           // a .cde without an English title, and raw.js
    EXPECT_EQ(scriptLibrary::categories(l), QStringList{QStringLiteral("Idő")});
    EXPECT_EQ(scriptLibrary::types(), QStringList{QStringLiteral("JavaScript")});
}

TEST(ScriptLibrary, PlacesHeadAndBodyPartsOrFallsBackOnce)
{
    // The closing tags are in capitals while the script's own are in small letters, so the search
    // has to ignore case and leave the page's spelling alone.
    const QString page = QStringLiteral("<html><HEAD>\n<title>x</title>\n</HEAD>\n<body>\n<p>x</p>\n</BODY></html>");
    const scriptLibrary::Placement both = scriptLibrary::place(page, sample().code, QStringLiteral("\n"));
    EXPECT_TRUE(both.headPlaced && both.bodyPlaced);
    EXPECT_FALSE(both.insertWhole());
    // The part goes right before the closing tag with a single line break on each side. The breaks
    // around it in the script and the one already in the page don't add up to empty lines.
    EXPECT_TRUE(both.document.contains(QStringLiteral("<title>x</title>\n<script>var a = 1;</script>\n</HEAD>")));
    EXPECT_TRUE(both.document.contains(QStringLiteral("<p>x</p>\n<div id=\"clock\"></div>\n</BODY>")));

    // Without "</body>" the head part still goes in, and the script is inserted once at the caret.
    const scriptLibrary::Placement half =
        scriptLibrary::place(QStringLiteral("<head></head><p>x</p>"), sample().code, QStringLiteral("\n"));
    EXPECT_TRUE(half.headPlaced);
    EXPECT_FALSE(half.bodyPlaced);
    EXPECT_TRUE(half.insertWhole());
    // Both flags are set here because one part found its place and the other didn't. The plain
    // script below also needs inserting whole, but it isn't partly placed.
    EXPECT_TRUE(half.partly());

    // A script with neither part is inserted at the caret, once, with nothing to warn about.
    const scriptLibrary::Placement plain = scriptLibrary::place(page, QStringLiteral("alert(1);"), QStringLiteral("\n"));
    // place() leaves the document unchanged in this case, so inserting at the caret is up to the
    // caller.
    EXPECT_EQ(plain.document, page);
    EXPECT_TRUE(plain.insertWhole());
    EXPECT_FALSE(plain.partly());
}

TEST(ScriptLibrary, CompactsAndNamesUniquely)
{
    // Lines are joined with a blank, and the last one gets a blank too. The empty line and the one
    // holding just a space vanish. The line with "//" keeps its break, since otherwise c(); would
    // become part of the comment.
    EXPECT_EQ(
        scriptLibrary::compacted(QStringLiteral("var a = 1;\n\n \nvar b;\n// note\nc();"), QStringLiteral("//"), QStringLiteral("<!--")),
        QStringLiteral("var a = 1; var b; // note\nc(); "));
    // All three "a" files share one base name whatever their folder or extension, so the third
    // finds both "a" and "a_1" taken and becomes "a_2".
    EXPECT_EQ(scriptLibrary::uniqueNames(
                  {QStringLiteral("/x/a.js"), QStringLiteral("/y/a.php"), QStringLiteral("/z/a.min.js"), QStringLiteral("b.vb")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("a_1"), QStringLiteral("a_2"), QStringLiteral("b")}));
}

TEST(ScriptLibraryPanel, SavesIntoANewTypeFolderListsAndPlacesTheParts)
{
    TempProgramFolder home;
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    DocEditor editor;
    // One open document and a real editor give insertSelected() a buffer whose text can be
    // compared afterwards.
    document.documents = 1;
    document.editorWidget = &editor;
    PanelTestHost host;
    auto* panel = new ScriptLibraryPanel(host, document);
    host.add(QStringLiteral("pscripts"), panel);

    panel->showNewScript(sample().code);
    // The library is still empty, so the type and the category are typed in as new values rather
    // than picked from the lists.
    panel->typeBox()->setEditText(QStringLiteral("JavaScript"));
    panel->nameField()->setText(QStringLiteral("clock"));
    panel->titleEnField()->setText(QStringLiteral("Clock"));
    EXPECT_FALSE(panel->save()); // no category
    // The message names the missing field by its caption on a second line.
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(92) + QStringLiteral("\n\"Kategória\""));
    panel->categoryBox()->setEditText(QStringLiteral("Idő"));
    // All the other fields are filled by now, so the type name alone makes this save fail. As a
    // folder name ".." would lead out of the type's place in the library.
    panel->typeBox()->setEditText(QStringLiteral(".."));
    EXPECT_FALSE(panel->save());
    panel->typeBox()->setEditText(QStringLiteral("JavaScript"));
    ASSERT_TRUE(panel->save());
    EXPECT_TRUE(QFileInfo::exists(scriptLibrary::typeFolder(QStringLiteral("JavaScript")) + QStringLiteral("/clock.cde")));

    // The type box still says JavaScript from the save, so the list shows that folder.
    panel->showList();
    ASSERT_EQ(panel->scriptList()->topLevelItemCount(), 1);
    panel->selectScript(QStringLiteral("clock"));
    editor.buffer().setText(QStringLiteral("<html><head>\n</head>\n<body>\nX\n</body></html>"));
    // The caret stands before the X, yet the expected text has nothing inserted there: when both
    // parts find their closing tags, the caret position plays no role.
    editor.setSelStart(int(editor.buffer().text().indexOf(u'X')));
    ASSERT_TRUE(panel->insertSelected());
    EXPECT_EQ(editor.buffer().text(),
              QStringLiteral("<html><head>\n<script>var a = 1;</script>\n</head>\n<body>\nX\n<div id=\"clock\"></div>\n</body></html>"));
}

TEST(ScriptLibraryPanel, ColumnMenuAndFoldedGroupsComeBackFromTheWorkspace)
{
    TempProgramFolder home;
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    PanelTestHost host;
    auto* panel = new ScriptLibraryPanel(host, document);
    host.add(QStringLiteral("pscripts"), panel);
    QTreeWidget* list = panel->scriptList();
    // The actions are in column order, so one index serves for both the menu and the list.
    const QList<QAction*> columns = panel->columnMenu()->actions();
    ASSERT_EQ(columns.size(), 7);
    // The Hungarian title and the source start hidden; the menu says so.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(list->isColumnHidden(c), c >= 5) << c;
        EXPECT_EQ(columns[c]->isChecked(), c < 5) << c;
    }
    // Triggering an action flips its tick and the column with it. One column is hidden and another
    // shown, so that the saved state differs from the defaults in both directions.
    columns[1]->trigger(); // hide the browsers
    columns[5]->trigger(); // show the Hungarian title at its own width
    EXPECT_TRUE(list->isColumnHidden(1));
    EXPECT_EQ(list->columnWidth(5), 200);
    // Unticking the group box folds it.
    panel->findChild<QGroupBox*>(QStringLiteral("grp_scriptinfo"))->setChecked(false);

    IniFile file;
    ScriptLibraryPanel::writeViewState(file, panel->viewState());
    EXPECT_EQ(file.readString(QStringLiteral("Script"), QStringLiteral("Info")), QStringLiteral("0"));
    // A hidden column is stored as width 0, so widths and visibility share the same keys.
    EXPECT_EQ(file.readString(QStringLiteral("Script"), QStringLiteral("w1")), QStringLiteral("0"));
    EXPECT_FALSE(file.hasKey(QStringLiteral("Script"), QStringLiteral("w6"))); // the last column fills the rest

    // The second panel starts from the defaults, so what it shows after setViewState() can only
    // come from the file.
    auto* fresh = new ScriptLibraryPanel(host, document);
    host.add(QStringLiteral("pscripts2"), fresh);
    const auto state = ScriptLibraryPanel::readViewState(file);
    ASSERT_TRUE(state.has_value());
    fresh->setViewState(*state);
    EXPECT_TRUE(fresh->scriptList()->isColumnHidden(1));
    // The tick has to follow the restored column; if it didn't, the next trigger would flip the
    // wrong way.
    EXPECT_FALSE(fresh->columnMenu()->actions()[1]->isChecked());
    EXPECT_FALSE(fresh->scriptList()->isColumnHidden(5));
    EXPECT_TRUE(fresh->columnMenu()->actions()[5]->isChecked());
    EXPECT_FALSE(fresh->findChild<QGroupBox*>(QStringLiteral("grp_scriptinfo"))->isChecked());
    // Just the info group was folded, so the header group must come back open: the two are stored
    // separately.
    EXPECT_TRUE(fresh->findChild<QGroupBox*>(QStringLiteral("grp_scriptheader"))->isChecked());

    // A workspace without the section leaves the panel as it is; missing widths count as 100.
    EXPECT_FALSE(ScriptLibraryPanel::readViewState(IniFile()).has_value());
    IniFile partial;
    partial.writeString(QStringLiteral("Script"), QStringLiteral("w0"), QStringLiteral("80"));
    const auto read = ScriptLibraryPanel::readViewState(partial);
    ASSERT_TRUE(read.has_value());
    // Six widths are read for seven columns, because the last one has no key.
    EXPECT_EQ(read->widths, (QList<int>{80, 100, 100, 100, 100, 100}));
    // Missing fold flags count as open.
    EXPECT_TRUE(read->header && read->info);
}

namespace {
// Stands in for the test programs and records the calls instead of starting anything. It registers
// itself on construction and clears the global pointer on destruction, so the pointer never
// outlives the object. Two at the same time would clash, as the first to go clears the pointer for
// both.
class ListedTestPrograms : public TestPrograms
{
public:
    ListedTestPrograms() { nrv::setTestPrograms(this); }
    ~ListedTestPrograms() override { nrv::setTestPrograms(nullptr); }
    QList<Program> programs() const override
    {
        // The last value says whether the program is there. The second entry is missing, and its
        // caption already says so in words.
        return {{QStringLiteral("/usr/bin/chromium"), QStringLiteral("Chromium v120"), true},
                {QStringLiteral("/nowhere/opera"), QStringLiteral("Opera (Nem hozzáférhető!)"), false}};
    }
    bool openFile(const QString& line, const QString& file) override
    {
        // Program and file are joined with a bar, so one string comparison checks both.
        opened << line + QLatin1Char('|') + file;
        return true;
    }
    void popupForPage(const QString&, const QPoint&) override {}
    void discardPageCopy() override {}
    QStringList opened;
};

// Turns a menu into a list of "caption/icon index" strings with "-" for a separator, so a single
// comparison covers order, captions and icons.
QStringList menuShape(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('/') + a->property("ImageIndex").toString());
    return out;
}

// Hands the key straight to the panel, so no focus or event loop is needed, and expects the panel
// to report it as handled.
void pressKey(ScriptLibraryPanel* panel, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    EXPECT_TRUE(panel->keyPressed(&press));
}
} // namespace

TEST(ScriptLibraryPanel, TestPageShowsInTheOwnBrowserOrInTheTestPrograms)
{
    TempProgramFolder home;
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    ListedTestPrograms programs;
    PanelTestHost host;
    auto* panel = new ScriptLibraryPanel(host, document);
    host.add(QStringLiteral("pscripts"), panel);

    // The edited script: F9 writes it into the data folder's test page and shows it here.
    panel->showNewScript(QStringLiteral("<p>edited</p>"));
    pressKey(panel, Qt::Key_F9);
    const QString edited = ProgramFolders::dataPath(QStringLiteral("Data/scripttest.html"));
    EXPECT_EQ(panel->testPageFile(), edited);
    QFile page(edited);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The code is written as it stands, with no byte order mark or frame around it.
    EXPECT_EQ(page.readAll(), QByteArray("<p>edited</p>"));
    page.close();
    EXPECT_TRUE(panel->onTestPage());
    ASSERT_TRUE(panel->testView());
    EXPECT_EQ(panel->testView()->objectName(), QStringLiteral("wbscripttest"));
    // Type and category are locked while the test page shows, and are released on the way back.
    EXPECT_FALSE(panel->typeBox()->isEnabled());
    EXPECT_FALSE(panel->categoryBox()->isEnabled());
    // F9 again goes back to the page it came from.
    pressKey(panel, Qt::Key_F9);
    EXPECT_FALSE(panel->onTestPage());
    EXPECT_FALSE(panel->onListPage());
    EXPECT_TRUE(panel->typeBox()->isEnabled());

    // The menu: the own browser, the test programs as the run menus caption them, and all.
    panel->fillTestMenu();
    // Icon 96 marks the missing program; the other entries carry 12.
    EXPECT_EQ(
        menuShape(panel->testMenu()),
        (QStringList{QStringLiteral("Belső megtekintő [F9]/12"), QStringLiteral("-"), QStringLiteral("Chromium v120/12"),
                     QStringLiteral("Opera (Nem hozzáférhető!)/96"), QStringLiteral("-"), QStringLiteral("Megnyitás az összesben/12")}));
    // The actions are triggered directly below, so the page has to be written first.
    ASSERT_TRUE(panel->prepareTestPage());
    // Entry 0 is the own browser and 1 a separator, so the programs start at 2.
    panel->testMenu()->actions().at(2)->trigger();
    EXPECT_EQ(programs.opened, (QStringList{QStringLiteral("/usr/bin/chromium|") + edited}));
    // A missing program starts nothing and says so.
    panel->testMenu()->actions().at(3)->trigger();
    EXPECT_EQ(programs.opened.size(), 1);
    EXPECT_TRUE(messages.shown.last().text.contains(nrv::texts().word(43)));
    // All: only the programs that are there.
    panel->testMenu()->actions().last()->trigger();
    // The count goes from 1 to 2 and not to 3: Chromium is opened again and Opera is passed over.
    EXPECT_EQ(programs.opened.size(), 2);

    // A script of the list is tried from its own folder; without a chosen one nothing is written.
    ScriptRecord listed = sample();
    // Code that differs from the edited script's, so the two test pages can't be mistaken for each
    // other.
    listed.code = QStringLiteral("<p>listed</p>");
    const QString folder = scriptLibrary::typeFolder(QStringLiteral("JavaScript"));
    ASSERT_EQ(scriptLibrary::write(folder + QStringLiteral("/clock.cde"), listed, scriptLibrary::WriteMode::Panel), QString());
    // The type is set before showList(), so that the list is filled from the folder just written
    // to.
    panel->typeBox()->setEditText(QStringLiteral("JavaScript"));
    panel->showList();
    // The list is showing but no script is chosen yet. Even this failed attempt removes the page
    // left over from the edited script.
    EXPECT_FALSE(panel->prepareTestPage());
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(2));
    EXPECT_FALSE(QFileInfo::exists(edited)); // the earlier page went first
    panel->selectScript(QStringLiteral("clock"));
    pressKey(panel, Qt::Key_F9);
    EXPECT_EQ(panel->testPageFile(), folder + QStringLiteral("/scripttest.html"));
    EXPECT_TRUE(panel->onTestPage());
    pressKey(panel, Qt::Key_F9);
    // This time F9 was pressed on the list, so the way back leads there and not to the edited
    // script.
    EXPECT_TRUE(panel->onListPage());
    EXPECT_TRUE(panel->categoryBox()->isEnabled());
    // Closing the dialog takes the page away.
    panel->closing();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/scripttest.html")));
}
