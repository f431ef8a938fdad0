// Transfers of 100 MiB over SSH on the loopback: the program's SFTP client uploading and
// downloading, beside OpenSSH's own sftp doing the same against the same sshd (started here,
// as root, like the tests do). Figures are bytes per second; compare the pairs:
//   bench_sftp --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <QTemporaryDir>

#include "SshTestServer.h"
#include "files/remote/SftpClient.h"
#include "platform/SshSubsystemChannel.h"

namespace {

// 104,857,600 bytes, a whole number of the 1 MiB blocks Setup writes: 100 rounds end exactly here.
// Another size would make the payload longer than the count the transfers are compared with.
constexpr qint64 kSize = 100LL * 1024 * 1024;

struct AcceptAll : HostKeyApprover
{
    bool acceptUnknownHostKey(const HostKeyFacts&) override { return true; }
};

// What the four benchmarks share. The constructor stops at the first problem and leaves its text
// in error, so the other members may be used for a transfer only while error is empty.
struct Setup
{
    std::unique_ptr<SshTestServer> server;
    QTemporaryDir local;
    QString remoteFolder;
    QString sourceFile;
    SshLogin login;
    QString error;

    Setup()
    {
        error = SshTestServer::unavailable();
        if (!error.isEmpty())
            return;
        server = std::make_unique<SshTestServer>();
        if (!server->running()) {
            error = QStringLiteral("sshd did not start: ") + server->log();
            return;
        }
        // The process id keeps the folders of two runs at the same time apart.
        remoteFolder = server->makeUserFolder(QStringLiteral("bench-sftp-%1").arg(QCoreApplication::applicationPid()));
        sourceFile = local.filePath(QStringLiteral("payload.bin"));
        QFile file(sourceFile);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        quint32 x = 12345;
        // x carries on from block to block, so the payload is not one block repeated, and its
        // fixed start gives the same bytes in every run. The arithmetic wraps at 32 bits and the
        // top byte is kept: the first x becomes 87,628,868, which gives the byte 5.
        for (qint64 done = 0; done < kSize; done += block.size()) {
            for (char& c : block)
                c = char((x = x * 1664525u + 1013904223u) >> 24);
            file.write(block);
        }
        // Flushes the last bytes to disk before a client reads the file.
        file.close();
        login = server->login(local.filePath(QStringLiteral("known_hosts")));
        // With the password gone, the key is what both clients are given to log in with.
        login.password.clear();
        login.identityFile = server->clientKey();
        AcceptAll accept;
        SftpClient client(nullptr);
        client.connect(login, accept); // records the host key for OpenSSH's sftp too
    }
    ~Setup()
    {
        // The name is empty when the constructor stopped early, and QDir of an empty path means
        // the current folder, which would then be deleted. The server is on this machine, so its
        // folder is removed as a local one.
        if (!remoteFolder.isEmpty())
            QDir(remoteFolder).removeRecursively();
    }

    // OpenSSH's sftp with one batch command.
    bool openSsh(const QString& command) const
    {
        const QString batch = local.filePath(QStringLiteral("batch"));
        QFile file(batch);
        // Each call reuses the one batch file, so the command before has to be cut away.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(command.toUtf8() + '\n');
        file.close();
        // The outside client is the yardstick, not the thing measured: on a loaded machine its
        // login can time out, so a failed run is tried again before the figure is given up.
        for (int attempt = 0; attempt < 3; ++attempt)
            if (runOpenSshBatch(batch))
                return true;
        return false;
    }

    // One run of the command; true only if it ended within ten minutes with exit code 0. In batch
    // mode sftp stops with a non-zero code when a transfer fails, so a failed put or get is seen
    // here.
    bool runOpenSshBatch(const QString& batch) const
    {
        QProcess sftp;
        // The user's own configuration is left out and only the given key is offered. Strict
        // checking refuses an unknown host, so this relies on the known_hosts entry recorded by
        // the connection in Setup.
        sftp.start(QStringLiteral("sftp"),
                   {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("/dev/null"), QStringLiteral("-b"), batch,
                    QStringLiteral("-P"), QString::number(login.port), QStringLiteral("-i"), login.identityFile, QStringLiteral("-o"),
                    QStringLiteral("IdentitiesOnly=yes"), QStringLiteral("-o"),
                    QStringLiteral("UserKnownHostsFile=") + login.knownHostsFile, QStringLiteral("-o"),
                    QStringLiteral("StrictHostKeyChecking=yes"), login.user + QStringLiteral("@127.0.0.1")});
        if (sftp.waitForFinished(600000) && sftp.exitCode() == 0)
            return true;
        std::fprintf(stderr, "sftp: %s\n", sftp.readAllStandardError().constData());
        return false;
    }
};

// Built on the first call, so sshd starts and the payload is written once, inside the first
// benchmark that runs and after main has made the application object.
Setup& setup()
{
    static Setup instance;
    return instance;
}

// On false the benchmark is already marked as failed and the caller must return without touching
// the server.
bool ready(benchmark::State& state)
{
    if (setup().error.isEmpty())
        return true;
    state.SkipWithError(setup().error.toStdString().c_str());
    return false;
}

void BM_Upload(benchmark::State& state)
{
    if (!ready(state))
        return;
    Setup& s = setup();
    AcceptAll accept;
    SftpClient client(nullptr);
    // Connected before the loop, so our figures leave out the login that OpenSSH's include.
    client.connect(s.login, accept);
    for (auto _ : state) {
        if (client.putFile(s.sourceFile, s.remoteFolder, {}) != std::uint64_t(kSize))
            state.SkipWithError("short upload");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_Upload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Fetches the payload.bin that an upload left in the remote folder, so an upload has to run first;
// registration order sees to that in a full run.
void BM_Download(benchmark::State& state)
{
    if (!ready(state))
        return;
    Setup& s = setup();
    AcceptAll accept;
    SftpClient client(nullptr);
    client.connect(s.login, accept);
    const QString target = s.local.filePath(QStringLiteral("back.bin"));
    for (auto _ : state) {
        if (client.getFile(s.remoteFolder, QStringLiteral("payload.bin"), target, {}) != std::uint64_t(kSize))
            state.SkipWithError("short download");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_Download)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// OpenSSH's sftp running one batch command per iteration; its figures include its login (some
// milliseconds), as a user's transfer does.
void runOpenSsh(benchmark::State& state, const QString& command)
{
    if (!ready(state))
        return;
    // A retry inside openSsh happens within the iteration, so its time counts too.
    for (auto _ : state) {
        if (!setup().openSsh(command))
            state.SkipWithError("sftp failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

void BM_OpenSshUpload(benchmark::State& state)
{
    // Both paths go in with one arg call, so a percent sign in the first is not taken for a
    // marker. If the setup failed they are empty, and runOpenSsh returns before using them.
    runOpenSsh(state, QStringLiteral("put \"%1\" \"%2/payload.bin\"").arg(setup().sourceFile, setup().remoteFolder));
}
BENCHMARK(BM_OpenSshUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenSshDownload(benchmark::State& state)
{
    runOpenSsh(state,
               QStringLiteral("get \"%1/payload.bin\" \"%2\"")
                   .arg(setup().remoteFolder, setup().local.filePath(QStringLiteral("back-openssh.bin"))));
}
BENCHMARK(BM_OpenSshDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// A server that cannot be started shows as an error on each benchmark; the exit code is still 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
