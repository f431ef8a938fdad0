#pragma once
// An FTP server on 127.0.0.1 on a free port that greets, takes any login and then answers
// nothing more: a session that stalls after its login, as a hung server's does. It runs on the
// test's thread, so it answers only while the test lets events through.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

struct StallingFtpServer
{
    QTcpServer server;
    int stalledCommands = 0; // commands after the login, never answered

    StallingFtpServer()
    {
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                s->write("220 stalling server\r\n");
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    while (s->canReadLine()) {
                        const QByteArray line = s->readLine().trimmed().toUpper();
                        if (line.startsWith("USER"))
                            s->write("331 password please\r\n");
                        else if (line.startsWith("PASS"))
                            s->write("230 logged in\r\n");
                        else
                            ++stalledCommands;
                    }
                });
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
};
