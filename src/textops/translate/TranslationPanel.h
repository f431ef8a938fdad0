#pragma once
// The translation-language panel "pTranslate" of the input dialog: the source and target
// language, a swap button, and the translation service's address and key. "ok" stores the
// choice (settings 388, 389 and 472; the key goes to the secret store) and closes the dialog.
#include "core/panels/InputPanel.h"

class ISecretStore;
class QComboBox;
class QLineEdit;

class TranslationPanel : public InputPanel
{
    Q_OBJECT
public:
    TranslationPanel(InputPanelHost& host, ISecretStore* secrets);

    // Shows the panel modally under `caption`; true when it was left with "ok".
    bool ask(const QString& caption);
    void accept();
    void swap();

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    // The key of this session when the desktop has no secret store.
    QString sessionKey() const { return m_sessionKey; }

private:
    ISecretStore* m_secrets;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_key = nullptr;
    QString m_sessionKey;
    bool m_accepted = false;
};
