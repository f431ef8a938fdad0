#pragma once
// Pages that show another file's content at their own place: a preview renders the copy it
// wrote in the program's private folder at the address of the document, so that the page's
// relative links (style sheets, scripts, images, "#anchors") resolve in the document's folder
// as they would for the saved file. Other files are served from the disk as file: addresses
// would be. Needs WebEngineSetup::beforeApplication().
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class LocalPageServer : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static QByteArray scheme() { return QByteArrayLiteral("norvane-preview"); }
    // The server of the default profile, installed on first use.
    static LocalPageServer& instance();
    // The server when one was made (null before the first preview); shutdown never makes one.
    static LocalPageServer* running();

    // The address where `pagePath` shows `contentFile`, whose bytes are in `charset` (empty:
    // the engine decides); the same `key` keeps its address.
    QUrl publish(const QString& key, const QString& pagePath, const QString& contentFile, const QString& charset = QString());
    void withdraw(const QString& key);
    // The file a request for `url` is answered with; empty when none.
    QString fileFor(const QUrl& url) const;

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    explicit LocalPageServer(QObject* parent = nullptr) : QWebEngineUrlSchemeHandler(parent) {}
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
