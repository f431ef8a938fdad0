// Command wiring, shortcut look-up, anchors, the recorded-operations panel and small services.
#include "app/MainWindow.h"
#include "app/CloseSequence.h"
#include "html/export/HighlightedHtml.h"
#include "preview/help/HelpPages.h"
#include "app/ShortcutQueries.h"
#include "app/frame/SettingFallbacks.h"
#include "app/frame/MessageCentre.h"
#include "html/table/TableEditorFeature.h"
#include "tools/ExternalProgramsFeature.h"
#include "html/table/TableEditorPanel.h"
#include "html/table/TableModel.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include "editor/control/TextBuffer.h"

#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "platform/DesktopLauncher.h"
#include "utils/ReferenceTables.h"
#include "app/MainWindowCapabilities.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolPalette.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"
#include <QActionGroup>

#include "utils/AnchorScanner.h"
#include "utils/AtomicFile.h"
#include "app/skins/ThemeColors.h"
#include "core/commands/CommandIds.h"
#include "core/messages/HelpSearchAddress.h"
#include "core/messages/MessageTexts.h"
#include "utils/LegacyCodePage.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "core/SoftAssert.h"
#include "utils/TextPlaces.h"

void MainWindow::connectCommands()
{
    const auto appCommands = m_registry.forArea<Area::App>();
    // Exit closes the topmost tool window first.
    appCommands.handle(cmd::mi_exit, this, [this] { closeSequence().exitProgram(); });
    // The edit commands, Esc and the selection modes are connected by EditCommandWiring.
    // mi_fullview and the tool-bar commands are connected by the skins' FrameWiring.
    m_help->connectCommands(this, this);
    // The theme colours applied again and every control redrawn, for a window left half painted.
    appCommands.handle(cmd::mi_formrepaint, this, [this] {
        applyThemeColors(this, 0, 0, 0);
        for (QWidget* w : findChildren<QWidget*>())
            w->update();
        repaint();
        nrv::messages().showInfo(QStringLiteral("Az ablak újrarajzolva."), MessageLevel::Plain);
    });
    appCommands.handle(cmd::mi_display, this, [this] { m_messages->displayToggle(); });
    appCommands.handle(cmd::mi_display1, this, [this] { m_messages->displayCommand(1); });
    appCommands.handle(cmd::mi_display2, this, [this] { m_messages->displayCommand(2); });
    appCommands.handle(cmd::mi_display3, this, [this](bool on) { m_messages->setDisplayWordWrap(on); });
    appCommands.handle(cmd::mi_display5, this, [this] { m_messages->showLogs(); });
    appCommands.handle(cmd::mi_display6, this, [this] { m_messages->displayStatusTextsToggle(); });
    appCommands.handle(cmd::mi_displaysimple, this, [this] { m_messages->showStatusShortInfo(QString(), true); });
    // Read when a message comes (automatic showing); its tick is the whole command.
    appCommands.handleAsStateRead(cmd::mi_display4, this);
    appCommands.handleToggled(cmd::mi_stayontop, this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    appCommands.handle(cmd::mi_toolcaption, this, [this] { applyToolCaptions(true); });
}

void MainWindow::applyToolCaptions(bool fromCommand)
{
    if (!m_registry.contains(cmd::mi_toolcaption))
        return;
    const bool show = m_registry.isChecked(cmd::mi_toolcaption);
    if (fromCommand) // the menu item toggles itself; keep the choice
        nrv::settings().setFlag(Setting::ProgramShowToolCaption, show);
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        QWidget* old = dock->titleBarWidget();
        if (show) {
            dock->setTitleBarWidget(nullptr);
            delete old;
        } else if (!old) {
            dock->setTitleBarWidget(new QWidget(dock));
        }
    }
}
