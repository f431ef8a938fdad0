/*
 * Connects the spelling commands to a panel that is built late: command handlers reach it through
 * panel(), so the first one to need it, or a right click in the active editor, has makeContents()
 * build it. The panel's own buttons run the same command actions, and its signals come back here
 * to open the options or toggle the dock. toggle() keeps the command's tick and the dock's
 * visibility the same.
 */
#include "search/SpellingDock.h"

#include <QAction>
#include <QPointer>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/capabilities/ActiveDocument.h"
#include "editor/capabilities/WindowHost.h"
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
    const auto searchCommands = actions.forArea<Area::Search>();
    searchCommands.handle(cmd::mi_spell1, this, [this] { panel()->check(); });
    searchCommands.handle(cmd::mi_spellshowpanel, this, [this] { toggle(true); });
    searchCommands.handle(cmd::mispell3, this, [this] { panel()->addSelectedWord(); });
    searchCommands.handle(cmd::mispell4, this, [this] { panel()->analyse(); });
    searchCommands.handle(cmd::mispell5, this, [this] { panel()->backToLastReplacement(); });
    searchCommands.handle(cmd::mispell8, this, [this] { panel()->showOptionsPageOrDialog(); });
    searchCommands.handle(cmd::mispell9, this, [this] { panel()->showHyphenationPage(); });
    // The editor menu's suggestions for a misspelt word under the mouse or at the caret.
    if (editorMenu)
        editorMenu->setSpellingSuggestions([dock = QPointer<SpellingDock>(this)](QMenu* into, DocEditor* editor, int line, int column) {
            // The tests run left to right: a destroyed dock or an editor that is not the active
            // one answers false before panel() can build anything. fillSuggestionsForWordAt()
            // reads the active document, so a line and column of another editor would point into
            // the wrong text.
            return dock && editor == dock->m_host.activeDocument().editor() && dock->panel()->fillSuggestionsForWordAt(into, line, column);
        });
    // Closed by its own button: the command's tick follows.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool) {
        // The signal also fires when another tabbed dock comes in front, so isVisible() decides,
        // not the signal's argument.
        if (!isVisible() && m_host.actions().isChecked(cmd::mi_spellshowpanel) && !isMinimized())
            m_host.actions().setChecked(cmd::mi_spellshowpanel, false);
    });
}

QWidget* SpellingDock::makeContents()
{
    auto* panel = new SpellingSidePanel(m_host, m_spelling, m_filter, this);
    connect(panel, &SpellingSidePanel::optionsRequested, this, [this] { m_host.actions().trigger(cmd::mi_spell2); });
    connect(panel, &SpellingSidePanel::panelToggleRequested, this, [this] { toggle(false); });
    setWidget(panel);
    const ActionRegistry& actions = m_host.actions();
    // Same order as the parameters: check, add word, hyphenation, options, so mispell9 stands
    // before mispell8.
    panel->setToolBarActions(actions.actionToPlace(cmd::mi_spell1), actions.actionToPlace(cmd::mispell3),
                             actions.actionToPlace(cmd::mispell9), actions.actionToPlace(cmd::mispell8));
    panel->setAnalyseAction(actions.actionToPlace(cmd::mispell4));
    return panel;
}

SpellingSidePanel* SpellingDock::panel() const
{
    return static_cast<SpellingSidePanel*>(contents());
}

void SpellingDock::toggle(bool fromCommand)
{
    const ActionRegistry& actions = m_host.actions();
    // The command has flipped its own tick before its handler runs; the popup's item has not.
    const bool open = fromCommand ? actions.isChecked(cmd::mi_spellshowpanel) : !isVisible();
    // The tick is set before the dock hides: the visibilityChanged handler then finds it already
    // cleared and does nothing.
    actions.setChecked(cmd::mi_spellshowpanel, open);
    setVisible(open);
    if (open)
        panel()->check();
    m_host.activeDocument().focusEditor();
}
