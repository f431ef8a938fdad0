/*
 * Drives the tab holder through real files in a temporary directory and checks the results: editor
 * text, stored per-file properties, tab order, messages and files on disk. A path handed to the
 * holder becomes a tab whose sheet carries it; the editor appears at once or on first activation,
 * and loading both fills the property table and applies view state kept there. Index -1 means the
 * current tab, so many checks depend on which tab was activated last. Fake settings, fake messages
 * and callback members replace configuration and dialogs. The loaded-file list, background
 * threshold and remote-site registration live outside the fixture and outlast a test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "core/capabilities/RemoteSites.h"
#include "TestSupport.h"
#include "documents/DocReplaceEditor.h"
#include "documents/DocTabSheet.h"
#include "utils/Scramble.h"
#include "utils/TextSearch.h"
#include "documents/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "utils/FileDates.h"
#include "core/TextTables.h"

namespace {
// Declaration order matters: docs is built from the address of page, so page has to come first,
// and reverse destruction then ends docs while page still exists.
struct Fixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    QTabWidget page;
    DocumentTabs docs{&page, nullptr};

    // Tests use the returned string as the document's path and compare it with hint(), so it must
    // keep the spelling that was handed to the holder.
    QString file(const QString& name, const QByteArray& bytes) { return writeFileBytes(dir.filePath(name), bytes); }
};
} // namespace

TEST(DocumentTabs, DeferredTabLoadsOnActivation)
{
    Fixture f;
    const QString a = f.file(QStringLiteral("a.txt"), "first\n");
    const QString x = f.file(QStringLiteral("x.txt"), "deferred\n");
    f.docs.BevanToltveRaugrik(a);
    const int t = f.docs.CreateNewTabSheet(x);
    // A valid tab index does not guarantee an editor: until the tab has been activated Html()
    // gives null, while the sheet already knows its path through hint().
    EXPECT_EQ(f.docs.Html(t), nullptr);
    EXPECT_EQ(f.docs.sheet(t)->hint(), x);
    EXPECT_EQ(f.docs.CreateNewTabSheet(x), t);   // one tab per file
    // Activation is the trigger for the load. QTabWidget reports a change only when the index
    // really differs, which holds here because the new tab was added without becoming current.
    f.page.setCurrentIndex(t);
    ASSERT_NE(f.docs.Html(-1), nullptr);
    EXPECT_EQ(f.docs.Html(-1)->hint(), x);
    EXPECT_EQ(f.docs.Html(-1)->text(), QStringLiteral("deferred\n"));
    EXPECT_EQ(f.docs.Html(-1)->tag(), 1);
}

TEST(DocumentTabs, LookupsAndChecks)
{
    Fixture f;
    EXPECT_EQ(f.docs.Html(-1), nullptr);
    // With no tab open the check has to fail quietly instead of reaching for an editor that does
    // not exist.
    EXPECT_FALSE(f.docs.isHtml(false, 0, true, false, -1, false));
    const QString a = f.file(QStringLiteral("Page.html"), "<p>x</p>\n");
    f.docs.BevanToltveRaugrik(a);
    EXPECT_EQ(f.docs.HtmlP(-1), nullptr);
    EXPECT_NE(f.docs.HtmlP(0, a), nullptr);
    EXPECT_EQ(f.docs.HtmlP(0, a.toLower()), nullptr);
    EXPECT_EQ(f.docs.BevanToltve(a.toLower()), -1);   // Linux names: letter case counts
    EXPECT_EQ(f.docs.GetPageIndexfromHtml(a), 0);
    // The mask ignores letter case, so *.HTML finds Page.html, although the path lookups above are
    // case sensitive. The returned list closes the name with a newline even when there is only
    // one.
    EXPECT_EQ(f.docs.LoadedFiles(true, QStringLiteral("*.HTML")), a + QLatin1Char('\n'));
    EXPECT_EQ(f.docs.LoadedFiles(true, QStringLiteral("*.css")), QString());
    QString text;
    EXPECT_TRUE(f.docs.GetActualFileContent(a, text));
    EXPECT_EQ(text, QStringLiteral("<p>x</p>\n"));

    f.messages.shown.clear();
    EXPECT_TRUE(f.docs.isHtml(false, 1, false, false, -1, true));   // no checks without `check`
    // The second argument selects the wording: code 2 gives the text of LangEgy(253) without
    // LangMes(165), while code 1 further down brings LangMes(165) in.
    EXPECT_FALSE(f.docs.isHtml(true, 2, true, false, -1, false));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown[0].text.contains(LangEgy(253)));
    EXPECT_FALSE(f.messages.shown[0].text.contains(LangMes(165)));
    f.messages.shown.clear();
    EXPECT_FALSE(f.docs.isHtml(true, 1, true, false, -1, false));
    EXPECT_TRUE(f.messages.shown[0].text.contains(LangMes(165)));
    // The call below passes true as its fourth argument, which makes a read-only editor a reason
    // for refusal with a message of its own. The selection made here also serves KijeloltKod()
    // afterwards.
    f.docs.Html(-1)->setReadOnly(true);
    f.docs.Html(-1)->selectAll();
    f.messages.shown.clear();
    EXPECT_FALSE(f.docs.isHtml(true, 1, true, true, -1, false));
    EXPECT_TRUE(f.messages.shown[0].text.contains(LangMes(82)));
    EXPECT_EQ(f.docs.KijeloltKod(false), QStringLiteral("<p>x</p>\n"));

    // Leaving ANSI drops the key of an encrypted document with e[49] and marks it modified.
    f.docs.hsty().be(a, DocProperties::ColEncoding, QStringLiteral("ANSI"));
    f.docs.hsty().be(a, DocProperties::ColKey, QStringLiteral("123"));
    // Cleared first, so that the modified() check below can only pass if hstyEncBe() itself set
    // the flag.
    f.docs.Html(-1)->setModified(false);
    f.messages.shown.clear();
    EXPECT_TRUE(f.docs.hstyEncBe(QStringLiteral("UTF-8"), -1));
    EXPECT_TRUE(f.docs.hsty().ki(a, DocProperties::ColKey).isEmpty());
    EXPECT_TRUE(f.docs.Html(-1)->modified());
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("ANSI")));

    // Captions double "&".
    const QString amp = f.file(QStringLiteral("a&b.txt"), "x");
    f.docs.CreateNewTabSheet(amp);
    // In a Qt tab caption a single "&" marks a shortcut letter and is not drawn, so "a&b.txt" has
    // to be stored as "a&&b.txt" to read correctly.
    EXPECT_EQ(f.page.tabText(f.docs.BevanToltve(amp)), QStringLiteral("a&&b.txt"));

    // A new document: code 0 with no text stores UTF-8.
    f.docs.hstyBe(QString(), QString(), 0, QString(), -1);
    // The result is looked up under the first file: creating the "&" tab did not activate it, so
    // index -1 in the call above still meant that document.
    EXPECT_EQ(f.docs.hsty().ki(a, DocProperties::ColEncoding), QStringLiteral("UTF-8"));
}

// Checks two orders that must not be mixed up: the position of the tabs, which dragging changes,
// and the order of visits, which decides where closing leads.
TEST(DocumentTabs, ClosingReturnsToPreviousTabAndDraggingReorders)
{
    Fixture f;
    // The list behind LoadedFiles() is not part of the fixture. It is emptied here because names
    // left by an earlier test would break the exact comparison below.
    RemoveLoadedFile(QString(), true);
    const QString a = f.file(QStringLiteral("A.txt"), "a"), b = f.file(QStringLiteral("B.txt"), "b"), c = f.file(QStringLiteral("C.txt"), "c");
    for (const QString& n : {a, b, c})
        f.docs.BevanToltveRaugrik(n);
    EXPECT_EQ(LoadedFiles(), (QStringList{a, b, c}));
    // Moving index 2 to 0 turns a, b, c into c, a, b. The sheets, the loaded-file list and the tab
    // list must all follow, or an index would lead to the wrong document.
    f.page.tabBar()->moveTab(2, 0);   // the drag of the third tab onto the first
    EXPECT_EQ(f.docs.sheet(0)->hint(), c);
    EXPECT_EQ(LoadedFiles().first(), c);
    EXPECT_EQ(TabList::fileOf(f.docs.tabList().entries().first()), c);

    // Visiting a, b, c in turn sets the history. The tabs stand as c, a, b, so closing c by
    // position would lead to its neighbour a; expecting b proves that the history decides. Closing
    // b then leads back to a.
    f.page.setCurrentIndex(f.docs.BevanToltve(a));
    f.page.setCurrentIndex(f.docs.BevanToltve(b));
    f.page.setCurrentIndex(f.docs.BevanToltve(c));
    f.docs.closeTab(-1);
    EXPECT_EQ(f.docs.Html(-1)->hint(), b);
    f.docs.closeTab(-1);
    EXPECT_EQ(f.docs.Html(-1)->hint(), a);
}

TEST(DocumentTabs, LoadRestoresStateAndEncoding)
{
    Fixture f;
    // Big-endian UTF-16: the mark FE FF, then A, line feed, B, U+0151, line feed. The explicit
    // length 12 is needed because the data holds zero bytes, at which a plain C string would end.
    const QString path = f.file(QStringLiteral("be.txt"), QByteArray("\xFE\xFF\x00\x41\x00\x0A\x00\x42\x01\x51\x00\x0A", 12));
    DocProperties& h = f.docs.hsty();
    h.beFirst(path);
    h.be(path, DocProperties::ColCaretY, QStringLiteral("2"));
    h.be(path, DocProperties::ColCaretX, QStringLiteral("1"));
    h.be(path, DocProperties::ColSelLength, QStringLiteral("-2"));
    h.be(path, DocProperties::ColBookmarks, QStringLiteral(" ;2,1; ; ; ; ; ; ; ; ;"));
    ASSERT_TRUE(f.docs.BevanToltveRaugrik(path));
    DocEditor* e = f.docs.Html(-1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("A\nB\u0151\n"));
    EXPECT_EQ(h.ki(path, DocProperties::ColEncoding), QStringLiteral("BIG-EDIAN"));
    EXPECT_EQ(h.ki(path, DocProperties::ColLineEnd), QStringLiteral("LF"));
    EXPECT_EQ(h.ki(path, DocProperties::ColSaved), QStringLiteral("1"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("B\u0151"));   // -2: the two characters after the caret
    int x = 0, y = 0;
    EXPECT_TRUE(e->getBookMark(1, x, y));
    EXPECT_EQ(y, 1);
    // Restoring caret, selection and bookmarks must not count as editing.
    EXPECT_FALSE(e->isModified());
    EXPECT_EQ(f.docs.sheet(-1)->tag(), 6);
    EXPECT_EQ(e->rightEdge(), 17000);
}

// The danger is an editable, empty editor standing for a file that has content: saving it would
// wipe the file. The final check therefore accepts several outcomes: no new tab, a tab without an
// editor, or a read-only one.
TEST(DocumentTabs, UnreadableFileNeverBecomesAnEmptySavedDocument)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("locked.txt"), "secret");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // An account with full rights ignores the permission bits, and the case cannot be staged
    // there. Trying the open shows this directly, so the test is skipped instead of failing.
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read anything";
    const int before = f.page.count();
    f.docs.BevanToltveRaugrik(path);
    // A new tab is not given an editor at all.
    EXPECT_TRUE(f.page.count() == before || f.docs.Html(f.page.count() - 1) == nullptr
                || f.docs.Html(f.page.count() - 1)->isReadOnly());
}

TEST(DocumentTabs, OpenWithPositions)
{
    Fixture f;
    QString lines;
    for (int i = 1; i <= 30; ++i)
        lines += (i == 20 ? QStringLiteral("Kapcsolat") : QStringLiteral("line %1").arg(i)) + QLatin1Char('\n');
    const QString index = f.file(QStringLiteral("index.html"), lines.toUtf8());
    const QString other = f.file(QStringLiteral("other.html"), "x\n");
    f.docs.BevanToltveRaugrik(other);
    f.docs.OpenFileAll(QStringLiteral("index.html#12;5"));
    DocEditor* e = f.docs.Html(-1);
    ASSERT_EQ(e->hint(), index);
    EXPECT_EQ(e->caretY(), 12);
    EXPECT_EQ(e->caretX(), 5);
    f.docs.OpenFileAll(QStringLiteral("#Kapcsolat"));
    EXPECT_EQ(e->caretY(), 20);
    f.docs.OpenFileAll(QStringLiteral("#3"));
    EXPECT_EQ(e->caretY(), 3);

    // A name of no file: the create question; No leads to the open dialog, Yes creates it.
    bool dialog = false;
    // Stands in for the open dialog and returns an empty list, which means nothing was chosen. It
    // holds a reference to the local flag, so that flag has to outlive the calls.
    f.docs.chooseFiles = [&](const QString&) { dialog = true; return QStringList(); };
    // The fake question box returns this value: 7 plays No here, and 6 plays Yes further down.
    f.messages.answer = 7;
    f.docs.OpenFileAll(QStringLiteral("nincs.html"));
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("confirm2"));
    EXPECT_TRUE(f.messages.shown.last().text.contains(LangMes(69)));
    EXPECT_TRUE(dialog);
    f.messages.answer = 6;
    // The folder "uj" does not exist yet, so answering Yes has to create the folder as well as the
    // file.
    f.docs.OpenFileAll(QStringLiteral("uj/nincs.html"));
    EXPECT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral("uj/nincs.html"))));
    EXPECT_EQ(f.docs.Html(-1)->hint(), f.dir.filePath(QStringLiteral("uj/nincs.html")));
}

TEST(DocumentTabs, NewDocumentsAndHandOver)
{
    Fixture f;
    f.docs.newDocument(QLatin1Char('h'));
    DocEditor* e = f.docs.Html(-1);
    ASSERT_NE(e, nullptr);
    // The editor's tag separates the two origins: 0 for a document that was never on disk, 1 for
    // one loaded from a file, as in the deferred tab test.
    EXPECT_EQ(e->tag(), 0);
    EXPECT_TRUE(e->hint().endsWith(QStringLiteral(" 1.html")));
    EXPECT_TRUE(e->text().contains(QStringLiteral("<html")));
    EXPECT_EQ(f.docs.sheet(-1)->tag(), 0);
    e->insert(QStringLiteral("x"));   // a touched new document keeps its tab
    f.docs.newDocument(QLatin1Char('t'));
    EXPECT_EQ(f.page.count(), 2);
    EXPECT_EQ(f.docs.sheet(-1)->tag(), 7);

    // Opening a file while the only tab is an untouched new document replaces it.
    Fixture g;
    g.docs.newDocument(QLatin1Char('t'));
    const QString a = g.file(QStringLiteral("a.txt"), "a");
    g.docs.OpenPassedFile(QStringLiteral("file://") + a, 1);
    EXPECT_EQ(g.page.count(), 1);
    EXPECT_EQ(g.docs.Html(-1)->hint(), a);
    // Hand-over without opening: a tab that is read when activated.
    const QString b = g.file(QStringLiteral("b.txt"), "b");
    g.docs.OpenPassedFile(QStringLiteral("file:") + b, 0);
    EXPECT_EQ(g.page.count(), 2);
    EXPECT_EQ(g.docs.Html(g.docs.BevanToltve(b)), nullptr);
}

TEST(DocumentTabs, LockFileLivesWithTheDocument)
{
    Fixture f;
    // In the pattern "|" marks where the document's name goes, so index.html gets the lock
    // ".~lock.index.html#" in its own folder. The settings must stand before the document is
    // opened, since opening writes the lock.
    f.settings.values[263] = QStringLiteral(".~lock.|#");
    f.settings.values[264] = QStringLiteral(".~lock.|#");
    f.settings.values[265] = QStringLiteral("1");
    f.settings.values[284] = QStringLiteral("$ComputerName$/$UserName$,$ComputerName$/$UserName$,,$Date$,file:///$ApplicationExe/$;");
    const QString doc = f.file(QStringLiteral("index.html"), "<p>\n");
    const QString lock = f.dir.filePath(QStringLiteral(".~lock.index.html#"));
    f.docs.BevanToltveRaugrik(doc);
    EXPECT_TRUE(QFileInfo::exists(lock));
    f.docs.closeTab(-1);
    EXPECT_FALSE(QFileInfo::exists(lock));
    f.docs.BevanToltveRaugrik(doc);
    EXPECT_TRUE(QFileInfo::exists(lock));
    // Releases the lock while the tab is still open. The closeTab() that follows must cope with a
    // lock file that is already gone.
    f.docs.releaseLocks();   // shutdown
    EXPECT_FALSE(QFileInfo::exists(lock));
    f.docs.closeTab(-1);

    // Someone else's lock only warns; the document opens and the lock stays.
    {
        // The inner block ends the life of the QFile, which closes it and flushes its buffer.
        // Otherwise the owner's name might not be on disk when the document is opened.
        QFile other(lock);
        other.open(QIODevice::WriteOnly);
        other.write("kollega/masik,gep\n");
    }
    f.messages.shown.clear();
    f.docs.BevanToltveRaugrik(doc);
    EXPECT_NE(f.docs.Html(-1), nullptr);
    EXPECT_TRUE(std::any_of(f.messages.shown.begin(), f.messages.shown.end(),
                            [](const FakeMessages::Entry& e) { return e.text.contains(QStringLiteral("kollega")); }));
    // Closing may delete only a lock that this holder created itself. Removing the colleague's
    // file would make a document in use look free.
    f.docs.closeTab(-1);
    EXPECT_TRUE(QFileInfo::exists(lock));
}

TEST(DocumentTabs, ReloadKeepsCaretAndTakesGivenEncoding)
{
    Fixture f;
    // Little-endian UTF-16 for "ab" without a byte order mark. With nothing in the file to declare
    // the encoding, the reload below names it, and that name must end up in the property table.
    const QString path = f.file(QStringLiteral("r.txt"), QByteArray("a\0b\0", 4));
    f.docs.BevanToltveRaugrik(path);
    DocEditor* e = f.docs.Html(-1);
    e->setSelStart(1);
    ASSERT_TRUE(f.docs.ReloadFile(path, 2, true, QString(), nullptr, false, -1, QStringLiteral("UNICODE"), false));
    EXPECT_EQ(e->text(), QStringLiteral("ab"));
    EXPECT_EQ(e->selStart(), 1);
    EXPECT_EQ(f.docs.hsty().ki(path, DocProperties::ColEncoding), QStringLiteral("UNICODE"));
    QString enc;
    EXPECT_EQ(DocumentTabs::ReloadFilefromThread(path, enc, 2), QStringLiteral("a"));
    // A file that cannot be read is reported, not passed off as an empty text.
    QString error;
    // An empty result alone could also mean an empty file, so a caller has to look at the error
    // string to tell the two apart.
    EXPECT_TRUE(DocumentTabs::ReloadFilefromThread(f.dir.filePath(QStringLiteral("gone.txt")), enc, 0, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(DocumentTabs, BigFilesAreReadBesideTheWindow)
{
    Fixture f;
    QByteArray text;
    // Each line takes 25 bytes, so the file is about 500,000 bytes long. The accented letters are
    // two bytes each in UTF-8, and a decoding mistake would show in the byte comparison.
    for (int i = 0; i < 20000; ++i)
        text += "<p>\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 sor</p>\n";
    const QString path = f.file(QStringLiteral("big.html"), text);
    const qint64 was = DocumentTabs::backgroundReadThreshold;
    // Lowered to 1 so that the file takes the background path whatever the normal limit is. The
    // value is static and would affect later tests, hence the saved copy that is put back after
    // the load.
    DocumentTabs::backgroundReadThreshold = 1;
    // The event loop keeps running while the file is read and decoded.
    int ticks = 0;
    QTimer tick;
    // An interval of 0 fires whenever the event loop has nothing else to do. Nothing else
    // processes events between start() and stop(), so ticks can grow only if the opening call runs
    // the loop while it waits.
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start();
    ASSERT_TRUE(f.docs.BevanToltveRaugrik(path));
    tick.stop();
    DocumentTabs::backgroundReadThreshold = was;
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(f.docs.Html(-1)->text().toUtf8(), text);
    EXPECT_FALSE(f.docs.Html(-1)->modified());
    EXPECT_EQ(f.docs.hsty().ki(path, DocProperties::ColEncoding), QStringLiteral("UTF-8  [-BOM]"));
}

TEST(DocReplaceEditor, ReplaceAllIsOneUndoStep)
{
    DocEditor e;
    e.setText(QStringLiteral("árvíz <b>x</b>\n<b>y</b>"));
    DocReplaceEditor r(&e);
    int count = 0;
    // The search runs over a copy of the text while the replacements go into the editor through r.
    // Both "<b>" tags change, so count becomes 2, and the closing tags stay.
    RegexReplaceLiteral(QString(e.text()), QStringLiteral("<b>"), QStringLiteral("<strong>"), count, 1, 0, 1, &r, 1);
    EXPECT_EQ(e.text(), QStringLiteral("árvíz <strong>x</b>\n<strong>y</b>"));
    EXPECT_EQ(count, 2);
    int s = 0, l = 0, c = 0;
    e.setBlockBegin({3, 1});
    e.setBlockEnd({4, 2});
    r.selectionLines(s, l, c);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(c, 3);
    // One undo must take back both replacements. Setting the selection in between adds no undo
    // step.
    e.undo();
    EXPECT_EQ(e.text(), QStringLiteral("árvíz <b>x</b>\n<b>y</b>"));
}

TEST(DocumentTabs, ScrambledDocumentsAreReadWithTheirKey)
{
    Fixture f;
    // This header starts a scrambled document, which is how the last check recognises text left
    // unopened. It is set before the two samples are made.
    f.settings.values[344] = QStringLiteral("NRVHDR");
    int ok = 1;
    const QByteArray builtin = ScrambleWithKey("titok\r\n", QByteArray::number(Scramble::kBuiltinDocumentKey), 0, QString(), 1, ok);
    const QByteArray own = ScrambleWithKey("masik", "4242", 0, QString(), 1, ok);
    const QString a = f.file(QStringLiteral("a.txt"), builtin), b = f.file(QStringLiteral("b.txt"), own);
    int asked = 0;
    // The callback hands the key back through its reference parameter, and its return value says
    // whether the user accepted. The counter proves that the built-in key is tried without a
    // question.
    f.docs.askKey = [&](const QString&, QString& key) { ++asked; key = QStringLiteral("4242"); return true; };
    f.docs.BevanToltveRaugrik(a);
    EXPECT_EQ(f.docs.Html(-1)->text(), QStringLiteral("titok\r\n"));
    EXPECT_EQ(asked, 0);
    f.docs.BevanToltveRaugrik(b);
    EXPECT_EQ(f.docs.Html(-1)->text(), QStringLiteral("masik"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.docs.hsty().ki(b, DocProperties::ColKey), QStringLiteral("4242"));
    // Cancelled: the scrambled text stays and no key is kept.
    f.docs.closeTab(-1);
    // Forgets the key kept by the first opening. With it still stored the file could be opened
    // without asking, and the cancelled path would not be reached.
    f.docs.hsty().be(b, DocProperties::ColKey, QString());
    f.docs.askKey = [](const QString&, QString&) { return false; };
    f.docs.BevanToltveRaugrik(b);
    EXPECT_TRUE(f.docs.Html(-1)->text().startsWith(QStringLiteral("NRVHDR")));
    EXPECT_TRUE(f.docs.hsty().ki(b, DocProperties::ColKey).isEmpty());
}

// A remote reference has the form user@host:path, where "@" comes before the colon and the name
// does not begin with a slash. A trailing slash in the path means a folder, otherwise a file.
TEST(DocumentTabs, RemoteReferences)
{
    struct Case { const char* name; bool remote; const char* user; const char* host; const char* path; };
    const Case cases[] = {
        {"anna@web.example:/var/www/index.html", true, "anna", "web.example", "/var/www/index.html"},
        {"anna@web.example:/var/www/", true, "anna", "web.example", "/var/www/"},
        {"/home/anna/x@y:z", false, "", "", ""},   // a local path, not a remote reference
        {"C:/web/index.html", false, "", "", ""},
        {"a:b@c", false, "", "", ""},
    };
    for (const Case& c : cases) {
        QString user, host, path;
        EXPECT_EQ(DocumentTabs::splitRemote(QString::fromUtf8(c.name), user, host, path), c.remote) << c.name;
        // The three output strings are checked only for accepted names; for a refused one their
        // content is not part of the contract tested here.
        if (c.remote) {
            EXPECT_EQ(user, QString::fromUtf8(c.user));
            EXPECT_EQ(host, QString::fromUtf8(c.host));
            EXPECT_EQ(path, QString::fromUtf8(c.path));
        }
    }
    Fixture f;
    // Without remote sites a remote name says the feature comes later.
    EXPECT_FALSE(f.docs.OpenRemoteDirectory(QStringLiteral("anna@web.example:/var/www/")));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].kind, QStringLiteral("info"));

    // Records the requests instead of connecting anywhere. It registers its own address and
    // withdraws it on destruction, so no pointer to a dead local object stays behind; being
    // declared after the fixture, it also goes first.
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
    EXPECT_TRUE(f.docs.OpenRemoteDirectory(QStringLiteral("anna@web.example:/var/www/")));
    // A working copy's own path opens the remote folder that holds it.
    EXPECT_TRUE(f.docs.OpenRemoteDirectory(f.docs.remoteCopiesFolder() + QStringLiteral("/anna@web.example/var/www/index.html")));
    EXPECT_TRUE(f.docs.OpenRemoteDirectory(QStringLiteral("anna@web.example:/var/www/index.html")));
    EXPECT_FALSE(f.docs.OpenRemoteDirectory(QStringLiteral("/var/www/index.html")));
    // Four calls but three records: the plain local path is refused without reaching the remote
    // side. The second record shows the working copy's path cut back to its folder, while a remote
    // file name is passed on whole.
    EXPECT_EQ(sites.asked, (QStringList{QStringLiteral("folder anna web.example /var/www/"),
                                        QStringLiteral("folder anna web.example /var/www/"),
                                        QStringLiteral("file anna@web.example:/var/www/index.html")}));
}

TEST(DocumentTabs, ViewStateRoundTripAndBackground)
{
    Fixture f;
    QWidget hatter;
    // A widget counts as visible only when its ancestors are shown too. Without a shown holder the
    // later check that the page is hidden would pass for the wrong reason. The page is declared
    // after its parent, so it is destroyed first and not deleted twice.
    QWidget holder;
    QTabWidget page(&holder);
    DocumentTabs docs(&page, &hatter);
    holder.show();
    QString lines;
    for (int i = 1; i <= 50; ++i)
        lines += QStringLiteral("sor %1\n").arg(i);
    const QString path = f.file(QStringLiteral("v.txt"), lines.toUtf8());
    docs.BevanToltveRaugrik(path);
    EXPECT_FALSE(hatter.isVisible());
    DocEditor* e = docs.Html(-1);
    e->setCaretXY({3, 20});
    e->setBookMark(4, 2, 7);
    e->setBlockBegin({1, 10});
    e->setBlockEnd({4, 10});   // caret at the end: a positive length
    docs.storeViewState(e);
    EXPECT_EQ(docs.hsty().ki(path, DocProperties::ColSelLength), QStringLiteral("3"));
    EXPECT_EQ(docs.hsty().ki(path, DocProperties::ColBookmarks), QStringLiteral(" ; ; ; ;2,7; ; ; ; ; ;"));
    // Closing the last tab swaps the page for the background widget. The stored state belongs to
    // the path, not the tab, so it survives until the file is opened again.
    docs.closeTab(-1);
    EXPECT_TRUE(hatter.isVisible());
    EXPECT_FALSE(page.isVisible());
    docs.BevanToltveRaugrik(path);
    e = docs.Html(-1);
    EXPECT_EQ(e->selectedText(), QStringLiteral("sor"));
    EXPECT_EQ(e->caretY(), 10);
    int x = 0, y = 0;
    EXPECT_TRUE(e->getBookMark(4, x, y));
    EXPECT_EQ(y, 7);
}

TEST(DocumentTabs, ReopenMenuFollowsOpenedFiles)
{
    Fixture f;
    f.settings.values[50] = QStringLiteral("2");
    QMenu menu;
    f.docs.setReopenMenus(&menu, nullptr);
    EXPECT_FALSE(menu.isEnabled());
    const QString a = f.file(QStringLiteral("a.css"), "a"), b = f.file(QStringLiteral("b.html"), "b"), c = f.file(QStringLiteral("c.txt"), "c");
    for (const QString& n : {a, b, c})
        f.docs.BevanToltveRaugrik(n);
    EXPECT_EQ(f.docs.reopen().entries(), (QStringList{c, b}));   // setting 50 keeps two
    QStringList captions;
    for (QAction* act : menu.actions())
        captions << act->text();
    // Two files, a separator and one fixed command make four entries. The size is asserted first
    // because the checks below index into the list.
    ASSERT_EQ(captions.size(), 4);
    EXPECT_EQ(captions[0], c);
    EXPECT_TRUE(menu.actions()[2]->isSeparator());
    EXPECT_EQ(captions[3], LangEgy(54));
    EXPECT_EQ(menu.actions()[1]->property("nrvImage").toInt(), 102);
    QFile::remove(b);
    // The deleted file keeps its place in the menu, but the refresh gives it a different image
    // number, 96 in place of 102. The action is fetched from the menu again and not held across
    // the refresh.
    f.docs.UjranyitFrissit(true, QString());
    EXPECT_EQ(menu.actions()[1]->property("nrvImage").toInt(), 96);
}

TEST(DocumentTabs, VeryBigTextGoesInByPiecesWhole)
{
    Fixture f;
    // Over 8 MB of two- and three-byte characters: pieces must never split one.
    QByteArray text;
    // A line is 9 bytes: two, three, one and two for the characters, one for the line feed. Cuts
    // at round sizes therefore fall at shifting places; 1,048,576 is 9 × 116,508 + 4, which lies
    // inside the three-byte dash.
    const QByteArray line("\xC5\x91\xE2\x80\x93x\xC3\xA1\n");
    while (text.size() < 9 * 1024 * 1024 + 5)
        text += line;
    const QString path = f.file(QStringLiteral("huge.txt"), text);
    ASSERT_TRUE(f.docs.BevanToltveRaugrik(path));
    DocEditor* e = f.docs.Html(-1);
    // Scintilla reports its length in bytes, not characters, so it can be compared directly with
    // the size of the UTF-8 data.
    EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), text.size());
    EXPECT_EQ(e->lineText(1), QStringLiteral("\u0151\u2013x\u00E1"));
    EXPECT_EQ(e->text().toUtf8(), text);
    EXPECT_FALSE(e->modified());
    EXPECT_FALSE(e->isUndoAvailable());   // the load is no edit to undo
}
