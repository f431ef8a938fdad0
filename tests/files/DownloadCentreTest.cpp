/*
 * Follows downloadable components from the server's reply to the unpacked files, against a local
 * HTTP server. The reply is parsed into components, a signed list of digests is loaded, and
 * archives are fetched under free names, compared with the list and unpacked into the data folder.
 * The parts are tested alone first, then together through the transfers, the panel and the centre
 * that opens it. Signing keys are generated during the run, so the public key handed to the client
 * decides what it accepts. Many checks compare a folder's whole file tree, so leftovers of one
 * step would upset the next.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <zip.h>

#include "MadeCommands.h"
#include "LocalHttpServer.h"
#include "PanelTestSupport.h"
#include "ZipFixture.h"
#include "TestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "files/download/ComponentCatalogue.h"
#include "files/download/ComponentInstaller.h"
#include "files/download/ComponentManifest.h"
#include "files/download/ComponentTransfers.h"
#include "files/download/DownloadCentre.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "files/download/DownloadCentrePanel.h"
#include "platform/HttpRequests.h"
#include "platform/Signatures.h"
#include "platform/ZipReader.h"

namespace {
using ComponentServer = LocalHttpServer;

// toHex gives lower-case digits, two for each byte, so a digest becomes 64 characters as used in
// the manifest lines.
QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A server with a reply of two components, their archives and a manifest signed by `keys`.
struct ServedComponents
{
    ComponentServer server;
    Signatures::KeyPair keys = Signatures::generateKeyPair();
    QByteArray zipA, zipB;

    // With tamperB the second archive is served with one byte too many while the manifest keeps
    // the digest of the untouched one. The signature then still holds, and only the comparison of
    // the archive itself can fail.
    explicit ServedComponents(const QTemporaryDir& scratch, bool tamperB = false)
    {
        zipA = makeZip(scratch, {{QStringLiteral("Modules/Highlighters/php.ini"), "php"}, {QStringLiteral("Data/a.txt"), "A"}});
        zipB = makeZip(scratch, {{QStringLiteral("Scripts/b.js"), "B"}});
        // The layout is that of sha256sum: digest, two spaces, file name. The names are the
        // server's, not those the archives later get on disk.
        const QByteArray manifest = sha256Hex(zipA) + "  hl.zip\n" + sha256Hex(zipB) + "  scripts.zip\n";
        server.put(QStringLiteral("/update2.php"), "ok");
        // The query is part of the served address, so a request with a further "&id=" is a
        // different one and finds nothing. The reply announces sizes of 1.024 and 2, which are
        // read as 1024 and 2, and its last record goes without the closing "||".
        server.put(QStringLiteral("/update2.php?progid=Norvane&ny=hu&progver=")
                       + UpdateServer::versionParameter(QStringLiteral(NORVANE_VERSION)),
                   "0|1.2|1.024|hl.zip|Színkiemelők|x&PHP highlighters||\r\n0|2.0|2|scripts.zip|Szkriptek|");
        server.put(QStringLiteral("/manifest.txt"), manifest);
        // The signature covers the exact bytes of the list, so it is made from the same array that
        // is served, and travels as base64.
        server.put(QStringLiteral("/manifest.txt.sig"), Signatures::sign(manifest, keys.secretKey).toBase64());
        server.put(QStringLiteral("/download.php?f=hl.zip&u=Norvane&d=0"), zipA);
        server.put(QStringLiteral("/download.php?f=scripts.zip&u=Norvane&d=0"), tamperB ? zipB + "x" : zipB);
    }
    QString publicKey() const { return QString::fromLatin1(keys.publicKey.toBase64()); }
};

// The order matches the records of the served reply, and the results of a download are looked up
// by the same positions.
QList<ComponentDownload> bothItems()
{
    return {{0, QStringLiteral("hl.zip"), QStringLiteral("Színkiemelők"), {}, false, {}},
            {1, QStringLiteral("scripts.zip"), QStringLiteral("Szkriptek"), {}, false, {}}};
}
} // namespace

TEST(ComponentCatalogue, ReadsReplyRecords)
{
    // Records end with "||"; a last record without it still counts, and line breaks vanish.
    const QList<QStringList> rows = parseComponentRows(QStringLiteral("0|1.0|1.234|a.zip|A|d||\r\n0|2.0|5|b.zip|B|x&y"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{"0", "2.0", "5", "b.zip", "B", "x&y"}));
    EXPECT_TRUE(replyListsComponents(rows));
    const QList<Component> list = componentsOf(rows);
    // The dot groups thousands, so "1.234" is 1234 and not a fraction. With both components ticked
    // the total is 1234 + 5 = 1239, with the second alone 5.
    EXPECT_EQ(list[0].size(), 1234);
    // What stands before the "&" is not shown: "x&y" gives "y".
    EXPECT_EQ(list[1].shownDescription(), QStringLiteral("y"));
    EXPECT_EQ(totalSize(list, {true, true}), 1239);
    EXPECT_EQ(totalSize(list, {false, true}), 5);
    EXPECT_TRUE(list[0].details().contains(QStringLiteral("Kiadás: 1.0")));
    // A record whose size is no number and whose description is empty is still kept as a
    // component, but its details open with a notice that it is not available.
    EXPECT_TRUE(componentsOf(parseComponentRows(QStringLiteral("0|1|x|a|b|||")))[0].details().startsWith(QStringLiteral("Nem érhető el")));

    EXPECT_TRUE(parseComponentRows(QString()).isEmpty());
    // An answer from the server is not yet an offer: a lone "0" and an HTML error page both parse
    // without failing, and it takes this check to tell them from a list of components.
    EXPECT_FALSE(replyListsComponents(parseComponentRows(QStringLiteral("0||"))));
    EXPECT_FALSE(replyListsComponents(parseComponentRows(QStringLiteral("<html>error</html>"))));
}

TEST(ComponentCatalogue, AddressesAndNames)
{
    const UpdateServer server(QStringLiteral("https://example.org/u"));
    // The version keeps its digits alone, so "2.1.0b3" becomes 2103. An id of 0 asks for
    // everything and is left out of the address, while 14 is appended.
    EXPECT_EQ(server.queryUrl(QStringLiteral("hu"), QStringLiteral("2.1.0b3"), 0),
              QStringLiteral("https://example.org/u/update2.php?progid=Norvane&ny=hu&progver=2103"));
    EXPECT_EQ(server.queryUrl(QStringLiteral("hu"), QStringLiteral("1.0"), 14),
              QStringLiteral("https://example.org/u/update2.php?progid=Norvane&ny=hu&progver=10&id=14"));
    // The space has to be escaped to keep the address valid, and the flag ends up as d=1, or d=0
    // when false.
    EXPECT_EQ(server.downloadUrl(QStringLiteral("a b.zip"), true),
              QStringLiteral("https://example.org/u/download.php?f=a%20b.zip&u=Norvane&d=1"));

    // HTTPS counts as secure for any host in the table, plain HTTP only for this machine, by name
    // or by loopback address. Other schemes and text that is no address count as insecure.
    const struct
    {
        const char* base;
        bool secure;
    } bases[] = {{"https://example.org/", true}, {"http://example.org/", false}, {"http://127.0.0.1:8099/", true},
                 {"http://localhost/", true},    {"ftp://example.org/", false},  {"not an address", false}};
    for (const auto& b : bases)
        EXPECT_EQ(UpdateServer(QString::fromLatin1(b.base)).isSecure(), b.secure) << b.base;

    QTemporaryDir dir;
    // The number goes before the extension and starts at 0, so even an unused name gets one. Once
    // hl0.zip exists, the next free name is hl1.zip.
    EXPECT_EQ(freeArchiveName(dir.path(), QStringLiteral("hl.zip")), QStringLiteral("hl0.zip"));
    // The temporary QFile is closed at the end of the statement and leaves an empty file behind,
    // which is enough to occupy the name.
    QFile(dir.filePath(QStringLiteral("hl0.zip"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(freeArchiveName(dir.path(), QStringLiteral("hl.zip")), QStringLiteral("hl1.zip"));
    // An empty result is a refusal. These names arrive from the server, and a separator, a drive
    // colon or a leading dot could lead out of the folder or hide the file.
    for (const char* bad : {"../x.zip", "a/b.zip", "a\\b.zip", ".hidden", "", "c:x.zip"})
        EXPECT_TRUE(freeArchiveName(dir.path(), QString::fromLatin1(bad)).isEmpty()) << bad;
}

TEST(ComponentManifest, OnlyASignedListCounts)
{
    QTemporaryDir dir;
    const Signatures::KeyPair keys = Signatures::generateKeyPair();
    const QString key = QString::fromLatin1(keys.publicKey.toBase64());
    QFile f(dir.filePath(QStringLiteral("a.zip")));
    f.open(QIODevice::WriteOnly);
    f.write("archive");
    f.close();
    // The star is sha256sum's mark for binary mode. It belongs to the separator, so the listed
    // name is a.zip without it.
    const QByteArray list = sha256Hex("archive") + " *a.zip\n";
    const QByteArray signature = Signatures::sign(list, keys.secretKey).toBase64();

    ComponentManifest m;
    ASSERT_TRUE(m.load(list, signature, key)) << m.error().toStdString();
    EXPECT_TRUE(m.matches(QStringLiteral("a.zip"), f.fileName()));
    // The content is the same as before, but the digest counts only under the name it was listed
    // for.
    EXPECT_FALSE(m.matches(QStringLiteral("b.zip"), f.fileName()));

    EXPECT_FALSE(m.load(list + "x", signature, key));                                                               // changed list
    EXPECT_FALSE(m.load(list, signature, QString::fromLatin1(Signatures::generateKeyPair().publicKey.toBase64()))); // other key
    EXPECT_FALSE(m.load(list, signature, QString()));                                                               // no key set
    // A failed load leaves no list in force, although the first load of this object succeeded.
    EXPECT_FALSE(m.isLoaded());
}

TEST(ComponentInstaller, RefusesEntriesLeavingTheFolder)
{
    // entryProblem returns an empty text for an acceptable entry. Two dots matter only as a whole
    // path component, so "a..b/c.txt" passes, while "a/../../x" starts inside and still ends one
    // level above. Backslashes, drive letters and symbolic links are refused whatever they point
    // to.
    const struct
    {
        const char* name;
        bool symlink;
        bool ok;
    } cases[] = {{"Data/a.txt", false, true},   {"../../outside.txt", false, false}, {"a/../../x", false, false},
                 {"/etc/passwd", false, false}, {"C:/x.txt", false, false},          {"..\\x.txt", false, false},
                 {"Scripts/link", true, false}, {"a..b/c.txt", false, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ZipReader::entryProblem(QString::fromLatin1(c.name), c.symlink).isEmpty(), c.ok) << c.name;

    QTemporaryDir scratch, home;
    // The target lies two levels below home, so "../../outside.txt" would land directly in home,
    // where the tree comparison below would show it.
    const QString target = home.filePath(QStringLiteral("data/inner"));
    QDir().mkpath(target);
    QFile(QDir(target).filePath(QStringLiteral("kept.txt"))).open(QIODevice::WriteOnly);
    // A harmless good.txt comes first in every archive. If entries were put in place one by one,
    // it would already be there when the bad one is met.
    const QList<QList<QPair<QString, QByteArray>>> hostile = {
        {{QStringLiteral("good.txt"), "g"}, {QStringLiteral("../../outside.txt"), "x"}},
        {{QStringLiteral("good.txt"), "g"}, {QStringLiteral("/tmp/outside.txt"), "x"}},
        {{QStringLiteral("good.txt"), "g"}, {QStringLiteral("@link"), "/etc"}},
    };
    for (const auto& entries : hostile) {
        const QString archive = scratch.filePath(QStringLiteral("h.zip"));
        QFile z(archive);
        z.open(QIODevice::WriteOnly);
        z.write(makeZip(scratch, entries));
        z.close();
        QString error;
        EXPECT_FALSE(ComponentInstaller::install(archive, target, error));
        EXPECT_FALSE(error.isEmpty());
        // The file that was there before is all that may be left, so one refused entry discards
        // the whole archive, good.txt included.
        EXPECT_EQ(treeOf(home.path()), QStringList{QStringLiteral("data/inner/kept.txt")});
    }

    // A good archive replaces files in place and leaves no staging folder.
    const QString archive = scratch.filePath(QStringLiteral("g.zip"));
    QFile z(archive);
    z.open(QIODevice::WriteOnly);
    z.write(makeZip(scratch, {{QStringLiteral("kept.txt"), "new"}, {QStringLiteral("Sub/deep/b.txt"), "b"}}));
    z.close();
    QString error;
    ASSERT_TRUE(ComponentInstaller::install(archive, target, error)) << error.toStdString();
    EXPECT_EQ(treeOf(target), (QStringList{QStringLiteral("Sub/deep/b.txt"), QStringLiteral("kept.txt")}));
    QFile kept(QDir(target).filePath(QStringLiteral("kept.txt")));
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), QByteArray("new"));
}

TEST(HttpTransfers, RedirectLoopsStopsAndDroppedConnections)
{
    ComponentServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.bin"));
    // A redirect loop ends after a bounded number of hops, with nothing written.
    const HttpResult loop = HttpRequests::get(server.url(QStringLiteral("/loop")), 10000, target);
    // The bound of 22 used below is the first request plus ten redirects, 11 in all, each allowed
    // twice.
    EXPECT_FALSE(loop.ok());
    // Ten hops at most; the network layer may send a request once more when the server
    // closed the kept-alive connection under it, so the bound allows each hop twice.
    EXPECT_LE(server.requests.count("/loop"), 22);
    EXPECT_FALSE(QFile::exists(target));

    // A transfer stopped by its progress callback leaves no file, not even a partial one.
    server.put(QStringLiteral("/big"), QByteArray(4 * 1024 * 1024, 'z'));
    // Returning true lets the transfer go on. The callback does so while nothing has been
    // received, so the first report with data stops it, early in a body of 4 MB.
    const HttpResult stopped =
        HttpRequests::get(server.url(QStringLiteral("/big")), 10000, target, [](qint64 received, qint64) { return received == 0; });
    EXPECT_FALSE(stopped.saved);
    EXPECT_FALSE(QFile::exists(target));

    // A connection dropped in the middle of the body replaces nothing, however the hang-up
    // falls against the reading: Qt Network may report such a reply as finished without an
    // error, so it is tried a number of times.
    QFile old(target);
    // The old content is the witness: a transfer that opened the target directly would have
    // emptied it before the connection broke.
    old.open(QIODevice::WriteOnly);
    old.write("old");
    old.close();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const HttpResult cut = HttpRequests::get(server.url(QStringLiteral("/cut/big")), 10000, target);
        ASSERT_FALSE(cut.saved) << attempt;
        EXPECT_FALSE(cut.ok()) << attempt;
    }
    old.open(QIODevice::ReadOnly);
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // The target is the one file in the folder, so none of the 20 attempts left a partial download
    // beside it.
    EXPECT_EQ(treeOf(dir.path()), QStringList{QStringLiteral("t.bin")});
}

TEST(ComponentTransfers, DownloadsVerifiesAndInstalls)
{
    FakeSettings settings;
    QTemporaryDir scratch, data;
    ServedComponents served(scratch);
    const ComponentTransfers transfers(UpdateServer(served.server.base()), data.path(), 10000);

    // An id of 0 asks for the full list. The version has to be the one the server was set up with,
    // as it is part of the served address.
    const ComponentQuery q = transfers.query(QStringLiteral("hu"), QStringLiteral(NORVANE_VERSION), 0);
    ASSERT_TRUE(q.reachable) << q.error.toStdString();
    const QList<Component> list = componentsOf(parseComponentRows(q.reply));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].serverFile, QStringLiteral("scripts.zip"));

    // An archive from an earlier run keeps its name: the new one takes the next number.
    QFile(data.filePath(QStringLiteral("hl0.zip"))).open(QIODevice::WriteOnly);
    // The total of 1026 is the sum of the announced sizes, 1024 + 2, and not the length of the
    // archives. The last two arguments are optional callbacks, the first of which can stop the
    // run.
    const QList<ComponentDownload> got = transfers.download(bothItems(), 1026, false, served.publicKey(), {}, {});
    ASSERT_TRUE(got[0].downloaded) << got[0].error.toStdString();
    ASSERT_TRUE(got[1].downloaded) << got[1].error.toStdString();
    EXPECT_EQ(got[0].localName, QStringLiteral("hl1.zip"));
    EXPECT_EQ(got[1].localName, QStringLiteral("scripts0.zip"));

    EXPECT_TRUE(transfers.install(got, {}, {}).isEmpty());
    // Archives of this run are deleted once installed. The older hl0.zip stays, because the run
    // did not create it.
    EXPECT_EQ(treeOf(data.path()),
              (QStringList{QStringLiteral("Data/a.txt"), QStringLiteral("Modules/Highlighters/php.ini"), QStringLiteral("Scripts/b.js"),
                           QStringLiteral("hl0.zip")}));
}

TEST(ComponentTransfers, RefusesWhatItCannotTrust)
{
    FakeSettings settings;
    QTemporaryDir scratch, data;
    ServedComponents served(scratch, true);
    const ComponentTransfers transfers(UpdateServer(served.server.base()), data.path(), 10000);

    // A tampered archive fails its digest and is deleted; the good one goes on.
    QList<ComponentDownload> got = transfers.download(bothItems(), 0, false, served.publicKey(), {}, {});
    EXPECT_TRUE(got[0].downloaded);
    EXPECT_FALSE(got[1].downloaded);
    EXPECT_FALSE(got[1].error.isEmpty());
    // The flag alone would not show a rejected file left on disk; the tree does, with hl0.zip as
    // its one entry.
    EXPECT_EQ(treeOf(data.path()), QStringList{QStringLiteral("hl0.zip")});
    // A verified archive stays until it is installed, so it is removed by hand for the checks
    // below that expect an empty folder.
    QFile::remove(data.filePath(QStringLiteral("hl0.zip")));

    // Without the right key nothing is downloaded at all.
    for (const QString& key : {QString(), QString::fromLatin1(Signatures::generateKeyPair().publicKey.toBase64())}) {
        got = transfers.download(bothItems(), 0, false, key, {}, {});
        // The list must verify before any archive is accepted, and a missing key is treated like a
        // wrong one.
        EXPECT_FALSE(got[0].downloaded || got[1].downloaded);
        EXPECT_TRUE(treeOf(data.path()).isEmpty());
    }

    // A component the server does not have (404) fails alone and leaves no file.
    QList<ComponentDownload> missing = bothItems();
    // The other item is still requested as usual, so the error belongs to this entry and not to
    // the run.
    missing[0].serverFile = QStringLiteral("none.zip");
    got = transfers.download(missing, 0, false, served.publicKey(), {}, {});
    EXPECT_FALSE(got[0].downloaded);
    EXPECT_TRUE(got[0].error.contains(QStringLiteral("404")));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("none0.zip"))));

    // A stop during the run deletes every archive of the run.
    int calls = 0;
    // Three polls let the run go on and the fourth stops it. The second archive is tampered with
    // on this server and would be refused anyway, so it is the first one that shows the effect of
    // the stop.
    got = transfers.download(bothItems(), 0, false, served.publicKey(), [&calls] { return ++calls > 3; }, {});
    EXPECT_FALSE(got[0].downloaded || got[1].downloaded);
    EXPECT_TRUE(treeOf(data.path()).isEmpty());

    // A plain HTTP server other than this machine is never asked.
    const ComponentTransfers insecure(UpdateServer(QStringLiteral("http://example.org/")), data.path(), 10000);
    // The address alone settles the refusal, so this check needs no network.
    EXPECT_FALSE(insecure.query(QStringLiteral("hu"), QStringLiteral("1"), 0).reachable);
    const int asked = served.server.requests.size();
    got = insecure.download(bothItems(), 0, false, served.publicKey(), {}, {});
    EXPECT_FALSE(got[0].downloaded);
    EXPECT_EQ(served.server.requests.size(), asked);
}

namespace {
// Runs the event loop until the panel reports the end of a step, and returns false after 20
// seconds. The spy is created after next() was called, so it relies on the signal coming through
// the event loop; one emitted inside next() itself would be missed.
bool waitForStep(DownloadCentrePanel& panel)
{
    QSignalSpy spy(&panel, &DownloadCentrePanel::stepFinished);
    return spy.wait(20000);
}
} // namespace

TEST(DownloadCentrePanel, RunsThePagesAndCleansUpOnClose)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir scratch, data;
    ServedComponents served(scratch);
    // The panel is given neither address nor key directly, so both have to be in the settings
    // before the first step starts.
    settings.values[Setting::UpdateServer] = served.server.base();
    settings.values[Setting::UpdatePublicKey] = served.publicKey();

    PanelTestHost host;
    auto* panel = new DownloadCentrePanel(host, data.path());
    host.add(QStringLiteral("pLetoltesek"), panel, QSize(450, 347));
    panel->prepare(0, QString());
    EXPECT_EQ(panel->page(), DownloadCentrePanel::Welcome);

    panel->next();
    ASSERT_TRUE(waitForStep(*panel));
    ASSERT_EQ(panel->page(), DownloadCentrePanel::ComponentList);
    auto* list = panel->findChild<QListWidget*>(QStringLiteral("lstdown"));
    ASSERT_EQ(list->count(), 2);
    auto* next = panel->findChild<QPushButton*>(QStringLiteral("btnnext01"));
    // Nothing ticked: Next is off and the size button empty.
    EXPECT_FALSE(next->isEnabled());
    // Ticking the item drives both the button and the sum; the first component announces 1.024,
    // hence 1024.
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(panel->ticked(), 1024);

    panel->next();
    ASSERT_TRUE(waitForStep(*panel));
    // Downloading and installing are separate steps. On this page the archives lie in the data
    // folder and are remembered as pending, which is what lets a close find and delete them.
    EXPECT_EQ(panel->page(), DownloadCentrePanel::Downloaded);
    const QStringList pending = panel->pendingArchives();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_TRUE(QFile::exists(pending[0]));

    // Closing the dialog now deletes the archive that was not installed.
    panel->closing();
    EXPECT_FALSE(QFile::exists(pending[0]));
    EXPECT_TRUE(treeOf(data.path()).isEmpty());

    // A whole run for one component: it comes ticked, and installs.
    panel->prepare(7, QStringLiteral("Színkiemelők"));
    // The same panel object is used again after closing, so prepare has to bring it back to its
    // start whatever page it was left on.
    panel->next();
    ASSERT_TRUE(waitForStep(*panel));
    EXPECT_TRUE(served.server.requests.last().endsWith("&id=7"));
    // The one-component query is not served: the page that says nothing was found shows.
    EXPECT_EQ(panel->page(), DownloadCentrePanel::Unreachable);

    panel->prepare(0, QString());
    panel->next();
    ASSERT_TRUE(waitForStep(*panel));
    // The box stands for the whole list: both components get ticked, giving 1024 + 2 = 1026.
    panel->findChild<QCheckBox*>(QStringLiteral("chk_upd1"))->setChecked(true);
    EXPECT_EQ(panel->ticked(), 1026);
    // The first of these two steps downloads and the second installs. Each has to be waited for,
    // as the next one builds on its result.
    panel->next();
    ASSERT_TRUE(waitForStep(*panel));
    panel->next();
    ASSERT_TRUE(waitForStep(*panel));
    EXPECT_EQ(panel->page(), DownloadCentrePanel::Finished);
    EXPECT_TRUE(panel->pendingArchives().isEmpty());
    EXPECT_EQ(treeOf(data.path()),
              (QStringList{QStringLiteral("Data/a.txt"), QStringLiteral("Modules/Highlighters/php.ini"), QStringLiteral("Scripts/b.js")}));
}

namespace {
// The centre without its panel: records what it was opened for and answers as told.
class RecordingCentre : public DownloadCentre
{
public:
    using DownloadCentre::DownloadCentre;
    // Takes the place of the dialog. The returned flag tells the base class whether the run
    // succeeded, and so whether the follow-up command may run. The recorded text joins id and
    // title: "5:Súgó", or "0:" when no particular component was asked for.
    bool open(int componentId, const QString& title) override
    {
        opened << QStringLiteral("%1:%2").arg(componentId).arg(title);
        return installs;
    }
    QStringList opened;
    bool installs = true;
};
} // namespace

TEST(DownloadCentre, KeepsARequestUntilTheCentreOpensAndThenRunsItsFollowUp)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeWindowHost host;
    ActionRegistry& actions = host.actions();
    RecordingCentre centre(host);
    // Counts the runs of the command that the requests below name by its text "mi_showlog" as
    // their follow-up.
    CommandRuns ran(actions, cmd::mi_showlog);

    // Told, not opened: the information bar says where the centre is.
    centre.request(5, QStringLiteral("Súgó"), true, false, QStringLiteral("mi_showlog"));
    EXPECT_TRUE(centre.opened.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    // The request has to survive until the update command opens the centre, since nothing has been
    // opened for it yet.
    EXPECT_EQ(centre.pendingModule(), 5);

    // A failed run forgets the request and runs nothing.
    centre.installs = false;
    actions.trigger(cmd::mi_update);
    // The update command passes the remembered id and title on. They are dropped afterwards even
    // though the run failed, so the next opening does not repeat them.
    EXPECT_EQ(centre.opened, QStringList{QStringLiteral("5:Súgó")});
    EXPECT_EQ(ran.count, 0);
    EXPECT_EQ(centre.pendingModule(), 0);

    // Opened at once: the follow-up runs after the install; the next open offers everything.
    centre.installs = true;
    centre.request(8, QStringLiteral("Referenciák"), false, true, QStringLiteral("mi_showlog"));
    // The opening may be queued and not done inside the request, so pending events are run before
    // the results are read.
    QCoreApplication::processEvents();
    // value() gives an empty string when the entry is absent, so a centre that did not open fails
    // the comparison and does not index past the end.
    EXPECT_EQ(centre.opened.value(1), QStringLiteral("8:Referenciák"));
    EXPECT_EQ(ran.count, 1);
    actions.trigger(cmd::mi_update);
    EXPECT_EQ(centre.opened.value(2), QStringLiteral("0:"));
    // The follow-up was used up by the run it belonged to; a later successful opening without a
    // request does not trigger it again.
    EXPECT_EQ(ran.count, 1);
}
