// Command wiring, shortcut look-up, anchors, the recorded-operations panel and small services.
#include "app/MainWindow.h"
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
#include "editor/control/DocEditor.h"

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

#include "utils/AnchorScanner.h"
#include "utils/AtomicFile.h"
#include "core/messages/HelpSearchAddress.h"
#include "core/messages/MessageTexts.h"
#include "utils/LegacyCodePage.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "utils/TextPlaces.h"

namespace {
// The main window's commands as the shortcut resolver sees them.
class MainWindowHolders final : public IShortcutHolders
{
public:
    explicit MainWindowHolders(MainWindow& w) : m_window(w) {}
    QList<Action> actions() const override
    {
        QList<Action> out;
        for (QAction* a : m_window.actionRegistry().actions())
            out.append({a->objectName(), a->text(), a->toolTip(), ActionRegistry::shortcutText(a)});
        return out;
    }
    void setActionShortcut(const QString& name, const QString& shortcut) override
    {
        if (QAction* a = m_window.action(name))
            a->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
    }
    // Recorded operation groups are not built yet: none hold a key.
    QList<Action> userGroupActions() const override { return {}; }
    // The user commands with their hot keys.
    QList<UserCommand> userCommands() const override
    {
        QList<UserCommand> out;
        const UserCommandTable& table = m_window.capabilities().userCommandTable();
        for (int i = 0; i < table.rowCount(); ++i)
            if (const QStringList row = table.row(i); !row.value(4).isEmpty())
                out.append({row.value(0), row.value(4)});
        return out;
    }
    QString userPanelCaption() const override
    {
        auto* dock = m_window.findChild<QDockWidget*>(QStringLiteral("tool_useractions"));
        return dock ? dock->windowTitle() : QString();
    }
    QString videoHotKey() const override
    {
        const QString s = nrv::settings().text(Setting::CaptureVideoHotKey);
        return s.isEmpty() ? QStringLiteral("Ctrl+Shift+1") : s;
    }
    QString videoCaption() const override
    {
        QAction* a = m_window.action(QStringLiteral("mi_videocreate"));
        return a ? a->text() : QString();
    }

private:
    MainWindow& m_window;
};
} // namespace

void MainWindow::connectCommands()
{
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    auto editor = [this](auto fn) {
        return [this, fn] {
            if (DocEditor* e = editorAt(-1))
                fn(e);
        };
    };
    on("mi_new", [this] { newDocumentTab(); });
    on("mi_newtxt", [this] { newDocumentTab(); });
    on("mi_newhtml", [this] { m_documents->openCommands().newDocument(QLatin1Char('h')); });
    on("mi_exit", [this] { close(); });
    // The edit commands, Esc and the selection modes are connected by EditCommandWiring.
    on("mi_fontup", editor([](DocEditor* e) { e->zoomIn(); }));
    on("mi_fontdown", editor([](DocEditor* e) { e->zoomOut(); }));
    on("mi_fontorigo", editor([](DocEditor* e) { e->zoomTo(0); }));
    // mi_wordwrap, mi_fullview and the tool-bar commands are connected by the skins' FrameWiring.
    on("mi_openhelp", [this] { openHelp(); });
    on("mi_display", [this] { displayToggle(); });
    on("mi_display1", [this] { displayCommand(1); });
    on("mi_display2", [this] { displayCommand(2); });
    on("mi_display5", [this] { showLogs(); });
    on("mi_display6", [this] { displayStatusTextsToggle(); });
    on("mi_displaysimple", [this] { showStatusShortInfo(QString(), true); });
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
        editorAt(tab)->setText(m_tips.shownWithCaption().join(QLatin1Char('\n')));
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

QString MainWindow::queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut)
{
    MainWindowHolders holders(*this);
    return ShortcutResolver(holders).queryShortcuts(shortcut, withCaptions, actionName, newShortcut);
}

void MainWindow::jumpToAnchor()
{
    // The anchors of the table editor's cells (column by column, one cell a line) come first,
    // then those of the document (or of the recorded text).
    QStringList cells;
    if (m_tableEditor) {
        const TableModel& table = m_tableEditor->panel()->model();
        for (int c = 0; c < table.columns(); ++c)
            for (int r = 0; r < table.rows(); ++r)
                cells << table.text(c, r);
    }
    const QString text = m_tabs->currentIndex() == m_anchorTab && editorAt(-1) ? editorAt(-1)->text() : m_anchorText;
    m_anchors = AnchorScanner::scan(cells.join(QLatin1Char('\n'))) + AnchorScanner::scan(text);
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

bool MainWindow::confirm(const QString& text, bool force, int mode, const QString& quote)
{
    return nrv::messages().confirm(text, force, mode, quote);
}

bool MainWindow::reportErrorIf(bool show, bool dialog, const QString& detail)
{
    if (show)
        showInfo(frame::errorReportText(detail), MessageLevel::Warning, {.asDialog = dialog, .refocus = true});
    return show;
}

void MainWindow::searchHelpPhraseOnline(const QString& phrase, int target)
{
    const bool dark = nrv::settings().integer(Setting::ProgramDarkmode) == 1;
    const QString address =
        frame::helpSearchAddress(target, phrase, languageCode(), [dark](int index) { return referenceUrlAt(index, dark); });
    if (!address.isEmpty())
        nrv::launcher().openUrl(QUrl(address));
}

void MainWindow::ensureDirectory(const QString& folder)
{
    QDir().mkpath(folder);
}

bool MainWindow::downloadText(const QString& address, QString& text, const QString& fileName, const QString& statusText)
{
    static bool busy = false;
    text.clear();
    if (busy) {
        showInfo(fillPlaces(nrv::texts().message(134), QStringLiteral("\r\n")), MessageLevel::Plain, {.refocus = true});
        return false;
    }
    busy = true;
    struct Free
    {
        ~Free() { busy = false; }
    } release;
    if (!statusText.isEmpty())
        showInfo(statusText, MessageLevel::Plain, {.refocus = true});

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address)};
    // Certificates are checked as usual; redirects may not fall back from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    const int timeoutSeconds = settingInt(Setting::ProgramTimeOut, 30);
    request.setTransferTimeout(std::max(1, timeoutSeconds) * 1000);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Listed with the running operations while it lasts; a stop request aborts it.
    RunningOperation op(statusText.isEmpty() ? address : statusText);
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&op](qint64 received, qint64 total) {
        if (total > 0)
            op.setProgress(int(received * 100 / total));
    });
    connect(&nrv::operations(), &Operations::changed, &loop, [&op, reply] {
        if (op.stopRequested() && reply->isRunning())
            reply->abort();
    });
    // The transfer runs in the network stack; only painting goes on meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    bool result = ok;
    if (ok && !fileName.isEmpty()) {
        // Written beside and renamed on success: a failed transfer or a full disk leaves no
        // partial file.
        result = AtomicFile::write(fileName, body);
    } else if (ok) {
        auto enc = QStringConverter::encodingForData(body);
        if (enc && (*enc == QStringConverter::Utf8 || *enc == QStringConverter::Utf16LE || *enc == QStringConverter::Utf16BE)) {
            QStringDecoder dec(*enc);
            text = dec.decode(body);
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        } else {
            text = LegacyCodePage::toUnicode(body);
        }
        text = text.trimmed();
    }
    if (!statusText.isEmpty())
        showOnPanel(3, QString());
    return result;
}
