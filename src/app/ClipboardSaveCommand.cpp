/*
 * Saves what the clipboard holds into a file chosen in a dialog panel and, when asked, inserts
 * markup referring to it into the active document. The kind of content is settled once, before the
 * dialog, while the content itself is fetched again after it. The file is made locally or through
 * a remote site, and both ways end in the same report, failure message and insertion.
 */
#include "app/ClipboardSaveCommand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QMimeData>

#include "editor/contextmenu/ContextMenuHost.h"
#include "app/FeatureSet.h"
#include "core/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "app/options/InputDialog.h"
#include "app/InputDialogCommands.h"
#include "core/Services.h"
#include "core/capabilities/RemoteSites.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "core/routines/TemplateFilling.h"
#include "editor/control/DocEditor.h"
#include "html/insertion/MarkupInserter.h"
#include "tools/clipboard/ClipboardSavePanel.h"
#include "tools/clipboard/ClipboardSaving.h"

namespace {
void failed()
{
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true});
}
} // namespace

void runClipboardSaveCommand(ActiveDocument& active, const FeatureSet& features, const ActionRegistry& actions,
                             InputDialogCommands& inputDialogs)
{
    // May be null: the saving still works without an editor, and only the focus and the insertion
    // are skipped.
    DocEditor* editor = active.editor();
    const auto backToDocument = [editor] {
        if (editor)
            editor->setFocus();
    };
    // The clipboard owns this object and may replace it while the dialog runs, so the pointer must
    // not be used after exec().
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QString copiedFile;
    const QString kind = clipboardsave::kindOf(data, &copiedFile);
    if (kind.isEmpty()) {
        failed();
        backToDocument();
        return;
    }
    // Recorded once there is something to save, so a dialog cancelled later still counts as a use
    // of the command.
    if (ContextMenuHost* menus = features.contextMenus)
        menus->history().record(QStringLiteral("mi_clipbrd8"));
    QAction* command = actions.action(cmd::mi_clipbrd8);
    InputDialog* d = inputDialogs.inputDialog();
    if (!d
        || !d->showPanel(frame::cleanCaption(command ? command->text() : QString()), QStringLiteral("pClipboardSave"),
                         QStringLiteral("clipboard-save")))
        return;
    auto* panel = qobject_cast<ClipboardSavePanel*>(d->panel(QStringLiteral("pClipboardSave")));
    if (!panel)
        return;
    panel->prepare(kind, copiedFile);
    d->exec();
    if (!panel->confirmed()) {
        backToDocument();
        return;
    }
    QString target = panel->target();
    // The clipboard may have changed while the panel was open: its content now is what is saved.
    data = QApplication::clipboard()->mimeData();
    QString error;
    bool made = false;
    if (clipboardsave::isRemoteFolder(panel->folder()->currentText())) {
        // A remote folder: the file is made as the site's working copy and sent up from there.
        RemoteSites* sites = nrv::remoteSites();
        QString copy;
        made = sites && clipboardsave::saveToSite(kind, data, target, *sites, &copy, &error);
        // The working copy takes the target's place even when the saving failed, so that the
        // report below names the file on disk.
        if (!copy.isEmpty())
            target = copy;
    } else {
        made = clipboardsave::save(kind, data, target, &error);
    }
    // Comes before the failure check, so text gets its line either way: word 110 in the brackets
    // when made, word 113 when not.
    if (kind == QLatin1String("TEXT"))
        nrv::messages().showInfo(nrv::texts().word(115) + QStringLiteral(" [") + nrv::texts().word(made ? 110 : 113)
                                 + QStringLiteral("] : ") + target);
    if (!made) {
        failed();
        backToDocument();
        return;
    }
    MarkupInserter* markup = features.markup;
    // A read-only document or a missing editor drops the insertion silently; the saved file stays.
    if (panel->insertHtml()->isChecked() && editor && !editor->isReadOnly() && markup) {
        const QString file = active.fileName();
        markup->insertMarkup({.code = buildFileTag(target, QString(), true, true, false, false, file)});
    }
    backToDocument();
}
