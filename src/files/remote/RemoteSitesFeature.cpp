#include "RemoteSitesFeature.h"

#include "files/remote/PasswordPrompt.h"
#include "files/remote/RemoteConnection.h"
#include "files/remote/RemoteLogView.h"
#include "files/remote/RemotePage.h"
#include "files/remote/SftpClient.h"
#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QPointer>
#include <QTabWidget>

RemoteSitesFeature::RemoteSitesFeature(QTabWidget* pages, Services services, QObject* parent)
    : QObject(parent), m_pages(pages), m_services(std::move(services)), m_hostKeys(this, m_services.askHostKey, m_services.closing)
{
    m_form = new RemoteConnectForm;
    m_log = new RemoteLogView;
    if (m_services.profiles)
        m_form->setProfiles(m_services.profiles());
    connect(m_form, &RemoteConnectForm::connectRequested, this, [this](const RemoteTarget& target) { connectTo(target); });
}

RemoteSitesFeature::~RemoteSitesFeature()
{
    // Workers waiting for a host-key answer are refused, then each ends its command.
    if (nrv::remoteSites() == this)
        nrv::setRemoteSites(nullptr);
    m_hostKeys.cancel();
    m_connections.clear();
}

QWidget* RemoteSitesFeature::connectForm() const
{
    return m_form;
}

QString RemoteSitesFeature::secretKey(const RemoteTarget& target)
{
    return QStringLiteral("remote/%1@%2:%3").arg(target.user, target.host).arg(target.port);
}

RemotePage* RemoteSitesFeature::pageOf(const QString& user, const QString& host) const
{
    for (RemotePage* page : m_sitePages) {
        const QString site = page->connection().siteName();
        if (site == user + QLatin1Char('@') + host)
            return page;
    }
    return nullptr;
}

RemotePage* RemoteSitesFeature::connectTo(RemoteTarget target)
{
    const QString site = target.user + QLatin1Char('@') + target.host;
    if (target.ftp) {
        m_log->append(site, QStringLiteral("Az FTP-kapcsolat egy későbbi változatban érkezik; ez a profil nem nyitható meg."),
                      RemoteConnection::Error);
        return nullptr;
    }
    if (RemotePage* open = pageOf(target.user, target.host)) {
        m_pages->setCurrentWidget(open);
        return open;
    }
    if (target.password.isEmpty() && m_services.secrets && m_services.secrets->isAvailable()) {
        if (const auto stored = m_services.secrets->readSecret(secretKey(target)))
            target.password = *stored;
    }
    if (target.password.isEmpty()) {
        bool save = false;
        const bool answered = m_services.askPassword ? m_services.askPassword(site, target.password, save)
                                                     : PasswordPrompt::ask(m_pages->window(), site, target.password, save);
        if (!answered)
            return nullptr;
        target.savePassword = save;
    }
    // Kept only in memory unless the user asked for it to be saved, and then only in the store.
    if (target.savePassword && !target.password.isEmpty()) {
        if (m_services.secrets && m_services.secrets->isAvailable() && m_services.secrets->writeSecret(secretKey(target), target.password))
            m_log->append(site, QStringLiteral("A jelszó a jelszótárolóba került."), RemoteConnection::Progress);
        else
            m_log->append(site, QStringLiteral("A jelszó nem menthető: nincs elérhető jelszótároló. Csak erre a munkamenetre marad meg."),
                          RemoteConnection::Partial);
    }

    RemoteConnection::Site connectionSite;
    connectionSite.login.host = target.host;
    connectionSite.login.port = target.port;
    connectionSite.login.user = target.user;
    connectionSite.login.password = target.password;
    connectionSite.login.publicKeys = true;
    connectionSite.login.knownHostsFile = m_services.knownHostsFile;
    connectionSite.workingRoot = m_services.workingRoot;
    connectionSite.startFolder = target.startFolder;
    auto owned = std::make_unique<RemoteConnection>(connectionSite, m_hostKeys, m_services.closing);
    RemoteConnection* connection = owned.get();
    m_connections.push_back(std::move(owned));

    connect(connection, &RemoteConnection::logLine, this,
            [this, site](const QString& text, int level) { m_log->append(site, text, level); });
    connect(connection, &RemoteConnection::downloaded, this, [this](const QStringList& files) {
        if (m_services.openLocalFile)
            for (const QString& file : files)
                m_services.openLocalFile(file);
    });
    auto* page = new RemotePage(*connection);
    connect(connection, &RemoteConnection::uploaded, page, [page](const QStringList& remotePaths) {
        // The folder shown is listed again when a file went into it.
        for (const QString& path : remotePaths)
            if (path.left(path.lastIndexOf(QLatin1Char('/'))) == page->folder()) {
                page->connection().requestList(QString());
                return;
            }
    });
    connect(page, &RemotePage::filesOpened, connection, &RemoteConnection::requestDownload);
    connect(page, &RemotePage::closeRequested, this, [this, page] { closeConnection(page); });
    m_sitePages.push_back(page);
    const int index = m_pages->addTab(page, target.caption.isEmpty() ? site : target.caption);
    m_pages->setTabToolTip(index, site);
    m_pages->setCurrentIndex(index);
    connection->requestConnect();
    return page;
}

void RemoteSitesFeature::closeConnection(RemotePage* page)
{
    const auto at = std::find(m_sitePages.begin(), m_sitePages.end(), page);
    if (at == m_sitePages.end())
        return;
    m_sitePages.erase(at);
    m_pages->removeTab(m_pages->indexOf(page));
    RemoteConnection* connection = &page->connection();
    page->deleteLater();
    connection->requestLogout();
    const quint64 logout = connection->lastRequest();
    // The connection goes once its worker has logged out.
    connect(connection, &RemoteConnection::requestDone, this, [this, connection, logout](quint64 request) {
        if (request < logout)
            return;
        const auto own =
            std::find_if(m_connections.begin(), m_connections.end(), [connection](const auto& c) { return c.get() == connection; });
        if (own != m_connections.end())
            m_connections.erase(own);
    });
}

RemotePage* RemoteSitesFeature::siteFor(const QString& user, const QString& host)
{
    if (RemotePage* page = pageOf(user, host))
        return page;
    // A stored profile of the site gives its port, start folder and password.
    if (m_services.profiles) {
        for (const QStringList& row : m_services.profiles()) {
            const RemoteTarget target = RemoteTarget::fromProfile(row);
            if (target.host == host && target.user == user && !target.ftp)
                return connectTo(target);
        }
    }
    RemoteTarget target;
    target.host = host;
    target.user = user;
    target.caption = user + QLatin1Char('@') + host;
    return connectTo(target);
}

bool RemoteSitesFeature::uploadWorkingCopy(const QString& user, const QString& host, const QString& localCopy)
{
    if (user.isEmpty() || host.isEmpty())
        return false;
    RemotePage* page = siteFor(user, host);
    if (!page)
        return false;
    QPointer<RemoteConnection> connection(&page->connection());
    connection->requestUpload({localCopy});
    const quint64 ticket = connection->lastRequest();
    // The save waits for the site's answer; the window keeps drawing meanwhile.
    QEventLoop wait;
    bool ok = false;
    connect(connection, &RemoteConnection::requestDone, &wait, [&](quint64 request, bool done) {
        if (request == ticket) {
            ok = done;
            wait.quit();
        }
    });
    connect(connection, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return ok;
}

void RemoteSitesFeature::openFolder(const QString& user, const QString& host, const QString& path)
{
    if (RemotePage* page = siteFor(user, host)) {
        m_pages->setCurrentWidget(page);
        page->connection().requestList(path.isEmpty() ? QStringLiteral("/") : path);
    }
}

bool RemoteSitesFeature::openFile(const QString& remoteName)
{
    const qsizetype at = remoteName.indexOf(QLatin1Char('@'));
    const qsizetype colon = remoteName.indexOf(QLatin1Char(':'), at + 1);
    if (at <= 0 || colon < 0)
        return false;
    const QString path = remoteName.mid(colon + 1);
    RemotePage* page = siteFor(remoteName.left(at), remoteName.mid(at + 1, colon - at - 1));
    if (!page || path.isEmpty())
        return false;
    m_pages->setCurrentWidget(page);
    page->connection().requestDownload({path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path});
    return true;
}
