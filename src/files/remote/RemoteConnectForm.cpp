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
    RemoteTarget target;
    target.caption = row.value(0);
    target.host = row.value(1).trimmed();
    target.ftp = row.value(2).trimmed() == QLatin1String("1");
    target.user = row.value(3).trimmed();
    target.password = row.value(4);
    bool ok = false;
    const int port = row.value(5).trimmed().toInt(&ok);
    target.port = ok && port > 0 && port < 65536 ? port : (target.ftp ? 21 : 22);
    target.startFolder = row.value(6).trimmed();
    target.savePassword = row.value(9).mid(1, 1) == QLatin1String("1");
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
    form->addRow(QStringLiteral("Profil:"), m_profile);
    form->addRow(QStringLiteral("Kiszolgáló:"), m_host);
    form->addRow(QStringLiteral("Port:"), m_port);
    form->addRow(QStringLiteral("Felhasználó:"), m_user);
    form->addRow(QStringLiteral("Jelszó:"), m_password);
    form->addRow(QString(), m_save);
    form->addRow(QStringLiteral("Kezdő mappa:"), m_folder);
    lay->addLayout(form);
    auto* note = new QLabel(QStringLiteral("SFTP-kapcsolat (SSH). Az FTP egy későbbi változatban érkezik."), this);
    note->setWordWrap(true);
    lay->addWidget(note);
    auto* go = new QPushButton(QStringLiteral("Kapcsolódás"), this);
    go->setObjectName(QStringLiteral("btremoteconnect"));
    lay->addWidget(go);
    lay->addStretch(1);
    setProfiles({});

    connect(m_profile, &QComboBox::activated, this, &RemoteConnectForm::fillFrom);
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
        if (row.value(0).isEmpty())
            continue;
        m_profiles << row;
        m_profile->addItem(row.value(0));
    }
}

void RemoteConnectForm::fillFrom(int profile)
{
    m_ftp = false;
    if (profile <= 0 || profile > m_profiles.size())
        return;
    const RemoteTarget t = RemoteTarget::fromProfile(m_profiles[profile - 1]);
    m_host->setText(t.host);
    m_port->setValue(t.port);
    m_user->setText(t.user);
    m_password->setText(t.password);
    m_save->setChecked(t.savePassword);
    m_folder->setText(t.startFolder);
    m_ftp = t.ftp;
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
    t.ftp = m_ftp;
    t.caption = m_profile->currentIndex() > 0 ? m_profile->currentText() : t.user + QLatin1Char('@') + t.host;
    return t;
}

QString RemoteConnectForm::problem() const
{
    if (m_ftp)
        return QStringLiteral("Ez a profil FTP-kapcsolat: az FTP egy későbbi változatban érkezik. Válts SFTP-re (port 22).");
    if (m_host->text().trimmed().isEmpty())
        return QStringLiteral("Add meg a kiszolgáló nevét.");
    if (m_user->text().trimmed().isEmpty())
        return QStringLiteral("Add meg a felhasználó nevét.");
    return {};
}
