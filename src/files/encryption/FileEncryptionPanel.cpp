/*
 * Builds the encryption form, keeps its dependent fields in step with the user's choices, and runs
 * the chosen operation. Changes of source, direction or automatic naming propose a new result
 * name, while direction and format decide which key fields are visible. The OK button leads to
 * apply(), which checks source, result and key in that order before calling one of the three
 * FileEncryption operations. Failures are shown and leave the dialog open, while success closes
 * it. Key fields are emptied both before the dialog is shown and after an operation has been
 * tried.
 */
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
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/DesktopActions.h"
#include "files/encryption/FileEncryption.h"
#include "platform/FileDialogs.h"
#include "utils/TextPlaces.h"

FileEncryptionPanel::FileEncryptionPanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pFileEnDecrypt"));
    auto* lay = new QVBoxLayout(this);
    auto* direction = new QHBoxLayout;
    m_encrypt = new QRadioButton(QStringLiteral("Titkosítás"), this);
    m_encrypt->setObjectName(QStringLiteral("chk_encrypt1"));
    // Set before the signals are connected, because the slots use fields that are created further
    // down.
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
    // In a dialog, an auto-default button can be triggered by Enter; without this, Enter in a text
    // field could open the file chooser.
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
    // Characters are readable while being typed and masked once the field is left.
    m_key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    auto* randomButton = new QPushButton(QStringLiteral("Véletlen kulcs"), this);
    randomButton->setObjectName(QStringLiteral("btnencrypt2"));
    randomButton->setAutoDefault(false);
    keyRow->addWidget(m_key);
    keyRow->addWidget(randomButton);
    m_keyLabel = new QLabel(QStringLiteral("Titkosítási kulcs:"), this);
    m_keyLabel->setObjectName(QStringLiteral("lbl_encrypt3"));
    form->addRow(m_keyLabel, keyRow);
    // A typo in a new passphrase would lock the file away for good: it is typed twice.
    m_repeat = new QLineEdit(this);
    m_repeat->setObjectName(QStringLiteral("edtencrypt4"));
    m_repeat->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_repeatLabel = new QLabel(QStringLiteral("Kulcs még egyszer:"), this);
    form->addRow(m_repeatLabel, m_repeat);
    m_oldFormat = new QCheckBox(QStringLiteral("Régi formátum: csak összekeverés, nem titkosítás (számkulcs)"), this);
    m_oldFormat->setObjectName(QStringLiteral("chk_encrypt5"));
    form->addRow(QString(), m_oldFormat);
    m_oldFormatWarning = new QLabel(QStringLiteral("Figyelem: a régi formátum legfeljebb ezer kulccsal csak összekeveri a bájtokat, "
                                                   "az első bájt olvasható marad. Bárki visszafejtheti; csak régi állományokhoz."),
                                    this);
    m_oldFormatWarning->setObjectName(QStringLiteral("lbl_encrypt5"));
    m_oldFormatWarning->setWordWrap(true);
    form->addRow(QString(), m_oldFormatWarning);
    m_openAfter = new QCheckBox(QStringLiteral("Művelet után az eredmény megnyitása"), this);
    m_openAfter->setObjectName(QStringLiteral("chk_encrypt3"));
    m_openAfter->setToolTip(QStringLiteral("A titkosított/feloldott fájl megnyitása a programban"));
    form->addRow(QString(), m_openAfter);
    lay->addLayout(form);
    lay->addStretch(1);
    QPushButton* ok = addActionAndCancel(lay, QStringLiteral("Rendben"), QStringLiteral("btnok6"), QStringLiteral("btncancel6"));

    // textChanged also fires for setText, so a source set by browse() or run() gets a proposal
    // too. Each of these three signals replaces a result name the user typed by hand.
    connect(m_source, &QLineEdit::textChanged, this, &FileEncryptionPanel::proposeResult);
    connect(m_encrypt, &QRadioButton::toggled, this, &FileEncryptionPanel::proposeResult);
    connect(m_autoName, &QCheckBox::toggled, this, &FileEncryptionPanel::proposeResult);
    // The two radio buttons exclude each other, so the toggled signal of one covers both
    // directions.
    connect(m_encrypt, &QRadioButton::toggled, this, &FileEncryptionPanel::showKeyFields);
    connect(m_oldFormat, &QCheckBox::toggled, this, &FileEncryptionPanel::showKeyFields);
    connect(browseButton, &QPushButton::clicked, this, &FileEncryptionPanel::browse);
    connect(randomButton, &QPushButton::clicked, this, [this] {
        // Shown so that it can be written down: without it the file does not open again.
        m_key->setEchoMode(QLineEdit::Normal);
        // The upper bound is exclusive, giving 1000 to 99999. The first digit is therefore never
        // 0, which keeps clear of the key 0 that checkKey refuses. Only three digits take effect:
        // 48213 scrambles exactly as 482 does.
        if (m_oldFormat->isChecked() && m_encrypt->isChecked())
            m_key->setText(QString::number(QRandomGenerator::global()->bounded(1000, 100000)));
        else
            m_key->setText(FileEncryption::randomPassphrase());
        // Filled in as well, so that the comparison in checkKey passes without the user retyping
        // the random key.
        m_repeat->setText(m_key->text());
    });
    // The connections report later changes only, so the initial visibility, label and length limit
    // are set by this call.
    showKeyFields();
    connect(ok, &QPushButton::clicked, this, [this] {
        // A blank source is ignored without a message here; apply() called directly would report
        // it as not being a file.
        if (m_source->text().trimmed().isEmpty())
            return;
        apply();
    });
    // The base class creates the cancel button, so it is found again by the object name passed to
    // addActionAndCancel.
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("btncancel6")))
        connect(cancel, &QPushButton::clicked, this, [this] {
            // The constructor's parameter is also called host, hence the explicit this-> to reach
            // the member function.
            if (QDialog* d = this->host().dialog())
                d->reject();
        });
}

void FileEncryptionPanel::proposeResult()
{
    const QString source = m_source->text().trimmed();
    // Clearing the source leaves the last proposed result in place.
    if (source.isEmpty())
        return;
    // Without automatic naming the proposal is the source path itself, so the operation would then
    // replace the source.
    m_result->setText(FileEncryption::resultName(source, m_decrypt->isChecked(), m_autoName->isChecked()));
    // With the cursor at the end, a long path scrolls to show the file name, the part that
    // changes.
    m_result->setCursorPosition(m_result->text().size());
}

void FileEncryptionPanel::showKeyFields()
{
    const bool encrypt = m_encrypt->isChecked();
    // The box keeps its tick while hidden for decrypting, so it counts only together with the
    // encrypt direction. Switching back to encrypting brings the earlier choice back.
    const bool oldFormat = encrypt && m_oldFormat->isChecked();
    m_oldFormat->setVisible(encrypt);
    m_oldFormatWarning->setVisible(oldFormat);
    m_repeat->setVisible(encrypt && !oldFormat);
    m_repeatLabel->setVisible(encrypt && !oldFormat);
    m_keyLabel->setText(oldFormat ? QStringLiteral("Titkosítási számkulcs:") : QStringLiteral("Titkosítási kulcs:"));
    // Nine digits make at most 999999999, which fits a 32-bit integer. Lowering the limit also
    // cuts text already entered, so a longer passphrase loses its end when the old format is
    // ticked; 32767 is Qt's usual limit.
    m_key->setMaxLength(oldFormat ? 9 : 32767);
    m_key->setToolTip(oldFormat ? QStringLiteral("Egész szám; csak az első három számjegye számít")
                                : QStringLiteral("Legalább %1 karakter; feloldáskor ugyanezt kell megadni (régi formátumú "
                                                 "állomány feloldásakor a számkulcs)")
                                      .arg(FileEncryption::kMinimumPassphrase));
}

QString FileEncryptionPanel::checkKey(bool decrypt, const QString& source)
{
    const QString key = m_key->text();
    // When decrypting, the file's content decides which kind of key is needed, and the old-format
    // box has no say. When encrypting it is the reverse, as the source may be anything.
    const bool numberKey = decrypt ? !FileEncryption::isSealedFile(source) : m_oldFormat->isChecked();
    if (numberKey) {
        bool isNumber = true;
        // toInt would reject empty text, so it is taken as 0, just as keyFromNumber does. An empty
        // key is therefore refused for scrambling but accepted for an old file, where 0 leaves the
        // bytes as they are.
        const int value = key.trimmed().isEmpty() ? 0 : key.trimmed().toInt(&isNumber);
        if (!isNumber || value < 0)
            return nrv::texts().message(120).arg(m_keyLabel->text().remove(QLatin1Char(':')));
        // The key 0 would write the file unchanged while calling it scrambled.
        if (!decrypt && value == 0)
            return QStringLiteral("A 0 kulcs nem változtat az állományon: adj meg másik számot!");
        return {};
    }
    // Decrypting skips this because the second field is hidden then. The minimum length is not
    // tested here: encryptFile does that and its message comes back through apply().
    if (!decrypt && key != m_repeat->text())
        return QStringLiteral("A két kulcs nem egyezik.");
    return {};
}

void FileEncryptionPanel::browse()
{
    // The chooser starts in the folder of the current source, if one is entered.
    const QString folder = m_source->text().isEmpty() ? QString() : QFileInfo(m_source->text()).absolutePath();
    const QString file = selectOpenFile(window(), folder, QString(), QString());
    if (file.isEmpty())
        return;
    m_source->setText(file);
    m_source->setCursorPosition(file.size());
}

bool FileEncryptionPanel::run(const QString& caption, const QString& activeFile)
{
    // The panel outlives a single showing, so a key left from a cancelled one is removed. The echo
    // mode is reset too, because the random key button switches it to readable text.
    m_key->clear();
    m_repeat->clear();
    m_key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    // Without an active file, the source of the previous showing stays.
    if (!activeFile.isEmpty())
        m_source->setText(activeFile);
    return runOnDialog(caption, QStringLiteral("file-encoding"), true);
}

QString FileEncryptionPanel::apply()
{
    const TextTables& t = nrv::texts();
    const QString source = m_source->text().trimmed();
    const QString result = m_result->text().trimmed();
    // A folder fails this test as well as a missing path.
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
    if (const QString problem = checkKey(decrypt, source); !problem.isEmpty()) {
        // The dialog stays for a better key.
        nrv::messages().showInfo(problem, MessageLevel::Plain);
        return problem;
    }
    // Copied before the fields are cleared, and not trimmed: spaces at either end belong to a
    // passphrase. The old format trims its number itself.
    const QString key = m_key->text();
    // The old-format box is looked at only when encrypting; decryptFile recognises the format on
    // its own.
    const QString error = decrypt  ? FileEncryption::decryptFile(source, result, key)
        : m_oldFormat->isChecked() ? FileEncryption::scrambleFile(source, result, key)
                                   : FileEncryption::encryptFile(source, result, key);
    // The passphrase is not kept in the panel once used.
    m_key->clear();
    m_repeat->clear();
    // The key fields are already empty at this point, so after a failure the user has to enter the
    // key again before retrying.
    if (!error.isEmpty()) {
        nrv::messages().showInfo(t.message(2) + QStringLiteral(" ") + error, MessageLevel::Warning);
        return error;
    }
    nrv::messages().showInfo(source + QStringLiteral(" > ") + result, MessageLevel::Plain);
    if (m_openAfter->isChecked()) {
        // The editor request goes out before the dialog is accepted below. An encrypted result is
        // only pointed out in the file manager.
        if (decrypt)
            emit openWanted(result);
        else if (!decrypt)
            revealInFileManager(result);
    }
    // Reached only on success; the earlier returns leave the dialog open for a correction.
    if (QDialog* d = host().dialog())
        d->accept();
    return {};
}
