/*
 * Carries out the commands of the browser menu, the address menu and the page shortcuts on the
 * page in front: the preview when one is open, otherwise the browser tab. The constructor ties
 * handlers to command ids; a handler looks up the view when it runs, and many report a message if
 * pageLoaded() says no. Results from the page come back through callbacks, which is why those hold
 * copies and guarded pointers. Both menus are built on first use, and the browser menu refreshes
 * its states each time it opens. Design mode and the last page search are kept as properties of
 * the view, so they belong to that view alone.
 */
#include "preview/BrowserCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>
#include <QMessageBox>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/DesktopActions.h"
#include "documents/view/DocumentTabs.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "platform/web/WebView.h"
#include "preview/AddressHistory.h"
#include "preview/BrowserTab.h"
#include "preview/BrowserTabs.h"
#include "preview/ElementDialog.h"
#include "preview/TabPreview.h"
#include "utils/TextPlaces.h"

namespace {
// The constructor and zoom() walk this list and the next with a fixed count of 7, so a new step
// needs an entry in both lists and a change in both loops.
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200};
// The commands of the zoom steps, in the same order.
const OwnedId<Area::Preview> kZoomCommands[] = {cmd::miwebpagescale1, cmd::miwebpagescale2, cmd::miwebpagescale3, cmd::miwebpagescale4,
                                                cmd::miwebpagescale5, cmd::miwebpagescale6, cmd::miwebpagescale7};
} // namespace

BrowserCommands::BrowserCommands(TabPreview& preview, BrowserTabs& browsers, AddressHistory& history, DocumentTabs& tabs,
                                 ActionRegistry& actions, QWidget* window)
    : QObject(window), m_preview(preview), m_browsers(browsers), m_history(history), m_tabs(tabs), m_actions(actions), m_window(window)
{
    const auto previewCommands = m_actions.forArea<Area::Preview>();
    // The zoom steps are switches of the window, 100% ticked at first; the menus that list them
    // are made when first shown.
    m_zoomGroup = new QActionGroup(this);
    for (int i = 0; i < 7; ++i) {
        // A copy for each pass, so that every handler keeps its own percentage.
        const int percent = kZoomSteps[i];
        m_actions.whenMade(kZoomCommands[i], this, [this](QAction* a) { m_zoomGroup->addAction(a); });
        previewCommands.handle(kZoomCommands[i], this, [this, percent] { zoom(percent); });
    }

    connectAction(cmd::miwebcut, [this] { cutElement(true); });
    connectAction(cmd::miwebcopy, [this] { cutElement(false); });
    connectAction(cmd::miwebpaste, [this] { pasteIntoPage(); });
    connectAction(cmd::miwebundo, [this] { undoInPage(false); });
    connectAction(cmd::miwebredo, [this] { undoInPage(true); });
    connectAction(cmd::mi_webexit, [this] { exitPage(); });
    connectAction(cmd::mi_webelementproperties, [this] { editElement(); });
    previewCommands.handle(cmd::mi_webedit, this, [this](bool on) { setDesignMode(on); });
    connectAction(cmd::mi_websearch, [this] { findInPage(true); });
    // The handler passes the command's name as text; navigate() compares it with the first three
    // and treats anything else as a refresh.
    for (const auto n : {cmd::mi_back, cmd::mi_forward, cmd::mi_stop, cmd::mi_webrefresh}) {
        const QString name = QString::fromLatin1(n.name);
        connectAction(n, [this, name] { navigate(name); });
    }
    previewCommands.handle(cmd::mi_websource, this, [this](bool on) {
        // When the source can't be shown, the switch is set back so that it does not claim
        // otherwise. The message quotes the part of the hint after its last bar; a hint without a
        // bar is quoted whole.
        if (!m_browsers.showSource(on)) {
            m_actions.setChecked(cmd::mi_websource, false);
            reportNoPage(MessageLevel::Information,
                         QStringLiteral("\n\"") + m_actions.hint(cmd::mi_websource).section(QLatin1Char('|'), -1) + QLatin1Char('"'));
        }
    });
    // Back from the source to the page.
    connectAction(cmd::misource1, [this] {
        // The switch is cleared along with the view, so that the menu and the tab agree.
        m_actions.setChecked(cmd::mi_websource, false);
        m_browsers.showSource(false);
    });
    connectAction(cmd::mi_websave, [this] { savePageAsDocument(); });
    connectAction(cmd::mi_webproperties, [this] { showDocumentProperties(); });
    connectAction(cmd::mi_weboptions, [this] { emit optionsRequested(157); });
    // The numbers are the cases of addressCommand(), where tags below 5 need an address box and 5
    // and 6 work on the shared history.
    const std::pair<OwnedId<Area::Preview>, int> addressTags[] = {{cmd::miwebaddresscut, 0},   {cmd::miwebaddresscopy, 1},
                                                                  {cmd::miwebaddresspaste, 2}, {cmd::mi_exportaddress, 5},
                                                                  {cmd::mi_importaddress, 6},  {cmd::mi_openaddresses, 8}};
    for (auto [name, tag] : addressTags) {
        const int t = tag;
        connectAction(name, [this, t] { addressCommand(t); });
    }
    connectAction(cmd::mi_addlinkfavorites, [this] {
        // The favourite is the text now in the address box, which may differ from the page that is
        // loaded. With a preview open there is no active tab, so the command reports that there is
        // no page.
        BrowserTab* t = activeBrowserTab();
        const QString address = t && t->addressBox() ? t->addressBox()->currentText().trimmed() : QString();
        if (address.isEmpty())
            reportNoPage(MessageLevel::Information);
        else
            emit favouriteLinkWanted(address);
    });
}

// The keys work while the view or one of its children has the focus, and the shortcuts are owned
// by the view. Attach a view once: Qt treats the same key on two active shortcuts as ambiguous and
// does not send activated as usual.
void BrowserCommands::attach(QWidget* view)
{
    const std::pair<QKeySequence, ActionId> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_U), cmd::mi_websource},
                                                      {QKeySequence(Qt::SHIFT | Qt::Key_Return), cmd::mi_webelementproperties},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_F), cmd::mi_websearch}};
    for (const auto& [key, id] : keys) {
        auto* shortcut = new QShortcut(key, view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command = id] {
            // The key goes through the registry, so it follows the same enabled state as the menu
            // entry.
            if (m_actions.isEnabled(command))
                m_actions.trigger(command);
        });
    }
}

void BrowserCommands::connectAction(OwnedId<Area::Preview> name, std::function<void()> handler)
{
    const auto previewCommands = m_actions.forArea<Area::Preview>();
    previewCommands.handle(name, this, std::move(handler));
}

// The preview is asked before the tab, and exitPage() keeps the same order. The result is null
// when there is neither.
WebView* BrowserCommands::activeView() const
{
    if (m_preview.isOpen(-1))
        return m_preview.browser(-1, false);
    BrowserTab* t = m_browsers.tab(-1);
    return t ? t->view() : nullptr;
}

// Null while a preview is open, even if a tab exists behind it, so the commands for the address
// box, the source and saving leave that tab alone.
BrowserTab* BrowserCommands::activeBrowserTab() const
{
    return m_preview.isOpen(-1) ? nullptr : m_browsers.tab(-1);
}

// True implies that activeView() is not null, so handlers may use the view after this one check. A
// view that exists but is hidden does not count as loaded.
bool BrowserCommands::pageLoaded() const
{
    const WebView* v = activeView();
    return v && v->isVisible() && v->isReady();
}

// The detail is appended directly to the reason, so callers begin it with their own line break.
void BrowserCommands::reportNoPage(MessageLevel level, const QString& detail)
{
    // The failure and its reason: no page is loaded to act on.
    reportFailure(nrv::texts().message(131) + detail, level);
}

void BrowserCommands::reportFailure(const QString& why, MessageLevel level)
{
    nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + why, level, InfoOptions{.asDialog = true, .refocus = true});
}

void BrowserCommands::popupBrowserMenu(const QPoint& globalPosition)
{
    browserMenu()->popup(globalPosition);
}

// When the registry has no action to place, the menu goes without that entry.
void BrowserCommands::addCommand(QMenu* menu, ActionId name) const
{
    if (QAction* a = m_actions.actionToPlace(name))
        menu->addAction(a);
}

// Built on the first call and kept as a child of the window; later calls return the same menu. Its
// states are not set here but by updateMenu(), just before each showing.
QMenu* BrowserCommands::browserMenu()
{
    if (m_menu)
        return m_menu;
    // The browser menu, in its order.
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("pBongeszo"));
    for (ActionId n : {cmd::miwebcut, cmd::miwebcopy, cmd::miwebpaste})
        addCommand(m_menu, n);
    m_menu->addSeparator();
    addCommand(m_menu, cmd::mi_webexit);
    addCommand(m_menu, cmd::mi_webelementproperties);
    addCommand(m_menu, cmd::mi_webedit);
    addCommand(m_menu, cmd::mi_htmledit); // data on click, in no menu of the window
    addCommand(m_menu, cmd::mi_websearch);
    m_menu->addSeparator();
    for (ActionId n : {cmd::mi_back, cmd::mi_forward, cmd::mi_stop, cmd::mi_webrefresh})
        addCommand(m_menu, n);
    m_menu->addSeparator();
    addCommand(m_menu, cmd::mi_websource);
    addCommand(m_menu, cmd::mi_websave);
    QMenu* others = m_menu->addMenu(QStringLiteral("Egyebek"));
    others->setObjectName(QStringLiteral("mi_webothers"));
    for (ActionId step : kZoomCommands)
        if (QAction* a = m_actions.contains(step) ? m_actions.actionToPlace(step) : nullptr)
            others->addAction(a);
    others->addSeparator();
    addCommand(others, cmd::mi_webproperties);
    m_menu->addSeparator();
    addCommand(m_menu, cmd::mi_htmltojpg);
    addCommand(m_menu, cmd::mi_showrecent);
    addCommand(m_menu, cmd::mi_weboptions);
    connect(m_menu, &QMenu::aboutToShow, this, &BrowserCommands::updateMenu);
    return m_menu;
}

// Unlike the browser menu, this one has no refresh on opening; addressCommand() checks for a page
// when an entry is chosen.
QMenu* BrowserCommands::addressMenu()
{
    if (m_addressMenu)
        return m_addressMenu;
    m_addressMenu = new QMenu(m_window);
    m_addressMenu->setObjectName(QStringLiteral("pBongeszoCimsor"));
    for (ActionId n : {cmd::miwebaddresscut, cmd::miwebaddresscopy, cmd::miwebaddresspaste})
        addCommand(m_addressMenu, n);
    m_addressMenu->addSeparator();
    for (ActionId n : {cmd::mi_exportaddress, cmd::mi_importaddress})
        addCommand(m_addressMenu, n);
    m_addressMenu->addSeparator();
    for (ActionId n : {cmd::mi_addlinkfavorites, cmd::mi_openaddresses})
        addCommand(m_addressMenu, n);
    return m_addressMenu;
}

// Works from the general to the particular, so the order matters. The loop sets the direct entries
// by whether the page is loading, and the lines after it correct single commands.
void BrowserCommands::updateMenu()
{
    WebView* v = activeView();
    BrowserTab* t = activeBrowserTab();
    const bool busy = v && v->isLoading();
    const bool loaded = pageLoaded();
    // The submenu's own entry is covered too, so the zoom steps can't be reached while a page
    // loads. Separators and entries marked as coming later keep their state.
    for (QAction* a : browserMenu()->actions())
        if (!ActionRegistry::isComingLater(a) && !a->isSeparator())
            a->setEnabled(!busy);
    // Must follow the loop, which has just disabled Stop for a loading page, the one time it is
    // needed.
    m_actions.setEnabled(cmd::mi_stop, busy);
    for (ActionId n : {cmd::mi_webelementproperties, cmd::miwebcut, cmd::miwebcopy})
        m_actions.setEnabled(n, loaded);
    const bool design = v && v->property("design").toBool();
    m_actions.setChecked(cmd::mi_webedit, design);
    // The source belongs to a tab, so a preview never enables it, and neither does a service tab,
    // a loading page or one in design mode.
    m_actions.setEnabled(cmd::mi_websource, t && !t->isService() && !busy && !design);
    // The enabled test stands before the use of t, because the line above enables the command only
    // when there is a tab.
    m_actions.setChecked(cmd::mi_websource, m_actions.isEnabled(cmd::mi_websource) && t->sourceShown());
    // Saving is offered once the tab's source editor holds text, not merely when the page is
    // loaded.
    m_actions.setEnabled(cmd::mi_websave, loaded && t && t->sourceEditor() && !t->sourceEditor()->buffer().text().isEmpty());
    // Placed in the menu that opens: a QAction.
    if (QAction* exit = m_actions.actionToPlace(cmd::mi_webexit)) {
        // One command closes either a tab or the preview, so its caption and icon are chosen anew
        // at each opening.
        exit->setText(t ? nrv::texts().word(10) : nrv::texts().word(32));
        exit->setIcon(t ? QIcon::fromTheme(QStringLiteral("window-close")) : QIcon());
    }
}

// Lets the general edit commands act on a page. False means there is no page or the command is not
// one of the five, so the caller still has it to deal with. True means only that it was passed on:
// with a page that is not loaded, the handler reports that and the result is still true.
bool BrowserCommands::runOnActivePage(const QString& command)
{
    if (!activeView() || (!m_preview.isOpen(-1) && !m_browsers.tab(-1)))
        return false;
    if (command == QLatin1String("mi_undo"))
        undoInPage(false);
    else if (command == QLatin1String("mi_redo"))
        undoInPage(true);
    else if (command == QLatin1String("mi_cut"))
        cutElement(true);
    else if (command == QLatin1String("mi_copy"))
        cutElement(false);
    else if (command == QLatin1String("mi_paste"))
        pasteIntoPage();
    else
        return false;
    return true;
}

// Asks for the tab directly instead of through activeView(), so an open preview makes no
// difference here. True says that the tab shows a page with an address.
bool BrowserCommands::showAddressHistory()
{
    const BrowserTab* page = m_browsers.tab(-1);
    const WebView* view = page ? page->view() : nullptr;
    if (!view || !view->isVisible() || !view->isReady() || view->url().isEmpty())
        return false;
    if (m_sharedMenu)
        m_sharedMenu->show(14, {}, false); // kind 14: the browser's address history
    return true;
}

// Cutting and copying share one callback, which puts the markup it receives on the clipboard. A
// cut is a replacement of the selected element with empty text.
void BrowserCommands::cutElement(bool removeIt)
{
    WebView* v = activeView();
    if (!pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    auto failed = [] {
        nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + nrv::texts().word(4) + QStringLiteral(":\n")
                                     + nrv::texts().message(2),
                                 MessageLevel::Information, InfoOptions{.asDialog = true, .refocus = true});
    };
    // The failure handler is captured by value, since the answer may come after this method has
    // returned.
    auto done = [failed](bool ok, const QString& html) {
        if (!ok) {
            failed();
            return;
        }
        QApplication::clipboard()->setText(html);
    };
    if (removeIt)
        v->replaceSelectionElement(QString(), done);
    else
        v->readSelectionElement(done);
}

void BrowserCommands::pasteIntoPage()
{
    if (!pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    // The page inserts the clipboard itself through its own paste action, and no result comes back
    // to report.
    activeView()->triggerPageAction(WebView::PageAction::Paste);
}

void BrowserCommands::undoInPage(bool redo)
{
    if (!pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    // This steps through the page's own editing history, not that of a document editor.
    activeView()->triggerPageAction(redo ? WebView::PageAction::Redo : WebView::PageAction::Undo);
}

// Ask this before takeMarkup(), which uses the active view without a check of its own. The design
// property it reads is the one setDesignMode() writes.
bool BrowserCommands::takesMarkup() const
{
    const WebView* v = activeView();
    return v && pageLoaded() && v->property("design").toBool();
}

void BrowserCommands::takeMarkup(const QString& code)
{
    // The page's own editing puts the markup in place of its selection; what the page refuses
    // is said as an error.
    const QString script = QStringLiteral("(function(){try{return document.execCommand('insertHTML',false,%1)?'':"
                                          "'insertHTML';}catch(e){return String(e&&e.message||e);}})()")
                               .arg(WebView::scriptString(code));
    // The script returns empty text on success, the word insertHTML when the page refuses, and the
    // error's text when it throws. A refusal has no text of its own, so a general message stands
    // in for it. The callback captures nothing, so it does not depend on this object.
    activeView()->runJavaScript(script, [](const QVariant& result) {
        const QString error = result.toString();
        if (error == QLatin1String("insertHTML"))
            nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
        else if (!error.isEmpty())
            nrv::messages().showInfo(error, MessageLevel::Error);
    });
}

void BrowserCommands::setDesignMode(bool on)
{
    WebView* v = activeView();
    if (!pageLoaded()) {
        // Without a page the switch must go back off, or it would stay ticked with nothing being
        // edited.
        m_actions.setChecked(cmd::mi_webedit, false);
        reportNoPage(MessageLevel::Information);
        return;
    }
    // Design mode works on the page itself, so the source view gives way to it first.
    if (on) {
        if (BrowserTab* t = activeBrowserTab(); t && t->sourceShown())
            m_browsers.showSource(false);
    }
    // The property is the record of the mode that updateMenu() and takesMarkup() read, so it must
    // change together with the mode itself.
    v->setProperty("design", on);
    v->setDesignMode(on);
    v->setToolTip(nrv::texts().general(on ? 134 : 133));
}

// Runs as a chain of callbacks: read the selected element, let the user edit it, put the result
// into the page, then read the whole page back into the document editor. A step that fails or is
// cancelled ends the chain, except the first read.
void BrowserCommands::editElement()
{
    WebView* v = activeView();
    if (!pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    // The view may be destroyed while the page answers or the dialog is open; the guarded pointer
    // then turns null, and each later step tests it.
    QPointer<WebView> view(v);
    v->readSelectionElement([this, view](bool ok, const QString& html) {
        if (!view)
            return;
        QFont font;
        // The dialog uses the document editor's font; without an editor it takes the font
        // settings, with 10 points when the stored size is not positive.
        if (DocEditor* e = m_tabs.editor(-1)) {
            font = e->look().font();
        } else {
            font = QFont(nrv::settings().text(Setting::EditorFontName));
            const int size = nrv::settings().integer(Setting::EditorFontSize);
            font.setPointSize(size > 0 ? size : 10);
        }
        // If the element can't be read, the dialog still opens, with empty text.
        ElementDialog dialog(ok ? html : QString(), font, m_window);
        const ElementDialog::Result r = dialog.ask();
        // The view is tested again because it may have gone while the dialog waited for an answer.
        if (r == ElementDialog::Cancelled || !view)
            return;
        // A result that is neither a cancel nor a replacement leaves the text empty, which removes
        // the element from the page.
        const QString replacement = r == ElementDialog::Replace ? dialog.html() : QString();
        view->replaceSelectionElement(replacement, [this, view](bool replaced, const QString&) {
            if (!replaced || !view) {
                nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Plain, InfoOptions{.asDialog = true});
                return;
            }
            // The document follows the page.
            view->readHtml(WebView::HtmlKind::Page, [this](bool read, const QString& page) {
                // The editor is looked up again here, since the one whose font was used may no
                // longer be current or even exist.
                DocEditor* e = m_tabs.editor(-1);
                if (!read || !e)
                    return;
                // The group makes the exchange one undo step, so a single undo brings back the
                // whole former text.
                e->buffer().beginUndoAction();
                e->selectAll();
                e->replaceSelectedText(page);
                e->buffer().endUndoAction();
            });
        });
    });
}

// Searches the source when its editor has the focus, otherwise the page. The ask flag matters only
// for the source: the page search opens its dialog every time.
void BrowserCommands::findInPage(bool ask)
{
    WebView* v = activeView();
    if (!v)
        return;
    BrowserTab* t = activeBrowserTab();
    if (t && t->sourceEditor() && t->sourceEditor()->hasFocus()) {
        DocEditor* e = t->sourceEditor();
        QString text = e->selectedText();
        // With ask off, a selection is searched for at once. Otherwise the dialog opens with the
        // selection, or with the tab's last source search when nothing is selected.
        if (ask || text.isEmpty()) {
            bool ok = false;
            text = QInputDialog::getText(m_window, nrv::texts().general(67), fillPlaces(nrv::texts().message(80), {QStringLiteral("\n\n")}),
                                         QLineEdit::Normal, text.isEmpty() ? t->sourceSearch() : text, &ok);
            if (!ok || text.isEmpty())
                return;
        }
        t->setSourceSearch(text);
        if (!e->findFirst(text, false, false, false, false))
            nrv::messages().showInfo(nrv::texts().message(81) + QStringLiteral("\n\"") + text + QLatin1Char('"'),
                                     MessageLevel::Information);
        return;
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_window, nrv::texts().general(67), fillPlaces(nrv::texts().message(80), {QStringLiteral("\n\n")}),
                              QLineEdit::Normal, v->property("findText").toString(), &ok);
    if (!ok || text.isEmpty())
        return;
    // Kept on the view, so the next search there starts with this text.
    v->setProperty("findText", text);
    // The count comes back later, so the text is copied into the callback; only zero matches gives
    // a message.
    v->findText(text, [text](int matches) {
        if (matches == 0)
            nrv::messages().showInfo(nrv::texts().message(81) + QStringLiteral("\n\"") + text + QLatin1Char('"'),
                                     MessageLevel::Information);
    });
}

// Needs a view but not a loaded page, so the commands also reach a view that has nothing in it
// yet. A refresh opens the typed address when the tab has no document and is not loading; in all
// other cases it reloads.
void BrowserCommands::navigate(const QString& command)
{
    WebView* v = activeView();
    if (!v)
        return;
    if (command == QLatin1String("mi_back"))
        v->back();
    else if (command == QLatin1String("mi_forward"))
        v->forward();
    else if (command == QLatin1String("mi_stop"))
        v->stop();
    else if (BrowserTab* t = activeBrowserTab();
             t && t->addressBox() && !v->hasDocument() && !v->isLoading() && !t->addressBox()->currentText().trimmed().isEmpty())
        m_browsers.navigate(t, t->addressBox()->currentText().trimmed()); // nothing to reload yet: the typed address
    else
        v->reload();
}

// Without a loaded page this does nothing and gives no message. For 125 the loop ticks the fifth
// step and unticks the others, and the view gets the factor 1.25; a percentage outside the list
// would leave no step ticked.
void BrowserCommands::zoom(int percent)
{
    WebView* v = activeView();
    if (!pageLoaded())
        return;
    for (int i = 0; i < 7; ++i)
        m_actions.setChecked(kZoomCommands[i], kZoomSteps[i] == percent);
    v->setProperty("zoom", percent / 100.0);
    v->setZoomFactor(percent / 100.0);
}

void BrowserCommands::showDocumentProperties()
{
    WebView* v = activeView();
    if (!pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    // The callback holds a guarded window pointer and a copy of the address, so it needs neither
    // this object nor the view when the answer arrives.
    QPointer<QWidget> window(m_window);
    const QString address = v->url().toString();
    // Seven values travel as one text with a line break between them, and the callback takes them
    // apart by position, so both sides must keep the same order.
    v->runJavaScript(QStringLiteral("[document.title, document.characterSet, document.contentType, document.lastModified,"
                                    " String(document.getElementsByTagName('*').length), String(document.images.length),"
                                    " String(document.links.length)].join('\\n')"),
                     [window, address](const QVariant& r) {
                         const QStringList f = r.toString().split(QLatin1Char('\n'));
                         // Missing fields become empty text through value(), so a failed script
                         // gives blank entries. All eight values go into one arg() call, which
                         // fills the places in a single pass: a page title containing "%2" stays
                         // as it is.
                         const QString text =
                             QStringLiteral(
                                 "Oldalcím: %1\nWebcím: %2\nKódolás: %3\nTípus: %4\nMódosítva: %5\nElemek: %6, képek: %7, hivatkozások: %8")
                                 .arg(f.value(0), address, f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6));
                         QMessageBox::information(window, nrv::texts().word(65), text);
                     });
}

void BrowserCommands::addressCommand(int tag)
{
    BrowserTab* t = activeBrowserTab();
    QComboBox* box = t ? t->addressBox() : nullptr;
    // Handled before the rest because it has its own messages: one naming the command when no page
    // is loaded, another when the address box is missing or empty.
    if (tag == 8) {
        // Open in the desktop's browser.
        if (!pageLoaded()) {
            reportNoPage(MessageLevel::Information,
                         QStringLiteral("\n\"") + m_actions.hint(cmd::mi_openaddresses).section(QLatin1Char('|'), -1) + QLatin1Char('"'));
            return;
        }
        if (!box || box->currentText().trimmed().isEmpty()) {
            reportFailure(QStringLiteral("Nincs webcím a címsorban."), MessageLevel::Information);
            return;
        }
        openAddressInBrowser(box->currentText().trimmed());
        return;
    }
    if (!pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    // Only cut, copy and paste use the box. Tags 5 and 6 go on without one, so the history can be
    // exported and imported from a preview too.
    if (!box && tag < 5) {
        reportFailure(QStringLiteral("A weblapnak nincs címsora."), MessageLevel::Information);
        return;
    }
    QClipboard* clip = QApplication::clipboard();
    switch (tag) {
    // Cut and copy take the whole address, not just the selected part of it.
    case 0:
        clip->setText(box->currentText());
        box->setEditText(QString());
        break;
    case 1:
        clip->setText(box->currentText());
        break;
    case 2:
        box->setEditText(clip->text());
        break;
    case 5:
        clip->setText(m_history.text());
        break;
    case 6:
        // Importing discards the present history, so it asks first. Runs of line ends count as one
        // break: "a\r\n\r\nb" gives two addresses, which replace() then trims and rids of
        // duplicates. The export above writes one address a line, so its text can be read back
        // here.
        if (nrv::messages().confirm(m_actions.contains(cmd::mi_importaddress) ? frame::cleanCaption(m_actions.text(cmd::mi_importaddress))
                                                                              : QString()))
            m_history.replace(clip->text().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts));
        break;
    default:
        break;
    }
}

// An open preview is closed first and any tab stays; only a call without a preview closes the tab.
void BrowserCommands::exitPage()
{
    if (m_preview.isOpen(-1)) {
        m_preview.close(-1);
        return;
    }
    if (m_browsers.tab(-1))
        m_tabs.closeTab(-1);
}

void BrowserCommands::savePageAsDocument()
{
    BrowserTab* t = activeBrowserTab();
    if (!t || !pageLoaded()) {
        reportNoPage(MessageLevel::Information);
        return;
    }
    // The source is read through a callback, and the new document is requested only once the text
    // has arrived.
    m_browsers.readSource(t, [this](bool ok, const QString& text) {
        if (ok)
            emit newDocumentRequested(text);
        else
            reportFailure(QStringLiteral("A weblap forráskódja nem olvasható ki."), MessageLevel::Information);
    });
}
