#pragma once
// The translation-language panel "pTranslate": the source and target language of the online
// text translation, chosen from the same list of language codes, with a button that swaps them.
// "ok" stores the choice (settings 388 and 389) and names it in the translation command's hint.
#include "core/panels/InputPanel.h"

class QAction;
class QListWidget;

class TranslatePanel : public InputPanel
{
    Q_OBJECT
public:
    // `command` (may be null) is the translation command whose hint shows the languages.
    TranslatePanel(InputPanelHost& host, QAction* command);

    static const QStringList& languageCodes();

    QListWidget* from() const { return m_from; }
    QListWidget* to() const { return m_to; }
    void swap();
    void confirm(); // "ok"
    bool confirmed() const { return m_confirmed; }

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    QAction* m_command;
    QListWidget* m_from;
    QListWidget* m_to;
    bool m_confirmed = false;
};

class PanelRegistry;
void registerTranslatePanel(PanelRegistry& registry, QAction* command);
