#pragma once
// A hostile HTTP server for the tests of waits: on 127.0.0.1 on a free port, it answers every
// request with a 200 header announcing `length` bytes and then sends the body one byte per
// `intervalMs`, as a server on a bad line or one that holds its clients does. It runs on the
// test's thread, so that it trickles only while the test lets events through.
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class TricklingHttpServer
{
public:
    TricklingHttpServer(int intervalMs, int length, QByteArray contentType = "image/png")
        : m_intervalMs(intervalMs), m_length(length), m_type(std::move(contentType))
    {
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString& path = QStringLiteral("/slow.png")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    int requests = 0;
    int bytesSent = 0;
    int closedByClient = 0; // connections the client ended before the body was whole

private:
    void accept()
    {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            ++requests;
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            auto* sent = new int(0);
            QObject::connect(s, &QObject::destroyed, [sent] { delete sent; });
            QObject::connect(s, &QTcpSocket::disconnected, [this, sent] {
                if (*sent < m_length)
                    ++closedByClient;
            });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, sent] {
                if (!s->readAll().contains("\r\n\r\n") || s->property("answered").toBool())
                    return;
                s->setProperty("answered", true);
                s->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_type + "\r\nContent-Length: " + QByteArray::number(m_length)
                         + "\r\nConnection: close\r\n\r\n");
                auto* timer = new QTimer(s);
                QObject::connect(timer, &QTimer::timeout, s, [this, s, sent, timer] {
                    if (*sent >= m_length) {
                        timer->stop();
                        s->disconnectFromHost();
                        return;
                    }
                    s->write("x", 1);
                    ++*sent;
                    ++bytesSent;
                });
                timer->start(m_intervalMs);
            });
        }
    }

    int m_intervalMs;
    int m_length;
    QByteArray m_type;
    QTcpServer m_server; // last: its sockets go first and still count
};
