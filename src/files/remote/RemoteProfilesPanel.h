#pragma once
// The connection-profile panel "pRemote" of the input dialog: the list of profiles, the editor
// of one profile (every column of its row), saving, a new profile, connecting, the import of
// profiles from other clients' files, the list of recently used connections and the
// connections file. Passwords show masked; a password reaches a file only through the secret
// store, and only when "Jelszó mentése" is ticked.
#include "core/panels/InputPanel.h"

#include <QStringList>
#include <QVector>
#include <functional>

class QCheckBox;
class RecentProfiles;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class RemoteProfilesPanel : public InputPanel
{
    Q_OBJECT
public:
    struct Services
    {
        QVector<QStringList>* rows = nullptr; // the profile table, edited in place
        RecentProfiles* recent = nullptr;     // the recently used profiles, edited on the panel
        QString connectionsFile;
        QString sshSessionsFolder; // offered for the SSH-session import
        // A folder asked for (caption, prompt, preset); empty: cancelled.
        std::function<QString(const QString&, const QString&, const QString&)> askText;
        // An INI file chosen with that file-name filter; empty: cancelled.
        std::function<QString(const QString& filter)> askFile;
    };

    RemoteProfilesPanel(InputPanelHost& host, Services services);

    // Shows the panel with the profile of that name selected (the active connection's).
    void open(const QString& caption, const QString& selectName);

    // The controls' handlers, public for the tests.
    void showProfile(const QString& name);
    bool saveProfile();
    void newProfile();
    void nameFromSite();
    void defaultColumns();
    void importFrom(int kind); // 2 SSH sessions, 3 FTP connections INI, 4 sessions INI
    void editRecent();
    void takeRecent();
    void connectSelected();
    QStringList currentRow() const; // the controls as a profile row
    QString selectedName() const;

signals:
    // The profile table changed: the connections file is to be written with the settings.
    void profilesSaved();
    // The user chose to connect to the profile of that name.
    void connectWanted(const QString& name);
    // A file of the panel (the connections file) is to open as a document.
    void openWanted(const QString& file);

private:
    void refillList(const QString& select = QString());
    void protocolChanged();
    void otherAction(int index);

    Services m_services;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_host = nullptr;
    QComboBox* m_protocol = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_maskPassword = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_startFolder = nullptr;
    QLineEdit* m_columns = nullptr;
    QLineEdit* m_favourites = nullptr;
    QCheckBox* m_savePassword = nullptr;
    QLineEdit* m_siteUrl = nullptr;
    QLineEdit* m_rootPath = nullptr;
    QCheckBox* m_passive = nullptr;
    QCheckBox* m_ascii = nullptr;
    QLineEdit* m_timeout = nullptr;
    QLineEdit* m_proxyHost = nullptr;
    QLineEdit* m_proxyUser = nullptr;
    QLineEdit* m_proxyPassword = nullptr;
    QCheckBox* m_maskProxyPassword = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QComboBox* m_proxyType = nullptr;
    QComboBox* m_others = nullptr;
    QPlainTextEdit* m_recent = nullptr;
    bool m_editing = false;    // an existing profile is shown: saving overwrites it
    QString m_shownName;       // its name, so that a rename keeps its row
    QStringList m_runPrograms; // columns 10 and 11, kept as they were
};
