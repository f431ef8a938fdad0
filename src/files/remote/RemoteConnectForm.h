#pragma once
// The remote sites' page of the file panel: a stored connection profile or a site typed in
// (host, port, user, masked password, "Jelszó mentése", start folder) and "Kapcsolódás",
// which asks for a connection to it, over SFTP, FTPS, plain FTP or SCP.
#include "files/remote/FtpClient.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

struct RemoteTarget
{
    QString caption; // the profile's name, or user@host
    QString host;
    int port = 22;
    QString user;
    QString password; // empty: a stored one, else the user is asked
    bool savePassword = false;
    QString startFolder;
    bool ftp = false;            // FTP or FTPS, as ftpOptions.security says
    bool scp = false;            // SSH without the "sftp" subsystem: SCP and shell commands
    int timeoutMs = 0;           // 0: the client's own
    FtpOptions ftpOptions;       // passive, text mode, proxy
    QString unusable;            // why the profile cannot be used (a proxy kind that is not supported)
    QString columns;             // the listing's column template; empty: the protocol's own
    QString siteUrl;             // the web address of the site's public folder
    QString urlPath;             // the remote path of that folder
    bool withoutProfile = false; // no stored profile names the site: the defaults were taken

    // A profile row of the connections file (22 columns). Its protocol column is "0" for SFTP,
    // "1" for plain FTP, "2" for FTPS and "3" for SCP; anything else is SFTP, so that nothing
    // goes out in the clear unasked.
    static RemoteTarget fromProfile(const QStringList& row);
};

class RemoteConnectForm : public QWidget
{
    Q_OBJECT
public:
    explicit RemoteConnectForm(QWidget* parent = nullptr);
    void setProfiles(const QVector<QStringList>& rows);
    RemoteTarget target() const;
    // Empty when the form can be used; else what is missing, in Hungarian.
    QString problem() const;

signals:
    void connectRequested(const RemoteTarget& target);

private:
    void fillFrom(int profile);

    QVector<QStringList> m_profiles;
    QComboBox* m_profile = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_save = nullptr;
    QLineEdit* m_folder = nullptr;
    QComboBox* m_protocol = nullptr;
    RemoteTarget m_fromProfile; // the chosen profile's settings that the form does not show
};
