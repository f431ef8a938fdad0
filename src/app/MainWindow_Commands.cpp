// Command wiring, shortcut look-up, anchors, the recorded-operations panel and small services.
#include "app/MainWindow.h"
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
#include "editor/control/DocEditor.h"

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
    m_registry.handle(cmd::mi_exit, this, [this] { close(); });
    // The edit commands, Esc and the selection modes are connected by EditCommandWiring.
    // mi_fullview and the tool-bar commands are connected by the skins' FrameWiring.
    m_help->connectCommands(this, this);
    // The theme colours applied again and every control redrawn, for a window left half painted.
    m_registry.handle(cmd::mi_formrepaint, this, [this] {
        applyThemeColors(this, 0, 0, 0);
        for (QWidget* w : findChildren<QWidget*>())
            w->update();
        repaint();
        nrv::messages().showInfo(QStringLiteral("Az ablak újrarajzolva."), MessageLevel::Plain);
    });
    m_registry.handle(cmd::mi_display, this, [this] { m_messages->displayToggle(); });
    m_registry.handle(cmd::mi_display1, this, [this] { m_messages->displayCommand(1); });
    m_registry.handle(cmd::mi_display2, this, [this] { m_messages->displayCommand(2); });
    m_registry.handle(cmd::mi_display3, this, [this] { m_messages->setDisplayWordWrap(action(cmd::mi_display3)->isChecked()); });
    m_registry.handle(cmd::mi_display5, this, [this] { m_messages->showLogs(); });
    m_registry.handle(cmd::mi_display6, this, [this] { m_messages->displayStatusTextsToggle(); });
    m_registry.handle(cmd::mi_displaysimple, this, [this] { m_messages->showStatusShortInfo(QString(), true); });
    // Read when a message comes (automatic showing); its tick is the whole command.
    m_registry.whenMade(cmd::mi_display4, this, [](QAction* automatic) { automatic->setProperty("nrvStateRead", true); });
    m_registry.whenMade(cmd::mi_stayontop, this, [this](QAction* top) {
        connect(top, &QAction::toggled, this, [this](bool on) {
            setWindowFlag(Qt::WindowStaysOnTopHint, on);
            show();
        });
    });
    m_registry.handle(cmd::mi_toolcaption, this, [this] { applyToolCaptions(action(cmd::mi_toolcaption)); });
    m_registry.handle(cmd::mi_showedtips, this, [this] {
        // The tips shown this run, with their labels, as a new document.
        DocEditor* editor = editorAt(newDocumentTab());
        NRV_CHECK(editor, return );
        editor->setText(m_messages->tips().shownWithCaption().join(QLatin1Char('\n')));
    });
}

void MainWindow::applyToolCaptions(QObject* sender)
{
    QAction* item = action(cmd::mi_toolcaption);
    if (!item)
        return;
    if (sender == item) // the menu item toggles itself; keep the choice
        nrv::settings().setFlag(Setting::ProgramShowToolCaption, item->isChecked());
    const bool show = item->isChecked();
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
