/*
 * Connects the batch window to its menu command. The constructor registers a factory under the
 * window's name and a handler for the command, so nothing is built until the command first runs.
 * The handler asks the window table to create the window, fetches it by the same name, and brings
 * it to the front.
 */
#include "textops/batch/BatchOperationsFeature.h"

#include <QAction>

#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/windows/WindowTable.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/KeptSelection.h"
#include "documents/view/DocumentTabs.h"
#include "textops/batch/BatchOperationsWindow.h"

namespace {
const QString kBatchWindow = QStringLiteral("frmgroupoperations");
}

BatchOperationsFeature::BatchOperationsFeature(QWidget* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document,
                                               DocumentOpener& opener, DocumentWorkspace& documents, BackupStore* backups)
    : QObject(window)
{
    const auto textCommands = actions.forArea<Area::Textops>();
    // The factory and the handler outlive this constructor and keep references to its arguments,
    // so those objects must exist for as long as either can be called.
    windows.setFactory(kBatchWindow, [window, &actions, &document, &opener, &documents, backups]() -> QWidget* {
        auto* made = new BatchOperationsWindow(document, opener, documents.documents(), backups, window);
        made->setTabs(documents.tabs());
        if (actions.contains(cmd::mi_groupoperations))
            made->setWindowTitle(frame::cleanCaption(actions.text(cmd::mi_groupoperations)));
        return made;
    });
    // It needs a document tab to start from.
    textCommands.handle(cmd::mi_groupoperations, this, [window, &windows, &document] {
        if (document.documentCount() == 0)
            return;
        // Making the window may move the focus; the active document keeps its selection.
        {
            const KeptSelection kept(document);
            if (!windows.create(kBatchWindow))
                return;
        }
        QWidget* made = windows.window(kBatchWindow);
        // Only a hidden window is centred over the main one; a visible one stays where the user
        // put it.
        if (!made->isVisible())
            made->move(window->geometry().center() - made->rect().center());
        made->show();
        made->raise();
        made->activateWindow();
    });
}
