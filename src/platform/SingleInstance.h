#pragma once
// One running instance per user. The first start listens on a local socket in the user's runtime
// folder; a later start connects, hands its parameters over as length-checked records and ends.
// Only peers of the same user are served.
#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // "<runtime folder>/NRV_IS_RUNNING-<uid>"; the folder is $XDG_RUNTIME_DIR when it is ours and
    // private, else a private folder of our own under the temporary folder. Empty when no safe
    // folder can be had.
    static QString serverPath();

    // Second start: true when a running instance took the parameters (then this process ends).
    static bool handOver(const QStringList& parameters, int timeoutMs = 800);

    // First start: listens (removing a socket a crashed instance left). False when it cannot,
    // which is no error: the program then runs without the hand-over.
    bool listen();
    bool isListening() const;
    void close();

signals:
    void namesReceived(const QStringList& names);
    // A second start connected: bring the window to the front.
    void raiseRequested();

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};

// User id of the process at the other end of a local socket; -1 when unknown.
long long peerUid(qintptr socketDescriptor);
