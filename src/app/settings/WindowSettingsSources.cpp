/*
 * Hands the settings writer the running program's state, so that what is saved is the present
 * state and not the one read at start. While the object lives, the life cycle it was given, if
 * there is one, holds a pointer to it. `collect` starts from that life cycle's stored records and
 * puts live values over them wherever the window, the table editor or the documents can supply
 * one. A source that is missing leaves the stored value in place.
 */
#include "app/settings/WindowSettingsSources.h"

#include "app/ShortcutQueries.h"

#include <QDockWidget>
#include <QStackedWidget>

#include "app/MainWindowCapabilities.h"
#include <QMainWindow>

#include "app/FeatureSet.h"
#include "app/frame/MessageCentre.h"
#include "app/options/SettingsTransfer.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolPalette.h"
#include "core/Services.h"
#include "core/ProcessFlags.h"
#include "core/windows/WindowTable.h"
#include "documents/window/DocumentWorkspace.h"
#include "html/table/TableEditorFeature.h"

WindowSettingsSources::WindowSettingsSources(const Services& services, SettingsLifecycle* stored) : m_services(services), m_stored(stored)
{
    if (SettingsLifecycle* s = m_stored)
        s->setWriterSources(this);
}

WindowSettingsSources::~WindowSettingsSources()
{
    // Takes the pointer back, or the life cycle would go on holding a destroyed object.
    if (SettingsLifecycle* s = m_stored)
        s->setWriterSources(nullptr);
}

void WindowSettingsSources::collect(StoredRecords& out)
{
    // This has to come first: the assignment replaces the whole of `out`, so a field filled
    // earlier would be lost.
    if (SettingsLifecycle* s = m_stored)
        out = s->records();
    // Bounds from before maximising or full screen, so the tool bars and the size come back.
    const QRect r = m_services.window.isVisible() ? m_services.window.normalGeometry() : m_services.window.geometry();
    // A rectangle without width or height is not valid, and the stored bounds then stay.
    if (r.isValid())
        out.mainWindow = WindowBounds{r.x(), r.y(), r.width(), r.height(), m_services.window.isMaximized()};
    if (auto* left = m_services.window.findChild<QDockWidget*>(QStringLiteral("tool_left")); left && left->width() > 0)
        out.leftWidth = left->width();
    if (auto* pages = m_services.window.findChild<QStackedWidget*>(QStringLiteral("pgBal")))
        out.leftPage = pages->currentIndex();
    out.fileCount = nrv::settings().integer(Setting::ReopenCount);
    if (TableEditorFeature* table = m_services.features.tableEditor) {
        out.tableHSize = table->sideWidth();
        out.tableVSize = table->bottomHeight();
        out.tablePage = table->sidePage();
    }
    out.eventLog = m_services.messages.eventLog().lines();
    // The documents' history rows and reopen list as they are now, not as start-up read them.
    if (DocumentWorkspace* documents = m_services.documents) {
        out.history = documents->history().rows();
        out.reopen = documents->reopen().list().entries();
    }
    // The commands' keys as they are now, changed on the key page or not.
    out.actionShortcuts = m_services.shortcuts.queryShortcuts({}, false, {}, {}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const UserCommandTable& commands = m_services.capabilities.userCommandTable();
    // The stored records bring their own commands along. Without the clearing, three stored and
    // three live rows would be saved as six.
    out.userCommands.clear();
    for (int i = 0; i < commands.rowCount(); ++i)
        out.userCommands.append(commands.row(i));
}

void WindowSettingsSources::storeDocumentViewStates()
{
    if (DocumentWorkspace* documents = m_services.documents)
        documents->recordForShutdown();
}

void WindowSettingsSources::copyLiveSettings(Settings& settings)
{
    // Only a direct child of the main window counts as the window table; without one the download
    // target is stored from a null dialog.
    auto* windows = m_services.window.findChild<WindowTable*>(QString(), Qt::FindDirectChildrenOnly);
    SettingsTransfer::storeDownloadTarget(settings, windows ? windows->window(QStringLiteral("fbeker")) : nullptr);
    if (ToolPalette* palette = m_services.frame ? m_services.frame->toolPalette() : nullptr)
        settings.setInteger(Setting::CompPaletteActivePageIndex, palette->pageStack()->currentIndex());
}

bool WindowSettingsSources::closing() const
{
    return nrv::closingFlag;
}
