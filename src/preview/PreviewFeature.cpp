/*
 * Connects the preview commands of the action table to the tab preview, browser tabs, live preview
 * dock, WYSIWYG dock, floating file preview and test browser windows. The constructor builds the
 * non-dock parts and registers the handlers, while the three docks are created by their accessor
 * methods on first use and held in QPointers, so code that must not create one tests the pointer
 * first. Caret moves and edits in the editors feed the file preview through a restarted timer and
 * feed the live preview directly. Range previews go through a background job that writes a copy,
 * which is then published and shown in the file preview. The docks work with the shared copies, so
 * the destructor deletes them before the members go.
 */
#include "preview/PreviewFeature.h"
#include "core/routines/DesktopActions.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "preview/help/HelpWindows.h"
#include "preview/help/OfflineReference.h"
#include "preview/TestBrowsersPanel.h"
#include "preview/TestWindowRemote.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QStackedWidget>
#include <QTimer>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include "core/PendingDeletions.h"
#include "core/ProcessFlags.h"
#include "editor/capabilities/WindowHost.h"
#include "core/Services.h"
#include "core/routines/DesktopActions.h"
#include "core/routines/DocumentFolders.h"
#include "core/TextTables.h"
#include "utils/ReferenceTables.h"
#include "utils/TextPlaces.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/commands/CommandPlace.h"
#include "core/messages/DisplayTextRules.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/names/RemoteWebAddress.h"
#include "documents/view/DocumentTabs.h"
#include "preview/AddressHistory.h"
#include "platform/DesktopWindows.h"
#include "platform/web/WebEngineModule.h"
#include "platform/web/WebView.h"
#include "preview/BrowserCommands.h"
#include "preview/BrowserTab.h"
#include "preview/BrowserTabs.h"
#include "preview/ClickedElementData.h"
#include "preview/FilePreviewPanel.h"
#include "preview/FilePreviewWorker.h"
#include "preview/TabPreview.h"
#include "preview/TopPreviewPanel.h"
#include "preview/WebEngineAvailability.h"
#include "preview/engine/PreviewCopies.h"
#include "core/jobs/FileJobRunner.h"
#include "preview/wysiwyg/WysiwygPanel.h"

namespace {
// Commands of the live preview panel, made when the panel is first shown.
constexpr OwnedId<Area::Preview> kPanelCommands[] = {cmd::mi_previewactiveedge, cmd::mi_previewactivechrome, cmd::mi_browserchromedev,
                                                     cmd::mi_webbrowser1, cmd::mitoolwebdelhistory};
} // namespace

PreviewFeature::PreviewFeature(QMainWindow* window, ActionRegistry& actions, DocumentTabs& tabs, DocumentRegistry& documents)
    : QObject(window), m_window(window), m_actions(actions), m_tabs(tabs), m_copies(std::make_unique<PreviewCopies>())
{
    // Handlers are registered through this area handle, which ties the command ids to the preview
    // area by type.
    const auto previewCommands = actions.forArea<Area::Preview>();
    // The order of creation matters: the browser tabs take the history by reference, and the
    // browser commands take the tab preview, the browser tabs and the history, so each must exist
    // before the next is built.
    m_history = new AddressHistory(this);
    m_tabPreview = new TabPreview(
        tabs, *m_copies, WebEngineModule::shared().pages(), [&actions] { actions.trigger(cmd::mi_save); }, this);
    m_browserTabs = new BrowserTabs(tabs, *m_history, this);
    m_commands = new BrowserCommands(*m_tabPreview, *m_browserTabs, *m_history, tabs, actions, window);
    // The captions come from two commands that may not be in the table, so both are checked before
    // their texts are read.
    if (actions.contains(cmd::mi_tidycontrol) && actions.contains(cmd::mi_csscontrol))
        m_browserTabs->setServiceCaptions(frame::cleanCaption(actions.text(cmd::mi_tidycontrol)),
                                          frame::cleanCaption(actions.text(cmd::mi_csscontrol)));

    previewCommands.handle(cmd::mi_testbrowsers, this, [this] {
        // The host is set after construction and may still be null when the command runs, so it is
        // tested here and not at registration. A page of another type gives a null cast and the
        // command does nothing.
        auto* wizard = m_host ? qobject_cast<TestBrowsersPanel*>(m_host->inputPanel(QStringLiteral("pTestBrowsers"))) : nullptr;
        // The wizard receives the part of the hint after its last bar: "Short|Long" gives "Long",
        // and a hint without a bar is passed whole.
        if (wizard)
            wizard->run(m_actions.hint(cmd::mi_testbrowsers).section(QLatin1Char('|'), -1));
    });
    addTestWindowCommands();
    // Data on click: the clicked element of a preview in the display panel.
    auto* clicked = new ClickedElementData(actions, *m_tabPreview, tabs, this);
    connect(clicked, &ClickedElementData::elementClicked, this, [this](const QString& data) {
        // Index -1 means the active tab. Without a preview browser there the report goes out with
        // an empty page name.
        const QString page = m_tabPreview->browser(-1, false) ? m_tabPreview->browser(-1, false)->url().toLocalFile() : QString();
        // The report's lines end as the display panel's reports do, under their own header line.
        QString lines = data;
        nrv::messages().showReport(lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n")), page, MessageLevel::Plain,
                                   {.showPanel = true});
    });
    previewCommands.handle(cmd::mi_test, this, [this] { m_tabPreview->toggle(false); });
    previewCommands.handle(cmd::mi_testprev, this, [this] { m_tabPreview->toggle(true); });
    previewCommands.handle(cmd::mi_openbrowser, this,
                           [this] { m_browserTabs->open(QStringLiteral("|"), BrowserTabs::Mode::Plain, {}, {}, true); });
    // The program's home page in a page tab.
    previewCommands.handle(cmd::mi_support3, this, [this] { m_browserTabs->open(programHomePage()); });
    // The switch acts on the running preview and is stored as well, so that applySettings() finds
    // the same state at the next start.
    previewCommands.handleToggled(cmd::mi_jumplastpos, this, [this](bool on) {
        m_tabPreview->setJumpToLastPosition(on);
        nrv::settings().setFlag(Setting::ProgramAutomaticJumpTestView, on);
    });
    if (actions.contains(cmd::mi_previewactive)) {
        // Named with the engine that draws it, as the menu names it.
        actions.setText(cmd::mi_previewactive,
                        actions.text(cmd::mi_previewactive) + QStringLiteral(" (Chromium v") + WebEngineModule::chromiumVersion()
                            + QLatin1Char(')'));
        // Without a usable web engine the check is taken back and the panel is never made, so the
        // menu does not show a preview as on when there is none.
        previewCommands.handleToggled(cmd::mi_previewactive, this, [this](bool on) {
            if (on && !webEngineAvailable()) {
                m_actions.setCheckedQuietly(cmd::mi_previewactive, false);
                return;
            }
            // Switching off while no panel exists must not create one just to hide it, hence the
            // test before topPanel(), which would make it.
            if (on || m_topPanel)
                topPanel().setShown(on);
        });
    }
    // The live preview's own commands act on its panel: off until the panel is first made.
    for (ActionId name : kPanelCommands)
        actions.setEnabled(name, false);
    // This handler and the next ones for the panel test m_topPanel and do not call topPanel(), so
    // a state change that arrives before the panel exists has no effect and does not build it.
    previewCommands.handleToggled(cmd::mi_previewactiveedge, this, [this](bool on) {
        if (m_topPanel)
            m_topPanel->toggleFirst(on);
    });
    previewCommands.handleToggled(cmd::mi_previewactivechrome, this, [this](bool on) {
        if (m_topPanel)
            m_topPanel->toggleSecond(on);
    });
    previewCommands.handleToggled(cmd::mi_browserchromedev, this, [this](bool on) {
        if (m_topPanel)
            m_topPanel->toggleDevTools(on);
    });
    previewCommands.handle(cmd::mi_webbrowser1, this, [this] {
        if (m_topPanel)
            m_topPanel->loadActiveDocument();
    });
    previewCommands.handle(cmd::mitoolwebdelhistory, this, [this] {
        if (m_topPanel)
            m_topPanel->clearAddresses();
    });
    previewCommands.handleToggled(cmd::mi_autorefresh, this, [](bool on) { nrv::settings().setFlag(Setting::ProgramAutoRefresh, on); });
    // Both kinds of view ask for the same browser menu, so the menu is built in one place, in the
    // browser commands, whichever view was clicked.
    connect(m_tabPreview, &TabPreview::menuRequested, this, [this](WebView*, const QPoint& at) { m_commands->popupBrowserMenu(at); });
    connect(m_browserTabs, &BrowserTabs::menuRequested, this, [this](WebView*, const QPoint& at) { m_commands->popupBrowserMenu(at); });
    connect(m_browserTabs, &BrowserTabs::addressMenuRequested, this,
            [this](BrowserTab*, const QPoint& at) { m_commands->addressMenu()->popup(at); });
    // Each new view or tab is handed to the browser commands as it appears; one that missed this
    // step would not be attached to them.
    connect(m_tabPreview, &TabPreview::viewCreated, m_commands, &BrowserCommands::attach);
    connect(m_browserTabs, &BrowserTabs::tabCreated, this, [this](BrowserTab* t) { m_commands->attach(t); });
    // The online checks hand the active document to the validators.
    for (auto [name, reference] : {std::pair{cmd::mi_htmlcontrol, 12}, std::pair{cmd::mi_csscontrol, 10}}) {
        // Plain copies are taken because a lambda cannot portably capture structured bindings
        // before C++20, and by value because the handlers outlive the loop.
        const auto command = name;
        const int ref = reference;
        previewCommands.handle(command, this, [this, command, ref] {
            // The check needs an open editor; without one a box names the command that could not
            // run, and no tab is opened.
            if (!m_tabs.editor(-1)) {
                nrv::messages().showBox(nrv::texts().message(2) + QStringLiteral("\n") + frame::cleanCaption(m_actions.text(command)));
                return;
            }
            const Document* d = m_tabs.documentAt(-1);
            m_browserTabs->open(referenceUrlAt(ref), BrowserTabs::Mode::Plain, d ? d->path() : QString());
        });
    }
    // Requests from the parts are passed on as this object's own signals, so the main window
    // connects to the feature alone.
    connect(m_tabPreview, &TabPreview::optionsRequested, this, &PreviewFeature::optionsRequested);
    connect(m_commands, &BrowserCommands::optionsRequested, this, &PreviewFeature::optionsRequested);
    connect(m_commands, &BrowserCommands::newDocumentRequested, this, &PreviewFeature::newDocumentRequested);
    connect(m_commands, &BrowserCommands::favouriteLinkWanted, this, &PreviewFeature::favouriteLinkWanted);

    // The WYSIWYG editing panel and its commands, each of which loads the page first.
    previewCommands.handleToggled(cmd::mi_tinymcecontrol, this, [this](bool on) {
        // As with the live preview, switching off does not create the panel; switching on makes it
        // on first use.
        if (on || m_wysiwyg)
            wysiwygPanel().setVisible(on);
    });
    // Each shows the panel, whose page it loads or works with.
    const auto shownPanel = [this]() -> WysiwygPanel& {
        // Checking the command runs its toggle handler above, which shows the panel, and keeps the
        // menu check in step with it. Showing the dock directly here would leave the command
        // unchecked.
        if (m_actions.contains(cmd::mi_tinymcecontrol) && !m_actions.isChecked(cmd::mi_tinymcecontrol))
            m_actions.setChecked(cmd::mi_tinymcecontrol, true);
        return wysiwygPanel();
    };
    previewCommands.handle(cmd::mi_tinymce1, this, [shownPanel] { shownPanel().loadFromDocument(); });
    previewCommands.handle(cmd::mi_tinymce2, this, [shownPanel] { shownPanel().insertIntoDocument(); });
    previewCommands.handle(cmd::mi_tinymce3, this, [shownPanel] { shownPanel().copyToClipboard(); });

    // This must come before applySettings(), which sets the interval of the timer created here.
    wireFilePreview();
    applySettings();

    // Typing re-arms the live preview's refresh; a save shows at once in the second view.
    connect(&tabs, &DocumentTabs::editorCreated, this, &PreviewFeature::followEditor);
    // Editors opened before this point sent their creation signal when nothing listened, so they
    // are connected by hand. A tab may have no editor, hence the null test.
    for (int i = 0; i < tabs.count(); ++i)
        if (DocEditor* e = tabs.editor(i))
            followEditor(e);
    connect(&documents, &DocumentRegistry::saved, this, [this](Document* d) {
        if (m_topPanel)
            m_topPanel->noteSaved(d);
    });
}

// The body runs before the members are destroyed, so m_copies still exists while the docks go.
// Deleting through the QPointers is harmless for a dock that was never made or that the window has
// already deleted, since both read as null.
PreviewFeature::~PreviewFeature()
{
    // The window deletes its docks after this object, which owns the copies they write.
    delete m_topPanel.data();
    delete m_filePreview.data();
    delete m_wysiwyg.data();
}

void PreviewFeature::applySettings()
{
    // Setting 422: a new preview opens where the last one was left; 368: the live preview
    // follows the typing.
    if (m_actions.contains(cmd::mi_jumplastpos)) {
        // Any text but "0" counts as on, so a missing or empty setting leaves the jump on. The
        // automatic refresh and the file preview below are the opposite: they need exactly "1" and
        // are otherwise off.
        m_actions.setCheckedQuietly(cmd::mi_jumplastpos, nrv::settings().text(Setting::ProgramAutomaticJumpTestView) != QLatin1String("0"));
        m_tabPreview->setJumpToLastPosition(m_actions.isChecked(cmd::mi_jumplastpos));
    }
    // The checks are set quietly because the values were just read from the settings; running the
    // toggle handlers would write them straight back, and the file preview's would also show its
    // message.
    m_actions.setCheckedQuietly(cmd::mi_autorefresh, nrv::settings().text(Setting::ProgramAutoRefresh) == QLatin1String("1"));
    // Setting 350: the automatic file preview; 367: the refresh interval it waits ten times.
    m_actions.setCheckedQuietly(cmd::mi_filepreview, nrv::settings().text(Setting::EditorShowFilePreview) == QLatin1String("1"));
    // A text that is no number, or is zero or negative, falls back to 200. A setting of 500
    // therefore waits 5000 ms, and "abc" or "0" waits 2000 ms, the interval the timer is created
    // with.
    bool numeric = false;
    const int delay = nrv::settings().text(Setting::ProgramAutoRefreshDelay).toInt(&numeric);
    m_filePreviewTimer->setInterval(10 * (numeric && delay > 0 ? delay : 200));
}

// Creates the delay timer and registers the file preview commands. The constructor calls it once,
// before any editor is followed, because noteCaretForFilePreview() starts the timer without
// testing it.
void PreviewFeature::wireFilePreview()
{
    const auto previewCommands = m_actions.forArea<Area::Preview>();
    m_filePreviewTimer = new QTimer(this);
    m_filePreviewTimer->setObjectName(QStringLiteral("Timer_filepreview"));
    m_filePreviewTimer->setSingleShot(true);
    m_filePreviewTimer->setInterval(2000);
    // The state may have changed during the wait, so everything is checked again when the timer
    // fires: start-up, closing, the switch itself, and whether the active editor still has the
    // focus. Without the focus test a preview could appear while the user works in another window
    // or panel.
    connect(m_filePreviewTimer, &QTimer::timeout, this, [this] {
        if (nrv::startingUp || nrv::closingFlag || !automaticFilePreview())
            return;
        DocEditor* e = m_tabs.editor(-1);
        if (!e || !e->hasFocus())
            return;
        // Nothing at the caret: a shown preview goes.
        if (!filePreview().showFile(e, QString(), activeFolder()) && filePreviewShown() && !filePreview().worker().busy())
            filePreview().hide();
    });
    {
        previewCommands.handle(cmd::mi_filepreview, this, [this](bool on) {
            // Either change of the switch hides a panel that is showing; after switching on, the
            // next caret move or the timer brings it back.
            if (filePreviewShown())
                filePreview().hide();
            nrv::settings().setFlag(Setting::EditorShowFilePreview, on);
            // Nothing shows until the caret stands on a path: what the switch does is said.
            nrv::messages().showInfo(nrv::texts().message(on ? 189 : 190), MessageLevel::Plain);
            // Hiding alone would leave a loaded page running and the old text in memory, so the
            // content is dropped too. If no panel was ever made the timer may still fire, but its
            // handler finds the switch off and returns.
            if (!on && m_filePreview) {
                m_filePreviewTimer->stop();
                m_filePreview->textView()->buffer().clear();
                m_filePreview->browser()->stop();
            }
            if (DocEditor* e = m_tabs.editor(-1))
                e->setFocus();
        });
    }
    previewCommands.handle(cmd::mi_filepreviewopen, this, [this] { openPreviewedFile(false); });
    previewCommands.handle(cmd::mi_filepreviewrun, this, [this] { openPreviewedFile(true); });
}

bool PreviewFeature::filePreviewShown() const
{
    return m_filePreview && m_filePreview->isVisible();
}

// The command's check is the one place the switch is read from; applySettings() sets it from the
// settings, and the callers here ask this method and not the setting.
bool PreviewFeature::automaticFilePreview() const
{
    return m_actions.isChecked(cmd::mi_filepreview);
}

// Gives the base against which links in the active document are resolved: a web address for a
// remote site's working copy, otherwise the file's folder, so "/home/a/x.html" gives "/home/a". It
// is empty with no document or an unsaved one without a path.
QString PreviewFeature::activeFolder() const
{
    const Document* d = m_tabs.documentAt(-1);
    if (!d || d->path().isEmpty())
        return QString();
    // Links of a remote site's working copy lead to the site's pages.
    if (const QString web = documentWebAddress(d->path(), true); web != d->path())
        return web;
    return QFileInfo(d->path()).absolutePath();
}

void PreviewFeature::showHideFilePreview(bool force, const QString& fileName, const QString& extra)
{
    // Called again without a file while the panel shows, the method works as a toggle and hides
    // it, even when `force` is set.
    if (filePreviewShown() && fileName.isEmpty()) {
        filePreview().hide();
        nrv::messages().showInfo(QString(), MessageLevel::Plain, InfoOptions{.toStatus = false});
        return;
    }
    DocEditor* e = m_tabs.editor(-1);
    // A given file is shown even without an open editor, so `e` may be null here. Without a file
    // the link at the caret is wanted, which needs an editor.
    if (!fileName.isEmpty() || ((automaticFilePreview() || force) && e)) {
        filePreview().showFile(e, fileName, activeFolder(), extra);
        return;
    }
    // The pointer is tested directly so that a call with nothing to show does not create the
    // panel.
    if (m_filePreview)
        m_filePreview->hide();
    // The empty text replaces the last preview message and leaves the status line alone.
    nrv::messages().showInfo(QString(), MessageLevel::Plain, InfoOptions{.toStatus = false});
}

bool PreviewFeature::closeFilePreview()
{
    // The return value tells the caller whether the key was used: false leaves Esc free for
    // something else.
    if (!filePreviewShown())
        return false;
    m_filePreview->hide();
    if (DocEditor* e = m_tabs.editor(-1))
        e->setFocus();
    return true;
}

// A move in an editor other than the active one is ignored. Starting a running QTimer restarts it,
// so a series of keystrokes keeps pushing the timeout back and it fires once, after the last of
// them.
void PreviewFeature::noteCaretForFilePreview(DocEditor* editor)
{
    if (!automaticFilePreview() || editor != m_tabs.editor(-1))
        return;
    if (filePreviewShown())
        filePreview().showFile(editor, QString(), activeFolder());
    m_filePreviewTimer->start();
}

void PreviewFeature::openPreviewedFile(bool run)
{
    // Page 1 of the stack is the text view and page 0 the browser. The text page reports its own
    // target, while the browser page keeps it in its tool tip, so whoever changes that tool tip
    // changes what is opened here.
    const bool textPage = filePreviewShown() && m_filePreview->pages()->currentIndex() == 1;
    const QString target = !filePreviewShown() ? QString()
        : textPage                             ? m_filePreview->textTarget()
                                               : m_filePreview->pages()->widget(0)->toolTip();
    if (target.isEmpty()) {
        nrv::messages().showInfo(QStringLiteral("Az előnézet nem látható: nincs mit megnyitni."), MessageLevel::Information);
        return;
    }
    if (run) {
        openOrRun(target, {}, {}, 1);
        return;
    }
    QString jumpTo;
    // The line at the caret of the text view is sent along as a text to find, so the document
    // opens where the reader was. From the browser page it stays empty.
    if (textPage) {
        DocEditor* view = m_filePreview->textView();
        jumpTo = view->buffer().lineText(view->caretY());
    }
    emit fileOpenRequested(target, jumpTo);
}

PageCommands& PreviewFeature::pageCommands()
{
    return *m_commands;
}

// Must be called once for each editor, since a second call would double the connections. They end
// by themselves when either the editor or this object is destroyed, so the captured editor pointer
// is not used after its deletion.
void PreviewFeature::followEditor(DocEditor* editor)
{
    connect(editor, &DocEditor::textChanged, this, [this] {
        if (m_topPanel)
            m_topPanel->noteEdit();
    });
    connect(editor, &DocEditor::cursorPositionChanged, this, [this, editor] { noteCaretForFilePreview(editor); });
}

// The panel is returned hidden when new; the caller decides on showing it, as the toggle handler
// does with setShown().
TopPreviewPanel& PreviewFeature::topPanel()
{
    if (!m_topPanel) {
        // Its tool bar places the commands; their handlers are this feature's.
        TopPreviewPanel::Actions a;
        a.show = m_actions.actionToPlace(cmd::mi_previewactive);
        a.firstView = m_actions.actionToPlace(cmd::mi_previewactiveedge);
        a.secondView = m_actions.actionToPlace(cmd::mi_previewactivechrome);
        a.devTools = m_actions.actionToPlace(cmd::mi_browserchromedev);
        a.load = m_actions.actionToPlace(cmd::mi_webbrowser1);
        a.clearAddresses = m_actions.actionToPlace(cmd::mitoolwebdelhistory);
        a.autoRefresh = m_actions.actionToPlace(cmd::mi_autorefresh);
        a.ruler = m_actions.actionToPlace(cmd::mi_ruler);
        m_topPanel = new TopPreviewPanel(m_tabs, *m_copies, WebEngineModule::shared().pages(), a, m_window);
        // Undoes the switching off in the constructor. From here on the handlers find a panel to
        // act on.
        for (ActionId name : kPanelCommands)
            m_actions.setEnabled(name, true);
        m_window->addDockWidget(Qt::TopDockWidgetArea, m_topPanel);
        m_topPanel->hide();
    }
    return *m_topPanel;
}

WysiwygPanel& PreviewFeature::wysiwygPanel()
{
    if (!m_wysiwyg) {
        m_wysiwyg = new WysiwygPanel(m_tabs,
                                     {m_actions.actionToPlace(cmd::mi_tinymce1), m_actions.actionToPlace(cmd::mi_tinymce2),
                                      m_actions.actionToPlace(cmd::mi_tinymce3)},
                                     m_window);
        // The insertion target may have been set before the panel existed; it was kept in m_markup
        // and is handed over now, and may still be null.
        m_wysiwyg->setMarkupInsertion(m_markup);
        m_window->addDockWidget(Qt::BottomDockWidgetArea, m_wysiwyg);
        m_wysiwyg->hide();
        // Closing the dock by hand does not pass through the command, so its check is cleared
        // here, quietly because the panel is already gone from view.
        connect(m_wysiwyg, &WysiwygPanel::closedByUser, this, [this] { m_actions.setCheckedQuietly(cmd::mi_tinymcecontrol, false); });
    }
    return *m_wysiwyg;
}

void PreviewFeature::setMarkupInsertion(MarkupInsertion* markup)
{
    // Kept even when there is no panel yet, so this may be called before or after the panel is
    // first made.
    m_markup = markup;
    if (m_wysiwyg)
        m_wysiwyg->setMarkupInsertion(markup);
}

void PreviewFeature::refreshAfterUpload()
{
    // An empty tool tip on the first view stands for no page loaded, so there is nothing to
    // reload.
    if (!m_topPanel || m_topPanel->firstView()->toolTip().isEmpty())
        return;
    // The live preview, the automatic refresh and the first view must all be switched on; one of
    // them off leaves the page as it is.
    for (ActionId name : {cmd::mi_previewactive, cmd::mi_autorefresh, cmd::mi_previewactiveedge})
        if (!m_actions.isChecked(name))
            return;
    m_topPanel->firstView()->reloadFresh();
}

bool PreviewFeature::focusFilePreview()
{
    if (!m_filePreview || !m_filePreview->isVisible() || !m_filePreview->pages()->isVisible())
        return false;
    if (m_filePreview->pages()->currentIndex() == 0)
        m_filePreview->browser()->setFocus();
    else
        m_filePreview->textView()->setFocus();
    return true;
}

FilePreviewPanel& PreviewFeature::filePreview()
{
    // The dock is made floating and hidden, so a caller that only needs the object does not make a
    // window flash up. The caption falls back to a fixed one when the command is not in the table.
    if (!m_filePreview) {
        m_filePreview = new FilePreviewPanel(
            m_actions.contains(cmd::mi_filepreview) ? frame::cleanCaption(m_actions.text(cmd::mi_filepreview)) : QStringLiteral("Előnézet"),
            m_window);
        m_window->addDockWidget(Qt::RightDockWidgetArea, m_filePreview);
        m_filePreview->setFloating(true);
        m_filePreview->hide();
    }
    return *m_filePreview;
}

void PreviewFeature::addTestWindowCommands()
{
    const auto previewCommands = m_actions.forArea<Area::Preview>();
    m_testWindows = new TestWindowRemote(this);
    // Driving other windows may take the focus away from the program, so it is returned to the
    // active editor when the run ends.
    connect(m_testWindows, &TestWindowRemote::finished, this, [this] {
        if (DocEditor* e = m_tabs.editor(-1))
            e->setFocus();
    });
    // With nothing arranged there is nothing to act on: a box says so and names the command that
    // arranges browsers (its wizard opened here would show an empty list under a status line no
    // one reads). Off X11 the other programs' windows are out of reach.
    const auto withWindows = [this](const std::function<void()>& step) {
        // At least two entries are needed: with none or one the list is emptied and the box
        // appears, with two or more the X11 test follows. The step runs only when both conditions
        // hold.
        if (registeredBrowsers().size() < 2) {
            registeredBrowsers().clear();
            nrv::messages().showBox(
                fillPlaces(nrv::texts().message(188), {QStringLiteral("\n\n"), commandPlace(m_actions, cmd::mi_testbrowsers)}),
                Notice::Information);
        } else if (!DesktopWindows::available()) {
            nrv::messages().showInfo(QStringLiteral("A böngészőablakok vezérlése csak X11 alatt működik, Wayland alatt nem érhető el."),
                                     MessageLevel::Information);
        } else {
            step();
        }
    };
    // The handlers copy `withWindows`, which is a local of this method and is gone when the
    // commands run. The copy holds nothing but `this`.
    previewCommands.handle(cmd::mi_testbrowserscrollup, this,
                           [this, withWindows] { withWindows([this] { m_testWindows->start(testwindows::Command::Scroll); }); });
    previewCommands.handle(cmd::mi_testbrowserscrolldown, this, [this, withWindows] {
        withWindows([this] { m_testWindows->start(testwindows::Command::Scroll, QStringLiteral("pagedown")); });
    });
    previewCommands.handle(cmd::mi_testbrowsersclosewin, this, [withWindows] {
        withWindows([] { testwindows::closeAll(registeredBrowsers(), testwindows::desktopRequests()); });
    });
}

void PreviewFeature::refreshTestWindows(const QString& file)
{
    // Runs after a save, not on a command, so when there is nothing to refresh or the windows are
    // out of reach it stays silent, unlike the menu commands above.
    if (testwindows::refreshesAfterSave(registeredBrowsers(), file) && DesktopWindows::available())
        m_testWindows->start(testwindows::Command::Refresh);
}

namespace {
// One name serves as the reserved copy, the job lane and key, and the published page, so a new
// range takes the place of the last and copies do not pile up.
const QString kRangeCopy = QStringLiteral("overview-range");
} // namespace

void PreviewFeature::previewRange(const QString& documentPath, const QString& text, qint64 start, qint64 length)
{
    // An empty or negative range, or a start at or past the end, is ignored without a message. A
    // range that runs over the end is cut: with 100 characters, start 90 and length 50, the last
    // 10 are shown. Comparing the length with what remains avoids adding start and length, which
    // could overflow.
    if (start < 0 || length <= 0 || start >= text.size())
        return;
    // The range is cut here; the worker only writes it.
    const QByteArray bytes = text.mid(start, qMin<qint64>(length, text.size() - start)).toUtf8();
    const auto failed = [](const QString& why) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + why + QLatin1Char(')'), MessageLevel::Error);
    };
    QString error;
    const QString copy = m_copies->reserve(kRangeCopy, &error);
    // An empty name means that no copy could be reserved; the error is shown and no job is
    // started.
    if (copy.isEmpty()) {
        failed(error);
        return;
    }
    if (!m_rangeJobs)
        m_rangeJobs = std::make_unique<FileJobRunner>();
    // A document without an absolute path still needs a place for its links: its bare file name is
    // put into the base folder, so "page.html" becomes page.html in that folder.
    const QString place = QFileInfo(documentPath).isAbsolute()
        ? documentPath
        : QDir(documentBaseFolder(QString())).filePath(QFileInfo(documentPath).fileName());
    // The outcome handler runs after this method has returned, so the names it needs are captured
    // by value. A failed write is reported and the preview keeps what it showed.
    m_rangeJobs->runInLane(
        kRangeCopy, kRangeCopy, PreviewCopies::writeInPlaceJob(copy, bytes), [this, copy, place, failed](const FileJobs::Outcome& outcome) {
            if (outcome.failed()) {
                failed(outcome.error.trimmed());
                return;
            }
            if (m_temporaryFiles)
                m_temporaryFiles->add(copy);
            // The page is published under the document's place while its content comes from the
            // copy, which is what makes relative links resolve. If publishing gives no valid
            // address, the copy is opened as a local file.
            const QUrl address = WebEngineModule::shared().pages().publish(kRangeCopy, place, copy, QStringLiteral("utf-8"));
            filePreview().showPage(address.isValid() ? address : QUrl::fromLocalFile(copy), place);
        });
}

int PreviewFeature::rangePreviewJobs() const
{
    // The runner is created by the first range preview; before that the count is 0.
    return m_rangeJobs ? m_rangeJobs->laneLength(kRangeCopy) : 0;
}

HelpWindows* PreviewFeature::addHelpWindows(WindowHost& host, WindowTable& windows, WebPages* webPages)
{
    return new HelpWindows(host, windows, webPages);
}

OfflineReference* PreviewFeature::addReferencePages(WindowHost& host, WindowTable& windows, LangDefinitions* definitions)
{
    return new OfflineReference(host, windows, definitions);
}

void PreviewFeature::openInBrowserTab(const QString& address)
{
    m_browserTabs->open(address);
}

QStringList PreviewFeature::visitedAddresses() const
{
    return m_history->addresses();
}

void PreviewFeature::setVisitedAddresses(const QStringList& addresses)
{
    m_history->replace(addresses);
}

void PreviewFeature::contributeMenus(ContextMenuHost& menus)
{
    // The browser commands keep using this menu host afterwards, so it is passed by address. A
    // history item's caption is the address itself and is opened as it stands.
    m_commands->setSharedMenu(&menus);
    menus.handle(UniversalCommand::BrowserHistory, this,
                 [](const UniversalMenuItem& item, Qt::KeyboardModifiers) { openAddressInBrowser(item.caption); });
}
