/*
 * Joins the highlight command to the editor events and to its drop-down menu. Triggering the
 * command takes a text from the current editor and passes it to EditorEvents, whose highlighted
 * text also serves as the on/off state. The menu is filled when the command's action is made: it
 * carries the styles, sends a chosen one on as styleChosen and opens the settings panel.
 */
#include "editor/marks/HighlightWordsCommand.h"

#include <QAction>
#include <QMenu>

#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/InputPanels.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanel.h"
#include "core/routines/FailureMessages.h"
#include "editor/control/DocEditor.h"
#include "editor/events/EditorEvents.h"
#include "editor/marks/HighlightStyleMenu.h"

// The menu handlers hold `styles` and `panels` by reference, so both have to outlive this object.
HighlightWordsCommand::HighlightWordsCommand(EditorEvents& events, HighlightStyles& styles, const ActionRegistry& actions,
                                             ActiveDocument& document, InputPanels& panels, QWidget* window, QObject* parent)
    : QObject(parent), m_events(events), m_document(document)
{
    if (!actions.contains(cmd::mihighlightwords))
        return;
    actions.forArea<Area::Editor>().handle(cmd::mihighlightwords, this, [this] {
        DocEditor* e = m_document.editor();
        if (!e) {
            showNoDocument();
            return;
        }
        const QString text = e->selAvail() ? e->selText() : e->wordAtCursor();
        // With "foo" highlighted, asking for "foo" again sends an empty text and so ends the
        // marking; a different text simply takes its place.
        m_events.highlightText(text == m_events.highlightedText() ? QString() : text);
    });
    // The submenu: the styles, then their settings panel, which the input dialog's panels include.
    actions.whenMade(cmd::mihighlightwords, this, [this, &styles, &panels, window](QAction* highlight) {
        auto* menu = new QMenu(highlight->text(), window);
        menu->setObjectName(QStringLiteral("mihighlightwords"));
        auto* settings = new QAction(QStringLiteral("Beállítások"), menu);
        settings->setObjectName(QStringLiteral("mi_highlightwords3"));
        menu->addSeparator();
        menu->addAction(settings);
        auto* styleMenu = new HighlightStyleMenu(menu, styles, this);
        highlight->setMenu(menu);
        connect(styleMenu, &HighlightStyleMenu::styleChosen, this, &HighlightWordsCommand::styleChosen);
        connect(settings, &QAction::triggered, this, [this, &panels, settings] {
            InputPanel* panel = panels.inputPanel(QStringLiteral("pHighlightText"));
            // The editor is fetched after the dialog, so the focus goes to the one current by
            // then; a missing panel or a false result leaves the focus alone.
            if (!panel || !panel->runOnDialog(frame::cleanCaption(settings->text()), QStringLiteral("highlighttext"), true))
                return;
            if (DocEditor* e = m_document.editor())
                e->setFocus();
        });
    });
}
