/*
 * Lets the user choose the two languages, the service address and its key, and stores them. ask()
 * runs the panel and reports whether it was accepted; prepareToShow() loads the stored values and
 * accept() writes them back. The key takes its own way: it goes to the secret store, or into
 * m_sessionKey when that fails, and is not shown again.
 */
#include "textops/translate/TranslationPanel.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/settings/Settings.h"
#include "platform/SecretStore.h"
#include "textops/translate/TranslationService.h"

TranslationPanel::TranslationPanel(InputPanelHost& host, ISecretStore* secrets) : InputPanel(host), m_secrets(secrets)
{
    setObjectName(QStringLiteral("pTranslate"));
    auto* lay = new QVBoxLayout(this);
    auto* languages = new QHBoxLayout;
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("lsttrans1"));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("lsttrans2"));
    // Both lists get the same entries in the same order, with an empty one at index 0 that stands
    // for no language.
    for (QComboBox* list : {m_from, m_to}) {
        list->addItem(QString());
        list->addItems(TextTranslation::languageCodes());
    }
    auto* swapButton = new QPushButton(QStringLiteral("<>"), this);
    swapButton->setObjectName(QStringLiteral("btn_trans1"));
    swapButton->setToolTip(QStringLiteral("Nyelvek felcserélése"));
    languages->addWidget(m_from, 1);
    languages->addWidget(new QLabel(QStringLiteral(">"), this));
    languages->addWidget(m_to, 1);
    languages->addWidget(swapButton);
    lay->addLayout(languages);

    auto* service = new QFormLayout;
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("edt_trans1"));
    m_address->setPlaceholderText(QStringLiteral("https://"));
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("edt_trans2"));
    m_key->setEchoMode(QLineEdit::Password);
    m_key->setPlaceholderText(QStringLiteral("(nem változik)"));
    service->addRow(QStringLiteral("Fordítószolgáltatás címe:"), m_address);
    service->addRow(QStringLiteral("Kulcs:"), m_key);
    lay->addLayout(service);
    lay->addStretch(1);
    auto* ok = addActionAndCancel(lay, QStringLiteral("Rendben"), QStringLiteral("btnok18"), QStringLiteral("btncancel56"));
    connect(ok, &QPushButton::clicked, this, &TranslationPanel::accept);
    connect(swapButton, &QPushButton::clicked, this, &TranslationPanel::swap);
}

void TranslationPanel::prepareToShow()
{
    // findText() gives -1 for a code that is not in the list, and max() turns that into 0, the
    // empty entry.
    m_from->setCurrentIndex(std::max(0, m_from->findText(nrv::settings().text(Setting::TranslateLanguageFrom))));
    m_to->setCurrentIndex(std::max(0, m_to->findText(nrv::settings().text(Setting::TranslateLanguageTo))));
    m_address->setText(nrv::settings().text(Setting::TranslateServiceUrl));
    // The key field starts empty, and accept() takes an empty field as "leave the key unchanged".
    m_key->clear();
}

// The flag is cleared first, so an earlier acceptance cannot count for a dialog that is now
// cancelled or closed.
bool TranslationPanel::ask(const QString& caption)
{
    m_accepted = false;
    return runOnDialog(caption, QString(), true) && m_accepted;
}

// Exchanging indexes is enough because the lists are identical: 3 and 7 become 7 and 3.
void TranslationPanel::swap()
{
    const int from = m_from->currentIndex();
    m_from->setCurrentIndex(m_to->currentIndex());
    m_to->setCurrentIndex(from);
}

// Stores the languages and the address as they stand, even when empty, so the caller must check
// for missing values itself.
void TranslationPanel::accept()
{
    nrv::settings().setText(Setting::TranslateLanguageFrom, m_from->currentText());
    nrv::settings().setText(Setting::TranslateLanguageTo, m_to->currentText());
    nrv::settings().setText(Setting::TranslateServiceUrl, m_address->text().trimmed());
    if (!m_key->text().isEmpty()) {
        // The key never goes into the settings file.
        if (m_secrets && m_secrets->isAvailable() && m_secrets->writeSecret(TextTranslation::KeyName, m_key->text())) {
            // A key kept from an earlier failed write is dropped once the store holds the new one.
            m_sessionKey.clear();
        } else {
            // Kept in this panel's memory only; TranslationFeature reads it through sessionKey().
            m_sessionKey = m_key->text();
            nrv::messages().showInfo(
                withStoreReason(QStringLiteral("Nincs elérhető jelszótároló: a kulcs csak a program bezárásáig él."), m_secrets),
                MessageLevel::Warning);
        }
    }
    // Set before the dialog closes, because ask() reads it as soon as the dialog has ended.
    m_accepted = true;
    if (QDialog* d = host().dialog())
        d->close();
}

// Names the OK button made in the constructor, so both must keep the same "btnok18".
PanelCommand TranslationPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnok18Click"), QStringLiteral("btnok18")};
}
