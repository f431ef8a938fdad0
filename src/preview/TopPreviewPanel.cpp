/*
 * Shows the active document or a typed address in up to two web views inside a dock. Page loads go
 * through refresh(), which picks the target and keeps it in m_shown. A file open in a tab is first
 * written to a copy in the background and published by the local page server; other targets go
 * straight to loadViews(). Edits start a countdown that ends in refresh(false), while saves and
 * typed addresses call refresh(true). m_lastAddress keeps the last address asked for, which tells
 * whether the panel is following the active document.
 */
#include "preview/TopPreviewPanel.h"

#include <QMainWindow>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "documents/model/Document.h"
#include "documents/text/TextKindChecks.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "platform/web/LocalPageServer.h"
#include "platform/web/WebView.h"
#include "core/settings/AutoRefreshFlags.h"
#include "documents/names/RemoteWebAddress.h"
#include "preview/engine/PreviewCopies.h"
#include "core/jobs/FileJobRunner.h"
#include "preview/engine/PreviewCopy.h"
#include "preview/engine/SizePreset.h"

namespace {

// One key names the reserved copy, the published page and the write lane. The destructor removes
// copy and page by it, so all these places must use the same one.
const char* const kCopyKey = "top-preview";

// The box starts out stretching its view; applySizePreset() turns that off for a fixed size. The
// alignment then keeps a view smaller than the box in the top left corner.
QScrollArea* scrollBox(const char* name, QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return s;
}

// An absolute path is turned into a file URL directly, which keeps characters such as "#" part of
// the name. Other text is read as a user would type it, so a bare host name gets its scheme added.
QUrl urlOf(const QString& address)
{
    if (QFileInfo(address).isAbsolute())
        return QUrl::fromLocalFile(address);
    return QUrl::fromUserInput(address);
}

} // namespace

// The actions may be null, so each is tested before use here and in the other methods. Only the
// first web view is made now; the second and the developer tools wait for toggleSecond() and
// toggleDevTools().
TopPreviewPanel::TopPreviewPanel(DocumentTabs& tabs, PreviewCopies& copies, LocalPageServer& pages, const Actions& actions, QWidget* parent)
    : QDockWidget(parent), m_tabs(tabs), m_copies(copies), m_pages(pages), m_actions(actions)
{
    setObjectName(QStringLiteral("tool_webbrowser"));
    setWindowTitle(actions.show ? frame::cleanCaption(actions.show->text()) : QStringLiteral("Előnézet"));
    setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea | Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new QToolBar(body);
    m_bar->setObjectName(QStringLiteral("tbchrome"));
    m_bar->setIconSize(QSize(16, 16));
    if (actions.load)
        m_bar->addAction(actions.load);
    m_address = new QComboBox(m_bar);
    m_address->setObjectName(QStringLiteral("lstwebbrowser"));
    m_address->setEditable(true);
    // refresh() keeps the address list itself, newest first and without duplicates. The box must
    // not add entries of its own on Enter.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setMinimumWidth(145);
    // The box keeps the focus and passes keys to its line edit past any filter there.
    m_address->installEventFilter(this);
    m_address->lineEdit()->installEventFilter(this);
    m_bar->addWidget(m_address);
    if (actions.clearAddresses)
        m_bar->addAction(actions.clearAddresses);
    m_bar->addSeparator();
    for (QAction* a : {actions.firstView, actions.secondView, actions.devTools})
        if (a)
            m_bar->addAction(a);
    if (actions.ruler) {
        m_bar->addSeparator();
        m_bar->addAction(actions.ruler);
    }
    m_bar->addSeparator();
    m_size = new QComboBox(m_bar);
    m_size->setObjectName(QStringLiteral("lstwbsize"));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->addItems(SizePreset::presets());
    m_size->setFixedWidth(220);
    m_size->setCurrentIndex(0);
    m_size->installEventFilter(this);
    m_size->lineEdit()->installEventFilter(this);
    // activated comes only from a choice by the user, so the setCurrentIndex() call above applies
    // nothing. A size typed by hand is applied on Enter in eventFilter().
    connect(m_size, &QComboBox::activated, this, [this] {
        m_size->setToolTip(m_size->currentText());
        applySizePreset();
    });
    m_bar->addWidget(m_size);
    m_step = new QLineEdit(QStringLiteral("15"), m_bar);
    m_step->setObjectName(QStringLiteral("edt_webbrowsermove"));
    // Two characters limit the divisor used in scrollByKey() to 99; zero and text that is no
    // number are dealt with there.
    m_step->setMaxLength(2);
    m_step->setFixedWidth(30);
    m_step->setToolTip(QStringLiteral("Edge léptetési mérték. Böngészőablakok görgetéséhez használd itt a kurzorgombokat"));
    m_step->installEventFilter(this);
    m_bar->addWidget(m_step);
    lay->addWidget(m_bar);

    m_sides = new QSplitter(Qt::Horizontal, body);
    m_firstPanel = new QWidget(m_sides);
    m_firstPanel->setObjectName(QStringLiteral("pnlwebbrowser"));
    auto* firstLay = new QVBoxLayout(m_firstPanel);
    firstLay->setContentsMargins(0, 0, 0, 0);
    m_firstScroll = scrollBox("scrollwbinstant", m_firstPanel);
    m_first = new WebView;
    m_first->setObjectName(QStringLiteral("wbinstant"));
    m_first->setMinimumSize(50, 50);
    m_firstScroll->setWidget(m_first);
    firstLay->addWidget(m_firstScroll);
    m_sides->addWidget(m_firstPanel);

    m_secondPanel = new QWidget(m_sides);
    m_secondPanel->setObjectName(QStringLiteral("pnlchrome"));
    auto* secondLay = new QVBoxLayout(m_secondPanel);
    secondLay->setContentsMargins(0, 0, 0, 0);
    m_secondSplit = new QSplitter(Qt::Vertical, m_secondPanel);
    m_secondSplit->setObjectName(QStringLiteral("splchrome"));
    m_secondScroll = scrollBox("scrollchrome", m_secondSplit);
    m_secondSplit->addWidget(m_secondScroll);
    secondLay->addWidget(m_secondSplit);
    m_sides->addWidget(m_secondPanel);
    m_secondPanel->hide();
    lay->addWidget(m_sides, 1);
    setWidget(body);

    // A right click in the live preview shows no menu; the second view has the engine's own.
    m_first->setMenuRole(WebView::MenuRole::None);
    connect(m_first, &WebView::linkHovered, this,
            [](const QString& link) { nrv::messages().showInfo(link, MessageLevel::Plain, InfoOptions{.toStatus = false}); });
    // The scroll position can be restored only once the page is loaded, since before that it has
    // no height to scroll in. (-1, -1) stands for no position to restore. The signal goes out
    // after a failed load too, as the result is not looked at.
    connect(m_first, &WebView::loadFinished, this, [this](bool) {
        if (m_keptScroll != QPoint(-1, -1))
            m_first->scrollTo(m_keptScroll);
        emit refreshed(m_shown);
    });

    m_countdown.setSingleShot(true);
    connect(&m_countdown, &QTimer::timeout, this, &TopPreviewPanel::countdownEnded);

    hide();
}

void TopPreviewPanel::clearAddresses()
{
    m_address->clear();
}

TopPreviewPanel::~TopPreviewPanel()
{
    m_copyWrites.reset(); // a write under way ends before its copy goes
    m_copies.remove(QString::fromLatin1(kCopyKey));
    m_pages.withdraw(QString::fromLatin1(kCopyKey));
}

QString TopPreviewPanel::activeFile() const
{
    const Document* d = m_tabs.documentAt(-1);
    return d && d->hasFile() ? d->path() : QString();
}

// An empty m_shown means that nothing has been loaded yet, so only then is the active document
// fetched; later showings keep the page they had. Hiding the panel gives the focus back to the
// editor.
void TopPreviewPanel::setShown(bool on)
{
    setVisible(on);
    if (on && m_shown.isEmpty()) {
        // The first showing takes a third of the window's height, not the tool bar's.
        if (auto* window = qobject_cast<QMainWindow*>(parentWidget()))
            window->resizeDocks({this}, {window->height() / 3}, Qt::Vertical);
        loadActiveDocument();
    }
    if (!on) {
        if (EditorView* e = m_tabs.view(-1))
            e->takeFocus();
    }
}

void TopPreviewPanel::toggleFirst(bool on)
{
    m_firstPanel->setVisible(on);
    layoutViews();
}

// The view is made on the first switch-on and kept from then on. It takes the chosen size before
// refresh() loads a page into it, so the page is laid out at that size from the start.
void TopPreviewPanel::toggleSecond(bool on)
{
    m_secondPanel->setVisible(on);
    layoutViews();
    if (!on || m_second)
        return;
    m_second = new WebView;
    m_second->setObjectName(QStringLiteral("chrome"));
    m_second->setMinimumSize(50, 50);
    m_secondScroll->setWidget(m_second);
    m_second->setMenuRole(WebView::MenuRole::Own);
    applySizePreset();
    refresh(true);
}

// The tools need a second view to inspect, so that one is switched on first. Going through the
// action keeps its tick right, which loadViews() consults before loading the view. If there is
// still no second view after that, nothing is opened.
void TopPreviewPanel::toggleDevTools(bool on)
{
    if (on && (!m_actions.secondView || !m_actions.secondView->isChecked())) {
        if (m_actions.secondView)
            m_actions.secondView->setChecked(true);
        else
            toggleSecond(true);
    }
    if (!m_second)
        return;
    if (on && !m_devTools) {
        m_devTools = new WebView(m_secondSplit);
        m_devTools->setObjectName(QStringLiteral("chromedevtools"));
        m_devTools->setMenuRole(WebView::MenuRole::Own);
        m_secondSplit->addWidget(m_devTools);
        // The second part takes the odd pixel: a height of 401 gives 200 for the page and 201 for
        // the tools.
        const int h = m_secondPanel->height();
        m_secondSplit->setSizes({h / 2, h - h / 2});
    }
    if (!m_devTools)
        return;
    m_devTools->setVisible(on);
    // Detaching on hide stops the page from being tied to a tools view that nobody sees; the view
    // itself is kept for the next time.
    m_second->setDevToolsView(on ? m_devTools : nullptr);
}

// isHidden() reports only whether a side was itself switched off. isVisible() would be false for
// both sides while the dock is closed, and the halves would not be set then.
void TopPreviewPanel::layoutViews()
{
    // Both views: the second takes the right half; alone, each fills the panel.
    const bool first = !m_firstPanel->isHidden();
    const bool second = !m_secondPanel->isHidden();
    if (first && second) {
        const int w = m_sides->width();
        m_sides->setSizes({w - w / 2, w / 2});
    }
    m_address->setMinimumWidth(qMax(145, width() - 440));
}

void TopPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // The address box grows with the panel within limits: a width of 500 gives the minimum of 145,
    // 900 gives 460, and 1200 stops at 600.
    m_address->setMinimumWidth(qBound(145, width() - 440, 600));
}

// refresh() goes by the tick of the show action, not by the visibility of the dock. The tick
// therefore has to go when the dock is closed by its own button, or pages would go on loading
// unseen.
void TopPreviewPanel::closeEvent(QCloseEvent* event)
{
    if (m_actions.show)
        m_actions.show->setChecked(false);
    if (EditorView* e = m_tabs.view(-1))
        e->takeFocus();
    QDockWidget::closeEvent(event);
}

// Applies the chosen size to each view that exists. A fixed size pins both minimum and maximum, so
// returning to fill has to release both, or the view would stay at the old size inside a
// stretching box.
void TopPreviewPanel::applySizePreset()
{
    const SizePreset p = SizePreset::parse(m_size->currentText());
    for (auto [scroll, view] :
         {std::pair{m_firstScroll, static_cast<WebView*>(m_first)}, std::pair{m_secondScroll, static_cast<WebView*>(m_second)}}) {
        if (!view)
            continue;
        scroll->setWidgetResizable(p.fill);
        if (!p.fill) {
            view->setFixedSize(p.size);
            view->move(0, 0);
        } else {
            view->setMinimumSize(50, 50);
            view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
}

// With neither view switched on there would be nothing to load into, so the first is turned on.
// Passing the file as an address also puts it in the list and in m_lastAddress, by which later
// timer refreshes know the panel follows this document.
void TopPreviewPanel::loadActiveDocument()
{
    const QString file = activeFile();
    if (file.isEmpty())
        return;
    const bool anyView =
        (m_actions.firstView && m_actions.firstView->isChecked()) || (m_actions.secondView && m_actions.secondView->isChecked());
    if (!anyView && m_actions.firstView)
        m_actions.firstView->setChecked(true);
    refresh(true, file);
}

// `user` is false only for the countdown, which may reload less. An empty address means the page
// already shown, or the active document when nothing has been shown yet.
void TopPreviewPanel::refresh(bool user, const QString& address)
{
    const bool shown = m_actions.show && m_actions.show->isChecked();
    if (shown || (m_actions.secondView && m_actions.secondView->isChecked()))
        applySizePreset();
    const QString active = activeFile();
    QString a = address.trimmed();
    if (m_shown.isEmpty() && a.isEmpty() && !active.isEmpty())
        a = active;
    if (!a.isEmpty()) {
        // An address used before moves to the top instead of appearing twice. This happens before
        // the test for an open panel, so the list is kept up even while the panel is closed.
        const int at = m_address->findText(a);
        if (at >= 0)
            m_address->removeItem(at);
        m_address->insertItem(0, a);
        m_address->setCurrentIndex(0);
    }
    if (!shown)
        return;
    if (m_actions.firstView && m_actions.firstView->isChecked())
        m_firstPanel->show();
    m_first->stop();
    if (!a.isEmpty())
        m_lastAddress = a;
    if (!user || a.isEmpty()) {
        if (active.isEmpty())
            return;
        // The timer reloads only the page of the active document, never an address typed here.
        if (!user && !m_shown.isEmpty() && m_shown != active && m_shown != documentWebAddress(active, false) && m_lastAddress != active)
            return;
    }
    // A given address wins. Without one, the active file is taken again if it was the last address
    // asked for, so its web address is worked out anew; otherwise the page in m_shown is reloaded,
    // as after a save while a typed address is on view.
    QString target = m_shown;
    if (!a.isEmpty())
        target = a;
    else if (target.isEmpty() || m_lastAddress == active)
        target = active;
    // A working copy of a remote site shows as the site serves it.
    if (!target.isEmpty() && !hasAddressPrefix(target))
        target = documentWebAddress(target, false);
    if (target.isEmpty()) {
        nrv::messages().showBox(nrv::texts().message(2));
        return;
    }
    // Set before the copy is written, because the callback below compares its own target with it.
    // If A is still being written when B is asked for, m_shown is B by the time A is done, and A
    // is not loaded.
    m_shown = target;
    const int tab = hasAddressPrefix(target) ? -1 : m_tabs.tabOfFile(target);
    if (const Document* d = tab >= 0 ? m_tabs.documentAt(tab) : nullptr) {
        // The document as typed, in a copy of ours shown at the document's place.
        const PreviewFormat format = PreviewCopy::formatOf(*d, LineEnds::defaultEnd());
        // The views get the charset of the copy before the load, for pages that do not declare one
        // themselves.
        for (WebView* v : {m_first, m_second})
            if (v)
                v->setDefaultTextEncoding(PreviewCopy::charsetOf(format));
        const QString key = QString::fromLatin1(kCopyKey);
        QString error;
        const QString copy = m_copies.reserve(key, &error);
        if (copy.isEmpty()) {
            nrv::messages().showInfo(error, MessageLevel::Error);
            return;
        }
        // A big page is written in the background; a newer refresh replaces a write not yet begun,
        // and the views load only what the last refresh asked for.
        if (!m_copyWrites)
            m_copyWrites = std::make_unique<FileJobRunner>();
        // The text is turned into bytes here, on the calling thread, so the background job works
        // on its own data and later typing cannot change it halfway.
        m_copyWrites->runInLane(key, key, PreviewCopies::writeInPlaceJob(copy, PreviewCopy::bytes(d->text(), format)),
                                [this, key, copy, target, charset = PreviewCopy::charsetOf(format)](const FileJobs::Outcome& outcome) {
                                    if (outcome.failed()) {
                                        nrv::messages().showInfo(outcome.error.trimmed(), MessageLevel::Error);
                                        return;
                                    }
                                    if (m_shown == target)
                                        loadViews(m_pages.publish(key, target, copy, charset));
                                });
    } else {
        loadViews(urlOf(target));
    }
}

// The scroll position is kept only when the same URL is loaded again; a different page starts at
// its top. It has to be read before the loop, as reloading loses it. Views that are switched off
// are passed over, so they cost no load.
void TopPreviewPanel::loadViews(const QUrl& url)
{
    const bool same = m_first->url() == url;
    m_keptScroll = same && m_first->hasDocument() ? m_first->scrollPosition() : QPoint(-1, -1);
    for (WebView* v : {m_first, m_second}) {
        if (!v || v->parentWidget() == nullptr)
            continue;
        if (v == m_first && m_actions.firstView && !m_actions.firstView->isChecked())
            continue;
        if (v == m_second && (!m_actions.secondView || !m_actions.secondView->isChecked()))
            continue;
        // The published page can keep its URL while its content changes, so an equal URL asks for
        // a fresh reload rather than being opened again.
        if (v->url() == url)
            v->reloadFresh();
        else
            v->open(url);
    }
    m_first->setToolTip(m_shown);
}

// Starting a running single-shot timer begins it anew, so the reload waits for a pause in typing.
// With a delay of 1000 ms, edits at 0 and 600 ms give one reload at 1600 ms.
void TopPreviewPanel::noteEdit()
{
    if (m_actions.autoRefresh && m_actions.autoRefresh->isChecked())
        m_countdown.start(AutoRefreshFlags::delayMs(nrv::settings().text(Setting::ProgramAutoRefreshDelay)));
}

// Only a save of the active document counts, and only while the second side is visible. It goes in
// as a user refresh, so a typed address on view is reloaded too, which the countdown would not do.
void TopPreviewPanel::noteSaved(Document* document)
{
    if (m_actions.autoRefresh && m_actions.autoRefresh->isChecked() && m_secondPanel->isVisible() && document
        && document == m_tabs.documentAt(-1))
        refresh(true);
}

// The conditions are tested when the time is up, not at the edit, since the panel may have been
// closed or another page loaded meanwhile. A page shown by web address is left alone, which
// includes a document shown as its site serves it.
void TopPreviewPanel::countdownEnded()
{
    const AutoRefreshFlags flags(nrv::settings().text(Setting::ProgramAutoRefreshWindow));
    if (flags.on(1) && !hasAddressPrefix(m_shown) && isVisible() && (m_firstPanel->isVisible() || m_secondPanel->isVisible()))
        refresh(false);
}

// The step box holds a divisor, not a distance: in a box 600 pixels high, 15 gives moves of 40
// pixels and 30 gives 20. A value that is no positive number is reported and set back to 15, which
// also rules out a division by zero.
void TopPreviewPanel::scrollByKey(int key, bool shift)
{
    bool ok = false;
    int steps = m_step->text().toInt(&ok);
    if (!ok || steps <= 0) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(": ") + m_step->text(), MessageLevel::Information);
        m_step->setText(QStringLiteral("15"));
        steps = 15;
    }
    const bool fill = SizePreset::parse(m_size->currentText()).fill;
    for (auto [scroll, view] :
         {std::pair{m_firstScroll, static_cast<WebView*>(m_first)}, std::pair{m_secondScroll, static_cast<WebView*>(m_second)}}) {
        if (!view || !view->isVisible())
            continue;
        // At least one pixel, since a box smaller than the divisor would give 0 and the keys would
        // seem dead: 10 / 15 is 0.
        const int dy = qMax(1, scroll->viewport()->height() / steps);
        const int dx = qMax(1, scroll->viewport()->width() / steps);
        const int sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
        if (shift) {
            // The box around a sized view moves; the page stays.
            if (!fill)
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + sign * dy);
            continue;
        }
        switch (key) {
        case Qt::Key_Home:
            // Both layers are moved: the page inside the view, and the box around it, which has a
            // range of its own when a fixed size is taller than the panel.
            view->scrollTo(QPoint(0, 0));
            scroll->verticalScrollBar()->setValue(0);
            break;
        case Qt::Key_End:
            view->runJavaScript(QStringLiteral("window.scrollTo(0, document.documentElement.scrollHeight);"));
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            view->scrollByPixels(sign * dx, 0);
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            view->scrollByPixels(0, sign * dy);
            break;
        default:
            break;
        }
    }
    // The focus returns to the step box, because only there does eventFilter() turn the cursor
    // keys into scrolling.
    m_step->setFocus();
}

// Returning true ends the key here, so neither the combo box nor the line edit acts on it a second
// time. In the step box this takes the cursor keys, Home and End away from text editing; digits
// and other keys go on as usual.
bool TopPreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDockWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if ((watched == m_address || watched == m_address->lineEdit()) && enter) {
        refresh(true, m_address->currentText());
        return true;
    }
    if ((watched == m_size || watched == m_size->lineEdit()) && enter) {
        applySizePreset();
        return true;
    }
    if (watched == m_step) {
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            scrollByKey(key->key(), key->modifiers() & Qt::ShiftModifier);
            return true;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}
