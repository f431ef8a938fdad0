/*
 * Runs a single-shot timer that edits of the active editor restart, and emits due when it runs
 * out. Editors are hooked once each through follow, whether they exist at construction or are
 * created later.
 */
#include "documents/view/AfterEditsTimer.h"

#include <QAction>

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/AutoRefreshFlags.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"

AfterEditsTimer::AfterEditsTimer(DocumentTabs& tabs, const ActionRegistry& actions, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_actions(actions)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AfterEditsTimer::due);
    connect(&tabs, &DocumentTabs::editorCreated, this, &AfterEditsTimer::follow);
    // Editors that already exist will not be announced by editorCreated; a tab without one is
    // hooked when its editor is made.
    for (int i = 0; i < tabs.count(); ++i)
        if (DocEditor* e = tabs.editor(i))
            follow(e);
}

void AfterEditsTimer::follow(DocEditor* editor)
{
    connect(editor, &DocEditor::textChanged, this, [this, editor] {
        // A document in the background (a replace in all documents) starts nothing.
        if (editor != m_tabs.editor(-1) || !isArmed())
            return;
        // Starting a running timer begins its count anew, so a burst of typing gives one due. The
        // delay is read at each edit, so a changed setting applies from the next one.
        m_timer.start(AutoRefreshFlags::delayMs(nrv::settings().text(Setting::ProgramAutoRefreshDelay)));
    });
}

bool AfterEditsTimer::isArmed() const
{
    return m_actions.isChecked(cmd::mi_autorefresh);
}
