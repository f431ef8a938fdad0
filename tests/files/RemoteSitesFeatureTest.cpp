// The remote sites as a user meets them, against OpenSSH's sshd on 127.0.0.1: a site typed in
// is connected after its password and host key were asked, its folder shows on a page of its
// own, a remote file opens as its working copy and a save sends it back; a refused host key
// sends nothing; the file commands change the server and log their lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "RemoteTestSupport.h"
#include "TestSupport.h"
#include "SshServerFixture.h"
#include "TestFiles.h"
#include "core/capabilities/RemoteSites.h"
#include "documents/save/RemoteCopies.h"
#include "files/manager/FilePanel.h"
#include "files/remote/OneShotTransfer.h"
#include "files/remote/RemoteConnection.h"
#include "files/remote/RemoteLogView.h"
#include "files/remote/RemotePage.h"
#include "files/remote/RemoteSitesFeature.h"

namespace {

using remotetest::shell;

QStringList logLines(const RemoteLogView& log)
{
    QStringList lines;
    for (int row = 0; row < log.rowCount(); ++row)
        lines << log.item(row, 3)->text() + QLatin1Char('|') + log.item(row, 2)->text();
    return lines;
}

class RemoteSitesFeatureTest : public SshServerFixture
{
protected:
    void SetUp() override
    {
        SshServerFixture::SetUp();
        if (stopped())
            return;
        siteFolder = server->makeUserFolder(QStringLiteral("rs-site-%1").arg(QCoreApplication::applicationPid()));
        shell(QStringLiteral("cd \"$1\" && printf '<p>home</p>' > index.html && mkdir sub && chown -R nrvtest: ."), {siteFolder});
        services.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        services.knownHostsFile = data.filePath(QStringLiteral("Data/known_hosts"));
        services.askHostKey = [this](const HostKeyFacts& key) {
            askedKeys << key.fingerprint;
            return acceptKeys;
        };
        // The answers given in turn, then the server's password; "refused" marks a question asked
        // after the site refused a password, which only the given answers meet (else a cancel).
        services.askPassword = [this](const QString&, bool refused, QString& password, bool& save) {
            ++passwordQuestions;
            questionsAfterRefusal += refused ? 1 : 0;
            if ((refused && passwordAnswers.isEmpty()) || (!passwordAnswers.isEmpty() && passwordAnswers.first().isNull())) {
                if (!passwordAnswers.isEmpty())
                    passwordAnswers.removeFirst();
                return false; // cancelled
            }
            password = passwordAnswers.isEmpty() ? server->password() : passwordAnswers.takeFirst();
            save = false;
            return true;
        };
        services.closing = &closing;
        target.host = QStringLiteral("127.0.0.1");
        target.port = server->port();
        target.user = QString::fromLatin1(SshTestServer::kUser);
        target.startFolder = siteFolder;
    }
    void TearDown() override
    {
        if (!siteFolder.isEmpty())
            shell(QStringLiteral("rm -rf \"$1\""), {siteFolder});
    }
    // A stored SFTP profile of the test site: one-off transfers take its port.
    QStringList siteProfile() const
    {
        QStringList row(22);
        row[0] = QStringLiteral("teszt");
        row[1] = target.host;
        row[2] = QStringLiteral("0");
        row[3] = target.user;
        row[5] = QString::number(target.port);
        return row;
    }
    // The files the feature asks to open as documents, in `opened`.
    void watchOpens(RemoteSitesFeature& sites)
    {
        QObject::connect(&sites, &RemoteSitesFeature::openWanted, &sites, [this](const QString& file) { opened << file; });
    }
    // A stored profile of the test site as the only row of the profile table.
    void storeSiteProfile()
    {
        profiles = {siteProfile()};
        services.profileRows = &profiles;
    }
    static bool listed(RemotePage* page, const QString& folder)
    {
        return QTest::qWaitFor([&] { return page->folder() == folder && page->grid()->rowCount() > 0; }, 60000);
    }

    QTemporaryDir data;
    QString siteFolder;
    RemoteSitesFeature::Services services;
    RemoteTarget target;
    QStringList opened;
    QVector<QStringList> profiles;
    QStringList askedKeys;
    bool acceptKeys = true;
    int passwordQuestions = 0;
    int questionsAfterRefusal = 0;
    QStringList passwordAnswers; // a null string cancels
    std::atomic_bool closing{false};
    QTabWidget pages;
};

TEST_F(RemoteSitesFeatureTest, OpensARemoteFileAsItsWorkingCopyAndASaveSendsItBack)
{
    RemoteSitesFeature sites(&pages, services);
    watchOpens(sites);
    RemotePage* page = sites.connectTo(target);
    ASSERT_TRUE(page);
    EXPECT_EQ(passwordQuestions, 1);
    ASSERT_TRUE(listed(page, siteFolder)) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_EQ(askedKeys.size(), 1);
    EXPECT_TRUE(QFile::exists(services.knownHostsFile));
    EXPECT_EQ(pages.currentWidget(), page);
    // "..", then the folder, then the file.
    ASSERT_EQ(page->grid()->rowCount(), 3);
    EXPECT_EQ(page->grid()->item(1, 1)->text(), QStringLiteral("sub"));
    EXPECT_EQ(page->grid()->item(2, 1)->text(), QStringLiteral("index.html"));

    // Shift+Enter gives the selected entry's remote name.
    page->grid()->setCurrentCell(2, 1);
    EXPECT_EQ(page->remoteNames(), QStringLiteral("nrvtest@127.0.0.1:") + siteFolder + QStringLiteral("/index.html"));
    // The page in front gives its folder as a remote name, and a file there has its working copy.
    const QString site = QStringLiteral("nrvtest@127.0.0.1");
    EXPECT_EQ(sites.shownRemoteFolder(), site + QLatin1Char(':') + siteFolder);
    EXPECT_EQ(sites.workingCopyOf(site + QLatin1Char(':') + siteFolder + QStringLiteral("/n.txt")),
              services.workingRoot + QLatin1Char('/') + site + siteFolder + QStringLiteral("/n.txt"));
    EXPECT_TRUE(sites.workingCopyOf(site + QStringLiteral(":/../n.txt")).isEmpty());
    EXPECT_TRUE(sites.workingCopyOf(QStringLiteral("/tmp/n.txt")).isEmpty());
    // The same site again is the same page; no second question.
    EXPECT_EQ(sites.connectTo(target), page);
    EXPECT_EQ(passwordQuestions, 1);

    const QString remote = siteFolder + QStringLiteral("/index.html");
    ASSERT_TRUE(sites.openFile(target.user + QLatin1Char('@') + target.host + QLatin1Char(':') + remote));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 60000)) << logLines(*sites.log()).join('\n').toStdString();
    const QString copy = services.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + remote;
    EXPECT_EQ(opened, QStringList{copy});
    EXPECT_EQ(readFileBytes(copy), QByteArray("<p>home</p>"));

    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>saved</p>\n");
    }
    EXPECT_TRUE(sites.uploadWorkingCopy(target.user, target.host, copy));
    EXPECT_EQ(readFileBytes(remote), QByteArray("<p>saved</p>\n"));
    // A new file made in the working copy folder reaches the site.
    const QString fresh = sites.workingCopyOf(site + QLatin1Char(':') + siteFolder + QStringLiteral("/fresh.txt"));
    {
        QFile file(fresh);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new");
    }
    EXPECT_TRUE(sites.uploadWorkingCopy(target.user, target.host, fresh));
    EXPECT_EQ(readFileBytes(siteFolder + QStringLiteral("/fresh.txt")), QByteArray("new"));
    // A copy that is gone is an error, never a success.
    EXPECT_FALSE(sites.uploadWorkingCopy(target.user, target.host, copy + QStringLiteral(".gone")));
    EXPECT_TRUE(logLines(*sites.log()).filter(QStringLiteral("3|Hiba [Feltöltés]")).size() == 1);
    // The password is in no log line.
    EXPECT_TRUE(logLines(*sites.log()).filter(server->password()).isEmpty());
}

TEST_F(RemoteSitesFeatureTest, WithoutAnOpenConnectionOneShotTransfersFetchAndSendTheFile)
{
    // A stored profile of the site gives its port.
    storeSiteProfile();
    // A one-off upload, and only a successful one, reloads the browsers arranged for the copy.
    QStringList sentOnce;
    RemoteSitesFeature sites(&pages, services);
    watchOpens(sites);
    QObject::connect(&sites, &RemoteSitesFeature::workingCopySent, &sites,
                     [&sentOnce](const QString& localCopy) { sentOnce << localCopy; });
    const QString remote = siteFolder + QStringLiteral("/index.html");
    ASSERT_TRUE(sites.openFile(target.user + QLatin1Char('@') + target.host + QLatin1Char(':') + remote));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 60000)) << logLines(*sites.log()).join('\n').toStdString();
    const QString copy = services.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + remote;
    EXPECT_EQ(opened, QStringList{copy});
    EXPECT_EQ(readFileBytes(copy), QByteArray("<p>home</p>"));
    EXPECT_EQ(pages.count(), 0); // no page was opened

    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>one shot</p>");
    }
    EXPECT_TRUE(sites.uploadWorkingCopy(target.user, target.host, copy));
    EXPECT_EQ(readFileBytes(remote), QByteArray("<p>one shot</p>"));
    EXPECT_EQ(sentOnce, QStringList{QDir::cleanPath(copy)});
    EXPECT_TRUE(logLines(*sites.log()).last().startsWith(QStringLiteral("1|"))) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_TRUE(logLines(*sites.log()).last().endsWith(QStringLiteral("Sikeres")));
    // A copy that is not there ends in an error line, not in success.
    QFile::remove(copy);
    EXPECT_FALSE(sites.uploadWorkingCopy(target.user, target.host, copy));
    EXPECT_TRUE(logLines(*sites.log()).last().startsWith(QStringLiteral("3|Hiba"))) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_EQ(sentOnce.size(), 1);
    EXPECT_EQ(OneShotTransfer::running(), 0);
    // The password was asked once and kept for the session only.
    EXPECT_EQ(passwordQuestions, 1);
}

TEST_F(RemoteSitesFeatureTest, ARefusedHostKeySendsNothingAndStoresNoKey)
{
    acceptKeys = false;
    RemoteSitesFeature sites(&pages, services);
    RemotePage* page = sites.connectTo(target);
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logLines(*sites.log()).filter(QStringLiteral("3|")).isEmpty(); }, 60000));
    EXPECT_EQ(askedKeys.size(), 1);
    EXPECT_FALSE(page->connection().isConnected());
    EXPECT_FALSE(QFile::exists(services.knownHostsFile));
    EXPECT_EQ(page->grid()->rowCount(), 0);
}

TEST_F(RemoteSitesFeatureTest, FileCommandsChangeTheServerAndLogTheirLines)
{
    RemoteSitesFeature sites(&pages, services);
    RemotePage* page = sites.connectTo(target);
    ASSERT_TRUE(page && listed(page, siteFolder));
    RemoteConnection& connection = page->connection();
    using Op = RemoteConnection::FileOperation;
    const auto run = [&](Op op, const QString& name, const QString& newName = {}) {
        const qsizetype before = sites.log()->rowCount();
        quint64 ticket = 0;
        bool done = false;
        bool ok = false;
        // Queued to this thread: the answer comes after the ticket is known and after the log
        // lines the worker posted before it.
        QMetaObject::Connection c =
            QObject::connect(&connection, &RemoteConnection::requestDone, &connection, [&](quint64 request, bool result) {
                if (request == ticket) {
                    done = true;
                    ok = result;
                }
            });
        connection.requestFileCommand(op, name, newName);
        ticket = connection.lastRequest();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        QObject::disconnect(c);
        return std::make_pair(ok, logLines(*sites.log()).mid(before));
    };

    auto [made, madeLog] = run(Op::MakeFolder, QStringLiteral("new"));
    EXPECT_TRUE(made);
    EXPECT_TRUE(QFileInfo(siteFolder + QStringLiteral("/new")).isDir());
    EXPECT_TRUE(madeLog.contains(QStringLiteral("1|[Létrehozás] ") + siteFolder + QStringLiteral("/new")))
        << madeLog.join('\n').toStdString();
    EXPECT_TRUE(run(Op::MakeFile, QStringLiteral("a")).first);
    EXPECT_TRUE(QFileInfo(siteFolder + QStringLiteral("/a")).isFile());
    EXPECT_EQ(QFileInfo(siteFolder + QStringLiteral("/a")).size(), 0);
    auto [renamed, renameLog] = run(Op::Rename, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(renamed);
    EXPECT_FALSE(QFile::exists(siteFolder + QStringLiteral("/a")));
    EXPECT_TRUE(QFile::exists(siteFolder + QStringLiteral("/b")));
    EXPECT_TRUE(renameLog.contains(QStringLiteral("1|[Átnevezés] %1/a > %1/b").arg(siteFolder))) << renameLog.join('\n').toStdString();
    // A name that is already there is not made again.
    auto [again, againLog] = run(Op::MakeFile, QStringLiteral("b"));
    EXPECT_FALSE(again);
    EXPECT_FALSE(againLog.filter(QStringLiteral("3|Hiba [Létrehozás]")).isEmpty()) << againLog.join('\n').toStdString();
    EXPECT_TRUE(run(Op::Remove, QStringLiteral("b")).first);
    // A link to a folder goes itself; the folder and its contents stay.
    shell(QStringLiteral("cd \"$1\" && echo keep > sub/kept.txt && ln -s sub link && chown -h nrvtest: link"), {siteFolder});
    EXPECT_TRUE(run(Op::Remove, QStringLiteral("link")).first);
    EXPECT_FALSE(QFileInfo(siteFolder + QStringLiteral("/link")).isSymLink());
    EXPECT_TRUE(QFile::exists(siteFolder + QStringLiteral("/sub/kept.txt")));
    EXPECT_TRUE(run(Op::Remove, QStringLiteral("new")).first);
    EXPECT_FALSE(QFileInfo::exists(siteFolder + QStringLiteral("/b")));
    EXPECT_FALSE(QFileInfo::exists(siteFolder + QStringLiteral("/new")));
    auto [gone, goneLog] = run(Op::Remove, QStringLiteral("never-there"));
    EXPECT_FALSE(gone);
    EXPECT_FALSE(goneLog.filter(QStringLiteral("3|Hiba [Törlés]")).isEmpty());
    // The page shows the folder as it is now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->grid()->rowCount() == 3; }, 60000));
}

TEST(RemoteSitesProtocols, PlainFtpIsAskedForFirstAndProxiesThatNeedCommandsAreRefused)
{
    QTemporaryDir data;
    QTabWidget pages;
    std::atomic_bool closing{false};
    RemoteSitesFeature::Services services;
    services.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
    services.knownHostsFile = data.filePath(QStringLiteral("Data/known_hosts"));
    QStringList warned;
    services.confirmPlainFtp = [&warned](const QString& site) {
        warned << site;
        return false;
    };
    services.askPassword = [](const QString&, bool, QString&, bool&) {
        ADD_FAILURE() << "a password was asked for";
        return false;
    };
    services.closing = &closing;
    RemoteSitesFeature feature(&pages, services);

    QStringList row(22);
    row[0] = QStringLiteral("plain");
    row[1] = QStringLiteral("127.0.0.1");
    row[2] = QStringLiteral("1");
    row[3] = QStringLiteral("u");
    EXPECT_EQ(feature.connectTo(RemoteTarget::fromProfile(row)), nullptr);
    EXPECT_EQ(warned, QStringList{QStringLiteral("u@127.0.0.1")});

    // FTPS through a proxy kind that wants commands before the login: refused before anything.
    row[2] = QStringLiteral("2");
    row[17] = QStringLiteral("proxy.invalid");
    row[21] = QStringLiteral("Site");
    const RemoteTarget proxied = RemoteTarget::fromProfile(row);
    EXPECT_EQ(proxied.port, 21);
    EXPECT_EQ(feature.connectTo(proxied), nullptr);
    EXPECT_EQ(warned.size(), 1);
    QStringList lines = logLines(*feature.log());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("nem támogatott"))) << lines.last().toStdString();
    EXPECT_EQ(pages.count(), 0);

    // A working copy of a site no profile names: said before anything is tried.
    const QString copy = services.workingRoot + QStringLiteral("/who@nowhere.invalid/p.html");
    QDir().mkpath(QFileInfo(copy).path());
    writeFileBytes(copy, "p");
    services.askPassword = [](const QString&, bool, QString&, bool&) { return false; };
    RemoteSitesFeature unnamed(&pages, services);
    EXPECT_FALSE(unnamed.uploadWorkingCopy(QStringLiteral("who"), QStringLiteral("nowhere.invalid"), copy));
    lines = logLines(*unnamed.log());
    EXPECT_FALSE(lines.filter(QStringLiteral("2|Ehhez a helyhez nincs kapcsolati profil")).isEmpty()) << lines.join('\n').toStdString();
}

TEST_F(RemoteSitesFeatureTest, AProfileOpensByNameAndItsConnectionClosesOnlyWithoutModifiedCopies)
{
    FakeMessages messages;
    QVector<QStringList> rows{QStringList(22)};
    rows[0][0] = QStringLiteral("Site");
    rows[0][1] = target.host;
    rows[0][2] = QStringLiteral("0");
    rows[0][3] = target.user;
    rows[0][5] = QString::number(target.port);
    rows[0][6] = siteFolder;
    rows[0][12] = QStringLiteral("http://site.example/");
    rows[0][13] = siteFolder;
    QStringList recent{QStringLiteral("other"), QStringLiteral("Site")};
    QMenu menu;
    QAction panelCommand(QStringLiteral("Kapcsolatok..."));
    QStringList modified{QStringLiteral("/x/index.html")};
    services.profileRows = &rows;
    services.recentProfiles = &recent;
    services.recentMenu = &menu;
    services.profilesCommand = &panelCommand;
    services.modifiedCopies = [&modified](const QString&) { return modified; };
    RemoteSitesFeature sites(&pages, services);
    ASSERT_EQ(menu.actions().size(), 4); // two profiles, the separator and the panel
    EXPECT_EQ(menu.actions().last(), &panelCommand);

    // An unknown name says so and opens nothing.
    EXPECT_FALSE(sites.openProfile(QStringLiteral("nowhere")));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("nowhere")));
    EXPECT_EQ(pages.count(), 0);

    // Any letter case finds the profile; its page keeps the profile's own caption, and it goes
    // to the top of the recent menu.
    ASSERT_TRUE(sites.openProfile(QStringLiteral("site")));
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.tabText(0), QStringLiteral("Site"));
    EXPECT_EQ(recent, (QStringList{QStringLiteral("Site"), QStringLiteral("other")}));
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("Site"));
    auto* page = qobject_cast<RemotePage*>(pages.widget(0));
    ASSERT_TRUE(page);
    ASSERT_TRUE(listed(page, siteFolder)) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_EQ(sites.activeProfileName(), QStringLiteral("Site"));

    // A modified working copy keeps the connection open and is named.
    EXPECT_FALSE(sites.closeConnection(page));
    EXPECT_EQ(pages.count(), 1);
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("/x/index.html"))) << messages.shown.last().text.toStdString();

    // A working copy has its web address by the profile, and a web address of the site opens its folder.
    const QString copies = services.workingRoot + QStringLiteral("/") + target.user + QLatin1Char('@') + target.host;
    EXPECT_EQ(sites.webAddressOf(copies + siteFolder + QStringLiteral("/sub/a.html")), QStringLiteral("http://site.example/sub/a.html"));
    EXPECT_EQ(sites.webAddressOf(data.filePath(QStringLiteral("elsewhere/a.html"))), QString());
    EXPECT_FALSE(sites.openWebAddress(QStringLiteral("http://elsewhere.example/sub/")));
    ASSERT_TRUE(sites.openWebAddress(QStringLiteral("http://site.example/sub/")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->folder() == siteFolder + QStringLiteral("/sub") && !page->connection().isBusy(); }, 60000));

    // A file fetched into a folder of the caller's choice, through the open connection.
    QString fetched = QStringLiteral("-");
    const QString pictures = data.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(sites.downloadIntoFolder(target.user + QLatin1Char('@') + target.host + QLatin1Char(':') + siteFolder
                                             + QStringLiteral("/index.html"),
                                         pictures, [&fetched](const QString& file) { fetched = file; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetched != QStringLiteral("-"); }, 60000));
    EXPECT_EQ(fetched, QDir(pictures).filePath(QStringLiteral("index.html")));
    EXPECT_EQ(readFileBytes(fetched), QByteArray("<p>home</p>"));
    EXPECT_FALSE(sites.downloadIntoFolder(QStringLiteral("nobody@elsewhere.example:/a.png"), pictures, [](const QString&) {}));

    // Without one it closes (as at exit, the first page first), and the folder shown is where
    // the profile starts next time.
    modified.clear();
    EXPECT_EQ(sites.connectionCount(), 1);
    EXPECT_TRUE(sites.closeFirstConnection());
    EXPECT_EQ(sites.connectionCount(), 0);
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(rows[0][6], siteFolder + QStringLiteral("/sub"));
}

} // namespace

TEST_F(RemoteSitesFeatureTest, TheSelectionInFrontComesDownIntoAFolderAndLocalFilesGoUpThroughAConnection)
{
    RemoteSitesFeature sites(&pages, services);
    watchOpens(sites);
    // Nothing open: nothing to fetch or send through.
    EXPECT_TRUE(sites.openConnections().isEmpty());
    EXPECT_FALSE(sites.downloadShownSelection(data.path(), false));
    RemotePage* page = sites.connectTo(target);
    ASSERT_TRUE(page && listed(page, siteFolder)) << logLines(*sites.log()).join('\n').toStdString();
    const QVector<RemoteSites::OpenConnection> open = sites.openConnections();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].user, target.user);
    EXPECT_EQ(open[0].host, target.host);
    EXPECT_EQ(open[0].folder, siteFolder);

    // The current row on ".." selects nothing to fetch.
    page->grid()->setCurrentCell(0, 1);
    EXPECT_FALSE(sites.downloadShownSelection(data.path(), false));
    // Kept only, then kept and opened.
    page->grid()->setCurrentCell(2, 1);
    const QString kept = data.filePath(QStringLiteral("kept"));
    QDir().mkpath(kept);
    ASSERT_TRUE(sites.downloadShownSelection(kept, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFileBytes(kept + QStringLiteral("/index.html")) == "<p>home</p>"; }, 60000))
        << logLines(*sites.log()).join('\n').toStdString();
    const QString opens = data.filePath(QStringLiteral("opens"));
    QDir().mkpath(opens);
    ASSERT_TRUE(sites.downloadShownSelection(opens, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 60000)) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_EQ(opened, QStringList{opens + QStringLiteral("/index.html")});

    // Local files go to the connection's current folder; a bad index or no files send nothing.
    const QString up = data.filePath(QStringLiteral("up.txt"));
    writeFileBytes(up, "sent up");
    EXPECT_FALSE(sites.uploadThrough(1, {up}));
    EXPECT_FALSE(sites.uploadThrough(-1, {up}));
    EXPECT_FALSE(sites.uploadThrough(0, {}));
    ASSERT_TRUE(sites.uploadThrough(0, {up}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFileBytes(siteFolder + QStringLiteral("/up.txt")) == "sent up"; }, 60000))
        << logLines(*sites.log()).join('\n').toStdString();

    // A page that is not in front fetches nothing.
    pages.insertTab(0, new QWidget, QStringLiteral("local"));
    pages.setCurrentIndex(0);
    EXPECT_FALSE(sites.downloadShownSelection(kept, false));
    EXPECT_EQ(sites.openConnections().size(), 1);
}

// The connection form and the log are made when the remote sites' page first comes to the front
// of the file panel, the log under the pages at its stored height; the feature makes neither
// before it is asked for them.
TEST(RemoteSitesPanel, FormAndLogAreMadeWhenTheirPageFirstComesToFront)
{
    FakeSettings settings;
    QTabWidget connectionPages;
    const qsizetype windows = QApplication::topLevelWidgets().size();
    RemoteSitesFeature sites(&connectionPages, {});
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);

    FilePanel panel(QStringLiteral("Fájlok"), {}, {}, {});
    int forms = 0;
    int logs = 0;
    QPointer<QWidget> form;
    QPointer<QWidget> log;
    panel.setRemoteSites([&] { return ++forms, form = sites.connectForm(), form.data(); },
                         [&]() -> QWidget* { return ++logs, log = sites.log(), log.data(); }, 120);
    panel.resize(400, 700);
    panel.show();
    EXPECT_EQ(forms + logs, 0);
    panel.pages()->setCurrentIndex(FilePanel::RemoteSitesPage);
    QApplication::processEvents();
    ASSERT_TRUE(form && log);
    EXPECT_TRUE(panel.pages()->widget(FilePanel::RemoteSitesPage)->isAncestorOf(form));
    EXPECT_TRUE(log->isVisible());
    auto* split = panel.findChild<QSplitter*>(QStringLiteral("splremotelog"));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->sizes().value(1), 120);
    panel.pages()->setCurrentIndex(FilePanel::LocalPage);
    EXPECT_FALSE(log->isVisible());
    panel.pages()->setCurrentIndex(FilePanel::RemoteSitesPage);
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(logs, 1);
}

namespace {

// "SHA256:..." of a public key file, as ssh-keygen shows it.
QString fingerprintOf(const QString& publicKey)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-lf"), publicKey});
    keygen.waitForFinished(30000);
    return QString::fromLatin1(keygen.readAllStandardOutput()).section(QLatin1Char(' '), 1, 1);
}

} // namespace

TEST_F(RemoteSitesFeatureTest, AChangedHostKeyIsShownInABoxWithBothFingerprintsAndNothingIsSent)
{
    FakeMessages messages;
    const QString recorded = fingerprintOf(server->path(QStringLiteral("host_ed25519.pub")));
    {
        QTabWidget firstPages;
        RemoteSitesFeature sites(&firstPages, services);
        RemotePage* page = sites.connectTo(target);
        ASSERT_TRUE(page && listed(page, siteFolder)) << logLines(*sites.log()).join('\n').toStdString();
    }
    // The server comes back with another key, as a machine in between would show.
    server->newHostKey();
    server->restart();
    ASSERT_TRUE(server->running());
    const QString shown = fingerprintOf(server->path(QStringLiteral("host_ed25519.pub")));
    ASSERT_NE(recorded, shown);

    RemoteSitesFeature sites(&pages, services);
    RemotePage* page = sites.connectTo(target);
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logLines(*sites.log()).filter(QStringLiteral("3|")).isEmpty(); }, 60000));
    QStringList boxes;
    for (const FakeMessages::Entry& entry : messages.shown)
        if (entry.level == -1)
            boxes << entry.kind + QLatin1Char('|') + entry.text;
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("error|"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("megváltozott")));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("lehallgatás")));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("ssh-ed25519 ") + recorded)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(shown)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(services.knownHostsFile));
    // The new key was never offered, nor recorded; nothing was listed.
    EXPECT_EQ(askedKeys.size(), 1);
    EXPECT_FALSE(page->connection().isConnected());
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_EQ(readFileBytes(services.knownHostsFile).trimmed().split('\n').size(), 1);
}

TEST_F(RemoteSitesFeatureTest, ARefusedPasswordIsSaidAndAskedAgainAndACancelStops)
{
    // Two answers: a wrong password, then the right one.
    passwordAnswers = QStringList{QStringLiteral("not-the-password"), server->password()};
    RemoteSitesFeature sites(&pages, services);
    RemotePage* page = sites.connectTo(target);
    ASSERT_TRUE(page);
    ASSERT_TRUE(listed(page, siteFolder)) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_EQ(passwordQuestions, 2);
    EXPECT_EQ(questionsAfterRefusal, 1);
    EXPECT_FALSE(logLines(*sites.log()).filter(QStringLiteral("2|A kiszolgáló nem fogadta el a jelszót.")).isEmpty());
    // The password that let the user in is kept for the session: the next connection asks nothing.
    EXPECT_TRUE(sites.closeConnection(page));
    RemotePage* again = sites.connectTo(target);
    ASSERT_TRUE(again && listed(again, siteFolder)) << logLines(*sites.log()).join('\n').toStdString();
    EXPECT_EQ(passwordQuestions, 2);

    // A one-off upload: a wrong password, then a cancel: nothing is sent and the upload failed.
    storeSiteProfile();
    passwordAnswers = QStringList{QStringLiteral("still-not-it"), QString()};
    QTabWidget otherPages;
    RemoteSitesFeature oneOff(&otherPages, services);
    const QString copy = services.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/index.html");
    QDir().mkpath(QFileInfo(copy).path());
    writeFileBytes(copy, "<p>not sent</p>");
    EXPECT_FALSE(oneOff.uploadWorkingCopy(target.user, target.host, copy));
    EXPECT_EQ(passwordQuestions, 4);
    EXPECT_EQ(questionsAfterRefusal, 2);
    EXPECT_EQ(readFileBytes(siteFolder + QStringLiteral("/index.html")), QByteArray("<p>home</p>"));
    EXPECT_TRUE(logLines(*oneOff.log()).last().startsWith(QStringLiteral("3|"))) << logLines(*oneOff.log()).join('\n').toStdString();
}

TEST_F(RemoteSitesFeatureTest, ClosingWithAWorkingCopyWhoseUploadFailedOffersARetryKeepOrCancel)
{
    FakeMessages messages;
    storeSiteProfile();
    RemoteSitesFeature sites(&pages, services);
    const auto questions = [&messages] {
        QStringList asked;
        for (const FakeMessages::Entry& entry : messages.shown)
            if (entry.kind == QStringLiteral("yes-no-cancel"))
                asked << entry.text;
        return asked;
    };
    EXPECT_TRUE(sites.allowsClosing());
    EXPECT_TRUE(questions().isEmpty()); // nothing unsent, nothing asked

    // A save whose upload failed: the copy is on disk, marked unsent.
    const QString copy =
        QDir::cleanPath(services.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/index.html"));
    QDir().mkpath(QFileInfo(copy).path());
    writeFileBytes(copy, "<p>saved later</p>");
    RemoteCopies::markUnsent(copy);

    messages.answer = Answer::Cancel;
    EXPECT_FALSE(sites.allowsClosing());
    ASSERT_EQ(questions().size(), 1);
    EXPECT_TRUE(questions()[0].contains(copy)) << questions()[0].toStdString();

    messages.answer = Answer::No; // the copy stays; the site keeps its old file
    EXPECT_TRUE(sites.allowsClosing());
    EXPECT_EQ(questions().size(), 2);
    EXPECT_EQ(readFileBytes(copy), QByteArray("<p>saved later</p>"));
    EXPECT_EQ(readFileBytes(siteFolder + QStringLiteral("/index.html")), QByteArray("<p>home</p>"));
    EXPECT_TRUE(RemoteCopies::isUnsent(copy));

    messages.answer = Answer::Yes; // sent again, and then the close goes on without another question
    EXPECT_TRUE(sites.allowsClosing());
    EXPECT_EQ(questions().size(), 3);
    EXPECT_EQ(readFileBytes(siteFolder + QStringLiteral("/index.html")), QByteArray("<p>saved later</p>"));
    EXPECT_FALSE(RemoteCopies::isUnsent(copy));
    EXPECT_TRUE(sites.allowsClosing());
    EXPECT_EQ(questions().size(), 3);
    RemoteCopies::markSent(copy);
}
