#pragma once
// The remote sites of the file panel: the connect page, one connection (and page) per
// user@host, the connection log, and what documents ask of remote sites (RemoteSites): a
// remote file opens as its working copy, a saved working copy goes back to its site. Host
// keys are checked against "Data/known_hosts": an unknown one is shown to the user, a changed
// one is refused with a warning box. Passwords are asked masked (a refused one again) and kept
// in the secret store only when "Jelszó mentése" is ticked. At exit, working copies whose
// upload failed are offered another try.
#include "core/ProcessFlags.h"
#include "core/capabilities/RemoteSites.h"
#include "files/remote/HostKeyPrompt.h"
#include "files/remote/PasswordRetry.h"
#include "files/remote/RecentProfiles.h"
#include "core/widgets/MadeOnFirstUse.h"
#include "files/remote/RemoteConnectForm.h"

#include <QHash>
#include <QSet>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class ActionRegistry;
class ActiveDocument;
class ISecretStore;
class OneShotTransfer;
class QAction;
class QMenu;
class QTabWidget;
class RemoteConnection;
class RemoteFileClient;
class RemoteLogView;
class RemotePage;

class RemoteSitesFeature : public QObject, public RemoteSites, public RecentProfiles
{
    Q_OBJECT
public:
    struct Services
    {
        QString workingRoot;    // the remote-copies folder
        QString knownHostsFile; // OpenSSH format
        // The active document, where inserted text goes at the caret.
        ActiveDocument* document = nullptr;
        // The window's commands, whose open-mode buttons say what opening a page's file does.
        ActionRegistry* actions = nullptr;
        ISecretStore* secrets = nullptr;
        std::function<bool(const HostKeyFacts&)> askHostKey = &HostKeyPrompt::askUser;
        // Asked when a site has no password given or stored, and again (`refused`) when the site
        // refused the one it was given; false: cancelled.
        std::function<bool(const QString& site, bool refused, QString& password, bool& save)> askPassword;
        QMenu* popup = nullptr; // the file panel's popup menu, for the pages' grids
        // Asked before a password goes to a site over plain FTP; false: not connected.
        std::function<bool(const QString& site)> confirmPlainFtp;
        const std::atomic_bool* closing = &nrv::closingFlag;
        // The profile table itself, edited by the profile panel (column 6 takes a closed
        // connection's folder).
        QVector<QStringList>* profileRows = nullptr;
        // The recently opened profiles, newest first, kept with the settings.
        QStringList* recentProfiles = nullptr;
        // The menu of the recent profiles; its last item (after a separator) opens the panel.
        QMenu* recentMenu = nullptr;
        QAction* profilesCommand = nullptr;
        // The modified working copies of a site's documents ("user@host"), which the documents
        // know; asked before a connection closes.
        std::function<QStringList(const QString& site)> modifiedCopies;
    };

    // Connection pages are added to the page control after its existing ones. `pages(true)` makes
    // it when it is not yet; `pages(false)` answers nullptr then.
    RemoteSitesFeature(std::function<QTabWidget*(bool make)> pages, Services services, QObject* parent = nullptr);
    // A page control that is there from the start.
    RemoteSitesFeature(QTabWidget* pages, Services services, QObject* parent = nullptr)
        : RemoteSitesFeature([pages](bool) { return pages; }, std::move(services), parent)
    {}
    ~RemoteSitesFeature() override;

    // The connection form and the log, each made when first asked for.
    QWidget* connectForm() const;
    RemoteLogView* log() const;

    // The page of the site's connection, made (and connected) when there is none; nullptr
    // when the user cancelled the password question.
    RemotePage* connectTo(RemoteTarget target);
    RemotePage* pageOf(const QString& user, const QString& host) const;
    // False, with the reason shown, while the site has modified working copies or a command runs.
    bool closeConnection(RemotePage* page);
    // The profile of that name (any letter case) connected, or its page shown; the profile goes
    // to the top of the recent menu. False, with the name shown, when there is no such profile.
    bool openProfile(const QString& name);
    // The recent menu, as the list says; `name` moved to its top or removed first.
    void rememberProfile(const QString& name, bool remove = false);
    void setRecentProfiles(const QStringList& names) override;
    QStringList recentProfiles() const override;
    // The connect page offers the profiles as they are now.
    void refreshProfiles();
    // The profile name of the active connection page; empty on a local page.
    QString activeProfileName() const;

    bool uploadWorkingCopy(const QString& user, const QString& host, const QString& localCopy) override;
    void openFolder(const QString& user, const QString& host, const QString& path) override;
    bool openFile(const QString& remoteName) override;
    QString webAddressOf(const QString& localCopy) const override;
    bool openWebAddress(const QString& address) override;
    bool downloadIntoFolder(const QString& remoteName, const QString& folder, std::function<void(const QString&)> done) override;
    QString shownRemoteFolder() const override;
    QString workingCopyOf(const QString& remoteName) const override;
    int connectionCount() const override;
    QVector<OpenConnection> openConnections() const override;
    bool downloadShownSelection(const QString& folder, bool open) override;
    bool uploadThrough(int connection, const QStringList& localFiles) override;
    bool closeFirstConnection() override;
    bool allowsClosing() override;

signals:
    // A fetched working copy (or a downloaded file) is to open as a document.
    void openWanted(const QString& localFile);
    // A log line, for the information bar too (level 0-3); none while the program closes.
    void infoShown(const QString& text, int level);
    // Files reached a site through a connection (the live preview shows its page again).
    void uploaded();
    // A one-off transfer sent a saved working copy up (the browsers arranged for it reload).
    void workingCopySent(const QString& localCopy);

private:
    QTabWidget* pages() const { return m_pages(true); }
    // The connection page in front; none while the page control is not made.
    RemotePage* pageInFront() const;
    // "user@host:path" split; the path begins with "/". False without a user, host or path.
    static bool splitRemoteName(const QString& remoteName, QString& user, QString& host, QString& path);
    // The connection's page when one is open; else a connection is made.
    RemotePage* siteFor(const QString& user, const QString& host);
    // A stored profile of the site, else the site on port 22.
    RemoteTarget targetFor(const QString& user, const QString& host) const;
    // The password from the store or the user, kept in the store when asked; false: cancelled.
    bool takeCredentials(RemoteTarget& target);
    // A password the site refused, asked again on the main thread; false: cancelled.
    bool askRefusedPassword(const SshLogin& login, QString& password);
    // Into the secret store, or the reason it could not go there on the log.
    void savePassword(const QString& site, const QString& key, const QString& password);
    // Keeps the password that let the user in for the session, once `up` says it did: the one
    // given, or the last one typed after a refusal.
    std::function<void(bool up)> sessionKeeper(const QString& key, const QString& password);
    // User, host and remote path ("/...") of a working copy below the remote-copies folder;
    // false for any other file.
    bool siteOfCopy(const QString& localCopy, QString& user, QString& host, QString& remotePath) const;
    SshLogin loginOf(const RemoteTarget& target) const;
    // False, with the reason logged, for a profile that cannot be used or a plain-FTP site the
    // user did not want to reach in the clear.
    bool usable(const RemoteTarget& target);
    void addLogLine(const QString& site, const QString& text, int level);
    // Text in place of the active editor's selection, its bookmarks kept.
    void insertAtCaret(const QString& text);
    // Downloaded files opened, run or inserted as the request asked.
    void useDownloaded(const QStringList& files, int after);
    // Enter or a double click on files of a page: what the mode buttons say.
    void openFiles(RemotePage* page, const QStringList& remotePaths);
    static bool askPlainFtp(QWidget* parent, const QString& site);
    std::unique_ptr<RemoteFileClient> clientFor(const RemoteTarget& target);
    void connectPage(RemoteConnection* connection, const RemoteTarget& target);
    // A one-shot transfer without a page; its lines go to the log.
    OneShotTransfer* startTransfer(const RemoteTarget& target, int direction, const QString& remotePath, const QString& localFile);
    static QString secretKey(const RemoteTarget& target) { return secretKey(target.user, target.host, target.port); }
    static QString secretKey(const QString& user, const QString& host, int port);
    QVector<QStringList> profileRows() const;
    void rebuildRecentMenu();
    // The connected pages in the order the panel shows them.
    std::vector<RemotePage*> openPages() const;

    std::function<QTabWidget*(bool make)> m_pages;
    Services m_services;
    HostKeyPrompt m_hostKeys;
    PasswordRetry m_passwordRetry;
    MadeOnFirstUse<RemoteConnectForm> m_form;
    MadeOnFirstUse<RemoteLogView> m_log;
    std::vector<std::unique_ptr<RemoteConnection>> m_connections;
    std::vector<RemotePage*> m_sitePages;
    QHash<RemotePage*, QString> m_pageProfiles; // the profile a page was opened from
    std::vector<std::unique_ptr<OneShotTransfer>> m_transfers;
    // The newest one-shot upload of each working copy, and the upload that waits for an
    // earlier one to end before it begins.
    QHash<QString, OneShotTransfer*> m_lastUploads;
    QHash<OneShotTransfer*, OneShotTransfer*> m_nextUploads;
    QHash<QString, QString> m_sessionPasswords; // what the user typed, for this session only
    QHash<QString, QString> m_retriedPasswords; // typed after a refusal, until the login succeeds
    QSet<QString> m_plainFtpAccepted;           // sites the user let go over plain FTP
};
