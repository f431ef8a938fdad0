#pragma once
// A small HTTP server for the tests of the program's downloads.
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP/1.1 server on 127.0.0.1 that answers by the whole request target (query included).
// Special answers: "/cut/..." sends half of the body and hangs up, "/loop" redirects to itself.
class LocalHttpServer
{
public:
    LocalHttpServer()
    {
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    QString url(const QString& target) const { return base() + target.mid(1); }
    void put(const QString& target, const QByteArray& body) { m_pages.insert(target.toLatin1(), body); }
    // A page answered with its own Content-Type.
    void put(const QString& target, const QByteArray& body, const QByteArray& contentType)
    {
        put(target, body);
        m_types.insert(target.toLatin1(), contentType);
    }
    QList<QByteArray> requests;
    QList<QByteArray> bodies; // of the requests, in the same order

private:
    void accept()
    {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            QObject::connect(s, &QObject::destroyed, [buffer] { delete buffer; });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                *buffer += s->readAll();
                const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return;
                // A body announced by Content-Length is read whole first.
                qsizetype length = 0;
                for (const QByteArray& line : buffer->left(headEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (buffer->size() < headEnd + 4 + length)
                    return;
                const QByteArray target = buffer->split(' ').value(1);
                requests.append(target);
                bodies.append(buffer->mid(headEnd + 4, length));
                s->write(answer(target));
                s->flush();
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }
    QByteArray answer(const QByteArray& target) const
    {
        QByteArray status = "200 OK", extra;
        QByteArray body = m_pages.value(target);
        qint64 length = body.size();
        if (target == "/loop") {
            status = "302 Found";
            extra = "Location: /loop\r\n";
        } else if (target.startsWith("/cut/")) {
            body = m_pages.value(target.mid(4));
            length = body.size();
            body.truncate(body.size() / 2);
        } else if (!m_pages.contains(target)) {
            status = "404 Not Found";
            body = "missing";
            length = body.size();
        }
        return "HTTP/1.1 " + status + "\r\nContent-Type: " + m_types.value(target, "application/octet-stream")
            + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_pages;
    QHash<QByteArray, QByteArray> m_types;
};
