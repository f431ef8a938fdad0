/*
 * Connects the save, close, reload, read-only and line end commands to the classes that do the
 * work. SaveCommands and ClosingLogic are made anew for each command over the same registry and
 * dialogs, so nothing is carried from one command to the next. Reloading and opening a new
 * document are not done here but asked for by signals. Ticks in the menus are always taken from
 * the document's own state.
 */
#include "documents/save/SaveActions.h"

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "core/TextTables.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/SaveCommands.h"
#include "documents/view/DocumentTabs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

SaveActions::SaveActions(ActionRegistry& actions, DocumentTabs& tabs, DocumentDialogs& dialogs, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_documents(tabs.documents()), m_dialogs(dialogs), m_actions(actions)
{
    const auto documentCommands = actions.forArea<Area::Documents>();
    documentCommands.handle(cmd::mi_save, this, [this] { SaveCommands(m_documents, m_dialogs).save(); });
    documentCommands.handle(cmd::mi_saveas, this, [this] { SaveCommands(m_documents, m_dialogs).saveAs(); });
    documentCommands.handle(cmd::mi_closefile, this, [this] { closeActive(); });
    documentCommands.handle(cmd::mi_closeall, this, [this] { ClosingLogic(m_documents, m_dialogs).closeAll(false); });
    documentCommands.handle(cmd::mi_closeall2, this, [this] { ClosingLogic(m_documents, m_dialogs).closeAll(true); });
    documentCommands.handle(cmd::mi_closeall3, this, [this] { ClosingLogic(m_documents, m_dialogs).closeMissing(); });
    documentCommands.handle(cmd::mi_closeall4, this, [this] { ClosingLogic(m_documents, m_dialogs).closeAll(false, false); });
    documentCommands.handle(cmd::mi_reloadfile, this, [this] {
        Document* doc = m_documents.active();
        // The order matters: the document is dereferenced and the user asked only once there is a
        // target to reload.
        if (ClosingLogic::reloadTarget(doc).isEmpty() || !ClosingLogic::confirmReload(doc->isModified()))
            return;
        emit reloadWanted(doc);
    });
    documentCommands.handle(cmd::mi_readonly, this, [this] {
        SaveCommands(m_documents, m_dialogs).toggleReadOnly();
        // The tick follows what the document is after the toggle, not the click, so a toggle that
        // did not take effect shows no wrong tick.
        syncReadOnly();
    });
    // Read-only belongs to each document, so the tick has to be set again whenever another one
    // comes to the front.
    connect(&m_documents, &DocumentRegistry::activeChanged, this, &SaveActions::syncReadOnly);
    connectLineEnds(actions);
}

void SaveActions::connectLineEnds(ActionRegistry& actions)
{
    // Line end chosen for the whole document: every break becomes it on the next save.
    const struct
    {
        OwnedId<Area::Documents> action;
        LineEnd end;
    } ends[] = {{cmd::miendchar1, LineEnd::CRLF}, {cmd::miendchar2, LineEnd::LF}, {cmd::miendchar3, LineEnd::CR}};
    // An action group is exclusive by default, so ticking one line end clears the others.
    auto* group = new QActionGroup(this);
    const auto documentCommands = actions.forArea<Area::Documents>();
    for (const auto& end : ends) {
        // Set up when the action is made, which may be later than this call; the line end is
        // stored as its number for the tick to compare with.
        actions.whenMade(end.action, this, [group, end = end.end](QAction* a) {
            a->setCheckable(true);
            a->setData(int(end));
            group->addAction(a);
        });
        documentCommands.handle(end.action, this, [this, chosen = end.end] {
            Document* d = m_tabs.documentAt(-1);
            DocEditor* e = m_tabs.editor(-1);
            // Converting changes the text, so a read-only editor is left alone, as is a tab
            // without a document or editor.
            if (!d || !e || e->isReadOnly())
                return;
            // Choosing the line end the document has already changes nothing.
            const bool differs = d->lineEnd() != chosen;
            d->setLineEnd(chosen, true);
            d->applyLineEndMode();
            // Converts to the mode read back from the buffer, so the document's choice has to be
            // stored and applied first.
            e->buffer().convertLineEnds(e->buffer().lineEndMode());
            if (differs)
                e->setModified(true);
        });
    }
    // The menu ticks the active document's line end, from its first opening on.
    actions.whenMade(cmd::menu::mi_lineends, this, [this, group](QMenu* m) {
        // A document without a known line end, or no document, leaves all of them unticked. The
        // number is compared only after the line end is known to be there.
        const auto tick = [this, group] {
            const Document* d = m_tabs.documentAt(-1);
            for (QAction* a : group->actions())
                a->setChecked(d && d->lineEnd() && a->data().toInt() == int(*d->lineEnd()));
        };
        // Ticked once right away, for the menu may be made just as it opens; from then on each
        // opening refreshes it.
        tick();
        connect(m, &QMenu::aboutToShow, this, tick);
    });
}

void SaveActions::closeActive()
{
    if (m_tabs.count() == 0) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain);
        return;
    }
    // Stays true for a tab that has no document yet: there is nothing to ask about, so it simply
    // goes.
    bool closed = true;
    if (Document* doc = m_tabs.documentAt(-1))
        closed = ClosingLogic(m_documents, m_dialogs).close(doc, true);
    else
        m_tabs.closeTab(-1); // a tab still waiting for its file
    // Runs only when the last tab is really gone; a close that was refused keeps its tab and asks
    // for no new document. The start mode setting decides the kind.
    if (closed && m_tabs.count() == 0)
        emit newDocumentWanted(ClosingLogic::startModeKind(nrv::settings().integer(Setting::ProgramStartMode)));
}

void SaveActions::syncReadOnly()
{
    const Document* doc = m_documents.active();
    // With no active document the tick is cleared.
    m_actions.setChecked(cmd::mi_readonly, doc && doc->isReadOnly());
}
