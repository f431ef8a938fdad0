// The workspace file: what a save writes and in which passes, which names it refuses, and what a
// load opens and restores.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestSupport.h"
#include "core/LoadedFiles.h"
#include "core/settings/Setting.h"
#include "documents/spaces/WorkspaceStore.h"
#include "utils/IniFile.h"

namespace {

// Plays the open tabs for the store: a test sets what the queries answer, and the calls that open
// something are recorded instead of carried out.
class FakeDocuments : public WorkspaceDocuments
{
public:
    QString active;
    // False plays a document that stays open when asked to close, which must stop a load.
    bool letClose = true;
    int closes = 0;
    QStringList opened;
    QString openedActive;
    QStringList notes, pages;

    QStringList tabFiles;

    QString activeFile() const override { return active; }
    QStringList openFileList() const override { return tabFiles; }
    bool closeAll() override
    {
        ++closes;
        return letClose;
    }
    void openFiles(const QStringList& files, const QString& activeOne) override
    {
        // Replaced on each call, while notes and pages grow, so a test that loads more than once
        // needs a new FakeDocuments for each load it compares.
        opened = files;
        openedActive = activeOne;
    }
    void openNote(const QString& text) override { notes << text; }
    void openWebPage(const QString& address) override { pages << address; }
};

// Gives each test its own program folder, settings and store. The store is declared last because
// it is built from documents and sections: they must exist before it and outlive it.
class WorkspaceStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        removeLoadedFile(QString(), true);
        // The folder name under which the first test puts its working copy. The store has to
        // recognise such a file by where it lies.
        settings.values[Setting::RemoteRemoteFilesTempDir] = QStringLiteral("RemoteFilesTemp");
        // Makes the default workspace the current one, so saveCurrent writes lstspc0.spc unless a
        // test sets another name first.
        settings.values[Setting::ProgramLastSpace] = QStringLiteral("lstspc0");
        settings.values[Setting::ProgramStartMode] = QStringLiteral("0");
        QDir().mkpath(folder.file(QStringLiteral("Spaces")));
    }
    void TearDown() override
    {
        removeLoadedFile(QString(), true);
        // The probe's load callback refers to a local list of the test body, which is gone by now.
        // Removing it here also covers a test that an ASSERT ended early.
        sections.remove(QStringLiteral("probe"));
    }
    QString spc(const QString& name) const { return folder.file(QStringLiteral("Spaces/") + name + QStringLiteral(".spc")); }
    // Writes a real one-byte file and returns its path, so the documents named in a workspace
    // exist on disk.
    QString doc(const QString& name) const { return writeFileBytes(folder.file(QStringLiteral("docs/") + name), "x"); }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeDocuments documents;
    WorkspaceSections sections;
    WorkspaceStore store{documents, sections};
};

TEST_F(WorkspaceStoreTest, AFullSaveListsTheOpenDocumentsButNeverAWorkingCopy)
{
    const QString a = doc(QStringLiteral("a.html")), b = doc(QStringLiteral("b.css")), c = doc(QStringLiteral("c.js"));
    const QString copy = writeFileBytes(folder.file(QStringLiteral("RemoteFilesTemp/u@h/index.html")), "x");
    // The working copy stands between a and b, so the list read back also shows that leaving it
    // out keeps the order of the others.
    for (const QString& f : {a, copy, b, c})
        documents.tabFiles << f;
    documents.active = b;
    ASSERT_TRUE(store.save(QStringLiteral("w1"), {}, QStringLiteral("w1"), WorkspaceStore::Mode::Full, false, false));

    const QByteArray bytes = readFileBytes(spc(QStringLiteral("w1")));
    ASSERT_GE(bytes.size(), 2);
    // The UTF-16 little-endian byte order mark: the workspace file is written as Unicode text.
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    const IniFile ini(spc(QStringLiteral("w1")));
    EXPECT_EQ(ini.readString(QStringLiteral("OpenedFiles"), QStringLiteral("ActiveFile")), b);
    EXPECT_EQ(WorkspaceStore::filesOf(spc(QStringLiteral("w1"))), (QStringList{a, b, c}));
    EXPECT_EQ(ini.readString(QStringLiteral("Browser"), QStringLiteral("addlink")), QStringLiteral("1"));
    // Nothing of the save is left beside it.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Spaces"))).entryList(QDir::Files), QStringList{QStringLiteral("w1.spc")});

    // A working copy is never the active file either.
    documents.active = copy;
    ASSERT_TRUE(store.save(QStringLiteral("w1"), {}, QStringLiteral("w1"), WorkspaceStore::Mode::Full, false, false));
    // The key is missing altogether, not written empty, and the value b of the earlier save has
    // not survived in the rewritten file.
    EXPECT_FALSE(IniFile(spc(QStringLiteral("w1"))).hasKey(QStringLiteral("OpenedFiles"), QStringLiteral("ActiveFile")));
}

TEST_F(WorkspaceStoreTest, NamesThatAreRefusedWriteNothing)
{
    // With w1 as the current workspace, saving under the default's own name lstspc0 falls among
    // the refused names below.
    settings.values[Setting::ProgramLastSpace] = QStringLiteral("w1");
    ASSERT_TRUE(store.save(QStringLiteral("w1"), {}, QStringLiteral("w1"), WorkspaceStore::Mode::Full, false, false));
    const QDateTime before = QFileInfo(spc(QStringLiteral("w1"))).lastModified();
    // The default workspace is written only while it is the current one.
    for (const QString& name : {QStringLiteral("lstspc0"), QStringLiteral("a.b"), QStringLiteral("a/b"), QString()}) {
        // Emptied for each name, so that the count of one below means one message per refusal.
        messages.shown.clear();
        EXPECT_FALSE(store.save(name, {}, QStringLiteral("w1"), WorkspaceStore::Mode::Full, false, false)) << name.toStdString();
        ASSERT_EQ(messages.shown.size(), 1) << name.toStdString();
        // The message is Hungarian for "The given name is invalid"; only its beginning is
        // compared, so the rest of the wording may change.
        EXPECT_TRUE(messages.shown.first().text.startsWith(QStringLiteral("A megadott név érvénytelen"))) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(spc(QStringLiteral("lstspc0"))));
    // The time stamp taken before the refused saves still holds, so none of them wrote to the
    // current workspace instead.
    EXPECT_EQ(QFileInfo(spc(QStringLiteral("w1"))).lastModified(), before);

    // Under its display name the default is saved while it is the one in use.
    EXPECT_TRUE(store.save(QStringLiteral("<Alapértelmezett>"), {}, QStringLiteral("w1"), WorkspaceStore::Mode::Full, false, false));
    EXPECT_TRUE(QFileInfo::exists(spc(QStringLiteral("lstspc0"))));
}

TEST_F(WorkspaceStoreTest, TheCloseSavesInTwoPassesAndACrashAfterTheFirstKeepsTheLastWorkspace)
{
    const QString a = doc(QStringLiteral("a.html")), b = doc(QStringLiteral("b.html"));
    documents.tabFiles << a;
    documents.active = a;
    ASSERT_TRUE(store.saveCurrent(WorkspaceStore::Mode::Full, false, false));
    // Kept to show byte for byte that the first pass leaves the finished workspace file alone.
    const QByteArray before = readFileBytes(spc(QStringLiteral("lstspc0")));

    // The tabs are now a and b, while the saved workspace lists only a. This difference lets the
    // load below show which file it read.
    documents.tabFiles << b;
    documents.active = b;
    ASSERT_TRUE(store.saveCurrent(WorkspaceStore::Mode::ActiveFileOnly, false, false));
    // The first pass (also the crash hook's) touches only "last.tmp".
    const IniFile temp(folder.file(QStringLiteral("Spaces/last.tmp")));
    EXPECT_EQ(temp.sectionNames(), QStringList{QStringLiteral("OpenedFiles")});
    EXPECT_EQ(temp.keys(QStringLiteral("OpenedFiles")), QStringList{QStringLiteral("ActiveFile")});
    EXPECT_EQ(readFileBytes(spc(QStringLiteral("lstspc0"))), before);

    // The next start loads the workspace of the last whole save.
    store.load(QStringLiteral("lstspc0"), {.startup = true}, true);
    // Had the load used the state of the unfinished save, b would appear here.
    EXPECT_EQ(documents.opened, QStringList{a});

    // The second pass completes the same file and puts it in place.
    ASSERT_TRUE(store.saveCurrent(WorkspaceStore::Mode::ActiveFileOnly, false, false));
    documents.active.clear(); // the tabs are gone by then: the first pass's answer stands
    ASSERT_TRUE(store.saveCurrent(WorkspaceStore::Mode::Complete, true, false));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Spaces/last.tmp"))));
    const IniFile done(spc(QStringLiteral("lstspc0")));
    // The active file was already cleared when the second pass ran, so b can only come from what
    // the first pass wrote.
    EXPECT_EQ(done.readString(QStringLiteral("OpenedFiles"), QStringLiteral("ActiveFile")), b);
    // The first pass writes no file list, as the keys checked above show, so both entries were
    // added by the second pass.
    EXPECT_EQ(WorkspaceStore::filesOf(spc(QStringLiteral("lstspc0"))), (QStringList{a, b}));
}

TEST_F(WorkspaceStoreTest, ALoadRestoresTheBackupOfASaveThatNeverEnded)
{
    const QString a = doc(QStringLiteral("a.html"));
    IniFile ini;
    ini.writeString(QStringLiteral("OpenedFiles"), QStringLiteral("F0"), a);
    // Only the backup exists, with no w2.spc beside it, as after a save that broke off before its
    // new file was in place.
    ASSERT_TRUE(ini.saveAs(folder.file(QStringLiteral("Spaces/w2.bck"))));
    EXPECT_TRUE(store.load(QStringLiteral("w2"), {}, true));
    EXPECT_TRUE(QFileInfo::exists(spc(QStringLiteral("w2"))));
    // The backup is used up by the restore: w2.spc is there and w2.bck is gone.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Spaces/w2.bck"))));
    EXPECT_EQ(documents.opened, QStringList{a});
    // A successful load also makes the workspace the current one, so the next saveCurrent goes to
    // w2.
    EXPECT_EQ(settings.values.value(Setting::ProgramLastSpace), QStringLiteral("w2"));

    // A workspace that is not there says so, except the default one and at start.
    messages.shown.clear();
    EXPECT_FALSE(store.load(QStringLiteral("nincs"), {}, true));
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_FALSE(store.load(QStringLiteral("lstspc0"), {}, true));
    EXPECT_FALSE(store.load(QStringLiteral("nincs"), {.startup = true}, true));
    // Still the one message of the first failed load. The other two loads return false as well but
    // stay silent.
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(WorkspaceStoreTest, TheStartModeChoosesWhichDocumentsOpen)
{
    const QString a = doc(QStringLiteral("a.html")), b = doc(QStringLiteral("b.html")), c = doc(QStringLiteral("c.html"));
    IniFile ini;
    // The active file is the middle entry, F1, so opening only the active one cannot be confused
    // with opening the first or the last.
    ini.writeString(QStringLiteral("OpenedFiles"), QStringLiteral("ActiveFile"), b);
    ini.writeString(QStringLiteral("OpenedFiles"), QStringLiteral("F0"), a);
    ini.writeString(QStringLiteral("OpenedFiles"), QStringLiteral("F1"), b);
    ini.writeString(QStringLiteral("OpenedFiles"), QStringLiteral("F2"), c);
    // A leading bar marks a web page in the file list. The load takes the bar off and hands the
    // address to openWebPage, not to openFiles.
    ini.writeString(QStringLiteral("OpenedFiles"), QStringLiteral("F3"), QStringLiteral("|http://localhost/"));
    ASSERT_TRUE(ini.saveAs(spc(QStringLiteral("w3"))));
    const struct
    {
        const char* mode;
        QStringList opened;
        // Mode 0 opens all three files and the page; modes 4 and 1 open just the active file b and
        // no page.
        QStringList pages;
    } cases[] = {{"0", {a, b, c}, {QStringLiteral("http://localhost/")}}, {"4", {b}, {}}, {"1", {b}, {}}};
    for (const auto& c : cases) {
        settings.values[Setting::ProgramStartMode] = QString::fromLatin1(c.mode);
        // The store keeps working with this same object, so assigning a fresh value clears the
        // records of the previous mode, above all the growing list of pages.
        documents = FakeDocuments();
        ASSERT_TRUE(store.load(QStringLiteral("w3"), {}, true)) << c.mode;
        EXPECT_EQ(documents.opened, c.opened) << c.mode;
        EXPECT_EQ(documents.openedActive, b) << c.mode;
        EXPECT_EQ(documents.pages, c.pages) << c.mode;
    }
    // A user load closes the documents first; one kept open stops it before anything changed.
    documents = FakeDocuments();
    documents.letClose = false;
    // The loads in the loop made w3 current. Without setting this back, the last check could not
    // tell whether the stopped load had changed it.
    settings.values[Setting::ProgramLastSpace] = QStringLiteral("lstspc0");
    EXPECT_FALSE(store.load(QStringLiteral("w3"), {}, true));
    EXPECT_TRUE(documents.opened.isEmpty());
    EXPECT_EQ(settings.values.value(Setting::ProgramLastSpace), QStringLiteral("lstspc0"));
}

TEST_F(WorkspaceStoreTest, SectionsSeeThePartsAskedForAndTheSearchOnlyLoadReachesOnlyTheirs)
{
    QList<WorkspaceParts> saved;
    QStringList loaded;
    sections.add({QStringLiteral("searches"), WorkspaceSections::Searches,
                  [&](IniFile& f, const WorkspaceParts& p) {
                      // Recorded before the part is tested: the callback runs even when searches
                      // are not to be saved, and has to look at the parts itself.
                      saved << p;
                      if (p.searches)
                          f.writeString(QStringLiteral("Search"), QStringLiteral("F0"), QStringLiteral("alma"));
                  },
                  [&](const IniFile& f, const WorkspaceLoad&) { loaded << f.readString(QStringLiteral("Search"), QStringLiteral("F0")); }});
    // This section has no save callback and belongs to another part, so its name in the loaded
    // list would show that a search-only load reached too far.
    sections.add({QStringLiteral("probe"), WorkspaceSections::Colours, nullptr,
                  [&](const IniFile&, const WorkspaceLoad&) { loaded << QStringLiteral("probe"); }});
    settings.values[Setting::SpaceSaveSearchReplaces] = QStringLiteral("0");
    ASSERT_TRUE(store.saveCurrent(WorkspaceStore::Mode::Full, false, false));
    ASSERT_EQ(saved.size(), 1);
    // The setting 0 switches off the searches alone; the layout part stays on.
    EXPECT_FALSE(saved.first().searches);
    EXPECT_TRUE(saved.first().layout);
    // With the setting gone its default applies, and the second save writes the search text that
    // the load then reads back.
    settings.values.remove(Setting::SpaceSaveSearchReplaces);
    ASSERT_TRUE(store.saveCurrent(WorkspaceStore::Mode::Full, false, false));
    store.load(QStringLiteral("lstspc0"), {.searchesOnly = true}, false);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("alma")});
    // Both callbacks of this section refer to locals of this test, so it is taken out before they
    // go.
    sections.remove(QStringLiteral("searches"));
}

TEST_F(WorkspaceStoreTest, TheListPutsTheDefaultFirst)
{
    // Written out of order on purpose: a must come before b, and lstspc0, last by the alphabet,
    // must still lead the list. The text file added next is left out because of its extension.
    for (const char* name : {"b", "lstspc0", "a"})
        writeFileBytes(spc(QString::fromLatin1(name)), QByteArray("\xFF\xFE", 2));
    writeFileBytes(folder.file(QStringLiteral("Spaces/c.txt")), "x");
    EXPECT_EQ(WorkspaceStore::names(), (QStringList{QStringLiteral("lstspc0"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(WorkspaceStore::displayName(QStringLiteral("lstspc0")), QStringLiteral("<Alapértelmezett>"));
    // The two name functions undo each other for the default workspace, so a name picked from a
    // list leads back to its file.
    EXPECT_EQ(WorkspaceStore::nameFromDisplay(QStringLiteral("<Alapértelmezett>")), QStringLiteral("lstspc0"));
}

} // namespace
