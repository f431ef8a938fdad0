#include "app/settings/WindowSettingsSources.h"

#include "app/ShortcutQueries.h"

#include <QDockWidget>
#include <QStackedWidget>

#include "app/MainWindowCapabilities.h"
#include "app/MainWindow.h"
#include "app/frame/MessageCentre.h"
#include "app/options/SettingsTransfer.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolPalette.h"
#include "core/Services.h"
#include "core/ProcessFlags.h"
#include "core/windows/WindowTable.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "html/table/TableEditorFeature.h"

WindowSettingsSources::WindowSettingsSources(MainWindow& window, SettingsLifecycle* stored) : m_window(window), m_stored(stored)
{
    if (SettingsLifecycle* s = m_stored)
        s->setWriterSources(this);
}

WindowSettingsSources::~WindowSettingsSources()
{
    if (SettingsLifecycle* s = m_stored)
        s->setWriterSources(nullptr);
}

void WindowSettingsSources::collect(StoredRecords& out)
{
    if (SettingsLifecycle* s = m_stored)
        out = s->records();
    // Bounds from before maximising or full screen, so the tool bars and the size come back.
    const QRect r = m_window.isVisible() ? m_window.normalGeometry() : m_window.geometry();
    if (r.isValid())
        out.mainWindow = WindowBounds{r.x(), r.y(), r.width(), r.height(), m_window.isMaximized()};
    if (auto* left = m_window.findChild<QDockWidget*>(QStringLiteral("tool_left")); left && left->width() > 0)
        out.leftWidth = left->width();
    if (auto* pages = m_window.findChild<QStackedWidget*>(QStringLiteral("pgBal")))
        out.leftPage = pages->currentIndex();
    out.fileCount = nrv::settings().integer(Setting::ReopenCount);
    if (TableEditorFeature* table = m_window.features().tableEditor) {
        out.tableHSize = table->sideWidth();
        out.tableVSize = table->bottomHeight();
        out.tablePage = table->sidePage();
    }
    out.eventLog = m_window.messageCentre().eventLog().lines();
    // The documents' history rows and reopen list as they are now, not as start-up read them.
    if (DocumentWorkspace* documents = m_window.documents()) {
        out.history = documents->history().rows();
        out.reopen = documents->reopen().list().entries();
    }
    // The commands' keys as they are now, changed on the key page or not.
    out.actionShortcuts = m_window.shortcuts().queryShortcuts({}, false, {}, {}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const UserCommandTable& commands = m_window.capabilities().userCommandTable();
    out.userCommands.clear();
    for (int i = 0; i < commands.rowCount(); ++i)
        out.userCommands.append(commands.row(i));
}

void WindowSettingsSources::storeDocumentViewStates()
{
    if (DocumentWorkspace* documents = m_window.documents())
        documents->recordForShutdown();
}

void WindowSettingsSources::copyLiveSettings(Settings& settings)
{
    auto* windows = m_window.findChild<WindowTable*>(QString(), Qt::FindDirectChildrenOnly);
    SettingsTransfer::storeDownloadTarget(settings, windows ? windows->window(QStringLiteral("fbeker")) : nullptr);
    if (ToolPalette* palette = m_window.frameWiring() ? m_window.frameWiring()->toolPalette() : nullptr)
        settings.setInteger(Setting::CompPaletteActivePageIndex, palette->pageStack()->currentIndex());
}

bool WindowSettingsSources::closing() const
{
    return nrv::closingFlag;
}
