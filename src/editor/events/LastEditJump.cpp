/*
 * Keeps one place in the text, the last one recorded, and brings the user back to it on command.
 * While recording is on, each record() overwrites that place; the handler registered in the
 * constructor runs jump(), which finds the document's editor and passes it to restore(), or tells
 * the user why it can't.
 */
#include "editor/events/LastEditJump.h"

#include <QFileInfo>

#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"
#include "editor/control/DocEditor.h"

LastEditJump::LastEditJump(ActionRegistry& actions, ActiveDocument& active, DocumentOpener& opener, QObject* parent)
    : QObject(parent), m_actions(actions), m_active(active), m_opener(opener)
{
    const auto editorCommands = m_actions.forArea<Area::Editor>();
    editorCommands.handle(cmd::mi_lstedt, this, [this] { jump(); });
}

void LastEditJump::record(const DocEditor* editor)
{
    if (!m_place.recording)
        return;
    // The name comes from the active document but the position from `editor`, so the two belong
    // together only if the caller passes the active document's editor.
    m_place.fileName = m_active.fileName();
    m_place.column = editor->caretX();
    m_place.line = editor->caretY();
    m_place.topLine = editor->topLine();
}

void LastEditJump::restore(DocEditor* editor) const
{
    editor->setCaretXY({m_place.column, m_place.line});
    editor->setFirstVisibleLine(std::max(0, m_place.topLine - 1));
    editor->setFocus();
}

void LastEditJump::jump()
{
    // Nowhere to go is said with its reason, short enough for the status bar.
    if (m_place.column == -1) {
        nrv::messages().showInfo(QStringLiteral("Még nincs hová visszaugrani: az indítás óta nem szerkesztettél szöveget."),
                                 MessageLevel::Information);
        return;
    }
    if (m_active.documentCount() == 0) {
        nrv::messages().showInfo(QStringLiteral("Nincs hová visszaugrani: nincs megnyitott dokumentum."), MessageLevel::Information);
        return;
    }
    // Also the only way back to a document recorded without a name, as the search below skips
    // empty names.
    if (DocEditor* e = m_active.editor(); e && m_active.fileName() == m_place.fileName) {
        restore(e);
        return;
    }
    // The tab is found by the file's real name, as the tabs keep it.
    const QString canonical = QFileInfo(m_place.fileName).canonicalFilePath();
    // canonicalFilePath() is empty for a file no longer on disk, so the recorded name is tried
    // instead.
    DocEditor* e = !m_place.fileName.isEmpty() && m_opener.showIfOpen(canonical.isEmpty() ? m_place.fileName : canonical)
        ? m_active.editor()
        : nullptr;
    if (!e) {
        const QString crlf = QStringLiteral("\r\n");
        nrv::messages().showInfo(nrv::texts().message(2) + crlf + crlf + nrv::texts().message(102) + crlf + m_place.fileName,
                                 MessageLevel::Information, {.blink = true});
        m_actions.setEnabled(cmd::mi_lstedt, false);
        return;
    }
    restore(e);
}
