// The program's update: the server's answer, the package's signature and entries, the
// installation with its backups, and the window against a local server.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include "HostileHttpServer.h"
#include "LocalHttpServer.h"
#include "PeakMemory.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "ZipFixture.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "files/download/ProgramUpdate.h"
#include "files/download/ProgramUpdates.h"
#include "platform/HttpRequests.h"
#include "platform/Signatures.h"

using namespace ProgramUpdate;

namespace {
// A package in "Update/" of `program` and its signature by `keys`.
struct SignedPackage
{
    // Members are set up in the order they stand here, so the folder and the key pair exist before
    // the constructor builds the zip.
    QTemporaryDir scratch;
    Signatures::KeyPair keys = Signatures::generateKeyPair();
    QByteArray bytes;
    QString path;

    // Builds the zip and places it at Update/nrv.zip in the program folder. The bytes are kept as
    // well, so a test can put the same package back after an installation attempt.
    SignedPackage(const QString& program, const QList<QPair<QString, QByteArray>>& entries)
    {
        bytes = makeZip(scratch, entries);
        path = program + QStringLiteral("/Update/nrv.zip");
        writeFileBytes(path, bytes);
    }
    // Signs the whole zip as it was built, not what is on disk now, and returns the signature as
    // Base64 text, the form installPackage is given.
    QByteArray signature() const { return Signatures::sign(bytes, keys.secretKey).toBase64(); }
    QString key() const { return QString::fromLatin1(keys.publicKey.toBase64()); }
};
} // namespace

TEST(ProgramUpdate, ReadsTheAnswerAndBuildsTheAddresses)
{
    // Only an answer of nothing but white space means no release. The reference runs up to the
    // first "||" with the blanks around it trimmed, and the file name is what follows its last
    // slash or backslash: pkg\sub\n.zip gives n.zip. An answer that starts with "||" still counts
    // as an offer, with an empty reference.
    const struct
    {
        const char* body;
        bool available;
        const char* reference;
        const char* file;
    } cases[] = {{"", false, "", ""},
                 {" \r\n\t\n", false, "", ""},
                 {"pkg/nrv-4.3.2.zip||x", true, "pkg/nrv-4.3.2.zip", "nrv-4.3.2.zip"},
                 {"\r\n pkg\\sub\\n.zip||a||b \n", true, "pkg\\sub\\n.zip", "n.zip"},
                 {"only.zip", true, "only.zip", "only.zip"},
                 {"||rest", true, "", ""}};
    for (const auto& c : cases) {
        const Offer o = readReply(QString::fromLatin1(c.body));
        EXPECT_EQ(o.available, c.available) << c.body;
        EXPECT_EQ(o.reference, QString::fromLatin1(c.reference)) << c.body;
        EXPECT_EQ(o.fileName, QString::fromLatin1(c.file)) << c.body;
    }
    EXPECT_TRUE(packageUrl(QStringLiteral("https://h/"), readReply(QStringLiteral("pkg/nrv-4.3.2.zip||x")).reference)
                    .endsWith(QStringLiteral("download.php?f=pkg/nrv-4.3.2.zip")));
    // The server address may come with or without a slash at its end; the result has exactly one
    // before download.php.
    EXPECT_EQ(packageUrl(QStringLiteral("https://h"), QString()), QStringLiteral("https://h/download.php?f="));
    // The version loses its letter, so 4.3.1b is sent as 4.3.1. The time is joined to the date
    // without a colon: 4 March 2026, 5:06 becomes 2026.03.04.0506.
    EXPECT_EQ(versionCheckUrl(QStringLiteral("https://h/"), QDateTime(QDate(2026, 3, 4), QTime(5, 6)), QStringLiteral("4.3.1b"),
                              QStringLiteral("hu")),
              QStringLiteral("https://h/newversion.php?prog=10&date=2026.03.04.0506&progver=4.3.1&lng=hu"));
}

TEST(ProgramUpdate, RefusesHostileEntriesBeforeWritingAnything)
{
    // Top/link has a harmless name and is refused for being a symbolic link alone. The last two
    // are refused for characters in the name: a quote with an ampersand, and percent signs.
    for (const auto& [name, symlink] : {std::pair{"../evil", false}, std::pair{"/abs", false}, std::pair{"Top/link", true},
                                        std::pair{"Top/a\"&del.txt", false}, std::pair{"Top/%x%.txt", false}})
        EXPECT_FALSE(entryProblem(QString::fromLatin1(name), symlink).isEmpty()) << name;
    EXPECT_TRUE(entryProblem(QStringLiteral("Top/LICENSE"), false).isEmpty());

    // Each package starts with a good entry. An installer that checked entries one by one while
    // writing would leave good.txt behind before it met the bad one.
    const QList<QList<QPair<QString, QByteArray>>> hostile = {
        {{QStringLiteral("Top/good.txt"), "g"}, {QStringLiteral("../evil"), "x"}},
        {{QStringLiteral("Top/good.txt"), "g"}, {QStringLiteral("/abs"), "x"}},
        {{QStringLiteral("Top/good.txt"), "g"}, {QStringLiteral("@Top/link"), "/etc"}},
        {{QStringLiteral("Top/good.txt"), "g"}, {QStringLiteral("Top/a\"&del.txt"), "x"}},
    };
    for (const auto& entries : hostile) {
        QTemporaryDir program;
        SignedPackage package(program.path(), entries);
        // The signature is valid, so the result must be verified but not ok. This proves that the
        // entries are judged on their own, even in a properly signed package.
        const InstallResult r = installPackage(package.path, package.signature(), package.key(), program.path(), QStringLiteral("1.0"),
                                               true, QStringLiteral("norvane"));
        EXPECT_TRUE(r.verified);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.failures.isEmpty());
        // Nothing may be left in the program folder, not even the good entry that came first.
        EXPECT_TRUE(treeOf(program.path()).isEmpty()) << treeOf(program.path()).join(u' ').toStdString();
    }
}

TEST(ProgramUpdate, InstallsEveryEntryAndKeepsCopiesOfReplacedFiles)
{
    QTemporaryDir program;
    writeFileBytes(program.filePath(QStringLiteral("a/b.txt")), "old b");
    writeFileBytes(program.filePath(QStringLiteral("Norvane")), "old program");
    // The old program gets its execute right here, so that the check at the end can tell whether
    // replacing the file kept it.
    QFile::setPermissions(program.filePath(QStringLiteral("Norvane")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SignedPackage package(program.path(),
                          {{QStringLiteral("Top/a/b.txt"), "new b"},
                           {QStringLiteral("Top/LICENSE"), "licence"},
                           {QStringLiteral("Top/Norvane"), "new program"}});
    // The executable's name counts only in its exact letter case.
    const InstallResult other = installPackage(package.path, package.signature(), package.key(), program.path(), QStringLiteral("2.0"),
                                               false, QStringLiteral("norvane"));
    // This first run is made without backups and with "norvane" as the executable's name. The
    // package holds "Norvane", so the file is replaced but the result does not say that the
    // program itself was.
    ASSERT_TRUE(other.ok) << other.failures.join(u'\n').toStdString();
    EXPECT_FALSE(other.replacesProgram);
    // The package's top folder is dropped: Top/a/b.txt lands at a/b.txt. The exact list also shows
    // that no backup was made and that the package was removed from Update.
    EXPECT_EQ(treeOf(program.path()), (QStringList{QStringLiteral("LICENSE"), QStringLiteral("Norvane"), QStringLiteral("a/b.txt")}));

    // The first run left "new b" here. The old text is put back so that the backup and the
    // installed file differ and cannot be mistaken for each other.
    writeFileBytes(program.filePath(QStringLiteral("a/b.txt")), "old b");
    SignedPackage again(program.path(), {{QStringLiteral("Top/a/b.txt"), "new b"}, {QStringLiteral("Top/Norvane"), "newer"}});
    const InstallResult r =
        installPackage(again.path, again.signature(), again.key(), program.path(), QStringLiteral("2.0"), true, QStringLiteral("Norvane"));
    ASSERT_TRUE(r.ok) << r.failures.join(u'\n').toStdString();
    EXPECT_TRUE(r.replacesProgram);
    EXPECT_EQ(readFileBytes(program.filePath(QStringLiteral("a/b.txt"))), QByteArray("new b"));
    // A replaced file is kept under Update, in a folder named after the version passed in, at the
    // same relative path as in the program folder.
    EXPECT_EQ(readFileBytes(program.filePath(QStringLiteral("Update/2.0/a/b.txt"))), QByteArray("old b"));
    // The backup holds what the first run installed, since that was the program file at the time
    // of the second run.
    EXPECT_EQ(readFileBytes(program.filePath(QStringLiteral("Update/2.0/Norvane"))), QByteArray("new program"));
    // The program stays executable; the unpacked copies and the package are gone.
    EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("Norvane"))).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("Update/Top"))));
    EXPECT_FALSE(QFileInfo::exists(again.path));
}

TEST(ProgramUpdate, APackageWithoutAValidSignatureIsNeverUnpacked)
{
    QTemporaryDir program;
    SignedPackage package(program.path(), {{QStringLiteral("Top/a.txt"), "a"}});
    // One good signature is taken up front, so that the later rounds fail because of the key and
    // not because of the signature.
    const QByteArray good = package.signature();
    const QString otherKey = QString::fromLatin1(Signatures::generateKeyPair().publicKey.toBase64());
    // Three ways to fail: a signature that is not one, a good signature checked with the key of
    // another pair, and a good signature with no key at all. The last must be refused, not taken
    // as leave to skip the check.
    for (const auto& [signature, key] :
         {std::pair{QByteArray("AAAA"), package.key()}, std::pair{good, otherKey}, std::pair{good, QString()}}) {
        // The package is written again for each round, so every round starts with the full file
        // whatever the one before did with it.
        writeFileBytes(package.path, package.bytes);
        const InstallResult r =
            installPackage(package.path, signature, key, program.path(), QStringLiteral("1"), true, QStringLiteral("x"));
        // Neither the installed file nor the unpacked folder may exist, because the signature has
        // to be checked before anything is taken out of the zip.
        EXPECT_FALSE(r.verified);
        EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("a.txt"))));
        EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("Update/Top"))));
    }
}

namespace {
// Runs the real update command against a local server, with settings and messages replaced by
// fakes that a test can fill and read. The updates object is declared last and is therefore
// destroyed first, while the window and the actions it was given still exist.
struct UpdateFixture : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    LocalHttpServer server;
    QMainWindow window;
    ActionRegistry actions;
    std::unique_ptr<ProgramUpdates> updates;

    UpdateFixture()
    {
        // The server's address is known only once it runs, so it is put into the settings here.
        // Tests that need another server overwrite it before they call check().
        settings.values[Setting::UpdateServer] = server.base();
        // The command table has to be built before check() can look up the menu action and trigger
        // it.
        actions.build(&window, ActionRegistry::defaultTable());
        updates = std::make_unique<ProgramUpdates>(actions, &window);
    }
    // The address the program would ask now, cut down to its path and query, since the local
    // server stores its answers under that part alone. Calling it again in a test keeps the stored
    // answer and the request in step with the settings.
    QString answerTarget() const { return QUrl(ProgramUpdates::checkAddress()).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority); }
    // Starts the check as the menu would and waits up to ten seconds for its end. The spy is
    // connected before the trigger so that no signal is missed. False means that the check did not
    // finish in time; how it ended is seen from the messages and the window.
    bool check()
    {
        QSignalSpy spy(updates.get(), &ProgramUpdates::checkFinished);
        actions.action(cmd::mi_testing3)->trigger();
        return spy.wait(10000);
    }
};
} // namespace

TEST_F(UpdateFixture, NoNewerReleaseOrNoServerIsSaid)
{
    // The request with "&control=1" asks only whether there is a release. A blank answer to it
    // means there is none.
    server.put(answerTarget() + QStringLiteral("&control=1"), " \r\n");
    ASSERT_TRUE(check());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(129) + QStringLiteral("\n\n") + nrv::texts().message(128));
    // The day of the try is stored even when nothing newer was found.
    EXPECT_EQ(settings.values.value(Setting::ProgramLastUpdateTry), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // The update window is made only for an offer; here the message is all the user sees.
    EXPECT_EQ(updates->window(), nullptr);

    // Nothing is expected to listen on port 1 of this machine, so the connection fails at once
    // instead of running into a time-out.
    settings.values[Setting::UpdateServer] = QStringLiteral("http://127.0.0.1:1/");
    ASSERT_TRUE(check());
    // The message names the host alone, without the port or the scheme.
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(119).replace(QStringLiteral("%s"), QStringLiteral("127.0.0.1")));
}

TEST_F(UpdateFixture, AnEndlessAnswerEndsAtTheCheckBoundWithTheServerNamed)
{
    if (!HostileHttpServer::unavailable().isEmpty())
        GTEST_SKIP() << HostileHttpServer::unavailable().toStdString();
    HostileHttpServer hostile;
    ASSERT_GT(hostile.port(), 0);
    settings.values[Setting::UpdateServer] = hostile.url("/endless/");
    const PeakMemory memory;
    ASSERT_TRUE(check());
    // The answer never ends, so a client that kept collecting it would grow without limit. The
    // growth allowed is 48 MiB, far above the 1 MiB (1 << 20) handed to the report, which leaves
    // room for the normal needs of Qt and the network.
    EXPECT_LT(memory.reported("update check, endless answer", 1 << 20), 48 * 1024 * 1024);
    ASSERT_FALSE(messages.shown.isEmpty());
    const QString text = messages.shown.last().text;
    // The text opens with the same message as for a server that cannot be reached, and the reason
    // follows it. Both parts are checked, so the user learns the server's name and why the check
    // ended.
    EXPECT_TRUE(text.startsWith(nrv::texts().message(119).replace(QStringLiteral("%s"), QStringLiteral("127.0.0.1")))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("megengedett"))) << qPrintable(text);
    EXPECT_EQ(updates->window(), nullptr);
}

TEST_F(UpdateFixture, AHeaderBlockThatNeverEndsEndsAtTheTimeOutAndIsNoLongerRead)
{
    if (!HostileHttpServer::unavailable().isEmpty())
        GTEST_SKIP() << HostileHttpServer::unavailable().toStdString();
    HostileHttpServer hostile;
    ASSERT_GT(hostile.port(), 0);
    settings.values[Setting::UpdateServer] = hostile.url("/endlessheaders/");
    // The time-out must be well below the ten seconds that check() waits; otherwise the test would
    // give up before the program does.
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("2");
    const PeakMemory memory;
    ASSERT_TRUE(check());
    // The header block has a bound of its own, separate from that of the body, and so a tighter
    // limit here: 16 MiB.
    EXPECT_LT(memory.reported("update check, endless header block", HttpRequests::kHeaderBound), 16 * 1024 * 1024);
    ASSERT_FALSE(messages.shown.isEmpty());
    const QString text = messages.shown.last().text;
    EXPECT_TRUE(text.contains(QStringLiteral("fejléce"))) << qPrintable(text);
    // A finished check alone does not prove that reading has stopped. The server's log must show
    // the connection as closed, and since the server may notice this a little later, the log is
    // polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return hostile.requests().join(QLatin1Char('\n')).contains(QStringLiteral("CLOSED /endlessheaders")); }, 5000))
        << "the header block is still being read";
}

TEST_F(UpdateFixture, OfferedPackageInstallsOnlyWhenSigned)
{
    const Signatures::KeyPair keys = Signatures::generateKeyPair();
    // The program verifies packages with the key from the settings, so the public half of this
    // test's pair is stored there.
    settings.values[Setting::UpdatePublicKey] = QString::fromLatin1(keys.publicKey.toBase64());
    settings.values[Setting::ProgramBackupWhenUpdate] = QStringLiteral("0");
    QTemporaryDir scratch;
    const QByteArray zip = makeZip(scratch, {{QStringLiteral("Top/Data/new.txt"), "fresh"}});
    // The same address serves two answers: with "&control=1" it names the package, without it it
    // gives the release page that the window shows.
    server.put(answerTarget() + QStringLiteral("&control=1"), "pkg/nrv-9.zip||x");
    server.put(answerTarget(), "<p>Új kiadás</p>");
    server.put(QStringLiteral("/download.php?f=pkg/nrv-9.zip"), zip);
    // The right key signs the zip with one byte added. The signature is well formed and fails only
    // because it belongs to other bytes.
    server.put(QStringLiteral("/download.php?f=pkg/nrv-9.zip.sig"), Signatures::sign(zip + "x", keys.secretKey).toBase64());

    ASSERT_TRUE(check());
    UpdateWindow* w = updates->window();
    ASSERT_NE(w, nullptr);
    // The check is over when the window exists, but the release page is still on its way, so the
    // test waits for it separately.
    QSignalSpy shown(w, &UpdateWindow::releasePageShown);
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(w->page(), UpdateWindow::ReleasePage);

    // A signature over other bytes: the window says the operation failed; nothing is unpacked.
    QSignalSpy finished(w, &UpdateWindow::installFinished);
    w->startInstall();
    ASSERT_TRUE(finished.wait(10000));
    // The first argument of installFinished tells whether the installation succeeded.
    EXPECT_FALSE(finished.last().at(0).toBool());
    EXPECT_EQ(w->page(), UpdateWindow::MessagePage);
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lblinfo"))->text().startsWith(nrv::texts().message(2)));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Data/new.txt"))));
    // The refused package is removed from Update as well, so no unverified file stays on disk.
    EXPECT_TRUE(treeOf(folder.file(QStringLiteral("Update"))).isEmpty());

    // Only the signature on the server changes. The same window can then start the installation
    // again without a new check, and the package is fetched once more.
    server.put(QStringLiteral("/download.php?f=pkg/nrv-9.zip.sig"), Signatures::sign(zip, keys.secretKey).toBase64());
    w->startInstall();
    // This waits for the second signal, so last() below is the new result and not the earlier
    // failure.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.last().at(0).toBool());
    EXPECT_EQ(readFileBytes(folder.file(QStringLiteral("Data/new.txt"))), QByteArray("fresh"));
    // The window's log must name the file that was installed.
    EXPECT_TRUE(w->findChild<QPlainTextEdit*>(QStringLiteral("mupd"))->toPlainText().contains(QStringLiteral("new.txt")));
}
