/*
 * Turns a stored profile row or typed-in fields into a RemoteTarget and asks for a connection to
 * it. Choosing a profile sends its row through fromProfile() into the widgets, while the settings
 * the form has no field for stay in m_fromProfile. target() joins the two again, the visible
 * fields taking precedence. The button and the Return key share one path: problem() must return an
 * empty text before connectRequested is emitted.
 */
#include "RemoteConnectForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

RemoteTarget RemoteTarget::fromProfile(const QStringList& row)
{
    // value() gives an empty string for a column that is not there, so a short row is read with
    // defaults instead of failing.
    RemoteTarget target;
    target.caption = row.value(0);
    target.host = row.value(1).trimmed();
    const QString protocol = row.value(2).trimmed();
    target.ftp = protocol == QLatin1String("1") || protocol == QLatin1String("2");
    target.scp = protocol == QLatin1String("3");
    // Only "1" selects plain FTP. Any other value sets TLS, even where FTP is not used.
    target.ftpOptions.security = protocol == QLatin1String("1") ? FtpOptions::Security::Plain : FtpOptions::Security::ExplicitTls;
    target.user = row.value(3).trimmed();
    // Not trimmed, unlike the host and user: spaces can be part of a password.
    target.password = row.value(4);
    bool ok = false;
    const int port = row.value(5).trimmed().toInt(&ok);
    // "2222" is kept; "", "abc", "0" and "70000" give 21 for FTP and FTPS, else 22.
    target.port = ok && port > 0 && port < 65536 ? port : (target.ftp ? 21 : 22);
    target.startFolder = row.value(6).trimmed();
    // The second character of the flags column: "11" saves the password, "10" or a single
    // character does not.
    target.savePassword = row.value(9).mid(1, 1) == QLatin1String("1");
    target.columns = row.value(7).trimmed();
    target.siteUrl = row.value(12).trimmed();
    target.urlPath = row.value(13).trimmed();
    // Passive mode is on unless the column says "0", so an empty column means on; ASCII mode is
    // the reverse and needs an explicit "1".
    target.ftpOptions.passive = row.value(14).trimmed() != QLatin1String("0");
    target.ftpOptions.ascii = row.value(15).trimmed() == QLatin1String("1");
    const int timeout = row.value(16).trimmed().toInt(&ok);
    target.timeoutMs = ok && timeout > 0 ? timeout : 0;
    // The other proxy columns count only with a proxy host. A port outside 1 to 65535 is kept as
    // 0.
    if (!row.value(17).trimmed().isEmpty()) {
        FtpOptions& ftp = target.ftpOptions;
        ftp.proxyHost = row.value(17).trimmed();
        ftp.proxyUser = row.value(18);
        ftp.proxyPassword = row.value(19);
        const int proxyPort = row.value(20).trimmed().toInt(&ok);
        ftp.proxyPort = ok && proxyPort > 0 && proxyPort < 65536 ? proxyPort : 0;
        // A text returned here says why the proxy kind cannot be used; problem() shows it and
        // stops the connection.
        if (target.ftp)
            target.unusable = FtpOptions::proxyFromName(row.value(21), ftp.proxy);
    }
    return target;
}

RemoteConnectForm::RemoteConnectForm(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_profile = new QComboBox(this);
    m_profile->setObjectName(QStringLiteral("cbremoteprofile"));
    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("edremotehost"));
    m_port = new QSpinBox(this);
    m_port->setRange(1, 65535);
    m_port->setValue(22);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edremoteuser"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edremotepass"));
    m_password->setEchoMode(QLineEdit::Password);
    m_save = new QCheckBox(QStringLiteral("Jelszó mentése"), this);
    m_save->setToolTip(QStringLiteral("A jelszó az asztali jelszótárolóba kerül, állományba soha."));
    m_folder = new QLineEdit(this);
    m_protocol = new QComboBox(this);
    m_protocol->setObjectName(QStringLiteral("cbremoteprotocol"));
    // target(), problem(), fillFrom() and the port rule below rely on this order. It differs from
    // the profile column, where "1" is FTP and "2" is FTPS; here FTPS is 1 and FTP is 2.
    m_protocol->addItems({QStringLiteral("SFTP (SSH)"), QStringLiteral("FTPS (FTP TLS-titkosítással)"),
                          QStringLiteral("FTP (titkosítatlan)"), QStringLiteral("SCP (SSH, SFTP nélküli kiszolgálóhoz)")});
    form->addRow(QStringLiteral("Profil:"), m_profile);
    form->addRow(QStringLiteral("Protokoll:"), m_protocol);
    form->addRow(QStringLiteral("Kiszolgáló:"), m_host);
    form->addRow(QStringLiteral("Port:"), m_port);
    form->addRow(QStringLiteral("Felhasználó:"), m_user);
    form->addRow(QStringLiteral("Jelszó:"), m_password);
    form->addRow(QString(), m_save);
    form->addRow(QStringLiteral("Kezdő mappa:"), m_folder);
    lay->addLayout(form);
    auto* go = new QPushButton(QStringLiteral("Kapcsolódás"), this);
    go->setObjectName(QStringLiteral("btremoteconnect"));
    lay->addWidget(go);
    lay->addStretch(1);
    setProfiles({});

    connect(m_profile, &QComboBox::activated, this, &RemoteConnectForm::fillFrom);
    // A port left at one protocol's usual value follows the protocol.
    connect(m_protocol, &QComboBox::activated, this, [this](int index) {
        // Going from SFTP to FTP turns 22 into 21, and back again; a port such as 2222 stays.
        // activated comes from the user's choice only, so a port filled in from a profile is not
        // changed by setCurrentIndex().
        if (m_port->value() == 21 || m_port->value() == 22)
            m_port->setValue(index == 0 || index == 3 ? 22 : 21);
    });
    const auto start = [this] {
        if (const QString missing = problem(); !missing.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Kapcsolódás"), missing);
            return;
        }
        emit connectRequested(target());
    };
    connect(go, &QPushButton::clicked, this, start);
    for (QLineEdit* edit : {m_host, m_user, m_password, m_folder})
        connect(edit, &QLineEdit::returnPressed, this, start);
}

void RemoteConnectForm::setProfiles(const QVector<QStringList>& rows)
{
    m_profiles.clear();
    m_profile->clear();
    m_profile->addItem(QStringLiteral("(új kapcsolat)"));
    for (const QStringList& row : rows) {
        // Skipped in both the list and the box, which keeps them in step: entry 0 is the new
        // connection and entry n is m_profiles[n - 1].
        if (row.value(0).isEmpty())
            continue;
        m_profiles << row;
        m_profile->addItem(row.value(0));
    }
}

void RemoteConnectForm::fillFrom(int profile)
{
    // Cleared before the range check, so that choosing the new connection drops the previous
    // profile's proxy, time-out and columns. The visible fields keep their text.
    m_fromProfile = RemoteTarget();
    if (profile <= 0 || profile > m_profiles.size())
        return;
    const RemoteTarget t = RemoteTarget::fromProfile(m_profiles[profile - 1]);
    m_host->setText(t.host);
    m_port->setValue(t.port);
    m_user->setText(t.user);
    m_password->setText(t.password);
    m_save->setChecked(t.savePassword);
    m_folder->setText(t.startFolder);
    m_protocol->setCurrentIndex(t.scp ? 3 : !t.ftp ? 0 : t.ftpOptions.security == FtpOptions::Security::ExplicitTls ? 1 : 2);
    m_fromProfile = t;
}

RemoteTarget RemoteConnectForm::target() const
{
    RemoteTarget t;
    t.host = m_host->text().trimmed();
    t.port = m_port->value();
    t.user = m_user->text().trimmed();
    t.password = m_password->text();
    t.savePassword = m_save->isChecked();
    t.startFolder = m_folder->text().trimmed();
    t.timeoutMs = m_fromProfile.timeoutMs;
    t.columns = m_fromProfile.columns;
    t.siteUrl = m_fromProfile.siteUrl;
    t.urlPath = m_fromProfile.urlPath;
    // Copied whole for the proxy, passive and ASCII settings. The security in it is the profile's
    // and must be set again from the protocol box afterwards.
    t.ftpOptions = m_fromProfile.ftpOptions;
    t.unusable = m_fromProfile.unusable;
    t.ftp = m_protocol->currentIndex() == 1 || m_protocol->currentIndex() == 2;
    t.scp = m_protocol->currentIndex() == 3;
    t.ftpOptions.security = m_protocol->currentIndex() == 2 ? FtpOptions::Security::Plain : FtpOptions::Security::ExplicitTls;
    t.caption = m_profile->currentIndex() > 0 ? m_profile->currentText() : t.user + QLatin1Char('@') + t.host;
    return t;
}

QString RemoteConnectForm::problem() const
{
    // A proxy kind that cannot be used blocks FTP and FTPS only; with SFTP or SCP chosen the form
    // goes on to the other checks. The port needs no check, as the spin box holds it between 1 and
    // 65535.
    if ((m_protocol->currentIndex() == 1 || m_protocol->currentIndex() == 2) && !m_fromProfile.unusable.isEmpty())
        return m_fromProfile.unusable;
    if (m_host->text().trimmed().isEmpty())
        return QStringLiteral("Add meg a kiszolgáló nevét.");
    if (m_user->text().trimmed().isEmpty())
        return QStringLiteral("Add meg a felhasználó nevét.");
    return {};
}
