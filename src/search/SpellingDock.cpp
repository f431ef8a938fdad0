#include "search/SpellingDock.h"

#include <QAction>
#include <QPointer>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/capabilities/ActiveDocument.h"
#include "core/capabilities/WindowHost.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/EditorContextMenu.h"
#include "search/SpellingSidePanel.h"

SpellingDock::SpellingDock(WindowHost& host, SpellService& spelling, OperationFilterPanel* filter, EditorContextMenu* editorMenu)
    : LazyDockWidget(QStringLiteral("Szóellenőrzés"), host.parentWidget()), m_host(host), m_spelling(spelling), m_filter(filter)
{
    setObjectName(QStringLiteral("tool_spell"));
    host.addDock(Qt::RightDockWidgetArea, this);
    resize(294, height());
    hide();

    const ActionRegistry& actions = host.actions();
    actions.handle(cmd::mi_spell1, this, [this] { panel()->check(); });
    actions.handle(cmd::mi_spellshowpanel, this, [this] { toggle(true); });
    actions.handle(cmd::mispell3, this, [this] { panel()->addSelectedWord(); });
    actions.handle(cmd::mispell4, this, [this] { panel()->analyse(); });
    actions.handle(cmd::mispell5, this, [this] { panel()->backToLastReplacement(); });
    actions.handle(cmd::mispell8, this, [this] { panel()->showOptionsPageOrDialog(); });
    actions.handle(cmd::mispell9, this, [this] { panel()->showHyphenationPage(); });
    // The editor menu's suggestions for a misspelt word under the mouse or at the caret.
    if (editorMenu)
        editorMenu->setSpellingSuggestions([dock = QPointer<SpellingDock>(this)](QMenu* into, DocEditor* editor, int line, int column) {
            return dock && editor == dock->m_host.activeDocument().editor() && dock->panel()->fillSuggestionsForWordAt(into, line, column);
        });
    // Closed by its own button: the command's tick follows. The action is taken now: the window
    // hides this dock again while it is itself torn down, when it can no longer be asked.
    connect(this, &QDockWidget::visibilityChanged, this,
            [this, show = QPointer<QAction>(host.actions().action(cmd::mi_spellshowpanel))](bool) {
                if (show && !isVisible() && show->isChecked() && !isMinimized())
                    show->setChecked(false);
            });
}

QWidget* SpellingDock::makeContents()
{
    auto* panel = new SpellingSidePanel(m_host, m_spelling, m_filter, this);
    connect(panel, &SpellingSidePanel::optionsRequested, this, [this] {
        if (QAction* options = m_host.actions().action(cmd::mi_spell2))
            options->trigger();
    });
    connect(panel, &SpellingSidePanel::panelToggleRequested, this, [this] { toggle(false); });
    setWidget(panel);
    panel->setToolBarActions(m_host.actions().action(cmd::mi_spell1), m_host.actions().action(cmd::mispell3),
                             m_host.actions().action(cmd::mispell9), m_host.actions().action(cmd::mispell8));
    panel->setAnalyseAction(m_host.actions().action(cmd::mispell4));
    return panel;
}

SpellingSidePanel* SpellingDock::panel() const
{
    return static_cast<SpellingSidePanel*>(contents());
}

void SpellingDock::toggle(bool fromCommand)
{
    QAction* show = m_host.actions().action(cmd::mi_spellshowpanel);
    // The command has flipped its own tick before its handler runs; the popup's item has not.
    const bool open = show && fromCommand ? show->isChecked() : !isVisible();
    if (show)
        show->setChecked(open);
    setVisible(open);
    if (open)
        panel()->check();
    if (DocEditor* editor = m_host.activeDocument().editor())
        editor->setFocus();
}
