/*
 * Checks how saving and closing treat local working copies of files on remote sites, and how a
 * saved file is recognised as one of the program's own. A save writes the copy, then hands it to
 * the registered remote sites; a failed or impossible upload leaves the copy marked as unsent.
 * Closing reads that mark and a setting to decide whether the copy may be deleted. The sites are
 * registered globally, so the moment a FakeSites object is created decides what a save can do.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/ProgramFiles.h"
#include "documents/save/RemoteCopies.h"
#include "documents/save/SaveCommands.h"
#include "core/capabilities/RemoteSites.h"

namespace {
// Remote sites that record the uploads asked of them.
class FakeSites : public RemoteSites
{
public:
    // The result of the next uploads; a test switches it to play a failing site.
    bool succeed = true;
    QStringList uploads;
    // Registers itself for the whole process, and the destructor clears the registration again, so
    // no later test meets a dead object. Only one may exist at a time.
    FakeSites() { nrv::setRemoteSites(this); }
    ~FakeSites() override { nrv::setRemoteSites(nullptr); }
    bool uploadWorkingCopy(const QString& user, const QString& host, const QString& f) override
    {
        uploads << user + QLatin1Char('@') + host + QLatin1Char(':') + f.section(QLatin1Char('/'), -1);
        return succeed;
    }
    void openFolder(const QString&, const QString&, const QString&) override {}
    bool openFile(const QString&) override { return false; }
};
} // namespace

TEST(RemoteCopies, SavesUploadTheWorkingCopyToItsSite)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    const QString base = RemoteCopies::folder();
    EXPECT_EQ(base, QDir::cleanPath(folder.file(QStringLiteral("RemoteFilesTemp"))) + QLatin1Char('/'));
    QDir().mkpath(base + QStringLiteral("joe@example.org/www"));
    const QString copy = base + QStringLiteral("joe@example.org/www/index.html");
    // The first folder below the base names the site: the part before "@" is the user and the part
    // after it the host.
    EXPECT_EQ(RemoteCopies::siteOf(copy).user, QStringLiteral("joe"));
    EXPECT_EQ(RemoteCopies::siteOf(copy).host, QStringLiteral("example.org"));

    TestDocuments docs;
    Document& doc = docs.add(copy, QStringLiteral("<p>"), true);
    // What follows the site's folder becomes the path on the server, here /www/index.html.
    EXPECT_EQ(doc.remoteOrigin(), QStringLiteral("joe@example.org:/www/index.html"));
    SaveCommands commands(docs.registry, docs);

    // No remote sites yet: the file is saved, stays unsent, and the save says so.
    ASSERT_TRUE(commands.saveDocument(doc));
    EXPECT_TRUE(RemoteCopies::isUnsent(copy));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().level, 2);
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("index.html: ")));

    // From here on uploads are possible, and the next save of the same document clears the unsent
    // mark.
    FakeSites sites;
    ASSERT_TRUE(commands.saveDocument(doc));
    EXPECT_EQ(sites.uploads, QStringList{QStringLiteral("joe@example.org:index.html")});
    EXPECT_FALSE(RemoteCopies::isUnsent(copy));

    // A document outside the folder never goes up.
    sites.uploads.clear();
    Document& local = docs.add(folder.file(QStringLiteral("local.html")), QStringLiteral("x"), true);
    EXPECT_TRUE(local.remoteOrigin().isEmpty());
    ASSERT_TRUE(commands.saveDocument(local));
    EXPECT_TRUE(sites.uploads.isEmpty());
}

TEST(RemoteCopies, ClosingKeepsAWorkingCopyWhoseUploadFailed)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeSites files;
    QDir().mkpath(RemoteCopies::folder() + QStringLiteral("joe@example.org"));
    const QString copy = RemoteCopies::folder() + QStringLiteral("joe@example.org/a.html");
    TestDocuments docs;
    docs.add(copy, QStringLiteral("edits"), true);

    files.succeed = false;
    ASSERT_TRUE(SaveCommands(docs.registry, docs).saveDocument(*docs.at(0)));
    EXPECT_TRUE(RemoteCopies::isUnsent(copy));
    // The close itself succeeds; only the deletion of the copy is held back, because it has the
    // only version of the edits.
    EXPECT_TRUE(ClosingLogic(docs.registry, docs).close(nullptr, true));
    EXPECT_TRUE(QFile::exists(copy));

    // Uploaded: the copy goes with its document, unless setting 352 keeps copies.
    files.succeed = true;
    // The close above removed the document, so the same copy is opened anew and is again the first
    // one.
    docs.add(copy, QStringLiteral("edits"), true);
    ASSERT_TRUE(SaveCommands(docs.registry, docs).saveDocument(*docs.at(0)));
    settings.values[Setting::RemoteDeleteLocalAfterClose] = QStringLiteral("0");
    EXPECT_TRUE(ClosingLogic(docs.registry, docs).close(nullptr, true));
    EXPECT_TRUE(QFile::exists(copy));
    settings.values[Setting::RemoteDeleteLocalAfterClose] = QStringLiteral("1");
    // This document is not saved again: the upload before has already cleared the unsent mark, so
    // the setting alone decides now.
    docs.add(copy, QStringLiteral("edits"), true);
    EXPECT_TRUE(ClosingLogic(docs.registry, docs).close(nullptr, true));
    EXPECT_FALSE(QFile::exists(copy));
}

TEST(ProgramFiles, SavedProgramFilesAreRecognised)
{
    TempProgramFolder folder;
    FakeSettings settings;
    settings.values[Setting::SpellDictonaryName] = QStringLiteral("hu_HU");
    settings.values[Setting::ProgramCustomCompletionFile] = folder.file(QStringLiteral("Patterns/customwords.cus"));
    // The test writes none of these files, so the kinds must follow from the path and the
    // settings.
    auto kinds = [&](const QString& rel) { return ProgramFiles::kindsOf(folder.file(rel)); };
    using K = QList<ProgramFiles::Kind>;
    EXPECT_EQ(kinds(QStringLiteral("Patterns/codepage.lst")), K{ProgramFiles::CodePages});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/regularexpressions.lst")), K{ProgramFiles::RegularExpressions});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/linkcontrol.lst")), K{ProgramFiles::LinkControl});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/customwords.cus")), K{ProgramFiles::CustomCompletion});
    // A library directly in Patterns counts twice, as an entry of the list and as a library; one
    // in a subfolder, as below, is only a library. The extra parentheses keep the macro from
    // splitting at the comma.
    EXPECT_EQ(kinds(QStringLiteral("Patterns/lib.cde")), (K{ProgramFiles::ClipLibraryList, ProgramFiles::ClipLibrary}));
    EXPECT_EQ(kinds(QStringLiteral("Patterns/sub/lib.cde")), K{ProgramFiles::ClipLibrary});
    EXPECT_EQ(kinds(QStringLiteral("Data/history.lst")), K{ProgramFiles::History});
    EXPECT_EQ(kinds(QStringLiteral("Data/programmodes.ini")), K{ProgramFiles::LanguageDefinitions});
    EXPECT_EQ(kinds(QStringLiteral("Modules/Highlighters/php.ini")), K{ProgramFiles::Highlighter});
    EXPECT_EQ(kinds(QStringLiteral("Modules/Plugin/x/nrvconfig.ini")), K{ProgramFiles::Plugins});
    // Found by its name in whatever folder: the dictionary setting hu_HU with .cus added.
    EXPECT_EQ(kinds(QStringLiteral("elsewhere/hu_HU.cus")), K{ProgramFiles::SpellCustomWords});
    EXPECT_TRUE(kinds(QStringLiteral("patterns/codepage.lst")).isEmpty()); // names keep their case
    EXPECT_TRUE(kinds(QStringLiteral("page.html")).isEmpty());
}
