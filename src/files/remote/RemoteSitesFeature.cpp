/*
 * Holds the remote sites of the session and moves files between them and local working copies. A
 * target passes usable() and takeCredentials(), then either gets a RemoteConnection with a page in
 * the tab widget or, where no page of the site is open, a OneShotTransfer that goes away after one
 * file. Both ways share the passwords in m_sessionPasswords, the host-key and password questions
 * and the log. m_sitePages lists the pages in use, while m_connections owns the connections, which
 * outlive their page until the logout is done. Saves wait for the server in a nested event loop,
 * so other slots of this object can run during an upload.
 */
#include "RemoteSitesFeature.h"

#include "documents/load/DocumentLoader.h"
#include "documents/save/RemoteCopies.h"
#include "files/remote/OneShotTransfer.h"
#include "files/remote/PasswordPrompt.h"
#include "files/remote/ProfileTable.h"
#include "files/remote/RemoteConnection.h"
#include "files/remote/RemoteLogView.h"
#include "files/remote/RemotePage.h"
#include "files/remote/SftpClient.h"
#include "files/remote/ScpFileClient.h"
#include "files/remote/SftpFileClient.h"
#include "files/remote/SiteWebAddress.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/routines/DesktopActions.h"
#include "editor/control/DocEditor.h"
#include "files/manager/FileOpenModes.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "platform/SecretStore.h"
#include "utils/TextPlaces.h"

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>

RemoteSitesFeature::RemoteSitesFeature(std::function<QTabWidget*(bool)> pages, Services services, QObject* parent)
    : QObject(parent),
      m_pages(std::move(pages)),
      m_services(std::move(services)),
      m_hostKeys(this, m_services.askHostKey, m_services.closing),
      m_passwordRetry(
          this, [this](const SshLogin& login, QString& password) { return askRefusedPassword(login, password); }, m_services.closing)
{
    // The form takes the profile rows as they are when it is made; refreshProfiles() hands later
    // changes to a form that already exists.
    m_form.setMaker([this] {
        auto* form = new RemoteConnectForm;
        form->setProfiles(profileRows());
        connect(form, &RemoteConnectForm::connectRequested, this, [this](const RemoteTarget& target) { connectTo(target); });
        return form;
    });
    m_log.setMaker([] { return new RemoteLogView; });
    rebuildRecentMenu();
}

RemoteSitesFeature::~RemoteSitesFeature()
{
    // Workers waiting for a host-key answer are refused, then each ends its command.
    if (nrv::remoteSites() == this)
        nrv::setRemoteSites(nullptr);
    // Both questions are cancelled before the transfers and connections are destroyed, since a
    // worker still waiting for an answer could not finish its command.
    m_hostKeys.cancel();
    m_passwordRetry.cancel();
    // The clients were given m_hostKeys and the connections a pointer to m_passwordRetry, so both
    // containers are emptied here, while those members still exist.
    m_transfers.clear();
    m_connections.clear();
}

QWidget* RemoteSitesFeature::connectForm() const
{
    return m_form.get();
}

RemoteLogView* RemoteSitesFeature::log() const
{
    return m_log.get();
}

// User "anna" on host "server" with port 22 gives "remote/anna@server:22". The same key serves the
// secret store, the session passwords, the passwords typed after a refusal and the accepted plain
// FTP sites, so changing its form would orphan the passwords already stored.
QString RemoteSitesFeature::secretKey(const QString& user, const QString& host, int port)
{
    return QStringLiteral("remote/%1@%2:%3").arg(user, host).arg(port);
}

// Finds the page by user and host, without the port. The page found need not be connected, so
// callers that need a live connection test isConnected() themselves; null means that no page of
// the site exists.
RemotePage* RemoteSitesFeature::pageOf(const QString& user, const QString& host) const
{
    for (RemotePage* page : m_sitePages) {
        const QString site = page->connection().siteName();
        if (site == user + QLatin1Char('@') + host)
            return page;
    }
    return nullptr;
}

// Takes the target by value because takeCredentials() fills in its password. Null means that the
// target was unusable or the user declined; a page returned says nothing yet about the login,
// whose outcome comes later through connectionChanged.
RemotePage* RemoteSitesFeature::connectTo(RemoteTarget target)
{
    if (RemotePage* open = pageOf(target.user, target.host)) {
        pages()->setCurrentWidget(open);
        return open;
    }
    // usable() comes first, so no password is asked for a site that cannot be used or that the
    // user has just turned down.
    if (!usable(target) || !takeCredentials(target))
        return nullptr;

    RemoteConnection::Site connectionSite;
    connectionSite.login = loginOf(target);
    connectionSite.workingRoot = m_services.workingRoot;
    connectionSite.startFolder = target.startFolder;
    connectionSite.passwordRetry = &m_passwordRetry;
    // m_connections owns the connection and the page only refers to it. The raw pointer stays
    // valid after the move, because moving a unique_ptr leaves the object where it is.
    auto owned = std::make_unique<RemoteConnection>(connectionSite, clientFor(target), m_services.closing);
    RemoteConnection* connection = owned.get();
    m_connections.push_back(std::move(owned));
    // A password that let the user in is kept for the session; a wrong one is asked again.
    connect(connection, &RemoteConnection::connectionChanged, this, sessionKeeper(secretKey(target), target.password));
    connectPage(connection, target);
    // connectPage() appends the new page to m_sitePages, so the last entry is the page of this
    // connection.
    return m_sitePages.back();
}

// With an empty site the bar shows the text alone, otherwise "site : text". An empty text still
// goes to the log but not to the bar.
void RemoteSitesFeature::addLogLine(const QString& site, const QString& text, int level)
{
    m_log->append(site, text, level);
    // Each line also shows on the information bar, unless the program is closing.
    if (!text.isEmpty() && !m_services.closing->load())
        emit infoShown(site.isEmpty() ? text : site + QStringLiteral(" : ") + text, level);
}

bool RemoteSitesFeature::usable(const RemoteTarget& target)
{
    const QString site = target.user + QLatin1Char('@') + target.host;
    // The reason in `unusable` stops FTP targets only; it is logged as an error and no question is
    // asked.
    if (!target.unusable.isEmpty() && target.ftp) {
        addLogLine(site, target.unusable, RemoteConnection::Error);
        return false;
    }
    // SSH targets and FTP with any security other than Plain pass here without a question, as does
    // a plain FTP site already accepted under the same user, host and port.
    if (!target.ftp || target.ftpOptions.security != FtpOptions::Security::Plain || m_plainFtpAccepted.contains(secretKey(target)))
        return true;
    // Plain FTP sends the password as it is: asked once per site and session.
    const bool accepted = m_services.confirmPlainFtp ? m_services.confirmPlainFtp(site) : askPlainFtp(pages()->window(), site);
    if (!accepted) {
        addLogLine(site, QStringLiteral("A titkosítatlan FTP-kapcsolat elmaradt."), RemoteConnection::Partial);
        return false;
    }
    // Only a yes is remembered, and only in memory: after a refusal the next attempt asks again.
    m_plainFtpAccepted.insert(secretKey(target));
    return true;
}

bool RemoteSitesFeature::askPlainFtp(QWidget* parent, const QString& site)
{
    // "No" is the default button, so Enter pressed out of habit does not send the password in the
    // open.
    return QMessageBox::warning(parent, QStringLiteral("Titkosítatlan FTP"),
                                QStringLiteral("A(z) %1 kapcsolat titkosítatlan FTP: a jelszó és az állományok olvashatóan mennek át "
                                               "a hálózaton. Ha a kiszolgáló ismeri, válaszd az FTPS vagy az SFTP protokollt.\n\n"
                                               "Kapcsolódjak így is?")
                                    .arg(site),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// The FTP flag is tested before the SCP one, and a target with neither gets SFTP. The login is
// copied from the target, so its password has to be filled in before this call.
std::unique_ptr<RemoteFileClient> RemoteSitesFeature::clientFor(const RemoteTarget& target)
{
    const SshLogin login = loginOf(target);
    if (target.ftp) {
        // A certificate no authority vouches for is shown like an unknown SSH key.
        FtpOptions options = target.ftpOptions;
        // The accepted certificates are kept beside the known hosts: "/cfg/known_hosts" leads to
        // "/cfg/ftps_known_hosts". Without a known-hosts file the trust file stays as the target's
        // options have it.
        if (!m_services.knownHostsFile.isEmpty())
            options.trustFile = QFileInfo(m_services.knownHostsFile).absolutePath() + QStringLiteral("/ftps_known_hosts");
        return std::make_unique<FtpClient>(login, options, m_services.closing, &m_hostKeys);
    }
    if (target.scp)
        return std::make_unique<ScpFileClient>(login, m_hostKeys, m_services.closing);
    return std::make_unique<SftpFileClient>(login, m_hostKeys, m_services.closing);
}

// Builds the login for SSH and FTP clients alike. A time-out of zero or less in the target leaves
// the default of SshLogin in force.
SshLogin RemoteSitesFeature::loginOf(const RemoteTarget& target) const
{
    SshLogin login;
    login.host = target.host;
    login.port = target.port;
    login.user = target.user;
    login.password = target.password;
    login.publicKeys = true;
    login.knownHostsFile = m_services.knownHostsFile;
    if (target.timeoutMs > 0)
        login.timeoutMs = target.timeoutMs;
    return login;
}

// Looks for the password in a fixed order: the target itself, this session, the secret store, then
// the user. Each source is tried only while the password is still empty. False means that the user
// cancelled the prompt; an empty password that was confirmed still returns true and the login goes
// on with it.
bool RemoteSitesFeature::takeCredentials(RemoteTarget& target)
{
    const QString site = target.user + QLatin1Char('@') + target.host;
    m_retriedPasswords.remove(secretKey(target)); // a login starts with the password given here
    // The session comes before the store, so a password that worked earlier in this run wins over
    // an older stored one.
    if (target.password.isEmpty())
        target.password = m_sessionPasswords.value(secretKey(target));
    if (target.password.isEmpty() && m_services.secrets && m_services.secrets->isAvailable()) {
        if (const auto stored = m_services.secrets->readSecret(secretKey(target)))
            target.password = *stored;
    }
    if (target.password.isEmpty()) {
        bool save = false;
        // The `false` marks a first question; askRefusedPassword() passes `true` in the same place
        // after the server has turned a password down.
        const bool answered = m_services.askPassword ? m_services.askPassword(site, false, target.password, save)
                                                     : PasswordPrompt::ask(pages()->window(), site, false, target.password, save);
        if (!answered)
            return false;
        // The choice made in the prompt replaces the target's own setting, in both directions.
        target.savePassword = save;
    }
    // This happens before the server has judged the password. If it is refused and the user has
    // its successor saved too, askRefusedPassword() writes that one under the same key.
    if (target.savePassword && !target.password.isEmpty())
        savePassword(site, secretKey(target), target.password);
    return true;
}

// A failed write is reported like a missing store. Neither stops the login, and sessionKeeper()
// still keeps the password in memory once it has worked.
void RemoteSitesFeature::savePassword(const QString& site, const QString& key, const QString& password)
{
    // Kept only in memory unless the user asked for it to be saved, and then only in the store.
    if (m_services.secrets && m_services.secrets->isAvailable() && m_services.secrets->writeSecret(key, password))
        addLogLine(site, QStringLiteral("A jelszó a jelszótárolóba került."), RemoteConnection::Progress);
    else
        addLogLine(
            site,
            withStoreReason(QStringLiteral("A jelszó nem menthető: nincs elérhető jelszótároló. Csak erre a munkamenetre marad meg."),
                            m_services.secrets),
            RemoteConnection::Partial);
}

// Called through m_passwordRetry when a server refuses the password. The new one goes back in
// `password` for the next try and is noted in m_retriedPasswords, where sessionKeeper() finds it
// if the login succeeds.
bool RemoteSitesFeature::askRefusedPassword(const SshLogin& login, QString& password)
{
    const QString site = login.user + QLatin1Char('@') + login.host;
    addLogLine(site, QStringLiteral("A kiszolgáló nem fogadta el a jelszót."), RemoteConnection::Partial);
    bool save = false;
    const bool answered = m_services.askPassword ? m_services.askPassword(site, true, password, save)
                                                 : PasswordPrompt::ask(pages()->window(), site, true, password, save);
    const QString key = secretKey(login.user, login.host, login.port);
    if (!answered) {
        // A cancelled question drops the password noted by an earlier round, which was refused as
        // well and must not be taken for the accepted one.
        m_retriedPasswords.remove(key);
        return false;
    }
    // A later answer replaces an earlier one: after "b" was refused and "c" typed, only "c" is
    // left under the key.
    m_retriedPasswords.insert(key, password);
    if (save && !password.isEmpty())
        savePassword(site, key, password);
    return true;
}

// Makes the handler for connectionChanged and for the end of a one-shot transfer; both deliver a
// success flag first. If the login began with "old" and "new" was typed after the refusal, success
// stores "new" for the session.
std::function<void(bool)> RemoteSitesFeature::sessionKeeper(const QString& key, const QString& password)
{
    // The last password typed after a refusal is the one the site took.
    return [this, key, kept = QString(password)](bool up) mutable {
        // A failure or a lost connection changes nothing, so a password kept earlier stays
        // available for the next attempt.
        if (!up)
            return;
        if (const auto retried = m_retriedPasswords.constFind(key); retried != m_retriedPasswords.constEnd()) {
            // `kept` lives on in the mutable lambda. When the same connection comes up again later
            // without a question, it stores "new" once more and does not fall back to the password
            // the login began with.
            kept = *retried;
            m_retriedPasswords.erase(retried);
        }
        m_sessionPasswords.insert(key, kept);
    };
}

// Wires the connection to a new page, registers the page and its tab, and then starts the login.
// The lambdas take a copy of the site name because they outlive this call.
void RemoteSitesFeature::connectPage(RemoteConnection* connection, const RemoteTarget& target)
{
    const QString site = target.user + QLatin1Char('@') + target.host;
    connect(connection, &RemoteConnection::logLine, this, [this, site](const QString& text, int level) { addLogLine(site, text, level); });
    connect(connection, &RemoteConnection::downloaded, this, &RemoteSitesFeature::useDownloaded);
    auto* page = new RemotePage(*connection);
    connect(connection, &RemoteConnection::uploaded, page, [this, page](const QStringList& remotePaths) {
        emit uploaded();
        // The folder shown is listed again when a file went into it (setting 433).
        if (nrv::settings().text(Setting::FileManagerAutoRefresh).trimmed() == QLatin1String("0"))
            return;
        // The folder part is cut off before its slash: "/web/a.txt" gives "/web" and "/a.txt" an
        // empty text. One match is enough, since a single listing shows all the files that
        // arrived.
        for (const QString& path : remotePaths)
            if (path.left(path.lastIndexOf(QLatin1Char('/'))) == page->folder()) {
                page->connection().requestList(QString());
                return;
            }
    });
    connect(page, &RemotePage::filesOpened, this, [this, page](const QStringList& paths) { openFiles(page, paths); });
    connect(page, &RemotePage::downloadRequested, connection, [connection](const QStringList& paths, int after, const QString& target) {
        connection->requestDownload(paths, RemoteConnection::AfterDownload(after), target);
    });
    page->setPopup(m_services.popup);
    page->setWebRoot(target.siteUrl, target.urlPath);
    // A profile without columns of its own gets the default set, which differs between FTP and the
    // SSH protocols.
    page->setColumns(target.columns.isEmpty() ? RemotePage::defaultColumns(target.ftp) : target.columns);
    connect(page, &RemotePage::namesInserted, this, &RemoteSitesFeature::insertAtCaret);
    connect(page, &RemotePage::closeRequested, this, [this, page] { closeConnection(page); });
    // The page is registered before it gets its tab, because QTabWidget can emit currentChanged
    // while adding or selecting one, and activeProfileName() must already know the page then.
    m_sitePages.push_back(page);
    // The name is kept apart from the tab's text because closeConnection() uses it to find the
    // profile's row. Without a caption, "user@host" stands in for it.
    m_pageProfiles.insert(page, target.caption.isEmpty() ? site : target.caption);
    const int index = pages()->addTab(page, target.caption.isEmpty() ? site : target.caption);
    pages()->setTabToolTip(index, site);
    pages()->setCurrentIndex(index);
    // The login is requested last, when every signal above has its receiver, so no log line or
    // result can be missed.
    connection->requestConnect();
}

void RemoteSitesFeature::openFiles(RemotePage* page, const QStringList& remotePaths)
{
    // Modes 0 to 2 are passed on as AfterDownload values, so the two numberings have to agree.
    // From 3 on nothing is downloaded; without the actions service the mode is 0.
    const int mode = m_services.actions ? fileOpenModes::checked(*m_services.actions) : 0;
    if (mode >= 3) {
        // A tag or a path of the selected entries, as the file panel's commands insert them.
        fileOpenModes::insertSelected(*m_services.actions, mode);
        return;
    }
    page->connection().requestDownload(remotePaths, RemoteConnection::AfterDownload(mode));
}

void RemoteSitesFeature::insertAtCaret(const QString& text)
{
    // Without an open document editor there is nowhere to put the text and nothing happens.
    if (DocEditor* editor = m_services.document ? m_services.document->editor() : nullptr)
        editor->replaceSelectionKeepingBookmarks(text);
}

// `after` travels through the signal as a plain number and becomes the enum again here; the files
// are already on disk when this runs.
void RemoteSitesFeature::useDownloaded(const QStringList& files, int after)
{
    switch (RemoteConnection::AfterDownload(after)) {
    case RemoteConnection::AfterDownload::OpenInEditor:
        for (const QString& file : files)
            emit openWanted(file);
        break;
    case RemoteConnection::AfterDownload::OpenWithProgram:
        // With the program the desktop gives the file.
        for (const QString& file : files)
            openOrRun(file, {}, {}, 1, true, true);
        break;
    case RemoteConnection::AfterDownload::InsertContents:
        // The text takes the place of the editor's selection; the fetched copy is not kept.
        for (const QString& file : files) {
            QString encoding;
            QString error;
            const QString text = DocumentLoader::readQuietly(file, encoding, 0, &error);
            if (error.isEmpty())
                insertAtCaret(text);
            else if (!error.isEmpty())
                addLogLine(QString(), file + QStringLiteral(": ") + error, RemoteConnection::Error);
            // The copy is removed after a read error too, once the error has been logged.
            QFile::remove(file);
        }
        break;
    // Nothing to do here: downloadIntoFolder() uses this value and tells its caller itself when
    // the request has ended.
    case RemoteConnection::AfterDownload::Keep:
        break;
    }
}

// Returns false with the page untouched when it is not one of ours, when copies of the site are
// modified or when a command is running. True means that the page is gone and the logout
// requested, not that the server has answered.
bool RemoteSitesFeature::closeConnection(RemotePage* page)
{
    const auto at = std::find(m_sitePages.begin(), m_sitePages.end(), page);
    if (at == m_sitePages.end())
        return false;
    const QString site = page->connection().siteName();
    const QString profile = m_pageProfiles.value(page, pages()->tabText(pages()->indexOf(page)));
    // A modified working copy would lose its way back to the site; a running command its answer.
    if (const QStringList modified = m_services.modifiedCopies ? m_services.modifiedCopies(site) : QStringList(); !modified.isEmpty()) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(16), {profile, QStringLiteral("\n") + modified.join(QLatin1Char('\n'))}),
                                 MessageLevel::Information);
        return false;
    }
    if (page->connection().isBusy()) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(67), QStringLiteral("\n")), MessageLevel::Plain);
        return false;
    }
    // The folder shown is where the profile starts next time.
    if (m_services.profileRows && page->connection().isConnected() && !page->connection().currentFolder().isEmpty()) {
        // The row is looked up in the table itself, not in the copy profileRows() returns, so the
        // change stays. A page opened without a profile normally matches no row, and its folder is
        // then not kept.
        const int row = profileTable::findByName(*m_services.profileRows, profile);
        // Column 6 holds the start folder; a row of six columns or fewer is left as it is.
        if (row >= 0 && (*m_services.profileRows)[row].size() > 6)
            (*m_services.profileRows)[row][6] = page->connection().currentFolder();
    }
    // The page leaves the map and the list before its tab goes, because removeTab() can emit
    // currentChanged, and a slot asking for the active site must no longer find it.
    m_pageProfiles.remove(page);
    m_sitePages.erase(at);
    pages()->removeTab(pages()->indexOf(page));
    RemoteConnection* connection = &page->connection();
    // removeTab() does not delete the widget, so this has to. The deletion is deferred because the
    // call can come from the page's own closeRequested signal.
    page->deleteLater();
    // The connection goes once its worker has logged out.
    auto logout = std::make_shared<quint64>(0);
    // `logout` gets its number only after requestLogout() below, hence the shared pointer. If the
    // logout is request 7, the end of request 6 is ignored and that of 7 or a later one removes
    // the connection.
    connect(connection, &RemoteConnection::requestDone, this, [this, connection, logout](quint64 request) {
        if (request < *logout)
            return;
        const auto own =
            std::find_if(m_connections.begin(), m_connections.end(), [connection](const auto& c) { return c.get() == connection; });
        if (own != m_connections.end()) {
            // This runs inside a signal of the connection, so the object must not be destroyed on
            // the spot. Ownership is released and the event loop deletes it later; a further
            // signal finds no entry and does nothing.
            own->release();
            m_connections.erase(own);
            connection->deleteLater();
        }
    });
    connection->requestLogout();
    *logout = connection->lastRequest();
    return true;
}

// Gives a copy, empty without a table. Changes to it do not reach the profiles; code that edits
// them goes through m_services.profileRows.
QVector<QStringList> RemoteSitesFeature::profileRows() const
{
    return m_services.profileRows ? *m_services.profileRows : QVector<QStringList>();
}

// False means that no profile has this name, which the user is told. True says only that the
// profile was found: a cancelled password question or a declined warning is not reported back.
bool RemoteSitesFeature::openProfile(const QString& name)
{
    const QVector<QStringList> rows = profileRows();
    const int row = profileTable::findByName(rows, name);
    if (row < 0) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(159), QStringLiteral("\n") + name), MessageLevel::Plain);
        return false;
    }
    const RemoteTarget target = RemoteTarget::fromProfile(rows[row]);
    // Remembered before the login, so a profile also moves to the front of the recent list when
    // its connection fails.
    rememberProfile(target.caption);
    connectTo(target);
    return true;
}

QStringList RemoteSitesFeature::recentProfiles() const
{
    return m_services.recentProfiles ? *m_services.recentProfiles : QStringList();
}

// The menu is rebuilt after the list has been replaced because it reads its names from there.
void RemoteSitesFeature::setRecentProfiles(const QStringList& names)
{
    if (m_services.recentProfiles)
        *m_services.recentProfiles = names;
    rebuildRecentMenu();
}

void RemoteSitesFeature::rememberProfile(const QString& name, bool remove)
{
    QStringList names = recentProfiles();
    // Removing the name first keeps the list free of duplicates and moves a known name to the
    // front: A, B, C with C remembered becomes C, A, B. With `remove` set the name just
    // disappears.
    names.removeAll(name);
    if (!remove)
        names.prepend(name);
    setRecentProfiles(names);
}

void RemoteSitesFeature::rebuildRecentMenu()
{
    QMenu* menu = m_services.recentMenu;
    if (!menu)
        return;
    menu->clear();
    // Each action holds its own copy of the name, since it is triggered long after this loop has
    // ended.
    for (const QString& name : recentProfiles())
        menu->addAction(name, this, [this, name] { openProfile(name); });
    menu->addSeparator();
    if (m_services.profilesCommand)
        menu->addAction(m_services.profilesCommand);
}

void RemoteSitesFeature::refreshProfiles()
{
    // ifMade() does not create the form. One that is made later reads the current rows in its
    // maker.
    if (RemoteConnectForm* form = m_form.ifMade())
        form->setProfiles(profileRows());
}

// Asks for the tab widget without having it created, so a mere query does not bring up the panel.
// Null also stands for a front tab of another kind.
RemotePage* RemoteSitesFeature::pageInFront() const
{
    const QTabWidget* made = m_pages(false);
    return made ? qobject_cast<RemotePage*>(made->currentWidget()) : nullptr;
}

QString RemoteSitesFeature::activeProfileName() const
{
    RemotePage* page = pageInFront();
    // A page that is being closed can still be the current tab for a moment; it has left
    // m_sitePages by then and no longer counts.
    if (!page || std::find(m_sitePages.begin(), m_sitePages.end(), page) == m_sitePages.end())
        return {};
    return m_pageProfiles.value(page, pages()->tabText(pages()->currentIndex()));
}

// The first row whose host and user match exactly wins, so the order of the profiles decides
// between several for one site.
RemoteTarget RemoteSitesFeature::targetFor(const QString& user, const QString& host) const
{
    // A stored profile of the site gives its port, start folder and password.
    for (const QStringList& row : profileRows()) {
        const RemoteTarget target = RemoteTarget::fromProfile(row);
        if (target.host == host && target.user == user)
            return target;
    }
    // `withoutProfile` makes startTransfer() tell the user which protocol and port are being
    // tried; everything not set here keeps the default of RemoteTarget.
    RemoteTarget target;
    target.host = host;
    target.user = user;
    target.caption = user + QLatin1Char('@') + host;
    target.withoutProfile = true;
    return target;
}

RemotePage* RemoteSitesFeature::siteFor(const QString& user, const QString& host)
{
    if (RemotePage* page = pageOf(user, host))
        return page;
    return connectTo(targetFor(user, host));
}

// Prepares a transfer but does not start it, so the caller can connect its own slots to finished
// first and then call start(). Null means that the target was unusable or the user declined. The
// object belongs to m_transfers and deletes itself from there when it ends.
OneShotTransfer* RemoteSitesFeature::startTransfer(const RemoteTarget& target, int direction, const QString& remotePath,
                                                   const QString& localFile)
{
    const QString site = target.user + QLatin1Char('@') + target.host;
    if (!usable(target))
        return nullptr;
    // Said, not silently guessed: the site is tried as SFTP on its usual port.
    if (target.withoutProfile)
        addLogLine(site,
                   QStringLiteral("Ehhez a helyhez nincs kapcsolati profil: SFTP-vel, a 22-es porton próbálkozom. "
                                  "Más protokollhoz vegyél fel profilt (Kapcsolatok...)."),
                   RemoteConnection::Partial);
    RemoteTarget withPassword = target;
    if (!takeCredentials(withPassword))
        return nullptr;
    OneShotTransfer::Job job;
    job.direction = OneShotTransfer::Direction(direction);
    job.login = loginOf(withPassword);
    job.remotePath = remotePath;
    job.localFile = localFile;
    job.workingRoot = m_services.workingRoot;
    job.passwordRetry = &m_passwordRetry;
    m_transfers.push_back(std::make_unique<OneShotTransfer>(job, clientFor(withPassword), m_services.closing));
    OneShotTransfer* transfer = m_transfers.back().get();
    // Slots run in the order they were connected, so the password of a successful transfer is kept
    // before the slot below starts the next upload.
    connect(transfer, &OneShotTransfer::finished, this, sessionKeeper(secretKey(target), withPassword.password));
    connect(transfer, &OneShotTransfer::status, this, [this, site](const QString& text, int level) { addLogLine(site, text, level); });
    // The transfer goes once its worker has ended; an upload of the same copy waiting for it begins.
    connect(transfer, &OneShotTransfer::finished, this, [this, transfer] {
        if (OneShotTransfer* next = m_nextUploads.take(transfer))
            next->start();
        // Entries that point to this transfer go, as the pointer is about to become invalid. If a
        // newer upload of the same copy has taken over the entry, it stays.
        for (auto last = m_lastUploads.begin(); last != m_lastUploads.end();)
            last = last.value() == transfer ? m_lastUploads.erase(last) : std::next(last);
        const auto own = std::find_if(m_transfers.begin(), m_transfers.end(), [transfer](const auto& t) { return t.get() == transfer; });
        if (own != m_transfers.end()) {
            // Released and deleted later for the same reason as a connection: the transfer is
            // still emitting its signal.
            own->release();
            m_transfers.erase(own);
            transfer->deleteLater();
        }
    });
    return transfer;
}

namespace {
// How long a save waits for its upload, in times the program's time-out (which only counts a
// server's silence): a server that trickles its answers would never time out by itself.
constexpr int kUploadDeadlineFactor = 8;

// A save of a working copy waiting for the site's answer while the window answers. A quick
// answer is waited for as a save always was; a slower one shows a progress box whose "Mégse"
// (Esc, closing it, a termination of the program) stops the wait, and the deadline stops it
// with a message. A wait stopped cancels the upload (`cancel`), which takes its part off the
// server and never reports success; the copy stays unsent.
struct UploadWait
{
    QEventLoop loop; // the context of the connections that answer
    bool answered = false;
    bool sent = false;
    std::function<void()> cancel;

    // The flags are set before quit() because an answer may come while no loop is running. quit()
    // has no effect then, and run() relies on `answered`.
    void answer(bool ok)
    {
        answered = true;
        sent = ok;
        loop.quit();
    }

    // True once the site holds the copy.
    bool run(const QString& localCopy)
    {
        // The first 400 ms pass without a box, which would only flicker on a quick server. Key
        // presses and clicks are held back meanwhile, so the user cannot edit or save again during
        // this stage.
        QTimer moment;
        moment.setSingleShot(true);
        QObject::connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
        moment.start(400);
        if (!answered)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (answered)
            return sent;
        // The deadline is a multiple of the program's time-out: an unset or negative value counts
        // as 15 seconds, which gives 15 * 8 = 120 seconds.
        int timeout = nrv::settings().integer(Setting::ProgramTimeOut);
        if (timeout <= 0)
            timeout = 15;
        const int seconds = timeout * kUploadDeadlineFactor;
        const QString name = QFileInfo(localCopy).fileName();
        // The range 0 to 0 makes the box show activity without a percentage, since the progress of
        // the upload is not known here.
        QProgressDialog progress(fillPlaces(nrv::texts().general(10), name), nrv::texts().word(2), 0, 0, QApplication::activeWindow());
        progress.setObjectName(QStringLiteral("uploadWait"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        // Both signals are needed: one comes from the cancel button, the other when the dialog is
        // closed in any way.
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        QObject::connect(&progress, &QDialog::finished, &loop, &QEventLoop::quit);
        bool late = false;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [this, &late] {
            late = true;
            loop.quit();
        });
        deadline.start(seconds * 1000);
        // open() returns at once, and the second loop lets user input through, so the cancel
        // button works. The modal box blocks the other windows.
        progress.open();
        loop.exec();
        progress.disconnect(&loop);
        // An answer that arrived together with a cancel or the deadline takes precedence, so a
        // copy already sent is not reported as unsent.
        if (answered)
            return sent;
        // The upload is cancelled before the message appears, so it does not go on while the user
        // reads that the wait is over.
        if (cancel)
            cancel();
        if (late)
            nrv::messages().showInfo(QStringLiteral("A(z) %1 feltöltése %2 másodperc alatt sem fejeződött be, ezért nem várok tovább rá. "
                                                    "A kiszolgáló túl lassan válaszol, vagy nem válaszol.\nA munkapéldány elküldetlen "
                                                    "marad: mentsd újra, ha a kiszolgáló ismét válaszol.")
                                         .arg(name)
                                         .arg(seconds),
                                     MessageLevel::Warning, {.asDialog = true});
        else
            nrv::messages().showInfo(name + QStringLiteral(": ") + nrv::texts().word(112)
                                         + QStringLiteral(" A munkapéldány elküldetlen marad."),
                                     MessageLevel::Warning);
        return false;
    }
};
} // namespace

// Returns true only when the site has confirmed the copy. Until then the call blocks in UploadWait
// while events are still handled, so pages and transfers may vanish meanwhile.
bool RemoteSitesFeature::uploadWorkingCopy(const QString& user, const QString& host, const QString& localCopy)
{
    if (user.isEmpty() || host.isEmpty())
        return false;
    RemotePage* page = pageOf(user, host);
    if (!page) {
        // No connection of the site is open: a one-shot transfer sends the copy.
        const RemoteTarget target = targetFor(user, host);
        // The copy has to lie below the site's working folder. The slash added in the comparison
        // keeps "/w/anna@server2/a.txt" from passing for a file of "/w/anna@server".
        const WorkingCopyPath::Result site = WorkingCopyPath::siteFolder(m_services.workingRoot, user, host);
        const QString local = QDir::cleanPath(QFileInfo(localCopy).absoluteFilePath());
        if (!site.ok() || !local.startsWith(site.path + QLatin1Char('/')))
            return false;
        // What follows the site folder is the remote path: "/w/anna@server/web/a.txt" gives
        // "/web/a.txt". The pointer is guarded because the transfer deletes itself after
        // finishing, possibly while the wait is still running.
        QPointer<OneShotTransfer> transfer =
            startTransfer(target, int(OneShotTransfer::Direction::Upload), local.mid(site.path.size()), local);
        if (!transfer)
            return false;
        UploadWait wait;
        wait.cancel = [transfer] {
            if (transfer)
                transfer->cancel();
        };
        // The loop is the context object, so the connection ends with this call. A transfer that
        // finishes later would otherwise write into a wait that has left the stack.
        connect(transfer, &OneShotTransfer::finished, &wait.loop, [&wait](bool ok) { wait.answer(ok); });
        // An earlier upload of this copy still under way carries an older text: it is stopped,
        // and this one begins once it has ended, so the site gets the saves in order.
        OneShotTransfer* earlier = m_lastUploads.value(local);
        // The earlier upload is read before its entry is replaced. With A running and B waiting, a
        // third save C therefore queues behind B and not behind A, which keeps the order of the
        // saves.
        m_lastUploads.insert(local, transfer);
        if (earlier) {
            earlier->cancel();
            // The slot in startTransfer() takes this entry when the earlier upload ends and starts
            // the new one, which must not be started here.
            m_nextUploads.insert(earlier, transfer);
            addLogLine(user + QLatin1Char('@') + host,
                       QStringLiteral("A(z) %1 előző feltöltése még tart: leállítom, ez a mentés utána következik.")
                           .arg(QFileInfo(local).fileName()),
                       RemoteConnection::Progress);
        } else {
            transfer->start();
        }
        const bool sent = wait.run(local);
        // Emitted on this path only; an upload through an open page is announced by the
        // connection's own signal, which connectPage() passes on.
        if (sent)
            emit workingCopySent(local);
        return sent;
    }
    QPointer<RemoteConnection> connection(&page->connection());
    // The save waits for the site's answer. The answer reaches this thread only through its
    // event loop, so it cannot come before the ticket.
    UploadWait wait;
    quint64 ticket = 0;
    connect(connection, &RemoteConnection::requestDone, &wait.loop, [&wait, &ticket](quint64 request, bool done) {
        if (request == ticket)
            wait.answer(done);
    });
    // A destroyed connection sends no requestDone any more. Counting its end as a failure spares
    // the user the wait until the deadline.
    connect(connection, &QObject::destroyed, &wait.loop, [&wait] { wait.answer(false); });
    connection->requestUpload({localCopy});
    ticket = connection->lastRequest();
    // The ticket is copied into the lambda, so this has to stand after the line that sets it;
    // otherwise request 0 would be cancelled.
    wait.cancel = [connection, ticket] {
        if (connection)
            connection->cancelRequest(ticket);
    };
    return wait.run(localCopy);
}

// An empty path means the root. If the site has no page yet, one is connected first and the
// listing is requested after the login; if the user declines, nothing happens.
void RemoteSitesFeature::openFolder(const QString& user, const QString& host, const QString& path)
{
    if (RemotePage* page = siteFor(user, host)) {
        pages()->setCurrentWidget(page);
        page->connection().requestList(path.isEmpty() ? QStringLiteral("/") : path);
    }
}

// Takes apart "user@host:path": "anna@server:web/a.txt" gives "anna", "server" and "/web/a.txt". A
// missing user, colon or path is refused, and user and host are written only on success.
bool RemoteSitesFeature::splitRemoteName(const QString& remoteName, QString& user, QString& host, QString& path)
{
    const qsizetype at = remoteName.indexOf(QLatin1Char('@'));
    const qsizetype colon = remoteName.indexOf(QLatin1Char(':'), at + 1);
    if (at <= 0 || colon < 0)
        return false;
    path = remoteName.mid(colon + 1);
    if (path.isEmpty())
        return false;
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    user = remoteName.left(at);
    host = remoteName.mid(at + 1, colon - at - 1);
    return true;
}

// True means that the download was requested, not that the file has arrived. A failure later on
// shows up in the log and not in the result.
bool RemoteSitesFeature::openFile(const QString& remoteName)
{
    QString user, host, path;
    if (!splitRemoteName(remoteName, user, host, path))
        return false;
    if (RemotePage* page = pageOf(user, host)) {
        pages()->setCurrentWidget(page);
        page->connection().requestDownload({path});
        return true;
    }
    // No connection of the site is open: a one-shot transfer fetches the file.
    OneShotTransfer* transfer = startTransfer(targetFor(user, host), int(OneShotTransfer::Direction::Download), path, QString());
    if (!transfer)
        return false;
    // Connected before start(), so the end of even a very short transfer is noticed.
    connect(transfer, &OneShotTransfer::finished, this, [this](bool ok, const QString& copy) {
        if (ok)
            emit openWanted(copy);
    });
    transfer->start();
    return true;
}

// Works out the site from the place of a working copy: with the root "/w",
// "/w/anna@server/web/a.txt" gives "anna", "server" and "/web/a.txt". The file itself need not
// exist.
bool RemoteSitesFeature::siteOfCopy(const QString& localCopy, QString& user, QString& host, QString& remotePath) const
{
    QString root = m_services.workingRoot;
    // With the closing slash, a folder such as "/work2" does not count as part of "/work".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    if (!localCopy.startsWith(root))
        return false;
    const QString rest = localCopy.mid(root.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString site = rest.left(slash);
    const qsizetype at = site.indexOf(QLatin1Char('@'));
    // A file lying directly in the root has no site folder and is refused, as is a folder name
    // without "@".
    if (slash <= 0 || at < 0)
        return false;
    user = site.left(at);
    host = site.mid(at + 1);
    remotePath = rest.mid(slash);
    return true;
}

QString RemoteSitesFeature::webAddressOf(const QString& localCopy) const
{
    QString user, host, remotePath;
    if (!siteOfCopy(localCopy, user, host, remotePath))
        return QString();
    const QVector<QStringList> rows = profileRows();
    const int row = profileTable::findBySite(rows, user, host);
    // Empty also when no profile belongs to the site, because the web address is built from the
    // profile's row.
    return row < 0 ? QString() : siteWebAddress::ofRemotePath(rows[row], remotePath);
}

bool RemoteSitesFeature::openWebAddress(const QString& address)
{
    const QString reference = siteWebAddress::remoteReferenceOf(profileRows(), address, m_services.closing);
    QString user, host, path;
    if (reference.isEmpty() || !splitRemoteName(reference, user, host, path))
        return false;
    // A closing slash decides between the two: the address then leads to a folder, which is
    // listed, and otherwise to a file, which is fetched and opened.
    if (!path.endsWith(QLatin1Char('/')))
        return openFile(reference);
    openFolder(user, host, path);
    return true;
}

// Uses a site that is already connected and never starts a login. After false, `done` is not
// called; after true it gets the local path once the request ends, or an empty text if the file
// did not arrive.
bool RemoteSitesFeature::downloadIntoFolder(const QString& remoteName, const QString& folder, std::function<void(const QString&)> done)
{
    QString user, host, path;
    if (!splitRemoteName(remoteName, user, host, path))
        return false;
    RemotePage* page = pageOf(user, host);
    if (!page || !page->connection().isConnected())
        return false;
    RemoteConnection* connection = &page->connection();
    // The local name is the last part of the remote path: "/web/a.txt" into "/tmp/x/" gives
    // "/tmp/x/a.txt".
    const QString local = QDir::cleanPath(folder) + QLatin1Char('/') + path.section(QLatin1Char('/'), -1);
    // Listening before the request goes out; its number is known once it is queued, and the
    // answer reaches this thread only after that.
    auto request = std::make_shared<quint64>(0);
    // The handler needs its own connection to cut it off after the first matching answer, and that
    // exists only once connect() has returned, hence the shared pointer.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(connection, &RemoteConnection::requestDone, this, [once, request, local, done = std::move(done)](quint64 n, bool ok) {
        if (n != *request)
            return;
        QObject::disconnect(*once);
        // The success of the request alone is not enough; the file must also be found where the
        // caller expects it.
        done(ok && QFileInfo(local).isFile() ? local : QString());
    });
    connection->requestDownload({path}, RemoteConnection::AfterDownload::Keep, folder);
    *request = connection->lastRequest();
    return true;
}

// Gives the folder as "anna@server:/web", the form splitRemoteName() takes apart. Empty if the
// front tab is no connected site; a folder not yet known counts as the root.
QString RemoteSitesFeature::shownRemoteFolder() const
{
    RemotePage* page = pageInFront();
    if (!page || std::find(m_sitePages.begin(), m_sitePages.end(), page) == m_sitePages.end() || !page->connection().isConnected())
        return {};
    const QString folder = page->connection().currentFolder();
    return page->connection().siteName() + QLatin1Char(':') + (folder.isEmpty() ? QStringLiteral("/") : folder);
}

// Only works out the path; whether a copy lies there is for the caller to check. Empty if the name
// cannot be split or gives no valid place below the working root.
QString RemoteSitesFeature::workingCopyOf(const QString& remoteName) const
{
    QString user, host, path;
    if (!splitRemoteName(remoteName, user, host, path))
        return {};
    const WorkingCopyPath::Result copy = WorkingCopyPath::localPath(m_services.workingRoot, user, host, path);
    return copy.ok() ? copy.path : QString();
}

int RemoteSitesFeature::connectionCount() const
{
    // Counts pages, including those whose login failed or was lost, because they have to be closed
    // as well.
    return int(m_sitePages.size());
}

bool RemoteSitesFeature::closeFirstConnection()
{
    // The first page on the file panel goes first, as the user sees them.
    RemotePage* first = nullptr;
    for (RemotePage* page : m_sitePages)
        if (!first || pages()->indexOf(page) < pages()->indexOf(first))
            first = page;
    // True also when no page is left. A closed page leaves the list at once, so repeated calls
    // work through the pages one by one; false means that one refused to close.
    return !first || closeConnection(first);
}

bool RemoteSitesFeature::allowsClosing()
{
    // Asked again after a try that left copies unsent; kept copies stay on disk for a later run.
    for (;;) {
        // The list is made anew in every round, so copies sent in the last one drop out and the
        // question names only what is still missing.
        QStringList unsent;
        for (const QString& copy : RemoteCopies::unsentCopies()) {
            QString user, host, remotePath;
            // A copy that no longer exists or lies outside the working root cannot be uploaded, so
            // it does not hold up the exit.
            if (QFileInfo(copy).isFile() && siteOfCopy(copy, user, host, remotePath))
                unsent << copy;
        }
        if (unsent.isEmpty())
            return true;
        const QString question =
            QStringLiteral("Ezeknek a munkapéldányoknak nem sikerült a feltöltése, a kiszolgálón a régi változat van:\n\n%1\n\n"
                           "A helyi példányuk megvan.\n\nIgen: újra megpróbálom feltölteni őket.\n"
                           "Nem: kilépés; a helyi példányok megmaradnak.\nMégse: nem lépek ki.")
                .arg(unsent.join(QLatin1Char('\n')));
        switch (nrv::messages().ask(question, Question::YesNoCancel)) {
        case Answer::Yes:
            break;
        case Answer::No:
            return true;
        // Any answer other than yes or no, such as closing the box, keeps the program running.
        default:
            return false;
        }
        for (const QString& copy : unsent) {
            QString user, host, remotePath;
            // Without the mark a copy just sent would still count as unsent and the question would
            // come again. A failed one stays in the list for the next round.
            if (siteOfCopy(copy, user, host, remotePath) && uploadWorkingCopy(user, host, copy))
                RemoteCopies::markSent(copy);
        }
    }
}

// m_sitePages is in the order of connecting, but the user may have moved the tabs, so the pages
// are sorted by their place in the tab bar. uploadThrough() takes its index from this order.
std::vector<RemotePage*> RemoteSitesFeature::openPages() const
{
    std::vector<RemotePage*> open;
    for (RemotePage* page : m_sitePages)
        if (page->connection().isConnected())
            open.push_back(page);
    std::sort(open.begin(), open.end(), [this](RemotePage* a, RemotePage* b) { return pages()->indexOf(a) < pages()->indexOf(b); });
    return open;
}

QVector<RemoteSites::OpenConnection> RemoteSitesFeature::openConnections() const
{
    QVector<OpenConnection> connections;
    for (RemotePage* page : openPages()) {
        // A host name holds no "@"; the user name may.
        const QString site = page->connection().siteName();
        // The last "@" divides the two, so "a@b@server" gives the user "a@b" and the host
        // "server".
        const qsizetype at = site.lastIndexOf(QLatin1Char('@'));
        const QString folder = page->connection().currentFolder();
        // Without "@" the position is -1, and left(-1) would return the whole text as the user;
        // the lower bound of 0 leaves the user empty and the whole name as the host.
        connections.push_back({site.left(std::max<qsizetype>(at, 0)), site.mid(at + 1), folder.isEmpty() ? QStringLiteral("/") : folder});
    }
    return connections;
}

// True means that files of the front page were selected and their download requested. With `open`
// they reach the editor through useDownloaded(); otherwise they just stay in the folder.
bool RemoteSitesFeature::downloadShownSelection(const QString& folder, bool open)
{
    RemotePage* page = pageInFront();
    if (!page || std::find(m_sitePages.begin(), m_sitePages.end(), page) == m_sitePages.end() || !page->connection().isConnected()
        || folder.isEmpty())
        return false;
    const QStringList files = page->selectedPaths(true);
    if (files.isEmpty())
        return false;
    using After = RemoteConnection::AfterDownload;
    page->connection().requestDownload(files, open ? After::OpenInEditor : After::Keep, QDir::cleanPath(folder));
    return true;
}

bool RemoteSitesFeature::uploadThrough(int connection, const QStringList& localFiles)
{
    // The index counts as in openConnections(), which uses the same list. The list is made afresh
    // here, so an index obtained before a page was opened, closed or moved may mean another site.
    const std::vector<RemotePage*> pages = openPages();
    if (connection < 0 || connection >= int(pages.size()) || localFiles.isEmpty())
        return false;
    // The upload is only requested here; its result comes through the signals wired in
    // connectPage().
    pages[size_t(connection)]->connection().requestUpload(localFiles);
    return true;
}
