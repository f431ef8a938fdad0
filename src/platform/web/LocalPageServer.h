#pragma once
// Pages that show another file's content at their own place: a preview renders the copy it
// wrote in the program's private folder at the address of the document, so that the page's
// relative links (style sheets, scripts, images, "#anchors") resolve in the document's folder
// as they would for the saved file. Other files are served from the disk as file: addresses
// would be. The web engine module asks it through webengine::PageRequests.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include "platform/web/WebEngineBackend.h"

class LocalPageServer : public webengine::PageRequests
{
public:
    static QByteArray scheme() { return QByteArrayLiteral("norvane-preview"); }
    LocalPageServer() = default;

    // The address where `pagePath` shows `contentFile`, whose bytes are in `charset` (empty:
    // the engine decides); the same `key` keeps its address.
    QUrl publish(const QString& key, const QString& pagePath, const QString& contentFile, const QString& charset = QString());
    void withdraw(const QString& key);
    // The file a request for `url` is answered with; empty when none.
    QString fileFor(const QUrl& url) const;
    // That file with its type: the page itself is HTML in the copy's encoding whatever the
    // copy's name; other files go by their extension.
    webengine::PageAnswer answer(const QUrl& url) const override;

private:
    struct Page
    {
        QString token;
        QString pagePath;
        QString contentFile;
        QString charset;
    };
    QHash<QString, Page> m_pages;   // by key
    QHash<QString, QString> m_keys; // key by token
    int m_next = 0;
};
