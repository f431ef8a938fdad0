#pragma once
// File names handed from a second start of the program to the running one: a local socket in
// a folder only this user can enter, peers of other users refused, each name sent as a
// length-prefixed UTF-8 message of bounded size.
#include <QByteArray>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

class HandOverServer : public QObject
{
    Q_OBJECT
public:
    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;
    // False when another copy already listens or the socket cannot be made.
    bool listen();
    // The socket of the program folder (one running copy per folder and user).
    static QString socketPath();
    // True when a running copy took the names (relative names are made absolute first).
    static bool send(const QStringList& names, int timeoutMs = 3000);

    static constexpr int kMaxName = 64 * 1024;          // bytes of one name
    static constexpr int kMaxConnection = 4 * 1024 * 1024;   // bytes one peer may send
    static QByteArray encode(const QStringList& names);
    // Takes every whole message from the front of `buffer`; false on a malformed length.
    static bool decode(QByteArray& buffer, QStringList& names);

signals:
    void fileReceived(const QString& name);

private:
    void accept();
    QLocalServer* m_server = nullptr;
};
