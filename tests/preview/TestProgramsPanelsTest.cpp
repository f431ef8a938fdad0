// The preview's test programs: the options page of the list, the test-browser wizard and the
// run menu that follows the list.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/panels/OptionsUi.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/DesktopLauncher.h"
#include "preview/PreviewPanels.h"
#include "preview/RunMenu.h"
#include "preview/TestBrowsersPanel.h"
#include "preview/TestProgramList.h"
#include "preview/TestProgramsPage.h"

namespace {
// Stands in for the desktop launcher: the constructor installs the object through nrv::setLauncher
// and the destructor puts null back, so it must be created before the first run and outlive the
// last one. Both methods only record the call and report success; no process starts and no address
// is opened.
class RecordingLauncher : public IDesktopLauncher
{
public:
    RecordingLauncher() { nrv::setLauncher(this); }
    ~RecordingLauncher() override { nrv::setLauncher(nullptr); }
    bool startDetached(const QString& program, const QStringList& args, const QString&) override
    {
        // The program is put in front of its arguments, so index 0 is the program and index 1 its
        // first argument. Comparing the whole list also shows an address that was split, as it
        // would add an entry.
        started << (QStringList{program} + args);
        return true;
    }
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QStringList> started;
    QList<QUrl> opened;
};

// Builds the preview's panels and options page over fake settings, messages and document. Members
// are destroyed in reverse order, so page, declared last, goes while the registry, programs and
// document it was made from still exist.
class PreviewPanelsTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use page without
    // checking it for null.
    void SetUp() override
    {
        // Registration comes first: the host creates its panels from the registry, and the page
        // lookup below reads the same registry.
        registerPreviewPanels(registry, programs, document);
        host.createFrom(registry);
        // The preview's pages: the test programs (155) and the browser windows (157).
        ASSERT_EQ(registry.optionsPages().size(), 2);
        // One reference is kept so that begin and end in the searches below belong to the same
        // container.
        const auto& pages = registry.optionsPages();
        const auto testPrograms = std::find_if(pages.begin(), pages.end(), [](const auto& p) { return p.word == 155; });
        ASSERT_NE(testPrograms, pages.end());
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const auto& p) { return p.word == 157; }));
        page.reset(qobject_cast<TestProgramsPage*>(testPrograms->create()));
        // The fixture creates the page itself, so it also makes this call, before a test touches
        // the controls.
        page->prepareAtCreation();
    }
    // Searches below the options page only. The wizard test needs controls of a panel in the host
    // and uses its own lookup for them.
    template <typename T> T* c(const char* name) { return controls::findNamedAs<T>(page.get(), QString::fromLatin1(name)); }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    TestProgramList programs;
    FakeDocument document;
    PanelRegistry registry;
    PanelTestHost host;
    std::unique_ptr<TestProgramsPage> page;
};
} // namespace

// Starts from five programs with the alert on. The sixth brings message 109 and is still added;
// adding the same path again brings message 110 and the list stays at six.
TEST_F(PreviewPanelsTest, TestProgramListWarnsRefusesTwinsAndReorders)
{
    programs.setPrograms({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c"), QStringLiteral("/d"), QStringLiteral("/e")});
    page->load();
    auto l = c<QListWidget>("lstopt2");
    ASSERT_EQ(l->count(), 5);
    settings.values[Setting::ProgramAlert] = QStringLiteral("1");
    // Replaces the file dialog and returns /f on every call, which is what makes the second click
    // on the add button offer a twin.
    userInput::setFilePicker([](const QString&, const QString&, const QString&, bool) { return QStringLiteral("/f"); });
    c<QPushButton>("btn_opt4")->click();
    ASSERT_FALSE(messages.shown.isEmpty());
    // The shown text has its %s filled in, so only the part of the template before the first %s
    // can be compared.
    EXPECT_TRUE(messages.shown.at(0).text.startsWith(nrv::texts().message(109).section(QStringLiteral("%s"), 0, 0)));
    EXPECT_EQ(l->count(), 6); // a sixth can still be added
    c<QPushButton>("btn_opt4")->click();
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(110).section(QStringLiteral("%s"), 0, 0)));
    EXPECT_EQ(l->count(), 6);
    // Rows count from 0, so row 5 is the /f just added.
    l->setCurrentRow(5);
    c<QPushButton>("btn_opt6")->click(); // ">" moves it up
    EXPECT_EQ(l->item(4)->text(), QStringLiteral("/f"));
    // The row is not selected again, so the selection has to travel with the moved entry: /f goes
    // from row 5 to 4 and back to 5. Had the selection stayed on row 5, this click would act on
    // /e.
    c<QPushButton>("btnopt7")->click();
    EXPECT_EQ(l->item(5)->text(), QStringLiteral("/f"));
    // The picker is set through a free function and not held by the fixture, so it would stay in
    // place for later tests.
    userInput::setFilePicker({});

    // Saving hands the list to the program's list; the method goes to setting 81.
    QStringList changed;
    // Connected after the list was first filled, so what arrives in changed comes from save() and
    // not from the setup.
    QObject::connect(&programs, &TestProgramList::changed, [&](const QStringList& p) { changed = p; });
    c<QComboBox>("lst_opt4")->setCurrentIndex(2);
    ASSERT_TRUE(page->validate());
    page->save();
    EXPECT_EQ(changed.size(), 6);
    // The combo box counts from 0 and the setting from 1: index 2 is stored as 3.
    EXPECT_EQ(settings.integer(Setting::ProgramTestView), 3);
}

// The same choice, the first method, is made twice. With a document open it only warns and the
// name group stays hidden; with none open the group appears, and accepting it writes the name into
// the combo box line.
TEST_F(PreviewPanelsTest, TempFileMethodWarnsWhileDocumentsAreOpen)
{
    auto combo = c<QComboBox>("lst_opt4");
    auto nameGroup = c<QGroupBox>("grp_opt7");
    combo->setCurrentIndex(0);
    document.documents = 1;
    settings.values[Setting::ProgramAlert] = QStringLiteral("1");
    page->testViewMethodChosen();
    // isHidden() reads the widget's own state. The page is never shown in this test, so
    // isVisible() would be false in either case.
    EXPECT_TRUE(nameGroup->isHidden());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Mielőtt megváltoztatod")));

    document.documents = 0;
    page->testViewMethodChosen();
    EXPECT_FALSE(nameGroup->isHidden());
    c<QLineEdit>("edt_opt4")->setText(QStringLiteral("proba"));
    page->nameGroupDone(true);
    EXPECT_TRUE(nameGroup->isHidden());
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Átmeneti állománnyal (\"proba\")"));
}

// Three rows take three paths: a program that does not exist, one started with the address as its
// own argument, and one that needs consent and is refused. Only the second may reach the launcher.
// The test then goes on through the window list to the registered browsers.
TEST_F(PreviewPanelsTest, WizardStartsProgramsWithTheAddressAsOneArgument)
{
    RecordingLauncher launcher;
    // The delay is set through a free function and outlasts the wizard, so the test sets it to
    // 10000 at its end.
    setWizardStartDelay(0);
    // The space and the quotes would break the address apart if the filled template were split
    // into words after the replacement.
    document.file = QStringLiteral("/tmp/a \"b\".html");
    auto wizard = qobject_cast<TestBrowsersPanel*>(host.panel(QStringLiteral("pTestBrowsers")));
    ASSERT_NE(wizard, nullptr);
    host.showPanel(QStringLiteral("x"), QStringLiteral("pTestBrowsers"), QStringLiteral("previewout"));
    host.show();
    // Searches from the host, since the wizard's controls sit in a panel there and not in the
    // fixture's options page.
    auto in = [&](const char* name) { return controls::findNamed(&host, QString::fromLatin1(name)); };
    auto g = qobject_cast<QTableWidget*>(in("sgbrws1"));
    g->setRowCount(3);
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("/no/such/browser")));
    g->setItem(0, 1, new QTableWidgetItem(QStringLiteral("$file_name$")));
    g->setItem(1, 0, new QTableWidgetItem(QStringLiteral("/bin/sh")));
    // The template's own quotes only group words. It becomes two arguments, -new-window and the
    // address, whose inner quotes and space stay as they are.
    g->setItem(1, 1, new QTableWidgetItem(QStringLiteral("-new-window \"$file_name$\"")));
    // The address inside a longer argument: asked first, and the answer No starts nothing.
    g->setItem(2, 0, new QTableWidgetItem(QStringLiteral("/bin/sh")));
    g->setItem(2, 1, new QTableWidgetItem(QStringLiteral("--url=$file_name$")));
    // Must be set before next(), as the question for the third row can come at any time from then
    // on.
    messages.answer = Answer::No;
    wizard->next();
    // The one start is already recorded when next() returns, before the test handles any events.
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0], (QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-new-window"), document.file}));
    auto next = qobject_cast<QPushButton*>(in("btnnext06"));
    QDeadlineTimer deadline(5000);
    // The remaining rows are worked through from the event loop, so events must be processed here.
    // The button becoming enabled again marks the end, and the deadline keeps a failure from
    // hanging the test.
    while (!next->isEnabled() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(std::any_of(messages.shown.begin(), messages.shown.end(), [](const FakeMessages::Entry& e) {
        // The question shows the command quoted for a shell: the argument holds a space and double
        // quotes, so it stands as a whole in single quotes.
        return e.kind == QStringLiteral("yes-no") && e.text.contains(QStringLiteral("/bin/sh '--url=/tmp/a \"b\".html'"));
    }));
    auto pages = qobject_cast<QStackedWidget*>(in("pgbrws"));
    EXPECT_EQ(pages->currentIndex(), 1);

    // No window picked: m[11] and the page stays.
    wizard->next();
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(11)));
    EXPECT_EQ(pages->currentIndex(), 1);
    auto l = qobject_cast<QListWidget*>(in("lstbrw1"));
    // Passing the list as parent adds the line to it. The text has the form of a window list line:
    // the last bracket holds the handle, 4242, while [x] belongs to the title.
    auto it = new QListWidgetItem(QStringLiteral("Firefox [x] [4242]"), l);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // The tick is what the wizard counts as a picked window; without it the page would stay, as it
    // did above.
    it->setCheckState(Qt::Checked);
    wizard->next();
    EXPECT_EQ(pages->currentIndex(), 2);
    ASSERT_EQ(registeredBrowsers().size(), 2);
    EXPECT_EQ(registeredBrowsers()[0].fileName, document.file);
    // One ticked line gives two entries: the first carries the document's file, the picked window
    // follows at index 1.
    EXPECT_EQ(registeredBrowsers()[1].handle, 4242u);
    EXPECT_EQ(next->text(), nrv::texts().word(89));
    setWizardStartDelay(10000);
}

// Three lines are set: a file that exists, one that does not, and one too short to count.
// Shortcuts and captions are then checked by position.
TEST(RunMenuTest, TestProgramsRebuildTheRunMenu)
{
    FakeMessages messages;
    TempProgramFolder folder;
    const QString present = QDir(folder.path()).filePath(QStringLiteral("firefox.bin"));
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QMenu menu;
    QAction defaultRun(QStringLiteral("F5"));
    // Set before the RunMenu is built, because the first item is expected to carry this shortcut
    // and the programs to continue from it.
    defaultRun.setShortcut(QKeySequence(Qt::Key_F5));
    TestProgramList programs;
    FakeDocument document;
    RunMenu runs(&menu, &defaultRun, programs, document);
    // Leaves separators out, so indexes count real items only. It reads the menu anew on each
    // call, since a rebuild may replace the actions.
    auto captions = [&] {
        QList<QAction*> out;
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                out << a;
        return out;
    };
    programs.setPrograms({present, QStringLiteral("/nowhere/opera"), QStringLiteral("ab")});
    // Default, one line per program (lines of two characters skipped), all, settings.
    const QList<QAction*> items = captions();
    ASSERT_EQ(items.size(), 5);
    // The caption is made from the file name: firefox.bin loses its extension and gets a capital.
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("Firefox"));
    EXPECT_TRUE(items.at(2)->text().startsWith(QStringLiteral("Opera (")));
    EXPECT_EQ(items.at(0)->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(items.at(1)->shortcut(), QKeySequence(Qt::Key_F6));
    // A missing program still takes its place in the key order, so Opera gets F7 although it can't
    // be started.
    EXPECT_EQ(items.at(2)->shortcut(), QKeySequence(Qt::Key_F7));
    // The settings line asks for the options page of the list.
    int word = 0;
    bool single = false;
    QObject::connect(&runs, &RunMenu::optionsRequested, [&](int w, bool s) {
        word = w;
        single = s;
    });
    items.last()->trigger();
    EXPECT_EQ(word, 155);
    EXPECT_TRUE(single);
    // An empty list leaves the default and the settings entry.
    programs.setPrograms({});
    EXPECT_EQ(captions().size(), 2);
}

// Points the XDG folders at a temporary folder with one desktop entry, then follows the caption
// from the bare file name to the name with its version.
TEST(RunMenuTest, DesktopNamesAreReadWhenAMenuFirstShows)
{
    FakeMessages messages;
    TempProgramFolder folder;
    const QDir dir(folder.path());
    const QString program = dir.filePath(QStringLiteral("viewer.bin"));
    QFile p(program);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    ASSERT_TRUE(dir.mkpath(QStringLiteral("share/applications")));
    QFile entry(dir.filePath(QStringLiteral("share/applications/viewer.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // Exec names the same path as the list, which ties the entry to the program. Name and
    // X-AppVersion give the caption: Viewer and 2.1 become "Viewer v2.1".
    entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nX-AppVersion=2.1\nExec=" + program.toUtf8() + " %f\n");
    entry.close();
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    // Both variables are changed before the RunMenu exists. The second names a folder that was
    // never created, so entries installed on the machine can't affect the result.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toUtf8());
    qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("none")).toUtf8());

    QMenu menu;
    QAction defaultRun(QStringLiteral("F5"));
    TestProgramList programs;
    FakeDocument document;
    RunMenu runs(&menu, &defaultRun, programs, document);
    programs.setPrograms({program});
    // Building the menu reads no desktop entry: the file name stands until the menu shows.
    EXPECT_EQ(menu.actions().at(2)->text(), QStringLiteral("Viewer"));
    // The script-test menu's list reads the entries first: the menus are still named after.
    const QList<TestPrograms::Program> listed = runs.programs();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].caption, QStringLiteral("Viewer v2.1"));
    EXPECT_TRUE(listed[0].available);
    // Emitted by hand in place of opening the menu. The popup's signal is not sent, yet its
    // captions must change as well.
    emit menu.aboutToShow();
    EXPECT_EQ(menu.actions().at(2)->text(), QStringLiteral("Viewer v2.1"));
    EXPECT_EQ(runs.popup()->actions().at(2)->text(), QStringLiteral("Viewer v2.1"));
    // A later rebuild keeps the names without reading again.
    QFile::remove(entry.fileName());
    // The entry's file is gone by now, so a second read would find nothing and the caption would
    // fall back to plain Viewer.
    programs.setPrograms({program, QStringLiteral("/nowhere/opera")});
    EXPECT_EQ(menu.actions().at(2)->text(), QStringLiteral("Viewer v2.1"));

    // The environment belongs to the whole process and has to be put back for later tests. A
    // variable that was unset comes back empty, which the XDG rules treat alike.
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
}

TEST(run_menu, BothMenusFollowTheListAndMarkMissingPrograms)
{
    FakeMessages messages;
    TempProgramFolder folder;
    QMenu menu;
    QAction defaultRun(QStringLiteral("F5"));
    TestProgramList programs;
    FakeDocument document;
    RunMenu runs(&menu, &defaultRun, programs, document);
    // Turns a menu into a list of "text/ImageIndex" strings, with "-" for a separator, so order,
    // captions and pictures are checked in one comparison.
    auto shape = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('/') + a->property("ImageIndex").toString());
        return out;
    };
    programs.setPrograms({});
    // The programs stand between the two separators, so with an empty list these end up side by
    // side. The popup has no settings line and ends at its first separator.
    EXPECT_EQ(
        shape(&menu),
        (QStringList{QStringLiteral("Alapértelmezett/12"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Beállítások/42")}));
    EXPECT_EQ(shape(runs.popup()), (QStringList{QStringLiteral("Alapértelmezett/12"), QStringLiteral("-")}));
    EXPECT_EQ(runs.popup()->objectName(), QStringLiteral("pRun"));

    programs.setPrograms({QStringLiteral("/nowhere/opera.bin")});
    const QString missing = QStringLiteral("Opera (Nem hozzáférhető!)/96");
    EXPECT_EQ(shape(&menu).at(2), missing);
    EXPECT_EQ(shape(runs.popup()).at(2), missing);
    // Run from the popup: the program is asked for in the options; No leaves it there.
    QAction* popupItem = runs.popup()->actions().at(2);
    document.documents = 1;
    DocEditor editor;
    document.editorWidget = &editor;
    int word = 0;
    // Yes to the question asks for options word 93, not the 155 that the settings line sends.
    QObject::connect(&runs, &RunMenu::optionsRequested, [&](int w, bool) { word = w; });
    messages.answer = Answer::Yes;
    popupItem->trigger();
    EXPECT_EQ(word, 93);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("/nowhere/opera.bin")));
}

namespace {
// Returns void because ASSERT_TRUE needs it. A failure leaves only this helper, not the calling
// test. The file is closed on return, so the bytes are there for the next reader.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A file that can't be opened reads as empty bytes, so a comparison with expected text fails
// without a separate check.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Takes one document through its states in order: unchanged, modified with the copy method,
// modified with the asking method, and with a selection. Each step builds on the state the one
// before left.
TEST(run_menu, RunsTheFileACopyOrWhatTheSelectionNames)
{
    FakeMessages messages;
    FakeSettings settings;
    TempProgramFolder folder;
    RecordingLauncher launcher;
    const QString site = folder.file(QStringLiteral("site"));
    QDir().mkpath(site + QStringLiteral("/img"));
    // A name with a quote and a dash reaches the program whole, as one argument.
    const QString page = site + QStringLiteral("/a\" --foo.php");
    writeFile(page, "<?php saved ?>");
    // Occupies the name a copy written beside the document would get, so an overwrite would show
    // in the bytes read back later.
    writeFile(site + QStringLiteral("/tmp.php"), "user's own file");
    writeFile(site + QStringLiteral("/img/logo.png"), "png");
    TestProgramList programs;
    FakeDocument document;
    document.documents = 1;
    document.file = page;
    DocEditor editor;
    document.editorWidget = &editor;
    editor.buffer().setText(QStringLiteral("<?php saved ?>"));
    // Comes after setText, so the flag the run reads is the one chosen here, whatever setting the
    // text did to it.
    editor.setModified(false);
    // No menu and no default action are given: running a document does not depend on them.
    RunMenu runs(nullptr, nullptr, programs, document);

    settings.values[Setting::ProgramTestView] = QStringLiteral("1");
    settings.values[Setting::ProgramTempFile] = QStringLiteral("tmp");
    ASSERT_TRUE(runs.runDocument(QStringLiteral("/bin/echo")));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started.last(), (QStringList{QStringLiteral("/bin/echo"), page}));

    // Modified text runs from a copy in the program's own folder; the user's tmp.php stays.
    editor.buffer().setText(QStringLiteral("<?php changed ?>"));
    editor.setModified(true);
    ASSERT_TRUE(runs.runDocument(QStringLiteral("/bin/echo")));
    const QString copy = launcher.started.last().at(1);
    EXPECT_EQ(copy, runs.runCopy());
    EXPECT_FALSE(copy.startsWith(site));
    EXPECT_TRUE(copy.endsWith(QStringLiteral(".php")));
    EXPECT_EQ(readFile(copy), QByteArray("<?php changed ?>"));
    EXPECT_EQ(readFile(site + QStringLiteral("/tmp.php")), QByteArray("user's own file"));
    // The setting held "tmp". The run gave it the document's extension and stored the full name
    // back.
    EXPECT_EQ(settings.values.value(Setting::ProgramTempFile), QStringLiteral("tmp.php"));
    runs.deleteRunCopy();
    EXPECT_FALSE(QFileInfo::exists(copy));

    // Asked to save first and declined: nothing runs.
    settings.values[Setting::ProgramTestView] = QStringLiteral("2");
    messages.answer = Answer::No;
    // The text is still modified from the step above, so method 2 asks. An empty program name
    // means the desktop's default, which is why the next check looks at opened addresses.
    EXPECT_FALSE(runs.runDocument(QString()));
    EXPECT_TRUE(launcher.opened.isEmpty());

    // A selected relative name opens that file from the document's folder.
    editor.buffer().setText(QStringLiteral("<img src=\"img\\logo.png\">"));
    // The name starts at offset 10, after <img src=" and is 12 characters long, as the doubled
    // backslash is a single one in the text; the end, 22, is not included.
    editor.selectRange(10, 22);
    ASSERT_EQ(editor.selectedText(), QStringLiteral("img\\logo.png"));
    // Method 2 and the answer No still hold, yet this runs: a selection that names a file is
    // decided before the question of saving.
    ASSERT_TRUE(runs.runDocument(QString()));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.last(), QUrl::fromLocalFile(site + QStringLiteral("/img/logo.png")));
}

TEST(run_menu, BrowserTabsRunTheirAddressAsOneArgument)
{
    FakeMessages messages;
    FakeSettings settings;
    RecordingLauncher launcher;
    TestProgramList programs;
    FakeDocument document;
    document.documents = 1;
    RunMenu runs(nullptr, nullptr, programs, document);
    QString address = QStringLiteral("https://example.org/?q=\" --foo");
    // The callback holds address by reference and is asked at each run, so the later assignment
    // changes what is run without another call here.
    runs.setPageAddress([&] { return address; });
    ASSERT_TRUE(runs.runDocument(QStringLiteral("/usr/bin/chromium")));
    EXPECT_EQ(launcher.started.last(), (QStringList{QStringLiteral("/usr/bin/chromium"), address}));
    ASSERT_TRUE(runs.runDocument(QString()));
    // Only the host is compared, since QUrl may write the quote and the space of the query in
    // encoded form.
    EXPECT_EQ(launcher.opened.last().host(), QStringLiteral("example.org"));
    // The desktop opens no other kind of address a page may hold.
    address = QStringLiteral("javascript:alert(1)");
    EXPECT_FALSE(runs.runDocument(QString()));
    // Still the one entry from the https address, so the refused one never got to the launcher.
    EXPECT_EQ(launcher.opened.size(), 1);
}

// Follows a generated page through its life: pending, written in the background, opened by the
// default program and a tester, then deleted. After that the same menu item has to run the
// document again.
TEST(run_menu, APageOfTheProgramRunsInPlaceOfTheDocument)
{
    FakeMessages messages;
    FakeSettings settings;
    TempProgramFolder folder;
    RecordingLauncher launcher;
    TestProgramList programs;
    FakeDocument document;
    document.documents = 1;
    DocEditor editor;
    document.editorWidget = &editor;
    editor.buffer().setText(QStringLiteral("the document"));
    RunMenu runs(nullptr, nullptr, programs, document);
    programs.setPrograms({QStringLiteral("/bin/echo"), QStringLiteral("/nowhere/opera.bin"), QStringLiteral("ab")});

    // What other areas see of the list: the usable lines, captioned as the menus are.
    const QList<TestPrograms::Program> listed = runs.programs();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].available);
    EXPECT_EQ(listed[0].caption, QStringLiteral("Echo"));
    EXPECT_FALSE(listed[1].available);
    EXPECT_EQ(listed[1].caption, QStringLiteral("Opera (Nem hozzáférhető!)"));

    // The popup's items show the page while it is pending: the default program and each tester
    // get the same temporary page, written in the program's own folder.
    const QString page = QStringLiteral("<html><body class='note'>ő</body></html>");
    runs.setPendingPage(page);
    // value(0) gives null for an empty menu, which the next check reports, where at(0) would stop
    // the program.
    QAction* defaultItem = runs.popup()->actions().value(0);
    ASSERT_TRUE(defaultItem);
    defaultItem->trigger();
    // The page is written in the background; the program starts once it is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.pageJobs() == 0; }, 5000));
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString file = launcher.opened.last().toLocalFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".htm")));
    // The page holds a letter outside ASCII, so this also checks that it is written as UTF-8.
    EXPECT_EQ(readFile(file), page.toUtf8());
    runs.runAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.pageJobs() == 0; }, 5000));
    ASSERT_EQ(launcher.started.size(), 1); // the missing program is asked about, not started
    EXPECT_EQ(launcher.started.last(), (QStringList{QStringLiteral("/bin/echo"), file}));
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("/nowhere/opera.bin")));
    // The page is deleted in the background, after every write asked for before: a quick
    // second run and its deletion leave no page behind.
    runs.runPage(page, QString());
    // Called without waiting for the write, so both jobs may be pending at once. The file being
    // gone afterwards shows that the deletion did not overtake the write.
    runs.discardPageCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.pageJobs() == 0; }, 5000));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(launcher.opened.size(), 2);

    // Cleared, the items run the document again.
    runs.setPendingPage(std::nullopt);
    settings.values[Setting::ProgramTestView] = QStringLiteral("1");
    defaultItem->trigger();
    // No wait is needed here: unlike a page, the document is opened before trigger() returns.
    ASSERT_EQ(launcher.opened.size(), 3);
    EXPECT_EQ(readFile(launcher.opened.last().toLocalFile()), QByteArray("the document"));

    // A file goes to a listed program as one argument; an unknown program starts nothing.
    EXPECT_TRUE(runs.openFile(QStringLiteral("/bin/echo"), runs.runCopy()));
    EXPECT_EQ(launcher.started.last(), (QStringList{QStringLiteral("/bin/echo"), runs.runCopy()}));
    // This program is on the list but not on disk. The next check turns it round, with a program
    // that exists and a file that does not; either is enough for false.
    EXPECT_FALSE(runs.openFile(QStringLiteral("/nowhere/opera.bin"), runs.runCopy()));
    EXPECT_FALSE(runs.openFile(QStringLiteral("/bin/echo"), folder.file(QStringLiteral("gone.html"))));
}
