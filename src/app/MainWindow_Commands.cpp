// Command wiring, shortcut look-up, anchors, the recorded-operations panel and small services.
#include "app/MainWindow.h"
#include "app/HelpPages.h"
#include "app/frame/SettingFallbacks.h"
#include "app/frame/MessageCentre.h"
#include "html/table/TableEditorFeature.h"
#include "html/table/TableEditorPanel.h"
#include "html/table/TableModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

#include "documents/DocumentWorkspace.h"
#include "platform/DesktopLauncher.h"
#include "utils/ReferenceTables.h"
#include "app/MainWindowCapabilities.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolPalette.h"
#include "editor/export/ExportCommands.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"
#include <QActionGroup>
#include "editor/control/DocEditor.h"

#include "utils/AnchorScanner.h"
#include "utils/AtomicFile.h"
#include "core/messages/HelpSearchAddress.h"
#include "core/messages/MessageTexts.h"
#include "utils/LegacyCodePage.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "utils/TextPlaces.h"

void MainWindow::connectCommands()
{
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    auto editor = [this](auto fn) {
        return [this, fn] {
            if (QsciScintilla* e = editorAt(-1))
                fn(e);
        };
    };
    on("mi_new", [this] { newDocumentTab(); });
    on("mi_newtxt", [this] { newDocumentTab(); });
    on("mi_newhtml", [this] { m_documents->openCommands().newDocument(QLatin1Char('h')); });
    on("mi_exit", [this] { close(); });
    // The edit commands, Esc and the selection modes are connected by EditCommandWiring.
    on("mi_fontup", editor([](QsciScintilla* e) { e->zoomIn(); }));
    on("mi_fontdown", editor([](QsciScintilla* e) { e->zoomOut(); }));
    on("mi_fontorigo", editor([](QsciScintilla* e) { e->zoomTo(0); }));
    // mi_wordwrap, mi_fullview and the tool-bar commands are connected by the skins' FrameWiring.
    on("mi_openhelp", [this] { m_help->openHelp(); });
    on("mi_display", [this] { m_messages->displayToggle(); });
    on("mi_display1", [this] { m_messages->displayCommand(1); });
    on("mi_display2", [this] { m_messages->displayCommand(2); });
    on("mi_display5", [this] { m_messages->showLogs(); });
    on("mi_display6", [this] { m_messages->displayStatusTextsToggle(); });
    on("mi_displaysimple", [this] { m_messages->showStatusShortInfo(QString(), true); });
    // Read when a message comes (automatic showing); its tick is the whole command.
    if (QAction* automatic = action(QStringLiteral("mi_display4")))
        automatic->setProperty("nrvStateRead", true);
    // The display panel's commands are its own: they open on the panel, not in the view menu,
    // which already has the panel's switch.
    for (QWidget* view : {static_cast<QWidget*>(m_displayMemo), static_cast<QWidget*>(m_statusTextList)}) {
        if (!view)
            continue;
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            QMenu* menu = view == m_displayMemo ? m_displayMemo->createStandardContextMenu() : new QMenu(view);
            menu->addSeparator();
            for (const char* name : {"mi_display1", "mi_display2", "mi_display5", "mi_display6", "mi_display4", "mi_displaysimple"})
                if (QAction* a = action(QString::fromLatin1(name)))
                    menu->addAction(a);
            menu->exec(view->mapToGlobal(at));
            delete menu;
        });
    }
    if (QAction* top = action(QStringLiteral("mi_stayontop")))
        connect(top, &QAction::toggled, this, [this](bool on) {
            setWindowFlag(Qt::WindowStaysOnTopHint, on);
            show();
        });
    on("mi_toolcaption", [this] { applyToolCaptions(action(QStringLiteral("mi_toolcaption"))); });
    on("mi_showedtips", [this] {
        // The tips shown this run, with their labels, as a new document.
        const int tab = newDocumentTab();
        editorAt(tab)->setText(m_messages->tips().shownWithCaption().join(QLatin1Char('\n')));
    });
    on("mi_usercomment3", [] {
        // The contact page of the program's site.
        if (const QString address = referenceUrlAt(51); !address.isEmpty())
            nrv::launcher().openUrl(QUrl(address));
    });
}

void MainWindow::connectDocumentCommands()
{
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    // Printing and export of the active document.
    on("mi_print", [this] {
        if (DocEditor* e = editorAt(-1))
            ExportCommands::printDocument(e, false, m_tabs->tabText(m_tabs->currentIndex()), this);
    });
    on("mi_printnow", [this] {
        if (DocEditor* e = editorAt(-1))
            ExportCommands::printDocument(e, true, m_tabs->tabText(m_tabs->currentIndex()), this);
    });
    const struct
    {
        const char* name;
        int kind;
    } exports[] = {
        {"mi_exporthtml", ExportCommands::Html},
        {"mi_exportrtf", ExportCommands::Rtf},
        {"mi_exporttex", ExportCommands::Tex},
        {"mi_exportclipboard", ExportCommands::Clipboard},
    };
    for (const auto& x : exports)
        on(x.name, [this, kind = x.kind] { ExportCommands::exportDocument(editorAt(-1), kind, activeFileName(), this); });
    // New documents with the clipboard's text or the selection.
    on("mi_newclipboard", [this] {
        const QString text = QApplication::clipboard()->text();
        const int tab = newDocumentTab();
        if (DocEditor* e = editorAt(tab))
            e->setText(text);
    });
    on("mi_newsel", [this] {
        DocEditor* from = editorAt(-1);
        const QString text = from ? from->selectedText() : QString();
        const int tab = newDocumentTab();
        if (DocEditor* e = editorAt(tab))
            e->setText(text);
    });
    // Menu items of commands the language actions own run those commands, whose shortcuts
    // the menu shows.
    if (m_langActions) {
        for (QAction* own : m_langActions->actions()) {
            QAction* item = action(own->objectName());
            if (!item || item == own)
                continue;
            own->setShortcut(QKeySequence());
            connect(item, &QAction::triggered, own, &QAction::trigger);
        }
    }
    // The language actions' own format menu stands in the edit menu for this item; the
    // command (its shortcut) opens that menu.
    if (QAction* twin = action(QStringLiteral("mi_parse")); twin && m_langActions)
        connect(twin, &QAction::triggered, this, [this] { m_langActions->formatMenu()->popup(QCursor::pos()); });
    // The editor's context menu: its close item closes the document.
    if (m_editorMenu) {
        if (QAction* close = m_editorMenu->item(QStringLiteral("miclose2")))
            if (QAction* command = action(QStringLiteral("mi_closefile")))
                connect(close, &QAction::triggered, command, &QAction::trigger);
    }
}

void MainWindow::showUserCommandsOnPalette()
{
    ToolPalette* palette = m_frameWiring ? m_frameWiring->toolPalette() : nullptr;
    if (!palette)
        return;
    QList<ToolPalette::UserCommand> rows;
    const UserCommandTable& table = m_capabilities->userCommandTable();
    for (int i = 0; i < table.rowCount(); ++i) {
        const QStringList row = table.row(i);
        rows.append({i + 1, row.value(UserCommandTable::Icon), row.value(UserCommandTable::Program)});
    }
    palette->setUserCommands(rows);
}

void MainWindow::applyToolCaptions(QObject* sender)
{
    QAction* item = action(QStringLiteral("mi_toolcaption"));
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
