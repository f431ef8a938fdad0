/*
 * Carries out FTP operations as blocking libcurl requests on one easy handle, which keeps the
 * server connection open between them. An operation fills a Request; prepare() turns it into
 * libcurl options, tryPerform() runs it and sorts the outcome, and perform() also makes an
 * exception of a refusal. connect() has to come first: it creates the handle, settles the
 * certificate and learns the login folder. From then on relative paths are resolved here against
 * m_current. The error text, last result and transfer watch are shared members that each request
 * overwrites, so they must be read before the next one.
 */
#include "FtpClient.h"

#include "files/remote/CurlLibrary.h"
#include "files/remote/FtpListing.h"
#include "files/remote/FtpsCertificateTrust.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <mutex>

namespace {

CURL* handleOf(void* curl)
{
    return static_cast<CURL*>(curl);
}

// The loaded library; connect() checks that it is there before any handle exists.
const CurlLibrary& curlLibrary()
{
    return *CurlLibrary::instance();
}

// A listing past its bound refuses the bytes, which ends the transfer (CURLE_WRITE_ERROR).
template <typename Listing> size_t appendTo(char* data, size_t size, size_t count, void* target)
{
    auto* listing = static_cast<Listing*>(target);
    const qint64 length = qint64(size * count);
    // A block that would pass the bound is refused whole: with 900 bytes held and a bound of 1000,
    // another 200 are dropped together with the 900. The flag lets tryPerform() tell this from
    // other write errors.
    if (listing->bytes.size() + length > listing->maxBytes) {
        listing->overflowed = true;
        listing->bytes.clear();
        return 0;
    }
    listing->bytes.append(data, qsizetype(length));
    return size * count;
}

// What a request without a sink is told (the size and resume lines of a query) goes nowhere.
size_t discard(char*, size_t size, size_t count, void*)
{
    // Reporting all bytes as taken keeps the transfer going; without a callback libcurl would
    // write them to standard output.
    return size * count;
}

// A short write, such as on a full disk, returns 0, which differs from the count offered and so
// makes libcurl end the transfer.
size_t writeTo(char* data, size_t size, size_t count, void* device)
{
    const qint64 length = qint64(size * count);
    return static_cast<QIODevice*>(device)->write(data, length) == length ? size * count : 0;
}

// Zero bytes mean the end of the upload to libcurl, so a read error needs the separate abort
// value.
size_t readFrom(char* buffer, size_t size, size_t count, void* device)
{
    const qint64 got = static_cast<QIODevice*>(device)->read(buffer, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// libcurl calls this repeatedly during a request, and any result but 0 ends it with
// CURLE_ABORTED_BY_CALLBACK. Closing and cancelling are looked at first, so they work even when
// the idle watch is off. `closing` must point to a flag; `cancel` may be null.
template <typename Watch> int checkTransfer(void* target, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* watch = static_cast<Watch*>(target);
    if (watch->closing->load() || (watch->cancel && watch->cancel->load()))
        return 1;
    if (watch->idleMs <= 0)
        return 0;
    // Only a changed byte count restarts the clock. It starts in prepare() with a count of 0, so
    // the time spent connecting and logging in counts as idle too. With idleMs at 30000, a count
    // that stands still for more than 30 seconds ends the transfer.
    if (received != watch->received) {
        watch->received = received;
        watch->sinceByte.restart();
    } else if (watch->sinceByte.hasExpired(watch->idleMs)) {
        watch->idled = true;
        return 1;
    }
    return 0;
}

// Control characters would end an FTP command early and start another.
bool safeForCommand(const QString& path)
{
    return std::none_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

// The result is an error text for the user, empty when there is nothing to report. `proxy` is
// reset first, so a refused name leaves it at None.
QString FtpOptions::proxyFromName(const QString& name, Proxy& proxy)
{
    const QString kind = name.trimmed().toLower();
    proxy = Proxy::None;
    if (kind == QLatin1String("usersite"))
        proxy = Proxy::UserSite;
    else if (kind == QLatin1String("userpass"))
        proxy = Proxy::UserPass;
    else if (kind == QLatin1String("httpproxywithftp"))
        proxy = Proxy::HttpTunnel;
    else if (kind == QLatin1String("site") || kind == QLatin1String("open") || kind == QLatin1String("transparent"))
        return QStringLiteral("A(z) \"%1\" típusú FTP-proxy nem támogatott (a belépés előtt saját parancsokat kérne). "
                              "Használható: UserSite, UserPass, HttpProxyWithFtp.")
            .arg(name.trimmed());
    return {};
}

FtpClient::FtpClient(SshLogin login, FtpOptions options, const std::atomic_bool* closing, HostKeyApprover* approver)
    : m_login(std::move(login)), m_options(std::move(options)), m_closing(closing), m_approver(approver)
{}

FtpClient::~FtpClient()
{
    disconnect();
}

void FtpClient::connect()
{
    // Connecting again starts from a fresh handle; the old one is freed here and not leaked.
    disconnect();
    if (!CurlLibrary::instance())
        throw RemoteError(QStringLiteral("Az FTP-kapcsolathoz szükséges libcurl könyvtár nem tölthető be."));
    m_curl = curlLibrary().easyInit();
    if (!m_curl)
        throw RemoteError(QStringLiteral("Az FTP-kapcsolat nem hozható létre."));
    const bool tls = m_options.security == FtpOptions::Security::ExplicitTls;
    // Read before the first request, so a server trusted earlier is held to its stored key from
    // the start.
    if (tls && !m_options.trustFile.isEmpty())
        m_pin = FtpsCertificateTrust::pinOf(m_options.trustFile, m_login.host, m_login.port);
    // Logging in without a path leaves the server in the login folder, which it names.
    Request request;
    // The URL has no path beyond "/", so the request comes down to connecting and logging in.
    request.url = urlOf(QString(), true);
    try {
        perform(request);
    } catch (const RemoteError&) {
        // A certificate that failed the check stops before the login; the user may trust it.
        if (m_lastResult != CURLE_PEER_FAILED_VERIFICATION || !trustByUser())
            throw;
        // trustByUser() has set m_pin, which prepare() now applies, so the same request can pass
        // where it failed before.
        perform(request);
    }
    char* entry = nullptr;
    // The text belongs to the handle and is copied into a QString at once, before another request
    // can change it.
    curlLibrary().easyGetinfo(handleOf(m_curl), CURLINFO_FTP_ENTRY_PATH, &entry);
    const QString folder = entry ? QString::fromUtf8(entry) : QString();
    // If the server names no folder, or one that does not start with "/", paths are resolved from
    // the root.
    m_current = folder.startsWith(QLatin1Char('/')) ? absolute(folder) : QStringLiteral("/");
}

// False means that the user could not be asked, and connect() then passes on the original error. A
// refusal by the user and a failure to record the answer throw errors of their own.
bool FtpClient::trustByUser()
{
    // A host with a stored pin is not asked about again. Proxies are left out because fetch() is
    // given just the login host and port.
    if (!m_pin.isEmpty() || !m_approver || m_options.trustFile.isEmpty() || m_options.proxy != FtpOptions::Proxy::None)
        return false;
    const FtpsCertificateTrust::Certificate certificate = FtpsCertificateTrust::fetch(m_login.host, m_login.port, m_login.timeoutMs);
    if (!m_approver->acceptUnknownHostKey(certificate.facts))
        throw RemoteError(QStringLiteral("A kiszolgáló tanúsítványát nem fogadtad el; a kapcsolat elmaradt."),
                          RemoteError::Kind::HostKeyRejected);
    // Recorded before m_pin is set: if the file cannot be written, the key is not used for this
    // connection either.
    if (!FtpsCertificateTrust::remember(m_options.trustFile, m_login.host, m_login.port, certificate.pin))
        throw RemoteError(QStringLiteral("A tanúsítvány nem jegyezhető fel: ") + m_options.trustFile);
    m_pin = certificate.pin;
    return true;
}

// Freeing the handle closes its connection, and the new handle makes the next request connect and
// log in again. Current folder and pin stay as they are. If no new handle can be made, m_curl is
// null and the next request reports that there is no connection.
void FtpClient::dropConnection()
{
    if (!m_curl)
        return;
    curlLibrary().easyCleanup(handleOf(m_curl));
    m_curl = curlLibrary().easyInit();
}

// May be called repeatedly or without a connection. The library is touched only when a handle
// exists, which matters because curlLibrary() dereferences a null pointer if libcurl could not be
// loaded.
void FtpClient::disconnect()
{
    if (m_curl)
        curlLibrary().easyCleanup(handleOf(m_curl));
    m_curl = nullptr;
}

QByteArray FtpClient::urlPath(const QString& path, bool folder)
{
    // "%2F" is the root itself: "/%2Fhome/x" changes to "/home" in one step.
    QByteArray url = path.startsWith(QLatin1Char('/')) ? "/%2F" : "/";
    // Each part is encoded by itself, so the "/" between them stay separators: "/home/a b" becomes
    // "/%2Fhome/a%20b", and as a folder it ends in "/". Doubled slashes vanish with the empty
    // parts.
    QByteArrayList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QUrl::toPercentEncoding(part);
    url += parts.join('/');
    if (folder && !url.endsWith('/'))
        url += '/';
    return url;
}

QByteArray FtpClient::urlOf(const QString& path, bool folder) const
{
    QString host = m_login.host;
    int port = m_login.port;
    // With these two proxies the connection goes to the proxy itself, and prepare() puts the real
    // host into the user name. An HTTP tunnel keeps the real host in the URL.
    if (m_options.proxy == FtpOptions::Proxy::UserSite || m_options.proxy == FtpOptions::Proxy::UserPass) {
        host = m_options.proxyHost;
        port = m_options.proxyPort > 0 ? m_options.proxyPort : 21;
    }
    QByteArray name = QUrl::toAce(host);
    // A colon in the host means an IPv6 address, which needs brackets to keep it apart from the
    // port: "::1" with port 21 gives "[::1]:21".
    if (host.contains(QLatin1Char(':')))
        name = '[' + host.toLatin1() + ']';
    QByteArray url = "ftp://" + name + ':' + QByteArray::number(port);
    return url + (path.isEmpty() ? QByteArray("/") : urlPath(path, folder));
}

QString FtpClient::absolute(const QString& path) const
{
    const QString joined = path.startsWith(QLatin1Char('/')) ? path : m_current + QLatin1Char('/') + path;
    // Resolved as text, without asking the server: with "/home" current, "a/../b" gives "/home/b".
    // The loop then cuts "/../x" by three characters to "/x", and "/.." alone becomes "/".
    QString clean = QDir::cleanPath(joined);
    // A way up past the root stays at the root.
    while (clean == QLatin1String("/..") || clean.startsWith(QLatin1String("/../")))
        clean = clean.size() == 3 ? QStringLiteral("/") : clean.mid(3);
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

// Builds one command line with an absolute path, such as "DELE /home/x", and throws before
// anything is sent if the name holds a control character.
QString FtpClient::command(const char* verb, const QString& path) const
{
    if (!safeForCommand(path))
        throw RemoteError(QStringLiteral("Érvénytelen név (vezérlőkaraktert tartalmaz): ")
                          + QString(path).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return QString::fromLatin1(verb) + QLatin1Char(' ') + absolute(path);
}

// Sets up the handle for one request and returns the command list, which the caller must free
// after the request has run, because libcurl keeps only a pointer to it. String options are copied
// by libcurl, so temporaries are fine for them. The error buffer and the watch are not copied and
// therefore are members.
curl_slist* FtpClient::prepare(const Request& request)
{
    CURL* curl = handleOf(m_curl);
    // The reset also clears every option, so whatever a request needs has to be set below each
    // time and nothing carries over from the one before.
    curlLibrary().easyReset(curl); // the open connection stays
    curlLibrary().easySetopt(curl, CURLOPT_URL, request.url.constData());
    curlLibrary().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curlLibrary().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    curlLibrary().easySetopt(curl, CURLOPT_ERRORBUFFER, m_error);
    // One CWD to the whole folder path instead of one for each level, which fits the "%2F" form
    // that urlPath() builds.
    curlLibrary().easySetopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    // These options count whole seconds, and 0 would not mean a short wait: 500 ms becomes 1
    // second, 30500 ms becomes 30.
    const long seconds = std::max(1L, long(m_login.timeoutMs / 1000));
    curlLibrary().easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_login.timeoutMs));
    curlLibrary().easySetopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curlLibrary().easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curlLibrary().easySetopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    // Despite its name this has to be 0, or checkTransfer() would never be called and closing,
    // cancelling and the idle watch would stop working.
    curlLibrary().easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    m_watch.closing = m_closing;
    // Requests not marked cancellable ignore the user's cancel, so that clean-up after a cancelled
    // upload can still run. Closing the program ends them all the same.
    m_watch.cancel = request.cancellable ? cancelFlag() : nullptr;
    // Only downloads are watched for idle time by received bytes; an upload receives none and
    // would always look idle.
    m_watch.idleMs = request.sink ? m_login.timeoutMs : 0;
    m_watch.received = 0;
    m_watch.idled = false;
    m_watch.sinceByte.start();
    curlLibrary().easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &checkTransfer<Watch>);
    curlLibrary().easySetopt(curl, CURLOPT_XFERINFODATA, &m_watch);
    // Active mode: "-" lets libcurl offer this machine's own default address for the data
    // connection.
    if (!m_options.passive)
        curlLibrary().easySetopt(curl, CURLOPT_FTPPORT, "-");
    if (m_options.security == FtpOptions::Security::ExplicitTls) {
        // Requires TLS for both control and data; a server without it ends the request with
        // CURLE_USE_SSL_FAILED instead of going on in plain text.
        curlLibrary().easySetopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        if (!m_options.caFile.isEmpty())
            curlLibrary().easySetopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_options.caFile).constData());
        if (!m_pin.isEmpty()) {
            // The key the user trusted, and no other, stands in for the authorities' check.
            curlLibrary().easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            curlLibrary().easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
            curlLibrary().easySetopt(curl, CURLOPT_PINNEDPUBLICKEY, m_pin.constData());
        }
    }

    QByteArray user = m_login.user.toUtf8();
    QByteArray password = m_login.password.toUtf8();
    switch (m_options.proxy) {
    case FtpOptions::Proxy::None:
        break;
    case FtpOptions::Proxy::UserSite:
        // The proxy reads the destination from the user name: "user@host", or "user@host:2121"
        // when the port is not 21.
        user += '@' + m_login.host.toUtf8();
        if (m_login.port != 21)
            user += ':' + QByteArray::number(m_login.port);
        break;
    case FtpOptions::Proxy::UserPass:
        // Both logins travel in one pair: "user@proxyuser@host" as the name and
        // "password@proxypassword" as the password.
        user += '@' + m_options.proxyUser.toUtf8() + '@' + m_login.host.toUtf8();
        password += '@' + m_options.proxyPassword.toUtf8();
        break;
    case FtpOptions::Proxy::HttpTunnel: {
        // The tunnel runs through an HTTP proxy, port 8080 unless one is set, and the proxy's
        // login is given apart from the FTP login.
        const QByteArray proxy =
            "http://" + QUrl::toAce(m_options.proxyHost) + ':' + QByteArray::number(m_options.proxyPort > 0 ? m_options.proxyPort : 8080);
        curlLibrary().easySetopt(curl, CURLOPT_PROXY, proxy.constData());
        curlLibrary().easySetopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!m_options.proxyUser.isEmpty()) {
            curlLibrary().easySetopt(curl, CURLOPT_PROXYUSERNAME, m_options.proxyUser.toUtf8().constData());
            curlLibrary().easySetopt(curl, CURLOPT_PROXYPASSWORD, m_options.proxyPassword.toUtf8().constData());
        }
        break;
    }
    }
    curlLibrary().easySetopt(curl, CURLOPT_USERNAME, user.constData());
    curlLibrary().easySetopt(curl, CURLOPT_PASSWORD, password.constData());

    // slistAppend copies the text and returns the head of the list. Without commands the list
    // stays null, which sets no quoted commands.
    curl_slist* commands = nullptr;
    for (const QString& line : request.quote)
        commands = curlLibrary().slistAppend(commands, line.toUtf8().constData());
    curlLibrary().easySetopt(curl, CURLOPT_QUOTE, commands);

    curlLibrary().easySetopt(curl, CURLOPT_NOBODY, request.noBody ? 1L : 0L);
    // A request has one direction for its data: listing before sink before source. With none of
    // them, what the server says is discarded.
    if (request.listing) {
        curlLibrary().easySetopt(curl, CURLOPT_WRITEFUNCTION, &appendTo<Listing>);
        curlLibrary().easySetopt(curl, CURLOPT_WRITEDATA, request.listing);
        curlLibrary().easySetopt(curl, CURLOPT_TIMEOUT_MS, long(m_options.listingDeadlineMs));
    } else if (request.sink) {
        curlLibrary().easySetopt(curl, CURLOPT_WRITEFUNCTION, &writeTo);
        curlLibrary().easySetopt(curl, CURLOPT_WRITEDATA, request.sink);
        // Asks for the file's modification time as well, which download() reads once the transfer
        // is over.
        curlLibrary().easySetopt(curl, CURLOPT_FILETIME, 1L);
        // This limits the whole request however steadily bytes arrive, unlike the idle watch,
        // which starts again with each change.
        curlLibrary().easySetopt(curl, CURLOPT_TIMEOUT_MS, long(m_options.downloadDeadlineMs));
    } else if (request.source) {
        curlLibrary().easySetopt(curl, CURLOPT_UPLOAD, 1L);
        curlLibrary().easySetopt(curl, CURLOPT_READFUNCTION, &readFrom);
        curlLibrary().easySetopt(curl, CURLOPT_READDATA, request.source);
        curlLibrary().easySetopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.sourceSize));
    } else {
        curlLibrary().easySetopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    }
    // Text mode applies to file contents only.
    if ((request.sink || request.source) && m_options.ascii)
        curlLibrary().easySetopt(curl, CURLOPT_TRANSFERTEXT, 1L);
    return commands;
}

// Runs one request with three outcomes: true when it succeeded, false when the server refused the
// name or command while the session remains usable, and an exception for everything else. Callers
// that only want to know whether something exists, or have another way to go, use this in place of
// perform().
bool FtpClient::tryPerform(const Request& request)
{
    if (!m_curl)
        throw RemoteError(QStringLiteral("Nincs FTP-kapcsolat."), RemoteError::Kind::Closed);
    // Emptied first, so that an earlier request's message cannot be shown as the reason for this
    // one.
    m_error[0] = '\0';
    curl_slist* commands = prepare(request);
    QElapsedTimer elapsed;
    elapsed.start();
    const CURLcode result = curlLibrary().easyPerform(handleOf(m_curl));
    // Not before easyPerform() has returned, since it reads the list while running.
    curlLibrary().slistFreeAll(commands);
    // connect() looks at this to recognise a failed certificate check, and perform() to word a
    // refusal.
    m_lastResult = int(result);
    // libcurl closes the connection of a transfer it ended this way; the next request makes a new one.
    if (request.listing && request.listing->overflowed)
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgáló mappalistája nagyobb a megengedett %2 MB méretnél, ezért a listázás "
                                         "leállt, a kapcsolatot bontottam.")
                              .arg(m_login.host)
                              .arg(m_options.maxListingBytes / (1024 * 1024)));
    // libcurl's clock and this one differ by a little: a time-out this close to the deadline is the deadline.
    const int deadlineMs = request.listing ? m_options.listingDeadlineMs : request.sink ? m_options.downloadDeadlineMs : 0;
    // With a deadline of 60000 ms, a time-out at 59800 ms counts as the deadline (60050 >= 60000),
    // while one at 30000 ms has another cause. A deadline of 0 never matches.
    const bool pastDeadline = result == CURLE_OPERATION_TIMEDOUT && deadlineMs > 0 && elapsed.elapsed() + 250 >= deadlineMs;
    if (request.listing && pastDeadline)
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgáló mappalistája %2 másodperc alatt sem érkezett meg, ezért a listázás "
                                         "leállt, a kapcsolatot bontottam.")
                              .arg(m_login.host)
                              .arg((deadlineMs + 999) / 1000),
                          RemoteError::Kind::TimedOut);
    if (request.sink && pastDeadline)
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgálóról a letöltés %2 másodperc alatt sem ért véget, ezért leállt, a "
                                         "kapcsolatot bontottam; a régi helyi állomány megmaradt.")
                              .arg(m_login.host)
                              .arg((deadlineMs + 999) / 1000),
                          RemoteError::Kind::TimedOut);
    // Has to come before the switch: the idle watch ends a transfer with
    // CURLE_ABORTED_BY_CALLBACK, which would be taken there for a cancel or the closing of the
    // program.
    if (request.sink && (m_watch.idled || result == CURLE_OPERATION_TIMEDOUT))
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgáló %2 másodpercig egy bájtot sem küldött, ezért a letöltés leállt, a "
                                         "kapcsolatot bontottam; a régi helyi állomány megmaradt.")
                              .arg(m_login.host)
                              .arg(std::max(1, m_login.timeoutMs / 1000)),
                          RemoteError::Kind::TimedOut);
    if (request.sink && result == CURLE_PARTIAL_FILE)
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgáló a letöltés vége előtt bontotta a kapcsolatot; a részben érkezett "
                                         "állományt nem tartottam meg, a régi helyi állomány megmaradt.")
                              .arg(m_login.host),
                          RemoteError::Kind::Closed);
    switch (result) {
    case CURLE_OK:
        return true;
    // The server refused a name: no such file or folder, no right to it, a quoted command failed.
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
        // m_error still holds libcurl's message, from which perform() makes its exception.
        return false;
    case CURLE_LOGIN_DENIED:
        throw RemoteError(QStringLiteral("A kiszolgáló nem fogadta el a belépést (felhasználónév vagy jelszó)."),
                          RemoteError::Kind::LoginRefused);
    case CURLE_ABORTED_BY_CALLBACK:
        // When both flags are set, closing wins and the transfer counts as cut off, not cancelled.
        if (!m_closing->load() && request.cancellable && cancelled())
            throw RemoteError(QStringLiteral("Az átvitel megszakítva."), RemoteError::Kind::Cancelled);
        throw RemoteError(QStringLiteral("A program bezárása megszakította az átvitelt."), RemoteError::Kind::CutOff);
    case CURLE_USE_SSL_FAILED:
        throw RemoteError(
            QStringLiteral("A kiszolgáló nem kínál titkosított (TLS) FTP-kapcsolatot; titkosítatlan kapcsolatra nem váltok."));
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        throw RemoteError(QStringLiteral("A kiszolgáló tanúsítványa megváltozott, mióta elfogadtad; a kapcsolat elmaradt, semmi nem "
                                         "ment el. Ha a változás várt, töröld a sorát innen: ")
                              + m_options.trustFile,
                          RemoteError::Kind::HostKeyChanged);
    case CURLE_PEER_FAILED_VERIFICATION:
        throw RemoteError(QStringLiteral("A kiszolgáló tanúsítványa nem ellenőrizhető: ") + QString::fromUtf8(m_error));
    case CURLE_OPERATION_TIMEDOUT:
        throw RemoteError(QStringLiteral("Időtúllépés: a kiszolgáló nem válaszolt."), RemoteError::Kind::TimedOut);
    default:
        break;
    }
    // libcurl fills the buffer only for some errors; otherwise its general text for the code has
    // to do.
    const QString reason = m_error[0] ? QString::fromUtf8(m_error) : QString::fromUtf8(curlLibrary().easyStrerror(result));
    // The Closed kind matters to download(), which drops the connection on it, so unknown errors
    // lead to a new login there.
    throw RemoteError(QStringLiteral("FTP-hiba: ") + reason, RemoteError::Kind::Closed);
}

void FtpClient::perform(const Request& request)
{
    if (!tryPerform(request)) {
        const QString reason =
            m_error[0] ? QString::fromUtf8(m_error) : QString::fromUtf8(curlLibrary().easyStrerror(CURLcode(m_lastResult)));
        throw RemoteError(QStringLiteral("A kiszolgáló elutasította: ") + reason);
    }
}

QString FtpClient::changeDir(const QString& path)
{
    const QString target = absolute(path);
    Request request;
    request.url = urlOf(target, true);
    perform(request);
    // Set only after the server has entered the folder; a refusal throws above and leaves the old
    // one in force.
    m_current = target;
    return m_current;
}

QString FtpClient::currentDir()
{
    // A round trip on the control connection; libcurl logs in again when it was lost.
    Request request;
    // The answer is m_current itself. The request shows that the server still responds and the
    // folder can still be entered, and throws if not.
    request.url = urlOf(m_current, true);
    perform(request);
    return m_current;
}

QVector<RemoteEntry> FtpClient::listDir(const QString& folder)
{
    const QString target = absolute(folder);
    // Lives on the stack while libcurl writes into it through a pointer, which works because
    // perform() returns only when the transfer is over.
    Listing listing;
    listing.maxBytes = m_options.maxListingBytes;
    Request request;
    request.url = urlOf(target, true);
    request.noBody = false;
    request.listing = &listing;
    perform(request);
    // Parsed only after the whole listing has arrived, so a broken transfer yields an exception
    // and not a partial list.
    QVector<RemoteEntry> entries = FtpListing::parse(listing.bytes).entries;
    // The way up, as an SFTP server lists it.
    if (target != QLatin1String("/"))
        entries.prepend({QStringLiteral(".."), true, 0, 0});
    return entries;
}

// The "/" at the end of the URL makes libcurl try to enter the path, which succeeds only for a
// folder. A refusal gives false, whether the folder is missing or forbidden; a lost connection
// still throws.
bool FtpClient::isFolder(const QString& path)
{
    Request request;
    request.url = urlOf(absolute(path), true);
    return tryPerform(request);
}

quint64 FtpClient::fileSize(const QString& path)
{
    Request request;
    request.url = urlOf(absolute(path), false);
    perform(request);
    // Stays negative when the server gave no size, so that an unknown size is not mistaken for an
    // empty file.
    curl_off_t size = -1;
    curlLibrary().easyGetinfo(handleOf(m_curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    if (size < 0)
        throw RemoteError(QStringLiteral("A kiszolgáló nem adta meg az állomány méretét: ") + absolute(path));
    return quint64(size);
}

// Takes one request for a folder and a second for anything else. A connection error in either is
// thrown and not reported as a missing file.
bool FtpClient::fileExists(const QString& path)
{
    if (isFolder(path))
        return true;
    Request request;
    request.url = urlOf(absolute(path), false);
    return tryPerform(request);
}

quint64 FtpClient::download(const QString& remotePath, const QString& localFile)
{
    // Writes to a temporary file and replaces `localFile` only at commit(), so every failure
    // before that leaves the old file untouched.
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly))
        throw RemoteError(QStringLiteral("A helyi állomány nem írható: ") + localFile + QStringLiteral(" (") + file.errorString()
                          + QLatin1Char(')'));
    Request request;
    request.url = urlOf(absolute(remotePath), false);
    request.noBody = false;
    request.sink = &file;
    request.cancellable = true;
    try {
        perform(request);
    } catch (const RemoteError& e) {
        // Discards what has arrived. A refusal or a cancel keeps the handle; only the kinds tested
        // below replace it.
        file.cancelWriting();
        // A transfer cut midway may leave the server's answers out of step with the commands.
        if (e.kind() == RemoteError::Kind::TimedOut || e.kind() == RemoteError::Kind::Closed)
            dropConnection();
        throw;
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    // -1 stands for no announced size, and the comparison is then skipped. With 1000 announced and
    // 990 received, the download is rejected before it can replace the old file.
    curl_off_t expected = -1;
    curl_off_t received = 0;
    curlLibrary().easyGetinfo(handleOf(m_curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    curlLibrary().easyGetinfo(handleOf(m_curl), CURLINFO_SIZE_DOWNLOAD_T, &received);
    // Text mode changes line ends, so only a binary transfer is held to the announced size.
    if (!m_options.ascii && expected >= 0 && received != expected) {
        file.cancelWriting();
        throw RemoteError(QStringLiteral("Hiányos letöltés: %1 bájt érkezett a várt %2 helyett.").arg(received).arg(expected));
    }
    if (!file.commit())
        throw RemoteError(QStringLiteral("A helyi állomány nem írható: ") + localFile + QStringLiteral(" (") + file.errorString()
                          + QLatin1Char(')'));
    // Still describes this download, as no other request has run on the handle since. It is
    // applied after commit(), when the file has its final name, and a failure to set it does not
    // fail the download.
    curl_off_t modified = -1;
    curlLibrary().easyGetinfo(handleOf(m_curl), CURLINFO_FILETIME_T, &modified);
    if (modified > 0) {
        QFile written(localFile);
        // ReadWrite opens the file without emptying it, as WriteOnly alone would do, and
        // setFileTime() needs an open file.
        if (written.open(QIODevice::ReadWrite))
            written.setFileTime(QDateTime::fromSecsSinceEpoch(modified, Qt::UTC), QFileDevice::FileModificationTime);
    }
    return quint64(received);
}

// Sends the file under a temporary name in the target folder and renames it once complete, so a
// broken transfer does not damage an existing file. Every failure up to the rename removes the
// temporary file as far as the server allows.
quint64 FtpClient::upload(const QString& localFile, const QString& remoteFolder)
{
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw RemoteError(QStringLiteral("A helyi állomány nem olvasható: ") + localFile + QStringLiteral(" (") + file.errorString()
                          + QLatin1Char(')'));
    const QString name = QFileInfo(localFile).fileName();
    const QString folder = absolute(remoteFolder);
    const QString target = absolute(folder + QLatin1Char('/') + name);
    // In the same folder as the target, so the rename does not move it elsewhere: "a.txt" for
    // "/www" is sent as "/www/.a.txt.nrvpart".
    const QString partial = absolute(folder + QStringLiteral("/.") + name + QStringLiteral(".nrvpart"));
    Request request;
    request.url = urlOf(partial, false);
    request.noBody = false;
    request.source = &file;
    request.sourceSize = file.size();
    request.cancellable = true;
    try {
        perform(request);
    } catch (const RemoteError&) {
        // What reached the server goes; the old file stays as it was.
        removePart(partial);
        throw;
    }
    // Read before any other request, since removing or renaming would replace the handle's
    // figures.
    curl_off_t sent = 0;
    curlLibrary().easyGetinfo(handleOf(m_curl), CURLINFO_SIZE_UPLOAD_T, &sent);
    if (sent != file.size()) {
        removePart(partial);
        throw RemoteError(QStringLiteral("Hiányos feltöltés: %1 bájt ment el a %2 helyett.").arg(sent).arg(file.size()));
    }
    // The last moment a cancel keeps the old file.
    if (cancelled()) {
        removePart(partial);
        throw RemoteError(QStringLiteral("Az átvitel megszakítva."), RemoteError::Kind::Cancelled);
    }
    // Renamed over the old file; a server that will not replace it gets the old one removed first.
    Request swap;
    swap.url = urlOf(QString(), true);
    // Both commands go in one request, because RNTO is valid only straight after RNFR. If either
    // is refused, libcurl stops there and tryPerform() returns false.
    swap.quote = {command("RNFR", partial), command("RNTO", target)};
    if (!tryPerform(swap)) {
        Request remove;
        remove.url = swap.url;
        remove.quote = {command("DELE", target)};
        // The result is not looked at: DELE is refused when there is no such target, and the
        // second rename decides in any case.
        tryPerform(remove);
        if (!tryPerform(swap)) {
            Request cleanup;
            cleanup.url = swap.url;
            cleanup.quote = {command("DELE", partial)};
            // A refusal here is ignored too, so the exception below names the failed rename as the
            // cause.
            tryPerform(cleanup);
            throw RemoteError(QStringLiteral("A feltöltött állomány nem nevezhető át: ") + target);
        }
    }
    return quint64(sent);
}

// Sends the lines as they are, in order, and throws at the first refusal. They have to come from
// command(), which checks names for control characters and makes paths absolute.
void FtpClient::quote(const QStringList& commands)
{
    // Absolute paths: no change of folder is needed first.
    Request request;
    request.url = urlOf(QString(), true);
    request.quote = commands;
    perform(request);
}

// Used while another error is being reported, so a refused deletion is ignored and a RemoteError
// from the request is swallowed; otherwise it would take the place of the error that upload() is
// about to throw.
void FtpClient::removePart(const QString& partial)
{
    Request remove;
    remove.url = urlOf(QString(), true);
    remove.quote = {command("DELE", partial)};
    try {
        tryPerform(remove);
    } catch (const RemoteError&) {}
}

void FtpClient::makeDir(const QString& path)
{
    // A relative path counts from m_current, and a refusal, for instance because the folder exists
    // already, reaches the caller as an exception.
    quote({command("MKD", path)});
}

void FtpClient::removeDir(const QString& path)
{
    quote({command("RMD", path)});
}

void FtpClient::deleteFile(const QString& path)
{
    quote({command("DELE", path)});
}

void FtpClient::rename(const QString& oldPath, const QString& newPath)
{
    // Sent as a pair in one request, so nothing can come between the two commands. Both paths are
    // made absolute, so a new name without a folder lands in the current folder, not beside the
    // old file.
    quote({command("RNFR", oldPath), command("RNTO", newPath)});
}
