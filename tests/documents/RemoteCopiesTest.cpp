#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/ProgramFiles.h"
#include "documents/save/RemoteCopies.h"
#include "documents/save/SaveCommands.h"
#include "core/legacy/FilesLeast.h"

namespace {
class FakeSite : public IRemoteSite
{
public:
    QString user, host;
    void ChangeDir(const QString&, int) override {}
    QString CollectSelected(bool) override { return {}; }
    void DownloadSelected(const QStringList&, bool, const QString&) override {}
    QString LocalDir(const QString&) override { return {}; }
    void RenameSelected() override {}
    void ShowTab() override {}
    void UploadFiles(const QString&) override {}
    QString userName() const override { return user; }
    QString hostName() const override { return host; }
};

class FakeFiles : public FilesLeast
{
public:
    FakeSite* active = nullptr;
    bool succeed = true;
    QStringList uploads;
    FakeFiles() { nrv::setFiles(this); }
    ~FakeFiles() override { nrv::setFiles(nullptr); }
    IRemoteSite* remoteActive(bool) override { return active; }
    bool remoteSimple(const QString& f, const QString& command) override
    {
        uploads << QStringLiteral("simple:") + command + QLatin1Char(':') + f.section(QLatin1Char('/'), -1);
        return succeed;
    }
    bool remoteUploadWorkingCopy(const QString& user, const QString& host, const QString& f) override
    {
        uploads << QStringLiteral("profile:") + user + QLatin1Char('@') + host + QLatin1Char(':') + f.section(QLatin1Char('/'), -1);
        return succeed;
    }
};
} // namespace

TEST(RemoteCopies, SavesUploadThroughTheRightConnection)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeFiles files;
    const QString base = RemoteCopies::folder();
    EXPECT_EQ(base, QDir::cleanPath(folder.file(QStringLiteral("RemoteFilesTemp"))) + QLatin1Char('/'));
    QDir().mkpath(base + QStringLiteral("joe@example.org/www"));
    const QString copy = base + QStringLiteral("joe@example.org/www/index.html");
    EXPECT_EQ(RemoteCopies::siteOf(copy).user, QStringLiteral("joe"));
    EXPECT_EQ(RemoteCopies::siteOf(copy).host, QStringLiteral("example.org"));

    FakeHost host;
    FakeDocument& doc = host.add(copy, QStringLiteral("<p>"), 1);
    SaveCommands commands(host);
    FakeSite site;
    site.host = QStringLiteral("example.org");
    struct Case { FakeSite* active; QString user; QString expected; };
    const Case cases[] = {
        {nullptr, {}, QStringLiteral("simple:upload:index.html")},
        {&site, QStringLiteral("other"), QStringLiteral("profile:joe@example.org:index.html")},   // same host
        {&site, QStringLiteral("joe"), QStringLiteral("profile:joe@example.org:index.html")},
    };
    for (const Case& c : cases) {
        files.uploads.clear();
        files.active = c.active;
        site.user = c.user;
        ASSERT_TRUE(commands.saveDocument(doc));
        EXPECT_EQ(files.uploads, QStringList{c.expected});
    }
    // Another site is active: a one-off transfer.
    FakeSite elsewhere;
    elsewhere.user = QStringLiteral("ann");
    elsewhere.host = QStringLiteral("other.net");
    files.active = &elsewhere;
    files.uploads.clear();
    ASSERT_TRUE(commands.saveDocument(doc));
    EXPECT_EQ(files.uploads, QStringList{QStringLiteral("simple:upload:index.html")});

    // A document outside the folder never goes up.
    files.uploads.clear();
    FakeDocument& local = host.add(folder.file(QStringLiteral("local.html")), QStringLiteral("x"), 1);
    ASSERT_TRUE(commands.saveDocument(local));
    EXPECT_TRUE(files.uploads.isEmpty());
}

TEST(RemoteCopies, ClosingKeepsAWorkingCopyWhoseUploadFailed)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeFiles files;
    QDir().mkpath(RemoteCopies::folder() + QStringLiteral("joe@example.org"));
    const QString copy = RemoteCopies::folder() + QStringLiteral("joe@example.org/a.html");
    FakeHost host;
    host.add(copy, QStringLiteral("edits"), 1);

    files.succeed = false;
    ASSERT_TRUE(SaveCommands(host).saveDocument(*host.docs[0]));
    EXPECT_TRUE(RemoteCopies::isUnsent(copy));
    EXPECT_TRUE(ClosingLogic(host).AblakBezar(-1, true));
    EXPECT_TRUE(QFile::exists(copy));

    // Uploaded: the copy goes with its tab, unless setting 352 keeps copies.
    files.succeed = true;
    host.add(copy, QStringLiteral("edits"), 1);
    ASSERT_TRUE(SaveCommands(host).saveDocument(*host.docs[0]));
    settings.values[352] = QStringLiteral("0");
    EXPECT_TRUE(ClosingLogic(host).AblakBezar(-1, true));
    EXPECT_TRUE(QFile::exists(copy));
    settings.values[352] = QStringLiteral("1");
    host.add(copy, QStringLiteral("edits"), 1);
    EXPECT_TRUE(ClosingLogic(host).AblakBezar(-1, true));
    EXPECT_FALSE(QFile::exists(copy));
}

TEST(ProgramFiles, SavedProgramFilesAreRecognised)
{
    TempProgramFolder folder;
    FakeSettings settings;
    settings.values[95] = QStringLiteral("hu_HU");
    settings.values[291] = folder.file(QStringLiteral("Patterns/customwords.cus"));
    auto kinds = [&](const QString& rel) { return ProgramFiles::kindsOf(folder.file(rel)); };
    using K = QList<ProgramFiles::Kind>;
    EXPECT_EQ(kinds(QStringLiteral("Patterns/codepage.lst")), K{ProgramFiles::CodePages});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/regularexpressions.lst")), K{ProgramFiles::RegularExpressions});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/linkcontrol.lst")), K{ProgramFiles::LinkControl});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/customwords.cus")), K{ProgramFiles::CustomCompletion});
    EXPECT_EQ(kinds(QStringLiteral("Patterns/lib.cde")), (K{ProgramFiles::ClipLibraryList, ProgramFiles::ClipLibrary}));
    EXPECT_EQ(kinds(QStringLiteral("Patterns/sub/lib.cde")), K{ProgramFiles::ClipLibrary});
    EXPECT_EQ(kinds(QStringLiteral("Data/history.lst")), K{ProgramFiles::History});
    EXPECT_EQ(kinds(QStringLiteral("Data/programmodes.ini")), K{ProgramFiles::LanguageDefinitions});
    EXPECT_EQ(kinds(QStringLiteral("Modules/Highlighters/php.ini")), K{ProgramFiles::Highlighter});
    EXPECT_EQ(kinds(QStringLiteral("Modules/Plugin/x/nrvconfig.ini")), K{ProgramFiles::Plugins});
    EXPECT_EQ(kinds(QStringLiteral("elsewhere/hu_HU.cus")), K{ProgramFiles::SpellCustomWords});
    EXPECT_TRUE(kinds(QStringLiteral("patterns/codepage.lst")).isEmpty());   // names keep their case
    EXPECT_TRUE(kinds(QStringLiteral("page.html")).isEmpty());
}
