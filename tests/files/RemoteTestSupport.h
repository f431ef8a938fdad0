#pragma once
// What the remote-connection tests share: a recorder of a connection's signals on the main
// thread, a shell step and a file's bytes.
#include <gtest/gtest.h>

#include <QPair>
#include <QTest>

#include <algorithm>

#include "TestFiles.h"
#include "files/remote/RemoteConnection.h"

namespace remotetest {

class AcceptingApprover : public HostKeyApprover
{
public:
    bool acceptUnknownHostKey(const HostKeyFacts&) override { return true; }
};

// What the connection handed to the main thread.
struct Recorder : QObject
{
    explicit Recorder(RemoteConnection& connection)
    {
        connect(&connection, &RemoteConnection::logLine, this,
                [this](const QString& text, int level) { log << QStringLiteral("%1|%2").arg(level).arg(text); });
        connect(&connection, &RemoteConnection::listed, this, [this](const QString& folder, const QVector<RemoteEntry>& entries) {
            listedFolder = folder;
            listing = entries;
        });
        connect(&connection, &RemoteConnection::downloaded, this, [this](const QStringList& files) { downloaded << files; });
        connect(&connection, &RemoteConnection::commandFinished, this,
                [this](int command, bool ok) { finished << qMakePair(command, ok); });
    }
    bool waitFinished(int count)
    {
        return QTest::qWaitFor([&] { return finished.size() >= count; }, 60000);
    }
    // The connection's first command (connect and list) asked for and done.
    ::testing::AssertionResult connectFirst(RemoteConnection& connection)
    {
        connection.requestConnect();
        if (!waitFinished(1))
            return ::testing::AssertionFailure() << "no answer";
        if (!finished[0].second)
            return ::testing::AssertionFailure() << log.join('\n').toStdString();
        return ::testing::AssertionSuccess();
    }
    bool logged(const QString& text) const
    {
        return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(text); });
    }

    QStringList log;
    QString listedFolder;
    QVector<RemoteEntry> listing;
    QStringList downloaded;
    QList<QPair<int, bool>> finished;
};

inline void shell(const QString& script, const QStringList& arguments = {})
{
    runShellScript(script, arguments);
}

// Ends the session processes of a server (the children of its listener), as a dropped link would.
inline void killSessions(qint64 serverPid)
{
    shell(QStringLiteral("for p in $(pgrep -P \"$1\"); do pkill -KILL -P $p; kill -KILL $p; done"), {QString::number(serverPid)});
}

inline QByteArray readFile(const QString& path)
{
    return readFileBytes(path);
}

} // namespace remotetest
