/*
 * Takes the clipboard's content from the menu command to a written file. run() settles the
 * content's kind, lets the modal panel collect a target, writes the file locally or through a
 * remote site, and may then insert a tag for it. The kind is decided once, before the panel opens,
 * while the content is fetched anew after it closes, since a mime data pointer from the clipboard
 * may not outlive a clipboard change. After the content check, each step relies on the one before
 * it, so their order matters.
 */
#include "tools/clipboard/ClipboardSaveCommand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QMimeData>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/capabilities/RemoteSites.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/TemplateFilling.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/control/TextBuffer.h"
#include "tools/clipboard/ClipboardSavePanel.h"
#include "tools/clipboard/ClipboardSaving.h"

namespace {
// The failure, and why when it is known.
void failed(const QString& why)
{
    nrv::messages().showInfo(why.isEmpty() ? nrv::texts().message(2) : nrv::texts().message(2) + QLatin1Char('\n') + why,
                             MessageLevel::Information, {.asDialog = true});
}
} // namespace

ClipboardSaveCommand::ClipboardSaveCommand(WindowHost& host, MarkupInsertion* markup, QObject* parent)
    : QObject(parent), m_host(host), m_markup(markup)
{
    const auto toolCommands = host.actions().forArea<Area::Tools>();
    toolCommands.handle(cmd::mi_clipbrd8, this, [this] { run(); });
}

void ClipboardSaveCommand::run()
{
    ActiveDocument& active = m_host.activeDocument();
    const TextBuffer* text = active.buffer();
    const auto backToDocument = [&active] { active.focusEditor(); };
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QString copiedFile;
    const QString kind = clipboardsave::kindOf(data, &copiedFile);
    if (kind.isEmpty()) {
        failed(QStringLiteral("A vágólapon nincs menthető tartalom (szöveg, kép vagy állomány)."));
        backToDocument();
        return;
    }
    // Recorded once there is something to save but before the panel opens, so a cancelled save is
    // recorded too and an empty clipboard is not.
    if (m_usedActions)
        m_usedActions->record(QStringLiteral("mi_clipbrd8"));
    const QString caption = frame::cleanCaption(m_host.actions().text(cmd::mi_clipbrd8));
    auto* panel = qobject_cast<ClipboardSavePanel*>(m_host.inputPanel(QStringLiteral("pClipboardSave")));
    if (!panel || !panel->host().showPanel(caption, QStringLiteral("pClipboardSave"), QStringLiteral("clipboard-save")))
        return;
    // Must come before exec(): it clears the OK marker, and without it an earlier OK would make a
    // cancelled dialog look confirmed.
    panel->prepare(kind, copiedFile);
    panel->host().dialog()->exec();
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
        // saveToSite() fills `copy` as soon as the working copy is written, even if the upload
        // then fails. From there on `target` is that local path, in the message and in the
        // inserted tag alike. Without remote sites `made` stays false and `error` empty, so
        // failed() shows its general message alone.
        QString copy;
        made = sites && clipboardsave::saveToSite(kind, data, target, *sites, &copy, &error);
        if (!copy.isEmpty())
            target = copy;
    } else {
        made = clipboardsave::save(kind, data, target, &error);
    }
    // Shown for text only, on success and on failure; a failure gets the dialog below as well.
    if (kind == QLatin1String("TEXT"))
        nrv::messages().showInfo(nrv::texts().word(115) + QStringLiteral(" [") + nrv::texts().word(made ? 110 : 113)
                                 + QStringLiteral("] : ") + target);
    if (!made) {
        failed(error);
        backToDocument();
        return;
    }
    // The buffer may be null and the markup service is optional, so both are tested here along
    // with the box and the read-only state.
    if (panel->insertHtml()->isChecked() && text && !text->isReadOnly() && m_markup) {
        const QString file = active.fileName();
        m_markup->insertMarkup({.code = buildFileTag(target, QString(), true, true, false, false, file)});
    }
    backToDocument();
}
