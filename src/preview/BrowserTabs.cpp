/*
 * Opens addresses in browser tabs, keeps each tab's caption, history and source panel in step with
 * its page, and feeds document code to the online validators. A request goes through open, which
 * may pass it to the desktop's browser, reuse a tab or have makeTab build and wire a new one. From
 * then on the view's load signals drive the tab through onLoadStarted and onLoadFinished. Page
 * reads and scripts answer later through callbacks, so those that touch a tab hold it by a guarded
 * pointer.
 */
#include "preview/BrowserTabs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/DesktopActions.h"
#include "documents/view/DocumentTab.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/web/WebView.h"
#include "preview/WebEngineAvailability.h"
#include "preview/AddressHistory.h"
#include "preview/BrowserTab.h"
#include "preview/ScriptMessages.h"
#include "preview/engine/BrowserAddress.h"
#include "utils/HtmlBlocks.h"
#include "utils/ReferenceTables.h"

namespace {

// A tab bar takes a single & as the mark of a shortcut letter, so it is doubled to show as itself:
// "R&D" becomes "R&&D".
QString escapedCaption(QString caption)
{
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

BrowserTabs::BrowserTabs(DocumentTabs& tabs, AddressHistory& history, QObject* parent) : QObject(parent), m_tabs(tabs), m_history(history)
{}

// Compares only the start of the address, ignoring case, so a validator address with a path or
// query behind it still counts.
int BrowserTabs::validatorOf(const QString& address)
{
    if (address.isEmpty())
        return 0;
    if (address.startsWith(referenceUrlAt(12), Qt::CaseInsensitive))
        return 1;
    if (address.startsWith(referenceUrlAt(10), Qt::CaseInsensitive))
        return 2;
    return 0;
}

BrowserTab* BrowserTabs::tab(int index) const
{
    // The browser tab sits directly inside the holder that makeTab fills, so the search stays at
    // the first level; a document's holder has no such child and gives null.
    DocumentTab* t = m_tabs.tab(index);
    return t ? t->findChild<BrowserTab*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

BrowserTab* BrowserTabs::tabOf(const WebView* view) const
{
    for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* t = qobject_cast<BrowserTab*>(w))
            return t;
    return nullptr;
}

int BrowserTabs::indexOf(const BrowserTab* tab) const
{
    if (!tab || !m_tabs.page())
        return -1;
    // The tab widget's pages are the holders, not the browser tabs, so the parent is looked up.
    return m_tabs.page()->indexOf(tab->parentWidget());
}

QString BrowserTabs::codeToValidate(int validator) const
{
    DocEditor* e = m_tabs.editor(-1);
    if (!e)
        return {};
    if (e->selAvail())
        return BrowserAddress::paddedCode(e->selectedText(), e->blockBegin().Line - 1);
    const QString text = e->buffer().text();
    if (validator != 2)
        return text;
    // The style sheet check sends only the style blocks; a text without a style tag is taken to be
    // a style sheet and goes whole.
    const HtmlBlocks::Result styles = HtmlBlocks::collect(text, QStringLiteral("<style"), QStringLiteral("</style"), true, false);
    if (styles.firstStart < 0)
        return text;
    const QString before = text.left(styles.firstStart);
    const int line = int(before.count(QLatin1Char('\n')));
    const qsizetype lineStart = before.lastIndexOf(QLatin1Char('\n')) + 1;
    e->setCaretXY({int(before.size() - lineStart) + 1, line + 1});
    return BrowserAddress::paddedStyles(styles.code, line);
}

BrowserTab* BrowserTabs::makeTab(const QString& caption, bool service)
{
    const int index = m_tabs.addWaitingTab(QString(), caption);
    DocumentTab* holder = m_tabs.tab(index);
    if (!holder)
        return nullptr;
    // The number is raised before use, so the first tab is 1 and closing a tab never frees its
    // number.
    auto* t = new BrowserTab(++m_lastNumber, service, m_history.addresses(), holder);
    holder->layout()->addWidget(t);
    connect(&m_history, &AddressHistory::changed, t, &BrowserTab::setHistory);
    connect(t->view(), &WebView::loadStarted, this, [this, t] { onLoadStarted(t); });
    connect(t->view(), &WebView::loadFinished, this, [this, t](bool ok) { onLoadFinished(t, ok); });
    connect(t->view(), &WebView::consoleMessage, this,
            [](int level, const QString& message, int line, const QString&) { reportScriptMessage(level, message, line); });
    connect(t, &BrowserTab::menuRequested, this, [this, t](const QPoint& at) { emit menuRequested(t->view(), at); });
    connect(t, &BrowserTab::addressMenuRequested, this, [this, t](const QPoint& at) { emit addressMenuRequested(t, at); });
    connect(t, &BrowserTab::addressEntered, this, [this, t](const QString& address) {
        if (!address.isEmpty())
            navigate(t, address);
    });
    connect(t->view(), &WebView::linkHovered, this,
            [](const QString& link) { nrv::messages().showInfo(link, MessageLevel::Plain, InfoOptions{.toStatus = false}); });
    // Activation and tabCreated come after the wiring, so a listener that starts a load at once
    // finds the load handlers connected.
    m_tabs.activateTab(index);
    emit tabCreated(t);
    return t;
}

void BrowserTabs::navigate(BrowserTab* tab, const QString& address)
{
    if (!tab)
        return;
    // fromUserInput completes what a user leaves out, such as the scheme: "example.com" becomes an
    // http address.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid()) {
        nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + address, MessageLevel::Information);
        return;
    }
    tab->view()->open(url);
}

BrowserTab* BrowserTabs::open(const QString& requested, Mode mode, const QString& name, const QString& captionOverride, bool browserCommand)
{
    if (nrv::closingFlag)
        return nullptr;
    const int openWith = nrv::settings().integer(Setting::BrowserOpenWith);
    // The "|" request becomes an empty address, which passes both desktop-browser checks below and
    // ends as a blank tab.
    QString address = requested == QLatin1String("|") ? QString() : requested;
    if (openWith == 3 && !address.isEmpty()) {
        openAddressInBrowser(address);
        return nullptr;
    }
    const int validator = validatorOf(address);
    if (nrv::settings().integer(Setting::ProgramWebPages) == 1 && !address.isEmpty()) {
        openAddressInBrowser(address);
        return nullptr;
    }
    if (!webEngineAvailable())
        return nullptr;
    QString code;
    if (validator) {
        if (!m_tabs.editor(-1)) {
            nrv::messages().showBox(nrv::texts().message(2)
                                    + QStringLiteral("\nNincs megnyitott dokumentum, amelyet ellenőrizni lehetne."));
            return nullptr;
        }
        // The code is read before a tab is made or activated, because codeToValidate works on the
        // active editor and the active tab changes below.
        code = codeToValidate(validator);
    }
    // The help window is not part of this program: addresses meant for it open in a tab too.
    QString caption = address;
    bool service = false;
    if (validator || address.startsWith(referenceUrlAt(11), Qt::CaseInsensitive)) {
        service = true;
        // The caption also serves as the key for finding the tab again: checking index.html for
        // markup gives "<Html ellenőrzés> (index.html)", so each file name and validator pair has
        // its own tab.
        caption = QLatin1Char('<') + (validator == 1 ? m_markupCaption : m_cssCaption) + QLatin1Char('>');
        if (!address.isEmpty() && !name.isEmpty())
            caption += QStringLiteral(" (") + QFileInfo(name).fileName() + QLatin1Char(')');
    }
    QString override = captionOverride;
    if (mode == Mode::OnlineHelp && override.isEmpty())
        override = nrv::texts().general(214);
    // Online help tabs are looked up by their caption and not by address, so help pages opened
    // under the same caption share one tab.
    if (mode == Mode::OnlineHelp)
        caption = override;

    // The tab that shows this address already, else a new one.
    BrowserTab* found = nullptr;
    // With an empty caption the search is skipped, so a blank request gives a new tab each time.
    // Otherwise a tab matches by what it was asked for, which survives the caption changes during
    // loading, or by its visible caption with the doubled & undone.
    if (!caption.isEmpty()) {
        for (int i = 0; i < m_tabs.count() && !found; ++i) {
            BrowserTab* t = tab(i);
            if (t && (t->requested() == caption || m_tabs.page()->tabText(i).replace(QLatin1String("&&"), QLatin1String("&")) == caption))
                found = t;
        }
    }
    if (!found) {
        // The override wins over the caption made from the address, and the general window name is
        // the last resort for a blank tab.
        QString shown = BrowserAddress::tabCaption(caption);
        if (!override.isEmpty())
            shown = override;
        if (shown.isEmpty())
            shown = frame::cleanCaption(QStringLiteral("&Böngészőablak"));
        found = makeTab(escapedCaption(shown), service);
        if (!found)
            return nullptr;
        // This stores the lookup key, which for validator and help tabs is the caption and not the
        // address.
        found->setRequested(caption);
        found->setCaptionOverride(override);
        if (found->addressBox())
            found->addressBox()->setEditText(address);
    } else {
        m_tabs.activateTab(indexOf(found));
        // Validator, service and help tabs go on to load again even when found, since the code or
        // the help address may differ from last time.
        if (!validator && mode != Mode::OnlineHelp && !service) {
            found->view()->show();
            return found; // an open page is not loaded again
        }
    }
    if (validator)
        submitForValidation(found, validator, code);
    else if (!address.isEmpty())
        navigate(found, address);
    found->view()->show();
    Q_UNUSED(browserCommand);
    return found;
}

void BrowserTabs::submitForValidation(BrowserTab* tab, int validator, const QString& code)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString field = validator == 1 ? QStringLiteral("fragment") : QStringLiteral("text");
    // The handler must disconnect itself, but its connection exists only after connect returns;
    // the shared pointer lets the lambda read it later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<BrowserTab> guard(tab);
    *connection = connect(tab->view(), &WebView::loadFinished, this, [guard, connection, field, code](bool ok) {
        // Disconnecting comes first because submitting the form loads the answer page in the same
        // view, and its loadFinished would send the code again.
        QObject::disconnect(*connection);
        QApplication::restoreOverrideCursor();
        if (!guard || !ok) {
            nrv::messages().showBox(nrv::texts().message(2)
                                    + QStringLiteral("\nAz ellenőrző weboldal nem töltődött be (nincs internetkapcsolat?)."));
            return;
        }
        // The direct-input form is the page's third; the field is found by its name in any
        // form should the page's layout change.
        const QString script =
            QStringLiteral(
                "(function(){ var f = document.forms[2]; var t = f && f.elements[%1];"
                " if (!t) { for (var i = 0; i < document.forms.length && !t; ++i) { t = document.forms[i].elements[%1]; f = document.forms[i]; } }"
                " if (!t) return false; t.value = %2; f.submit(); return true; })()")
                .arg(WebView::scriptString(field), WebView::scriptString(code));
        // Both values were put in by a single arg call, which does not look for markers in
        // inserted text, so a "%1" in the checked code stays as it is. scriptString makes them
        // script literals. The script gives false when no form has the field.
        guard->view()->runJavaScript(script, [](const QVariant& r) {
            if (!r.toBool())
                nrv::messages().showBox(nrv::texts().message(2)
                                        + QStringLiteral("\nAz ellenőrző weboldalon nem található a kód beviteli mezője."));
        });
    });
    // The page is opened last, when the handler for its loadFinished is already in place.
    tab->view()->open(QUrl(validator == 1 ? referenceUrlAt(12) : referenceUrlAt(10)));
}

void BrowserTabs::onLoadStarted(BrowserTab* t)
{
    const int i = indexOf(t);
    // A view without an address keeps its caption, so a blank tab does not turn into a loading
    // one.
    if (i >= 0 && !t->view()->url().isEmpty())
        m_tabs.page()->setTabText(i, nrv::texts().word(31) + QStringLiteral("..."));
    // Service tabs have no menu button; for the others it stays off until onLoadFinished, which
    // turns it on after a failed load too.
    if (t->menuButton())
        t->menuButton()->setEnabled(false);
}

void BrowserTabs::onLoadFinished(BrowserTab* t, bool ok)
{
    const QString address = t->view()->url().toString();
    const int i = indexOf(t);
    if (i >= 0 && !address.isEmpty()) {
        const QString caption = t->captionOverride().isEmpty() ? BrowserAddress::hostName(address) : t->captionOverride();
        m_tabs.page()->setTabText(i, escapedCaption(caption));
        m_tabs.refreshTabList(i, 0);
    }
    if (t->menuButton())
        t->menuButton()->setEnabled(true);
    // Service tabs have no address box, so validator pages stay out of the history, as does the
    // blank page. The address written back is the one the view ended at, which after a redirect
    // differs from the typed one.
    if (t->addressBox() && !address.isEmpty() && address != QLatin1String("about:blank")) {
        m_history.add(address);
        t->addressBox()->setEditText(address);
    }
    // An open source panel follows the page. The text comes later, so the tab may be gone by then
    // and is held by a guarded pointer.
    if (t->sourceShown())
        readSource(t, [t = QPointer<BrowserTab>(t)](bool ok, const QString& text) {
            if (t && ok)
                t->sourceEditor()->buffer().setText(text);
        });
    // Zoom and design mode are kept as properties of the view and applied anew to each loaded
    // page. A zoom never set reads as 0 and is skipped.
    const double zoom = t->view()->property("zoom").toDouble();
    if (zoom > 0)
        t->view()->setZoomFactor(zoom);
    const bool design = t->view()->property("design").toBool();
    t->view()->setToolTip(nrv::texts().general(design ? 134 : 133));
    if (design)
        t->view()->setDesignMode(true);
    emit loaded(t, ok);
}

void BrowserTabs::readSource(BrowserTab* t, std::function<void(bool, const QString&)> done)
{
    // The address is taken before the read starts, so the heading names the page that was asked
    // for even if the view moves on meanwhile.
    const QString address = t->view()->url().toString();
    t->view()->readHtml(WebView::HtmlKind::Page, [address, done](bool ok, const QString& html) {
        if (!ok) {
            done(false, QString());
            return;
        }
        QString text = html;
        // Only the exact text "0" turns the heading off; an empty setting still adds it.
        if (nrv::settings().text(Setting::ModulesSaveWebAddress) != QLatin1String("0"))
            text.prepend(QStringLiteral("<!-- ") + nrv::texts().general(190) + QStringLiteral(": ") + address + QStringLiteral(" -->\r\n"));
        done(true, text);
    });
}

bool BrowserTabs::showSource(bool on)
{
    BrowserTab* t = tab(-1);
    if (!t || t->isService() || !t->view()->isReady())
        return false;
    t->setSourceShown(on);
    if (!on) {
        t->view()->setFocus();
        return true;
    }
    // The panel is already open and true is returned before the text arrives. If the read fails,
    // the editor keeps what it had.
    QPointer<BrowserTab> guard(t);
    readSource(t, [guard](bool ok, const QString& text) {
        if (!guard || !ok)
            return;
        // Replacing the text can move the caret, so its place is saved and set again; showing the
        // source of the same page twice keeps the reader's position.
        const BufferCoord caret = guard->sourceEditor()->caretXY();
        guard->sourceEditor()->buffer().setText(text);
        guard->sourceEditor()->setCaretXY(caret);
        guard->sourceEditor()->setFocus();
    });
    return true;
}
