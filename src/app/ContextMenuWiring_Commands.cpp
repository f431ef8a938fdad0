// The small commands around the shared context menu: the used actions, the jump to the last edit, Tidy's configurations, and the support e-mail.
#include "app/ContextMenuWiring.h"
#include "core/ProgramName.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

#include <QMainWindow>
#include "app/FeatureSet.h"
#include "core/ProcessFlags.h"
#include "core/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "app/EditorEventWiring.h"
#include "app/StartupSequence.h"
#include "preview/help/HelpPages.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "core/settings/CodeTemplates.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/load/RemoteReference.h"
#include "documents/load/TabOpener.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "tools/tidy/TidyRunner.h"
#include "html/HtmlFeature.h"
#include "utils/TextPlaces.h"

namespace {

QString crlf()
{
    return QStringLiteral("\r\n");
}

} // namespace

void ContextMenuWiring::connectCommands()
{
    m_actions.handle(cmd::mi_usedactions, this, [this] { showUsedActions(false); });
    m_actions.handle(cmd::mi_lastevent, this, [this] { showUsedActions(true); });
    m_actions.handle(cmd::mi_lstedt, this, [this] { jumpToLastEdit(); });
}

int ContextMenuWiring::lastTemplate() const
{
    return nrv::codeTemplates().lastUsed;
}

// The place is looked for first in the active editor, then among the open tabs. A file without a
// tab is not opened again; its name is shown in a message instead.
void ContextMenuWiring::jumpToLastEdit()
{
    EditorEventWiring::LastEditPlace& last = m_editorEvents.lastEdit();
    DocumentWorkspace* docs = m_documents;
    // A column of -1 means that no edit place is held, so there is nothing to jump to.
    if (last.column == -1 || !docs || docs->tabs().count() == 0) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return;
    }
    // The scroll position is set after the caret, so that the view ends where it was even if
    // moving the caret scrolls it. The stored top line is lowered by one and kept from going
    // negative: 12 becomes 11, while 1 and 0 both give 0.
    auto restore = [&last](DocEditor* e) {
        e->setCaretXY({last.column, last.line});
        e->setFirstVisibleLine(std::max(0, last.topLine - 1));
        e->setFocus();
    };
    // This is also the one way back to a document without a file name: two empty names match here,
    // while the tab search below gives up on an empty name.
    if (DocEditor* e = m_activeDocument.editor(); e && m_activeDocument.fileName() == last.fileName) {
        restore(e);
        return;
    }
    // canonicalFilePath() is empty for a file that does not exist on disk, so the name as recorded
    // is searched for then.
    const int tab = last.fileName.isEmpty()
        ? -1
        : docs->tabs().tabOfFile(QFileInfo(last.fileName).canonicalFilePath().isEmpty() ? last.fileName
                                                                                        : QFileInfo(last.fileName).canonicalFilePath());
    DocEditor* e = tab >= 0 ? docs->tabs().editor(tab) : nullptr;
    if (!e) {
        nrv::messages().showInfo(nrv::texts().message(2) + crlf() + crlf() + nrv::texts().message(102) + crlf() + last.fileName,
                                 MessageLevel::Information, {.blink = true});
        // The command is switched off once its target has no tab, so it can't be chosen again just
        // to repeat the message.
        if (QAction* a = m_actions.action(cmd::mi_lstedt))
            a->setEnabled(false);
        return;
    }
    // The tab comes to the front first, because restore() gives its editor the focus.
    docs->tabs().activateTab(tab);
    restore(e);
}

void ContextMenuWiring::runTidyItem(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers)
{
    if (!m_runTidy)
        return;
    if (!TidyRunner::isAvailable()) {
        m_runTidy({}); // says that the program is missing
        return;
    }
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Modules/Tidy/"));
    const bool ctrl = modifiers & Qt::ControlModifier;
    // A hint names a configuration, its file name without ".cfg"; the other items have no hint and
    // are told apart by caption. Ctrl opens the configuration's file instead of running it, and
    // does nothing if the file does not exist.
    if (!item.hint.isEmpty()) {
        if (ctrl) {
            if (QFileInfo::exists(folder + item.hint + QStringLiteral(".cfg")))
                m_documents->opener().show(folder + item.hint + QStringLiteral(".cfg"));
            return;
        }
        // The choice is stored as well as run, since the edit item below builds its file name from
        // this setting.
        nrv::settings().setText(Setting::TidyActual, item.hint);
        m_runTidy(item.hint);
        nrv::messages().showTip(32);
        return;
    }
    if (item.caption == UniversalMenuModel::tidyEditCaption()) {
        const QString file = folder + nrv::settings().text(Setting::TidyActual) + QStringLiteral(".cfg");
        if (QFileInfo::exists(file))
            m_documents->opener().show(file);
        else
            nrv::messages().showInfo(nrv::texts().message(26) + crlf() + file, MessageLevel::Information);
        return;
    }
    // Without a callback from setTidyOptions the item falls through to the notice at the end, as
    // does a caption not handled here.
    if (item.caption == UniversalMenuModel::tidyOptionsCaption() && m_tidyOptions) {
        m_tidyOptions();
        return;
    }
    nrv::messages().showComingLater(item.caption);
}
