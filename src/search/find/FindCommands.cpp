/*
 * Routes the main window's search commands to one find window, which the window table holds under
 * a fixed name. Finding and replacing first pass prepareEditor(), which needs an active view, and
 * only then ask window() for the window; a null result ends the command quietly. The tips need no
 * document, and a saved file reaches only a window that exists already, so saving never makes one.
 */
#include "search/find/FindCommands.h"

#include <QDir>
#include <QFileInfo>

#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/operations/UserOperationRun.h"
#include "core/windows/WindowTable.h"
#include "search/find/FindWindow.h"
#include "search/find/PatternMenuModel.h"
#include "utils/IniFile.h"
#include "utils/TextPlaces.h"
#include "core/routines/FailureMessages.h"
#include "editor/control/EditorView.h"

namespace {
const QString kWindow = QStringLiteral("frmkeres");
}

FindCommands::FindCommands(WindowTable& windows, ActiveDocument& document, QObject* parent)
    : QObject(parent), m_windows(windows), m_document(document)
{}

FindWindow* FindCommands::window()
{
    if (!m_windows.create(kWindow))
        return nullptr;
    return qobject_cast<FindWindow*>(m_windows.window(kWindow));
}

FindWindow* FindCommands::existingWindow() const
{
    return qobject_cast<FindWindow*>(m_windows.window(kWindow));
}

bool FindCommands::prepareEditor()
{
    auto* editor = m_document.view();
    if (!editor) {
        showNoDocument();
        return false;
    }
    // Line and column modes without a selection would make the search's scope odd.
    if (!editor->selAvail() && editor->selectionMode() != SelectionMode::Normal)
        editor->setSelectionMode(SelectionMode::Normal);
    return true;
}

void FindCommands::find()
{
    if (!prepareEditor())
        return;
    if (FindWindow* w = window())
        w->showFind();
}

void FindCommands::replace()
{
    // A replayed user operation replaces in its own text at once, document or not.
    if (nrv::userOperationRun().replaying()) {
        if (FindWindow* w = window())
            w->replayReplaceAll();
        // Returning here keeps a replay from changing the selection mode, showing the window or
        // raising the count message below.
        return;
    }
    if (!prepareEditor())
        return;
    FindWindow* w = window();
    if (!w)
        return;
    w->showReplace();
    if (w->lastReplaceCount() > 0)
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(127), {QString::number(w->lastReplaceCount())}), MessageLevel::Plain);
}

void FindCommands::goTo(const QString& caption)
{
    // Going to a position needs a view but has no search scope, so the selection mode is left
    // alone, unlike in prepareEditor().
    if (!m_document.view()) {
        showNoDocument();
        return;
    }
    if (FindWindow* w = window())
        w->showGoTo(caption);
}

void FindCommands::tips(const QString& caption)
{
    if (FindWindow* w = window())
        w->showTips(caption);
}

void FindCommands::findText(const QString& text, bool fromStart)
{
    if (!prepareEditor())
        return;
    if (FindWindow* w = window())
        w->presetFind(text, fromStart);
}

void FindCommands::fileSaved(const QString& path)
{
    FindWindow* w = existingWindow();
    // Both paths are made absolute first, so a relative and an absolute spelling of the same file
    // still match.
    if (w && QFileInfo(path).absoluteFilePath() == QFileInfo(PatternMenuModel::fileName()).absoluteFilePath())
        w->fillPatternMenu();
}
