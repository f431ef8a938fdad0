#include "files/encryption/FileEncryptionPanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/DesktopActions.h"
#include "files/encryption/FileEncryption.h"
#include "platform/FileDialogs.h"
#include "utils/TextPlaces.h"

FileEncryptionPanel::FileEncryptionPanel(InputPanelHost& host, std::function<void(const QString&)> openFile)
    : InputPanel(host), m_openFile(std::move(openFile))
{
    setObjectName(QStringLiteral("pFileEnDecrypt"));
    auto* lay = new QVBoxLayout(this);
    auto* direction = new QHBoxLayout;
    m_encrypt = new QRadioButton(QStringLiteral("Titkosítás"), this);
    m_encrypt->setObjectName(QStringLiteral("chk_encrypt1"));
    m_encrypt->setChecked(true);
    m_decrypt = new QRadioButton(QStringLiteral("Feloldás"), this);
    m_decrypt->setObjectName(QStringLiteral("chk_encrypt2"));
    direction->addWidget(m_encrypt);
    direction->addWidget(m_decrypt);
    direction->addStretch(1);
    lay->addLayout(direction);

    auto* form = new QFormLayout;
    auto* sourceRow = new QHBoxLayout;
    m_source = new QLineEdit(this);
    m_source->setObjectName(QStringLiteral("edtencrypt1"));
    auto* browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setObjectName(QStringLiteral("btnencrypt1"));
    browseButton->setAutoDefault(false);
    browseButton->setMaximumWidth(32);
    sourceRow->addWidget(m_source);
    sourceRow->addWidget(browseButton);
    form->addRow(QStringLiteral("Művelet forrásállománya:"), sourceRow);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("edtencrypt2"));
    form->addRow(QStringLiteral("Művelet eredménye:"), m_result);
    m_autoName = new QCheckBox(QStringLiteral("Eredménynév automatikus beállítása"), this);
    m_autoName->setObjectName(QStringLiteral("chk_encrypt4"));
    m_autoName->setChecked(true);
    form->addRow(QString(), m_autoName);
    // A passphrase in place of a short number: the key is derived from it, never stored.
    auto* keyRow = new QHBoxLayout;
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("edtencrypt3"));
    m_key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_key->setToolTip(QStringLiteral("Legalább %1 karakter; feloldáskor ugyanezt kell megadni").arg(FileEncryption::kMinimumPassphrase));
    auto* randomButton = new QPushButton(QStringLiteral("Véletlen kulcs"), this);
    randomButton->setObjectName(QStringLiteral("btnencrypt2"));
    randomButton->setAutoDefault(false);
    keyRow->addWidget(m_key);
    keyRow->addWidget(randomButton);
    auto* keyLabel = new QLabel(QStringLiteral("Titkosítási kulcs:"), this);
    keyLabel->setObjectName(QStringLiteral("lbl_encrypt3"));
    form->addRow(keyLabel, keyRow);
    m_openAfter = new QCheckBox(QStringLiteral("Művelet után az eredmény megnyitása"), this);
    m_openAfter->setObjectName(QStringLiteral("chk_encrypt3"));
    m_openAfter->setToolTip(QStringLiteral("A titkosított/feloldott fájl megnyitása a programban"));
    form->addRow(QString(), m_openAfter);
    lay->addLayout(form);
    lay->addStretch(1);
    QPushButton* ok = addActionAndCancel(lay, QStringLiteral("Rendben"), QStringLiteral("btnok6"), QStringLiteral("btncancel6"));

    connect(m_source, &QLineEdit::textChanged, this, &FileEncryptionPanel::proposeResult);
    connect(m_encrypt, &QRadioButton::toggled, this, &FileEncryptionPanel::proposeResult);
    connect(m_autoName, &QCheckBox::toggled, this, &FileEncryptionPanel::proposeResult);
    connect(browseButton, &QPushButton::clicked, this, &FileEncryptionPanel::browse);
    connect(randomButton, &QPushButton::clicked, this, [this] {
        // Shown so that it can be written down: without it the file does not open again.
        m_key->setEchoMode(QLineEdit::Normal);
        m_key->setText(FileEncryption::randomPassphrase());
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_source->text().trimmed().isEmpty())
            return;
        apply();
    });
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("btncancel6")))
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (QDialog* d = this->host().dialog())
                d->reject();
        });
}

void FileEncryptionPanel::proposeResult()
{
    const QString source = m_source->text().trimmed();
    if (source.isEmpty())
        return;
    m_result->setText(FileEncryption::resultName(source, m_decrypt->isChecked(), m_autoName->isChecked()));
    m_result->setCursorPosition(m_result->text().size());
}

void FileEncryptionPanel::browse()
{
    const QString folder = m_source->text().isEmpty() ? QString() : QFileInfo(m_source->text()).absolutePath();
    const QString file = selectOpenFile(window(), folder, QString(), QString());
    if (file.isEmpty())
        return;
    m_source->setText(file);
    m_source->setCursorPosition(file.size());
}

bool FileEncryptionPanel::run(const QString& caption, const QString& activeFile)
{
    m_key->clear();
    m_key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    if (!activeFile.isEmpty())
        m_source->setText(activeFile);
    return runOnDialog(caption, QStringLiteral("file-encoding"), true);
}

QString FileEncryptionPanel::apply()
{
    const TextTables& t = nrv::texts();
    const QString source = m_source->text().trimmed();
    const QString result = m_result->text().trimmed();
    if (!QFileInfo(source).isFile()) {
        const QString error = t.message(26) + QStringLiteral("\r\n") + source;
        nrv::messages().showInfo(error, MessageLevel::Information);
        return error;
    }
    if (result.isEmpty()) {
        nrv::messages().showInfo(t.message(2), MessageLevel::Plain);
        return t.message(2);
    }
    const bool decrypt = m_decrypt->isChecked();
    const QString key = m_key->text();
    const QString error = decrypt ? FileEncryption::decryptFile(source, result, key) : FileEncryption::encryptFile(source, result, key);
    // The passphrase is not kept in the panel once used.
    m_key->clear();
    if (!error.isEmpty()) {
        nrv::messages().showInfo(t.message(2) + QStringLiteral(" ") + error, MessageLevel::Warning);
        return error;
    }
    nrv::messages().showInfo(source + QStringLiteral(" > ") + result, MessageLevel::Plain);
    if (m_openAfter->isChecked()) {
        if (decrypt && m_openFile)
            m_openFile(result);
        else if (!decrypt)
            revealInFileManager(result);
    }
    if (QDialog* d = host().dialog())
        d->accept();
    return {};
}
