#pragma once
// A remote connection's FTP session over libcurl: one easy handle, so the control connection
// stays open between commands (and is made again by libcurl when the server dropped it).
// Listings are the raw LIST answer read by FtpListing; MKD, DELE, RMD and RNFR/RNTO go as
// quoted commands with absolute paths. FTPS is explicit TLS with the certificate checked;
// plain FTP sends the password in the clear, which the caller must have warned about.
//
// A download is written aside and swapped in only when complete; an upload goes to a temporary
// name beside the target and is renamed over it only when every byte arrived.
#include "core/ProcessFlags.h"
#include "files/remote/RemoteFileClient.h"
#include "platform/SshSubsystemChannel.h"

#include <QElapsedTimer>
#include <QStringList>

#include <atomic>
#include <functional>

class QIODevice;
struct curl_slist;

struct FtpOptions
{
    enum class Security { Plain, ExplicitTls };
    // The FTP proxies that need no commands of their own before the login.
    enum class Proxy {
        None,
        UserSite,   // login "user@host" at the proxy
        UserPass,   // login "user@proxyuser@host", password "password@proxypassword"
        HttpTunnel, // an HTTP proxy with CONNECT
    };

    Security security = Security::ExplicitTls;
    bool passive = true;
    bool ascii = false; // text mode for transfers
    QString caFile;     // certificates to trust besides the system's; empty: the system's
    // Servers' keys the user trusted by hand (FtpsCertificateTrust); empty: none is asked.
    QString trustFile;
    Proxy proxy = Proxy::None;
    QString proxyHost;
    int proxyPort = 0; // 0: the kind's usual port
    QString proxyUser;
    QString proxyPassword;
    // A listing longer than this, or taking longer than this, fails and its connection is
    // closed: a server that streams a listing for ever must not fill memory.
    qint64 maxListingBytes = 8 * 1024 * 1024;
    int listingDeadlineMs = 2 * 60 * 1000;
    // A file download ends when this much time has passed, however steadily the bytes come; one
    // during which no byte arrives for the login's time-out ends sooner.
    int downloadDeadlineMs = 60 * 60 * 1000;

    // The proxy kind of a profile's name ("None", "UserSite", ... without regard to case); an
    // empty text when it can be used, else the Hungarian reason it cannot.
    static QString proxyFromName(const QString& name, Proxy& proxy);
};

class FtpClient : public RemoteFileClient
{
public:
    // A certificate no authority vouches for goes to `approver` (asked on this thread) when
    // the options name a trust file; without one it is refused.
    FtpClient(SshLogin login, FtpOptions options, const std::atomic_bool* closing = &nrv::closingFlag, HostKeyApprover* approver = nullptr);
    ~FtpClient() override;
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void connect() override;
    void disconnect() override;
    void setPassword(const QString& password) override { m_login.password = password; }
    QString changeDir(const QString& path) override;
    QString currentDir() override;
    QVector<RemoteEntry> listDir(const QString& folder) override;
    bool fileExists(const QString& path) override;
    quint64 fileSize(const QString& path) override;
    bool isFolder(const QString& path) override;
    quint64 download(const QString& remotePath, const QString& localFile) override;
    quint64 upload(const QString& localFile, const QString& remoteFolder) override;
    void makeDir(const QString& path) override;
    void removeDir(const QString& path) override;
    void deleteFile(const QString& path) override;
    void rename(const QString& oldPath, const QString& newPath) override;

    // The URL of a remote path: absolute paths as "/%2F..." so libcurl changes to them whole,
    // every part percent-encoded; a folder ends in "/".
    static QByteArray urlPath(const QString& path, bool folder);

private:
    // A listing as it arrives, within its bound.
    struct Listing
    {
        QByteArray bytes;
        qint64 maxBytes = 0;
        bool overflowed = false;
    };
    struct Request
    {
        QByteArray url;
        bool noBody = true;
        QStringList quote;
        Listing* listing = nullptr;  // the answer of a listing
        QIODevice* sink = nullptr;   // a download
        QIODevice* source = nullptr; // an upload
        qint64 sourceSize = 0;
        bool cancellable = false; // the cancel flag stops it (a file's bytes, not a clean-up)
    };

    // What the transfer callback checks: the closing and cancel flags, and for a download the
    // time since its last byte.
    struct Watch
    {
        const std::atomic_bool* closing = nullptr;
        const std::atomic_bool* cancel = nullptr;
        qint64 idleMs = 0; // 0: no idle limit
        qint64 received = 0;
        QElapsedTimer sinceByte;
        bool idled = false;
    };

    // Runs one request on the handle; throws RemoteError with the reason when it fails.
    void perform(const Request& request);
    // The same, telling a refusal of the server (false) from a failure of the session (thrown).
    bool tryPerform(const Request& request);
    // Sets the handle up for the request; the quoted commands' list is the caller's to free.
    curl_slist* prepare(const Request& request);
    QByteArray urlOf(const QString& path, bool folder) const;
    QString absolute(const QString& path) const;
    QString command(const char* verb, const QString& path) const;
    void quote(const QStringList& commands);
    // Deletes an upload's part, saying nothing when it cannot (it may not be there).
    void removePart(const QString& partial);
    // A new handle in place of the old one, whose connection a cut transfer may have left
    // midway; the next request logs in again.
    void dropConnection();
    // After a certificate failed the check: the user's decision on it, recorded when Yes.
    bool trustByUser();

    SshLogin m_login;
    const FtpOptions m_options;
    const std::atomic_bool* m_closing;
    Watch m_watch;
    HostKeyApprover* m_approver;
    QByteArray m_pin;       // "sha256//...": the one key this site may show
    void* m_curl = nullptr; // CURL*, made by connect()
    QString m_current = QStringLiteral("/");
    char m_error[256] = {};
    int m_lastResult = 0;
};
