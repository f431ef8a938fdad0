// The documents area over a tab page of its own: opening files into documents shown by tabs,
// the history rows read at opening and written at closing, lock files, reopen list, hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "SaveSupport.h"
#include "Unprivileged.h"
#include "WorkspaceFixture.h"
#include "core/capabilities/RemoteSites.h"
#include "core/commands/ActionRegistry.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "documents/model/DocReplaceEditor.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/load/BackgroundOpen.h"
#include "documents/load/HandOver.h"
#include "documents/load/DocumentLoader.h"
#include "documents/load/RemoteReference.h"
#include "documents/save/RemoteCopies.h"
#include "documents/load/TabOpener.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/SaveCommands.h"
#include "documents/view/CommandTarget.h"
#include "documents/view/DocumentTab.h"
#include "editor/control/DocEditor.h"
#include "core/LoadedFiles.h"
#include "core/ProcessFlags.h"
#include "core/operations/Operations.h"
#include "utils/FileDates.h"
#include "utils/Scramble.h"
#include "utils/TextSearch.h"

namespace {
using Fixture = WorkspaceFixture;
} // namespace

TEST(DocumentTabs, DeferredTabLoadsOnActivation)
{
    Fixture f;
    const QString a = f.file(QStringLiteral("a.txt"), "first\n");
    const QString x = f.file(QStringLiteral("x.txt"), "deferred\n");
    f.show(a);
    const int t = f.tabs.addWaitingTab(x);
    EXPECT_EQ(f.tabs.editor(t), nullptr);
    EXPECT_EQ(f.tabs.tab(t)->file(), x);
    EXPECT_EQ(f.ws.documents().find(x), nullptr); // not open until read
    EXPECT_EQ(f.tabs.addWaitingTab(x), t);        // one tab per file
    f.page.setCurrentIndex(t);
    ASSERT_NE(f.tabs.editor(-1), nullptr);
    EXPECT_EQ(f.active()->path(), x);
    EXPECT_EQ(f.tabs.editor(-1)->text(), QStringLiteral("deferred\n"));
    EXPECT_TRUE(f.active()->hasFile());
    EXPECT_EQ(f.ws.documents().active(), f.active());

    // The tab of a missing file shows no document, and no other one stays active behind it.
    const int gone = f.tabs.addWaitingTab(f.dir.filePath(QStringLiteral("gone.txt")));
    f.page.setCurrentIndex(gone);
    EXPECT_EQ(f.tabs.editor(-1), nullptr);
    EXPECT_EQ(f.ws.documents().active(), nullptr);
    f.messages.shown.clear();
    EXPECT_FALSE(SaveCommands(f.ws.documents(), f.dialogs).save());
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.first().text, nrv::texts().message(161));
}

TEST(DocumentTabs, LookupsAndChecks)
{
    Fixture f;
    CommandTarget target(f.tabs);
    EXPECT_EQ(f.tabs.editor(-1), nullptr);
    EXPECT_FALSE(target.check({}));
    const QString a = f.file(QStringLiteral("Page.html"), "<p>x</p>\n");
    f.show(a);
    EXPECT_NE(f.tabs.editorOf(f.ws.documents().find(a)), nullptr);
    EXPECT_EQ(f.ws.documents().find(a.toLower()), nullptr); // Linux names: letter case counts
    EXPECT_EQ(f.tabs.tabOfFile(a.toLower()), -1);
    EXPECT_EQ(f.tabs.tabOfFile(a), 0);
    EXPECT_EQ(f.tabs.files(QStringLiteral("*.HTML")), QStringList{a});
    EXPECT_TRUE(f.tabs.files(QStringLiteral("*.css")).isEmpty());
    f.messages.shown.clear();
    EXPECT_TRUE(f.tabs.files(QStringLiteral("*********")).isEmpty()); // too many stars: said
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.first().text, nrv::texts().message(2) + QStringLiteral(" (PAGE.HTML , *********)"));
    EXPECT_EQ(f.ws.documents().find(a)->text(), QStringLiteral("<p>x</p>\n"));

    using Needs = CommandTarget::Needs;
    using Selection = CommandTarget::Selection;
    f.messages.shown.clear();
    EXPECT_FALSE(target.check(Needs{Selection::Required, false, false, true}));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown[0].text.contains(nrv::texts().general(253)));
    EXPECT_FALSE(f.messages.shown[0].text.contains(nrv::texts().message(165)));
    f.messages.shown.clear();
    EXPECT_FALSE(target.check(Needs{Selection::RequiredWithHint, false, false, true}));
    EXPECT_TRUE(f.messages.shown[0].text.contains(nrv::texts().message(165)));
    f.tabs.editor(-1)->setReadOnly(true);
    f.tabs.editor(-1)->selectAll();
    f.messages.shown.clear();
    EXPECT_FALSE(target.check(Needs{Selection::RequiredWithHint, true, false, true}));
    EXPECT_TRUE(f.messages.shown[0].text.contains(nrv::texts().message(82)));
    EXPECT_EQ(target.text(false), QStringLiteral("<p>x</p>\n"));

    // Leaving ANSI keeps the key of an encrypted document (the next save is sealed as before)
    // and marks it modified.
    Document* doc = f.active();
    doc->setEncoding(Encoding::named(QStringLiteral("ANSI")));
    doc->setKey(QStringLiteral("123"));
    doc->setModified(false);
    f.messages.shown.clear();
    EXPECT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).setEncoding(Encoding::named(QStringLiteral("UTF-8"))));
    EXPECT_EQ(doc->key(), QStringLiteral("123"));
    EXPECT_TRUE(doc->isModified());
    EXPECT_TRUE(f.messages.shown.isEmpty());

    // Captions double "&".
    const QString amp = f.file(QStringLiteral("a&b.txt"), "x");
    f.tabs.addWaitingTab(amp);
    EXPECT_EQ(f.page.tabText(f.tabs.tabOfFile(amp)), QStringLiteral("a&&b.txt"));
}

TEST(DocumentTabs, ClosingReturnsToPreviousTabAndDraggingReorders)
{
    Fixture f;
    removeLoadedFile(QString(), true);
    const QString a = f.file(QStringLiteral("A.txt"), "a"), b = f.file(QStringLiteral("B.txt"), "b"),
                  c = f.file(QStringLiteral("C.txt"), "c");
    for (const QString& n : {a, b, c})
        f.show(n);
    EXPECT_EQ(loadedFileList(), (QStringList{a, b, c}));
    f.page.tabBar()->moveTab(2, 0); // the drag of the third tab onto the first
    EXPECT_EQ(f.tabs.tab(0)->file(), c);
    EXPECT_EQ(loadedFileList().first(), c);
    EXPECT_EQ(TabList::fileOf(f.tabs.tabList().entries().first()), c);
    EXPECT_EQ(f.ws.documents().at(0)->path(), c); // the registry keeps the tabs' order

    f.page.setCurrentIndex(f.tabs.tabOfFile(a));
    f.page.setCurrentIndex(f.tabs.tabOfFile(b));
    f.page.setCurrentIndex(f.tabs.tabOfFile(c));
    f.tabs.closeTab(-1);
    EXPECT_EQ(f.active()->path(), b);
    EXPECT_EQ(f.ws.documents().find(c), nullptr);
    f.tabs.closeTab(-1);
    EXPECT_EQ(f.active()->path(), a);
    EXPECT_EQ(f.ws.documents().active(), f.active());
}

// Tabs are found by their file through a look-up kept as tabs come, go and change their file,
// not by looking at every tab's file on disk; closing all at once puts the page and the tab list
// right once, at the end: the kept tab stays, found by its file, and the list names no other.
TEST(DocumentTabs, TabsAreFoundByTheirFileAsTheyComeGoAndChangeIt)
{
    Fixture f;
    const QString a = f.file(QStringLiteral("a.txt"), "a"), b = f.file(QStringLiteral("b.txt"), "b"),
                  c = f.file(QStringLiteral("c.txt"), "c");
    const QString link = f.dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(b, link));
    f.show(a);
    f.show(b);
    EXPECT_EQ(f.tabs.tabOfFile(a), 0);
    EXPECT_EQ(f.tabs.tabOfFile(b), 1);
    EXPECT_EQ(f.tabs.tabOfFile(link), 1); // a link finds its target's tab
    EXPECT_EQ(f.tabs.tabOfFile(c), -1);

    // Saved under another name: found by the new name only.
    f.page.setCurrentIndex(0);
    const QString renamed = f.dir.filePath(QStringLiteral("renamed.txt"));
    f.dialogs.saveAnswer = renamed;
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).saveAs());
    EXPECT_EQ(f.tabs.tabOfFile(renamed), 0);
    EXPECT_EQ(f.tabs.tabOfFile(a), -1);

    // A tab waiting for its file is found by that file, also as the file it waits for changes;
    // the tabs after a closed one are found at their new places.
    const int waiting = f.tabs.addWaitingTab(c);
    EXPECT_EQ(f.tabs.tabOfFile(c), waiting);
    f.tabs.setWaitingFile(waiting, link);
    EXPECT_EQ(f.tabs.tabOfFile(c), -1);
    EXPECT_EQ(f.tabs.tabOfFile(link), 1); // the document of the target comes before the waiting link
    f.tabs.closeTab(1);
    EXPECT_EQ(f.tabs.tabOfFile(link), 1); // now only the waiting tab of the link's own name
    EXPECT_EQ(f.tabs.tabOfFile(b), -1);
    f.tabs.closeTab(1);
    EXPECT_EQ(f.tabs.tabOfFile(link), -1);

    // Close all but the active one, with a new document among them.
    for (const QString& n : {a, b, c})
        f.show(n);
    f.ws.opener().openNew(QLatin1Char('t'));
    const int kept = f.tabs.tabOfFile(b);
    f.page.setCurrentIndex(kept);
    ClosingLogic(f.ws.documents(), f.dialogs).closeAll(true, false);
    ASSERT_EQ(f.page.count(), 1);
    EXPECT_EQ(f.tabs.tabOfFile(b), 0);
    for (const QString& gone : {a, c, renamed})
        EXPECT_EQ(f.tabs.tabOfFile(gone), -1);
    EXPECT_EQ(f.active()->path(), b);
    EXPECT_EQ(f.ws.documents().active(), f.active());
    for (const QString& entry : f.tabs.tabList().entries()) // none of a closed document, the new one's too
        EXPECT_EQ(TabList::fileOf(entry), b) << entry.toStdString();
    ClosingLogic(f.ws.documents(), f.dialogs).closeAll(false, false);
    EXPECT_EQ(f.page.count(), 0);
    EXPECT_TRUE(f.tabs.tabList().entries().isEmpty());
}

TEST(DocumentTabs, LoadRestoresStateAndEncodingAndTheRowIsWrittenAtClose)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("be.txt"), QByteArray("\xFE\xFF\x00\x41\x00\x0A\x00\x42\x01\x51\x00\x0A", 12));
    DocProperties& h = f.ws.history();
    h.ensureRow(path);
    h.setCell(path, DocProperties::ColCaretY, QStringLiteral("2"));
    h.setCell(path, DocProperties::ColCaretX, QStringLiteral("1"));
    h.setCell(path, DocProperties::ColSelLength, QStringLiteral("-2"));
    h.setCell(path, DocProperties::ColBookmarks, QStringLiteral(" ;2,1; ; ; ; ; ; ; ; ;"));
    ASSERT_TRUE(f.show(path));
    DocEditor* e = f.tabs.editor(-1);
    ASSERT_NE(e, nullptr);
    Document* doc = f.active();
    EXPECT_EQ(e->text(), QStringLiteral("A\nB\u0151\n"));
    EXPECT_EQ(doc->encoding().name(), QStringLiteral("BIG-ENDIAN"));
    EXPECT_TRUE(doc->encoding().bom);
    EXPECT_EQ(doc->lineEnd(), LineEnd::LF);
    EXPECT_EQ(e->selectedText(), QStringLiteral("B\u0151")); // -2: the two characters after the caret
    int x = 0, y = 0;
    EXPECT_TRUE(e->getBookMark(1, x, y));
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->mode(), 6);
    EXPECT_EQ(e->rightEdge(), 17000);

    // The row is not the running program's store: it changes only when the document closes.
    e->setCaretXY({1, 1});
    EXPECT_TRUE(f.row(path, DocProperties::ColEncoding).isEmpty());
    EXPECT_EQ(f.row(path, DocProperties::ColCaretY), QStringLiteral("2"));
    f.tabs.closeTab(-1);
    EXPECT_EQ(f.row(path, DocProperties::ColEncoding), QStringLiteral("BIG-ENDIAN"));
    EXPECT_EQ(f.row(path, DocProperties::ColLineEnd), QStringLiteral("LF"));
    EXPECT_EQ(f.row(path, DocProperties::ColSaved), QStringLiteral("1"));
    EXPECT_EQ(f.row(path, DocProperties::ColCaretY), QStringLiteral("1"));
    EXPECT_EQ(f.row(path, DocProperties::ColStamp), fileDateText(path, QString()));
}

// A file a tool has just written opens in the encoding it was written in, which its bytes
// alone do not tell (plain ASCII): later saves keep that encoding.
TEST(DocumentTabs, AFileOpensInTheEncodingItWasWrittenIn)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("oldal.html"), "<html><head>\n</head>\n</html>\n");
    TabOpener::ShowOptions told;
    told.encoding = Encoding(Encoding::Utf8, false).name();
    ASSERT_TRUE(f.ws.opener().show(path, TextPosition{}, told));
    EXPECT_EQ(f.active()->encoding(), Encoding(Encoding::Utf8, false));
    f.tabs.editor(-1)->setCaretXY({13, 1});
    f.tabs.editor(-1)->setSelText(QStringLiteral("<title>Kezdőlap</title>"));
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).save());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("<html><head><title>Kezd\xC5\x91lap</title>\n</head>\n</html>\n"));
    f.tabs.closeTab(-1);

    // Without being told, the same bytes read as the 8-bit page.
    ASSERT_TRUE(f.show(f.file(QStringLiteral("plain.html"), "<html></html>\n")));
    EXPECT_EQ(f.active()->encoding().codec, Encoding::Ansi);
}

TEST(DocumentTabs, FileChangedWhileClosedShowsOnTheNextOpening)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("c.txt"), "one\n");
    QSignalSpy bars(&f.tabs, &DocumentTabs::messageRequested);
    f.show(path);
    f.tabs.editor(-1)->setText(QStringLiteral("two\n"));
    SaveCommands(f.ws.documents(), f.dialogs).save();
    f.tabs.closeTab(-1);
    // Saved here: no bar at the next opening.
    f.show(path);
    EXPECT_TRUE(bars.isEmpty());
    f.tabs.closeTab(-1);
    // Written by another program while closed: the bar says so.
    f.ws.history().setCell(path, DocProperties::ColStamp, QStringLiteral("0000"));
    f.show(path);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first().at(1).toString(), nrv::texts().general(59));
}

TEST(DocumentTabs, UnreadableFileNeverBecomesAnEmptySavedDocument)
{
    if (!unprivileged::runHere())
        return;
    Fixture f;
    const QString path = f.file(QStringLiteral("locked.txt"), "secret");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const int before = f.page.count();
    f.show(path);
    // A new tab is not given an editor at all.
    EXPECT_TRUE(f.page.count() == before || f.tabs.editor(f.page.count() - 1) == nullptr
                || f.tabs.editor(f.page.count() - 1)->isReadOnly());
}

TEST(DocumentTabs, OpenWithPositions)
{
    Fixture f;
    QString lines;
    for (int i = 1; i <= 30; ++i)
        lines += (i == 20 ? QStringLiteral("Kapcsolat") : QStringLiteral("line %1").arg(i)) + QLatin1Char('\n');
    const QString index = f.file(QStringLiteral("index.html"), lines.toUtf8());
    const QString other = f.file(QStringLiteral("other.html"), "x\n");
    OpenCommands& open = f.ws.openCommands();
    f.show(other);
    open.openName(QStringLiteral("index.html#12;5"));
    DocEditor* e = f.tabs.editor(-1);
    ASSERT_EQ(f.active()->path(), index);
    EXPECT_EQ(e->caretY(), 12);
    EXPECT_EQ(e->caretX(), 5);
    open.openName(QStringLiteral("#Kapcsolat"));
    EXPECT_EQ(e->caretY(), 20);
    open.openName(QStringLiteral("#3"));
    EXPECT_EQ(e->caretY(), 3);
    // A name with its place, shown from elsewhere.
    f.show(other);
    ASSERT_TRUE(f.show(index + QStringLiteral("#Kapcsolat")));
    EXPECT_EQ(f.tabs.editor(-1)->caretY(), 20);

    // A name of no file: the create question; No leads to the open dialog, Yes creates it.
    f.messages.answer = Answer::No;
    open.openName(QStringLiteral("nincs.html"));
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("yes-no-cancel"));
    EXPECT_TRUE(f.messages.shown.last().text.contains(nrv::texts().message(69)));
    EXPECT_TRUE(f.dialogs.openDialogShown);
    f.messages.answer = Answer::Yes;
    open.openName(QStringLiteral("uj/nincs.html"));
    EXPECT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral("uj/nincs.html"))));
    EXPECT_EQ(f.active()->path(), f.dir.filePath(QStringLiteral("uj/nincs.html")));
}

// Open with selected words: the open dialog, not an offer to create a file named after them;
// a selected name still opens its file.
TEST(DocumentTabs, OpenTakesASelectionAsANameOnlyWhenItLooksLikeOne)
{
    Fixture f;
    f.file(QStringLiteral("index.html"), "x\n");
    const QString page = f.file(QStringLiteral("page.txt"), "Árvíztűrő tükörfúrógép\nindex.html\n");
    OpenCommands& open = f.ws.openCommands();
    f.show(page);
    DocEditor* e = f.tabs.editor(-1);
    ASSERT_NE(e, nullptr);
    const struct
    {
        int start, length;
        bool dialog;
    } cases[] = {
        {0, 22, true},   // words
        {0, 33, true},   // two lines
        {23, 10, false}, // a file's name
    };
    for (const auto& c : cases) {
        f.show(page);
        e->setSelStart(c.start);
        e->setSelLength(c.length);
        f.dialogs.openDialogShown = false;
        f.messages.shown.clear();
        open.openSelection();
        SCOPED_TRACE(e->selText().toStdString());
        EXPECT_EQ(f.dialogs.openDialogShown, c.dialog);
        for (const auto& shown : f.messages.shown)
            EXPECT_NE(shown.kind, QStringLiteral("yes-no-cancel")); // no create question
        if (!c.dialog) {
            EXPECT_EQ(f.active()->path(), f.dir.filePath(QStringLiteral("index.html")));
        }
    }
}

TEST(DocumentTabs, NewDocumentsAndHandOver)
{
    Fixture f;
    f.ws.openCommands().newDocument(QLatin1Char('h'));
    DocEditor* e = f.tabs.editor(-1);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(f.active()->hasFile());
    EXPECT_TRUE(f.active()->path().endsWith(QStringLiteral(" 1.html")));
    EXPECT_TRUE(e->text().contains(QStringLiteral("<html")));
    EXPECT_EQ(f.active()->mode(), 0);
    EXPECT_EQ(f.active()->encoding().name(), QStringLiteral("UTF-8  [-BOM]"));
    EXPECT_FALSE(f.active()->encoding().bom);
    e->insert(QStringLiteral("x")); // a touched new document keeps its tab
    f.ws.openCommands().newDocument(QLatin1Char('t'));
    EXPECT_EQ(f.page.count(), 2);
    EXPECT_EQ(f.active()->mode(), 7);

    // Opening a file while the only tab is an untouched new document replaces it.
    Fixture g;
    g.ws.openCommands().newDocument(QLatin1Char('t'));
    const QString a = g.file(QStringLiteral("a.txt"), "a");
    g.ws.handOver().pass(QStringLiteral("file://") + a, true);
    EXPECT_EQ(g.page.count(), 1);
    EXPECT_EQ(g.active()->path(), a);
    EXPECT_EQ(g.ws.documents().count(), 1);
    // Hand-over without opening: a tab that is read when activated.
    const QString b = g.file(QStringLiteral("b.txt"), "b");
    g.ws.handOver().pass(QStringLiteral("file:") + b, false);
    EXPECT_EQ(g.page.count(), 2);
    EXPECT_EQ(g.tabs.editor(g.tabs.tabOfFile(b)), nullptr);
}

// What the clipboard names: its local files open, a folder named by its text shows in the file
// panel, and a clipboard with nothing usable says so.
TEST(DocumentTabs, TheClipboardsNamesOpen)
{
    Fixture f;
    const QString a = f.file(QStringLiteral("a.html"), "a");
    const QString b = f.file(QStringLiteral("b b.css"), "b");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.org/x.html")), QUrl::fromLocalFile(b)});
    EXPECT_TRUE(f.ws.handOver().passClipboard(&files));
    EXPECT_NE(f.ws.documents().find(a), nullptr);
    EXPECT_NE(f.ws.documents().find(b), nullptr);

    QSignalSpy folders(&f.ws.handOver(), &HandOver::folderShowRequested);
    QMimeData folder;
    folder.setText(f.dir.path() + u'\n');
    EXPECT_TRUE(f.ws.handOver().passClipboard(&folder));
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders.first().first().toString(), f.dir.path());

    QMimeData nothing;
    EXPECT_FALSE(f.ws.handOver().passClipboard(&nothing));
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().text, nrv::texts().message(2));
}

TEST(DocumentTabs, LaterTabsTakeTheModeOfTheirOwnFile)
{
    Fixture f;
    const QString page = f.file(QStringLiteral("p.html"), "<p>\n");
    const QString text = f.file(QStringLiteral("t.txt"), "t\n");
    f.show(page);
    f.ws.handOver().pass(text, false);
    f.page.setCurrentIndex(f.tabs.tabOfFile(text));
    ASSERT_EQ(f.active()->path(), text);
    EXPECT_EQ(f.active()->mode(), 6);
    EXPECT_EQ(f.tabs.editor(-1)->rightEdge(), 17000);
}

TEST(DocumentTabs, LockFileLivesWithTheDocument)
{
    Fixture f;
    f.settings.values[Setting::ProgramLockFiles] = QStringLiteral(".~lock.|#");
    f.settings.values[Setting::ProgramLockFile] = QStringLiteral(".~lock.|#");
    f.settings.values[Setting::ProgramLockFileCreateMode] = QStringLiteral("1");
    f.settings.values[Setting::ProgramLockFileContent] =
        QStringLiteral("$ComputerName$/$UserName$,$ComputerName$/$UserName$,,$Date$,file:///$ApplicationExe/$;");
    const QString doc = f.file(QStringLiteral("index.html"), "<p>\n");
    const QString lock = f.dir.filePath(QStringLiteral(".~lock.index.html#"));
    f.show(doc);
    EXPECT_TRUE(QFileInfo::exists(lock));
    f.tabs.closeTab(-1);
    EXPECT_FALSE(QFileInfo::exists(lock));
    f.show(doc);
    EXPECT_TRUE(QFileInfo::exists(lock));
    f.ws.locks().releaseAll(); // shutdown
    EXPECT_FALSE(QFileInfo::exists(lock));
    f.tabs.closeTab(-1);

    // Save-as moves the lock to the new name.
    f.show(doc);
    const QString copy = f.dir.filePath(QStringLiteral("copy.html"));
    f.dialogs.saveAnswer = copy;
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).saveAs());
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral(".~lock.copy.html#"))));
    f.tabs.closeTab(-1);

    // Someone else's lock only warns; the document opens and the lock stays.
    {
        QFile other(lock);
        other.open(QIODevice::WriteOnly);
        other.write("kollega/masik,gep\n");
    }
    f.messages.shown.clear();
    f.show(doc);
    EXPECT_NE(f.tabs.editor(-1), nullptr);
    EXPECT_TRUE(std::any_of(f.messages.shown.begin(), f.messages.shown.end(),
                            [](const FakeMessages::Entry& e) { return e.text.contains(QStringLiteral("kollega")); }));
    f.tabs.closeTab(-1);
    EXPECT_TRUE(QFileInfo::exists(lock));
}

TEST(DocumentTabs, ReloadKeepsCaretAndTakesGivenEncoding)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("r.txt"), QByteArray("a\0b\0", 4));
    f.show(path);
    DocEditor* e = f.tabs.editor(-1);
    e->setSelStart(1);
    ASSERT_TRUE(f.ws.opener().reload(*f.active(), QStringLiteral("UNICODE"), true));
    EXPECT_EQ(e->text(), QStringLiteral("ab"));
    EXPECT_EQ(e->selStart(), 1);
    EXPECT_EQ(f.active()->encoding().name(), QStringLiteral("UNICODE"));
    EXPECT_FALSE(f.active()->isModified());
    QString enc;
    EXPECT_EQ(DocumentLoader::readQuietly(path, enc, 2), QStringLiteral("a"));
    // A file that cannot setCell read is reported, not passed off as an empty text.
    QString error;
    EXPECT_TRUE(DocumentLoader::readQuietly(f.dir.filePath(QStringLiteral("gone.txt")), enc, 0, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

namespace {
// Runs the event loop until the condition holds (false after 60 s).
template <typename F> bool runUntil(F&& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A file opened in the background with tiny slices, so every phase of the open can setCell caught.
struct BackgroundFixture : Fixture
{
    QByteArray text;
    QString path;
    qint64 threshold = DocumentLoader::backgroundThreshold;
    qsizetype slice = BackgroundOpen::sliceBytes;
    int listAfter = BackgroundOpen::listAfterMs;

    BackgroundFixture()
    {
        BackgroundOpen::listAfterMs = 0;
        for (int i = 0; i < 20000; ++i)
            text += "<p>\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 sor</p>\n";
        path = file(QStringLiteral("big.html"), text);
        DocumentLoader::backgroundThreshold = 1;
        BackgroundOpen::sliceBytes = 4096;
    }
    ~BackgroundFixture()
    {
        DocumentLoader::backgroundThreshold = threshold;
        BackgroundOpen::sliceBytes = slice;
        BackgroundOpen::listAfterMs = listAfter;
    }
    template <typename F> bool until(F&& done) { return runUntil(std::forward<F>(done)); }
    int progress() const
    {
        const QList<Operations::Entry> running = nrv::operations().running();
        return running.isEmpty() ? -1 : running.first().progress;
    }
};
} // namespace

// The tab is there at once and says how far the reading got; the document comes when its text
// is in, every byte of it, while the event loop keeps turning.
TEST(DocumentTabs, BigFilesOpenInTheBackgroundWhileTheWindowAnswers)
{
    BackgroundFixture f;
    int ticks = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start();
    ASSERT_TRUE(f.show(f.path));
    EXPECT_EQ(f.tabs.count(), 1);
    EXPECT_EQ(f.active(), nullptr);
    EXPECT_TRUE(f.tabs.tab(0)->isLoading());
    ASSERT_EQ(nrv::operations().running().size(), 1);
    EXPECT_FALSE(nrv::operations().running().first().askBeforeStop);
    // Asked again meanwhile: the same tab, no second reading.
    EXPECT_TRUE(f.show(f.path));
    EXPECT_EQ(f.ws.opener().backgroundOpens(), 1);
    ASSERT_TRUE(f.until([&] { return f.active() != nullptr; }));
    tick.stop();
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(f.tabs.count(), 1);
    EXPECT_EQ(f.tabs.editor(-1)->textBytes(), f.text);
    EXPECT_FALSE(f.active()->isModified());
    EXPECT_FALSE(f.active()->isReadOnly());
    EXPECT_EQ(f.active()->encoding().name(), QStringLiteral("UTF-8  [-BOM]"));
    EXPECT_TRUE(nrv::operations().isEmpty());
    EXPECT_EQ(f.ws.opener().backgroundOpens(), 0);
}

// An open is listed among the running operations only once it has taken a while: a short one
// is over before the list, its blinking count and its tip could tell the user anything.
TEST(DocumentTabs, OnlyAnOpenThatTakesAWhileIsListedAmongTheRunningOperations)
{
    const int hold = BackgroundOpen::holdBeforeDecodingMs;
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow);
        BackgroundFixture f;
        BackgroundOpen::listAfterMs = slow ? 50 : 60000;
        BackgroundOpen::holdBeforeDecodingMs = slow ? 400 : 0;
        QSignalSpy started(&nrv::operations(), &Operations::started);
        ASSERT_TRUE(f.show(f.path));
        EXPECT_TRUE(nrv::operations().isEmpty());
        if (slow) {
            ASSERT_TRUE(f.until([&] { return !nrv::operations().running().isEmpty(); }));
            EXPECT_EQ(f.ws.opener().backgroundOpens(), 1);
        }
        ASSERT_TRUE(f.until([&] { return f.active() != nullptr; }));
        EXPECT_EQ(started.count(), slow ? 1 : 0);
        EXPECT_TRUE(nrv::operations().running().isEmpty());
        EXPECT_EQ(f.tabs.editor(-1)->textBytes(), f.text);
        BackgroundOpen::holdBeforeDecodingMs = hold;
    }
}

// However the open ends early (its tab closed while reading or filling, a stop from the
// operations list, the program closing), nothing is opened and nothing is written.
TEST(DocumentTabs, AnOpenEndedEarlyOpensAndWritesNothing)
{
    enum Way { CloseTabAtOnce, CloseTabWhileFilling, StopFromTheList, ProgramCloses };
    for (Way way : {CloseTabAtOnce, CloseTabWhileFilling, StopFromTheList, ProgramCloses}) {
        SCOPED_TRACE(int(way));
        BackgroundFixture f;
        const QString rowsBefore = f.row(f.path, 1);
        const auto act = [&] {
            switch (way) {
            case CloseTabAtOnce:
            case CloseTabWhileFilling:
                f.tabs.closeTab(0);
                break;
            case StopFromTheList:
                nrv::operations().requestStopAll();
                break;
            case ProgramCloses:
                nrv::closingFlag = true;
                break;
            }
        };
        // Once the editor is being filled, from within the open's own progress report.
        bool acted = false;
        QObject watcher;
        QObject::connect(&nrv::operations(), &Operations::changed, &watcher, [&] {
            if (!acted && way != CloseTabAtOnce && f.progress() > 40) {
                acted = true;
                act();
            }
        });
        ASSERT_TRUE(f.show(f.path));
        if (way == CloseTabAtOnce) {
            acted = true;
            act();
        }
        ASSERT_TRUE(f.until([&] { return f.ws.opener().backgroundOpens() == 0; }));
        nrv::closingFlag = false;
        EXPECT_TRUE(acted);
        EXPECT_EQ(f.ws.documents().count(), 0);
        EXPECT_EQ(f.tabs.count(), way == ProgramCloses ? 1 : 0);
        EXPECT_TRUE(nrv::operations().isEmpty());
        EXPECT_EQ(readAll(f.path), f.text);
        EXPECT_EQ(f.row(f.path, 1), rowsBefore);
    }
}

// A line too long to show whole is broken for display: the document opens read-only with a
// notice, and the file changes only when the user agrees to save the breaks.
TEST(DocumentTabs, VeryLongLinesOpenBrokenAndReadOnlyAndTheFileStaysUnlessTheUserAgrees)
{
    Fixture f;
    f.settings.values[Setting::EditorLongLineLimit] = QStringLiteral("100");
    const QByteArray bytes = QByteArray("<p>short</p>\n") + QByteArray(250, 'x') + "\n";
    const QString path = f.file(QStringLiteral("min.js"), bytes);
    QSignalSpy bars(&f.tabs, &DocumentTabs::messageRequested);
    ASSERT_TRUE(f.show(path));
    Document* doc = f.active();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->isReadOnly());
    EXPECT_EQ(doc->displayBreaks(), 1);
    EXPECT_TRUE(doc->caption().startsWith(QLatin1String("||")));
    EXPECT_EQ(f.tabs.editor(-1)->lineCount(), 5);
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](const QList<QVariant>& bar) {
        const QString text = bar.at(1).toString();
        return text.contains(QLatin1String("min.js")) && text.contains(QLatin1String("100"));
    }));
    // A save asks first; no keeps the file and the document as they were.
    f.messages.answer = Answer::No;
    EXPECT_FALSE(SaveCommands(f.ws.documents(), f.dialogs).save());
    EXPECT_TRUE(doc->isReadOnly());
    EXPECT_EQ(readAll(path), bytes);
    // Yes: the user keeps the breaks, and the save writes them.
    f.messages.answer = Answer::Yes;
    EXPECT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).save());
    EXPECT_FALSE(doc->isReadOnly());
    EXPECT_EQ(doc->displayBreaks(), 0);
    EXPECT_EQ(readAll(path),
              QByteArray("<p>short</p>\n") + QByteArray(100, 'x') + "\n" + QByteArray(100, 'x') + "\n" + QByteArray(50, 'x') + "\n");
}

TEST(DocReplaceEditor, ReplaceAllIsOneUndoStep)
{
    DocEditor e;
    e.setText(QStringLiteral("árvíz <b>x</b>\n<b>y</b>"));
    DocReplaceEditor r(&e);
    int count = 0;
    regexReplaceLiteral(QString(e.text()), QStringLiteral("<b>"), QStringLiteral("<strong>"), count, 1, 0, 1, &r, 1);
    EXPECT_EQ(e.text(), QStringLiteral("árvíz <strong>x</b>\n<strong>y</b>"));
    EXPECT_EQ(count, 2);
    int s = 0, l = 0, c = 0;
    e.setBlockBegin({3, 1});
    e.setBlockEnd({4, 2});
    r.selectionLines(s, l, c);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(c, 3);
    e.undo();
    EXPECT_EQ(e.text(), QStringLiteral("árvíz <b>x</b>\n<b>y</b>"));
}

TEST(DocumentTabs, ScrambledDocumentsAreReadWithTheirKey)
{
    Fixture f;
    f.settings.values[Setting::ProgramSecretedFileHeader] = QStringLiteral("NRVHDR");
    int ok = 1;
    const QByteArray builtin = scrambleWithKey("titok\r\n", QByteArray::number(Scramble::kBuiltinDocumentKey), 0, "NRVHDR", ok);
    const QByteArray own = scrambleWithKey("masik", "4242", 0, "NRVHDR", ok);
    const QString a = f.file(QStringLiteral("a.txt"), builtin), b = f.file(QStringLiteral("b.txt"), own);
    f.dialogs.key = QStringLiteral("4242");
    f.show(a);
    EXPECT_EQ(f.tabs.editor(-1)->text(), QStringLiteral("titok\r\n"));
    EXPECT_EQ(f.dialogs.keysAsked, 0);
    f.show(b);
    EXPECT_EQ(f.tabs.editor(-1)->text(), QStringLiteral("masik"));
    EXPECT_EQ(f.dialogs.keysAsked, 1);
    EXPECT_EQ(f.active()->key(), QStringLiteral("4242"));
    // The key itself never reaches the history row; the row only marks that there is one.
    f.tabs.closeTab(-1);
    EXPECT_EQ(f.row(b, DocProperties::ColKey), QStringLiteral("1"));
    // Cancelled: the scrambled text stays and no key is kept.
    f.dialogs.keyCancels = true;
    f.show(b);
    EXPECT_TRUE(f.tabs.editor(-1)->text().startsWith(QStringLiteral("NRVHDR")));
    EXPECT_TRUE(f.active()->key().isEmpty());
    // A key that is no number says so, and the scrambled text stays.
    f.tabs.closeTab(-1);
    f.messages.shown.clear();
    f.dialogs.keyCancels = false;
    f.dialogs.key = QStringLiteral("12ab");
    f.show(b);
    EXPECT_TRUE(f.tabs.editor(-1)->text().startsWith(QStringLiteral("NRVHDR")));
    const bool said = std::any_of(f.messages.shown.begin(), f.messages.shown.end(), [](const FakeMessages::Entry& m) {
        return m.text == nrv::texts().message(2) && m.kind == QStringLiteral("info");
    });
    EXPECT_TRUE(said);
}

TEST(DocumentTabs, RemoteReferences)
{
    struct Case
    {
        const char* name;
        bool remote;
        const char* user;
        const char* host;
        const char* path;
    };
    const Case cases[] = {
        {"anna@web.example:/var/www/index.html", true, "anna", "web.example", "/var/www/index.html"},
        {"anna@web.example:/var/www/", true, "anna", "web.example", "/var/www/"},
        {"/home/anna/x@y:z", false, "", "", ""}, // a local path, not a remote reference
        {"C:/web/index.html", false, "", "", ""},
        {"a:b@c", false, "", "", ""},
    };
    for (const Case& c : cases) {
        QString user, host, path;
        EXPECT_EQ(RemoteReference::split(QString::fromUtf8(c.name), user, host, path), c.remote) << c.name;
        if (c.remote) {
            EXPECT_EQ(user, QString::fromUtf8(c.user));
            EXPECT_EQ(host, QString::fromUtf8(c.host));
            EXPECT_EQ(path, QString::fromUtf8(c.path));
        }
    }
    Fixture f;
    // Without remote sites a remote name says the feature comes later.
    EXPECT_FALSE(RemoteReference::open(QStringLiteral("anna@web.example:/var/www/")));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].level, 1);
    EXPECT_TRUE(f.messages.shown[0].text.endsWith(ActionRegistry::comingLaterText()));

    struct Sites : RemoteSites
    {
        QStringList asked;
        Sites() { nrv::setRemoteSites(this); }
        ~Sites() override { nrv::setRemoteSites(nullptr); }
        bool uploadWorkingCopy(const QString&, const QString&, const QString&) override { return false; }
        void openFolder(const QString& user, const QString& host, const QString& path) override
        {
            asked << QStringLiteral("folder %1 %2 %3").arg(user, host, path);
        }
        bool openFile(const QString& name) override
        {
            asked << QStringLiteral("file ") + name;
            return true;
        }
    } sites;
    EXPECT_TRUE(RemoteReference::open(QStringLiteral("anna@web.example:/var/www/")));
    // A working copy's own path opens the remote folder that holds it.
    EXPECT_TRUE(RemoteReference::open(RemoteCopies::folder() + QStringLiteral("anna@web.example/var/www/index.html")));
    EXPECT_TRUE(RemoteReference::open(QStringLiteral("anna@web.example:/var/www/index.html")));
    EXPECT_FALSE(RemoteReference::open(QStringLiteral("/var/www/index.html")));
    EXPECT_EQ(sites.asked,
              (QStringList{QStringLiteral("folder anna web.example /var/www/"), QStringLiteral("folder anna web.example /var/www/"),
                           QStringLiteral("file anna@web.example:/var/www/index.html")}));
}

TEST(DocumentTabs, ViewStateRoundTripAndBackground)
{
    Fixture f;
    QWidget hatter;
    QWidget holder;
    QTabWidget page(&holder);
    LangDefinitions defs;
    DocumentWorkspace ws(defs, &page, &hatter, f.dialogs);
    holder.show();
    QString lines;
    for (int i = 1; i <= 50; ++i)
        lines += QStringLiteral("sor %1\n").arg(i);
    const QString path = f.file(QStringLiteral("v.txt"), lines.toUtf8());
    ws.opener().show(path);
    EXPECT_FALSE(hatter.isVisible());
    DocEditor* e = ws.tabs().editor(-1);
    e->setCaretXY({3, 20});
    e->setBookMark(4, 2, 7);
    e->setBlockBegin({1, 10});
    e->setBlockEnd({4, 10}); // caret at the end: a positive length
    ws.tabs().closeTab(-1);
    EXPECT_EQ(ws.history().cell(path, DocProperties::ColSelLength), QStringLiteral("3"));
    EXPECT_EQ(ws.history().cell(path, DocProperties::ColBookmarks), QStringLiteral(" ; ; ; ;2,7; ; ; ; ; ;"));
    EXPECT_TRUE(hatter.isVisible());
    EXPECT_FALSE(page.isVisible());
    ws.opener().show(path);
    e = ws.tabs().editor(-1);
    EXPECT_EQ(e->selectedText(), QStringLiteral("sor"));
    EXPECT_EQ(e->caretY(), 10);
    int x = 0, y = 0;
    EXPECT_TRUE(e->getBookMark(4, x, y));
    EXPECT_EQ(y, 7);
}

// A page reopened with its caret far right on a long line shows the columns it showed when it
// was closed: the caret, put back while the view is still narrow, does not leave it scrolled.
TEST(DocumentTabs, AReopenedPageKeepsItsHorizontalScroll)
{
    Fixture f;
    QWidget holder;
    QTabWidget page(&holder);
    LangDefinitions defs;
    DocumentWorkspace ws(defs, &page, nullptr, f.dialogs);
    holder.resize(1200, 600);
    page.resize(1200, 600);
    holder.show();
    QString lines;
    for (int i = 1; i <= 40; ++i)
        lines += QStringLiteral("    <p class=\"para%1\">Line %1 of the text with some words to make it long enough</p>\n").arg(i);
    const QString path = f.file(QStringLiteral("long.html"), lines.toUtf8());
    const auto reopen = [&](const char* leftChar) {
        ws.history().ensureRow(path);
        ws.history().setCell(path, DocProperties::ColCaretY, QStringLiteral("30"));
        ws.history().setCell(path, DocProperties::ColCaretX, QStringLiteral("85"));
        ws.history().setCell(path, DocProperties::ColLeftChar, QString::fromLatin1(leftChar));
        ws.opener().show(path);
        QApplication::processEvents();
        DocEditor* e = ws.tabs().editor(-1);
        const int shown = e ? e->leftChar() : -1;
        ws.tabs().closeTab(-1);
        return shown;
    };
    EXPECT_EQ(reopen("1"), 1);
    EXPECT_EQ(reopen("5"), 5);
}

TEST(DocumentTabs, ReopenMenuFollowsOpenedFiles)
{
    Fixture f;
    f.settings.values[Setting::ReopenCount] = QStringLiteral("2");
    QMenu menu;
    f.ws.reopen().setMenus(&menu, nullptr);
    EXPECT_FALSE(menu.isEnabled());
    const QString a = f.file(QStringLiteral("a.css"), "a"), b = f.file(QStringLiteral("b.html"), "b"),
                  c = f.file(QStringLiteral("c.txt"), "c");
    for (const QString& n : {a, b, c})
        f.show(n);
    EXPECT_EQ(f.ws.reopen().list().entries(), (QStringList{c, b})); // setting 50 keeps two
    QStringList captions;
    for (QAction* act : menu.actions())
        captions << act->text();
    ASSERT_EQ(captions.size(), 4);
    EXPECT_EQ(captions[0], c);
    EXPECT_TRUE(menu.actions()[2]->isSeparator());
    EXPECT_EQ(captions[3], nrv::texts().general(54));
    EXPECT_EQ(menu.actions()[1]->property("nrvImage").toInt(), 102);
    QFile::remove(b);
    f.ws.reopen().refresh(true);
    EXPECT_EQ(menu.actions()[1]->property("nrvImage").toInt(), 96);
    // Choosing an entry opens it; closing a document puts its file first again.
    f.tabs.closeTab(f.tabs.tabOfFile(a));
    EXPECT_EQ(f.ws.reopen().list().entries().first(), a);
    menu.actions()[0]->trigger();
    EXPECT_EQ(f.active()->path(), a);
}

// A big file opens with the window answering all along: a timer of the window ticks while the
// text goes in, and the document holds the file's text, unmodified, with no undo step.
TEST(DocumentTabs, BigFileOpensWhileTheWindowAnswers)
{
    Fixture f;
    QByteArray text;
    const QByteArray line("<p class=\"x\">\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p</p>\r\n");
    text.reserve(40 << 20);
    while (text.size() < (40 << 20))
        text += line;
    const QString path = f.file(QStringLiteral("big.html"), text);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(5);
    ASSERT_TRUE(f.show(path));
    const int ticksWhenShown = ticks;
    ASSERT_TRUE(runUntil([&] { return f.active() != nullptr; }));
    EXPECT_GT(ticks - ticksWhenShown, 2); // the loop ran between the slices
    Document* doc = f.active();
    EXPECT_EQ(doc->textBytes(), text);
    EXPECT_FALSE(doc->isModified());
    EXPECT_FALSE(f.tabs.editor(-1)->isUndoAvailable());
    EXPECT_EQ(doc->lineEnd(), LineEnd::CRLF);
}

// The editor is filled while the file's bytes are still being decoded; a file that decodes to
// other bytes (8-bit text, a byte order mark, 8-bit bytes only after a megabyte of UTF-8) ends
// up with its decoded text all the same.
TEST(DocumentTabs, ABackgroundOpenHoldsTheDecodedTextHoweverTheBytesDecode)
{
    QByteArray utf8, ansi;
    for (int i = 0; i < 50000; ++i) {
        utf8 += "<p>\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 sor</p>\n";
        ansi += "<p>\xC1rv\xEDzt\xFBr\xF5 sor</p>\n";
    }
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8.html", utf8}, {"marked.html", "\xEF\xBB\xBF" + utf8}, {"ansi.html", ansi}, {"ansiatitsend.html", utf8 + ansi.right(40)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundFixture f;
        const QString path = f.file(QString::fromLatin1(c.name), c.bytes);
        const QByteArray decoded = DocumentLoader::read(path, QString()).utf8;
        // Decoded only once the editor holds a good part of the bytes read.
        BackgroundOpen::holdBeforeDecodingMs = 300;
        ASSERT_TRUE(f.show(path));
        const bool opened = f.until([&] { return f.active() != nullptr; });
        BackgroundOpen::holdBeforeDecodingMs = 0;
        ASSERT_TRUE(opened);
        EXPECT_EQ(f.tabs.editor(-1)->textBytes(), decoded);
        EXPECT_FALSE(f.active()->isModified());
        EXPECT_FALSE(f.tabs.editor(-1)->isUndoAvailable());
    }
}

TEST(DocumentTabs, VeryBigTextGoesInByPiecesWhole)
{
    Fixture f;
    // Over 8 MB of two- and three-byte characters: pieces must never split one.
    QByteArray text;
    const QByteArray line("\xC5\x91\xE2\x80\x93x\xC3\xA1\n");
    while (text.size() < 9 * 1024 * 1024 + 5)
        text += line;
    const QString path = f.file(QStringLiteral("huge.txt"), text);
    // Opened in the background, in slices whose ends fall anywhere.
    const qsizetype slice = BackgroundOpen::sliceBytes;
    BackgroundOpen::sliceBytes = 100003;
    ASSERT_TRUE(f.show(path));
    const bool opened = runUntil([&] { return f.active() != nullptr; });
    BackgroundOpen::sliceBytes = slice;
    ASSERT_TRUE(opened);
    DocEditor* e = f.tabs.editor(-1);
    EXPECT_EQ(e->textBytes().size(), text.size());
    EXPECT_EQ(e->lineText(1), QStringLiteral("\u0151\u2013x\u00E1"));
    EXPECT_EQ(e->text().toUtf8(), text);
    EXPECT_FALSE(e->modified());
    EXPECT_FALSE(e->isUndoAvailable()); // the load is no edit to undo
}
