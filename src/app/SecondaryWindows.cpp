// Secondary windows made on demand and window placement.
#include "app/SecondaryWindows.h"
#include "editor/capabilities/ActiveDocument.h"
#include "app/skins/ThemeColors.h"
#include "tools/translation/Translation.h"
#include "editor/control/KeptSelection.h"
#include <optional>
#include "app/frame/MessageCentre.h"
#include "search/find/FindWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "preview/help/ContextHelp.h"
#include "core/TextFormat.h"
#include "core/windows/DownloadTimeWindow.h"
#include "core/windows/WindowTable.h"
#include "preview/help/HelpPages.h"
#include "core/messages/MessageTexts.h"
#include "platform/DesktopLauncher.h"
#include "core/widgets/WindowPlacement.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"

// Makes the named window through the table and returns the table's answer. With keepSelection 1
// the guard sits in an optional outside the if, so it lives until the function returns and covers
// the creation.
bool SecondaryWindows::createWindow(const QString& name, int keepSelection)
{
    // Creating a window may move the focus; the active document keeps its selection.
    std::optional<KeptSelection> kept;
    if (keepSelection == 1)
        kept.emplace(m_active);
    if (name.isEmpty())
        prepareWindow(&m_window);
    return m_table.create(name);
}

QWidget* SecondaryWindows::tableWindow(const QString& name) const
{
    return m_table.window(name);
}

void SecondaryWindows::placeWindow(QWidget* window, int left, int top)
{
    if (!window)
        return;
    // The work area of the main window's screen leaves out task bars; the fixed rectangle serves
    // only when no screen is known.
    QScreen* screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    window->move(WindowPlacement::place(window->frameGeometry().size(), left, top, m_window.frameGeometry(), work));
}

bool SecondaryWindows::findText(const QString& text, bool fromStart)
{
    // Without an editor no window is made at all; the 1 keeps the document's selection while the
    // find window is created.
    if (!m_active.editor() || !createWindow(QStringLiteral("frmkeres"), 1))
        return false;
    auto* find = qobject_cast<FindWindow*>(tableWindow(QStringLiteral("frmkeres")));
    if (!find)
        return false;
    find->presetFind(text, fromStart);
    return true;
}

void SecondaryWindows::showSpeed(const QList<qint64>& sizes)
{
    if (!createWindow(QStringLiteral("frmspeed"), 0))
        return;
    auto* window = qobject_cast<DownloadTimeWindow*>(tableWindow(QStringLiteral("frmspeed")));
    if (!window)
        return;
    HelpPages& help = m_help;
    const QString previousKey = help.helpKey();
    // Set before run, because the window's help callback reads the key at the moment help is asked
    // for. The early returns above leave key and focus untouched.
    help.setHelpKey(QStringLiteral("speed"));
    window->run(sizes, [&help] { help.openLocalHelp(help.helpKey()); });
    // The dialog the window was opened from keeps its own topic.
    help.setHelpKey(previousKey);
    m_active.focusEditor();
}

void SecondaryWindows::prepareWindow(QWidget* window)
{
    if (!window)
        return;
    applyThemeColors(window, 0, 0, 0);
    // Both switches must be on: m_collectTranslations is set only at step "1-50" of the start, so
    // windows prepared earlier are themed but not read. The object name is passed along with the
    // texts, so it should be set before this call.
    if (m_collectTranslations && nrv::translateMode)
        Translation::collectWindowTexts(window, window->objectName(), Translation::sessionGrids());
}
