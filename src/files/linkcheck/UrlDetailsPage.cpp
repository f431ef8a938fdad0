/*
 * Shows what a web address answers, as text in a memo or as a live preview, on a page of the
 * shared popup window. The constructor registers make() as the page's factory; show() stores the
 * address and runs tabChanged(), which either requests text for the chosen tab or hands over to
 * showPreview(). Text answers arrive later, so m_request ties each one to the tab choice that
 * asked for it. The widgets stay null until make() has run, while the address can be set before
 * that. Opening works on the shown text, saving on the address.
 */
#include "files/linkcheck/UrlDetailsPage.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/routines/HttpQueries.h"
#include "core/widgets/DockPanels.h"
#include "core/windows/PopupWindows.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/load/TabOpener.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "files/jobs/UrlDownloads.h"
#include "platform/HttpRequests.h"
#include "platform/web/WebView.h"
#include "utils/LineEnd.h"

namespace {
// The message panel both kinds of loading share: it gets a text when a load starts and is emptied
// when the load ends.
constexpr int kInfoBar = 4;

// Closing the window while the page shows stops the preview.
class ClosingWatch : public QObject
{
public:
    ClosingWatch(QObject* parent, std::function<void()> closed) : QObject(parent), m_closed(std::move(closed)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Hide is watched, so the way in which the window disappears does not matter. Returning
        // false lets the window handle the event as usual.
        if (e->type() == QEvent::Hide)
            m_closed();
        return false;
    }

private:
    std::function<void()> m_closed;
};
} // namespace

UrlDetailsPage::UrlDetailsPage(PopupWindows& popups, DocumentWorkspace& documents, UrlDownloads& downloads, QObject* parent)
    : QObject(parent), m_popups(popups), m_documents(documents), m_downloads(downloads)
{
    PopupWindows::Page page;
    page.size = QSize(500, 350);
    page.closesWhenInactive = true;
    page.helpKey = QStringLiteral("urldetails");
    // The factory captures this object, and the page's widgets exist once it has been called.
    // Until then m_tabs and m_memo are null, which refresh() and openShownText() test for.
    page.make = [this](QWidget* parent) { return make(parent); };
    popups.setPage(kPage, std::move(page));
}

QWidget* UrlDetailsPage::make(QWidget* parent)
{
    auto* w = new QWidget(parent);
    m_page = w;
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(w);
    m_tabs->setObjectName(QStringLiteral("tab_linkcontrol"));
    // The order must follow the Tab enum, because the tab's index is passed on as its kind: the
    // first caption is Headers (0), the last is Preview (4).
    for (const char* caption : {"Fejléc", "Egyéb adatok", "Sütik", "Tartalom", "Előnézet"})
        m_tabs->addTab(QString::fromUtf8(caption));
    lay->addWidget(m_tabs);
    m_memo = new QPlainTextEdit(w);
    m_memo->setObjectName(QStringLiteral("pg2memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay->addWidget(m_memo, 1);
    // The preview's web view is made when its tab is first chosen.
    m_viewPlace = new QVBoxLayout;
    lay->addLayout(m_viewPlace, 1);

    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(QStringLiteral("Frissítés"), w);
    refresh->setObjectName(QStringLiteral("btnlinkcontrol1"));
    m_sort = new QCheckBox(QStringLiteral("Sorba rendezés"), w);
    m_sort->setObjectName(QStringLiteral("chk_linkcontrol1"));
    m_open = new QPushButton(QStringLiteral("Megnyitás (Ctrl+O)"), w);
    m_open->setObjectName(QStringLiteral("btn_linkcontrol2"));
    m_open->setToolTip(QStringLiteral("Az éppen megjelenített szöveges tartalom (pl. Fejléc) megnyitása új állomány tartalomként"));
    m_save = new QPushButton(QStringLiteral("Mentés (Ctrl+S)"), w);
    m_save->setObjectName(QStringLiteral("btn_linkcontrol3"));
    m_save->setToolTip(QStringLiteral("Az URL-en elérhető tartalom elmentése állományba"));
    buttons->addWidget(refresh);
    buttons->addWidget(m_sort);
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    buttons->addWidget(m_save);
    lay->addLayout(buttons);

    // Connected after the tabs and buttons exist: adding the first tab already changes the current
    // index, and tabChanged() would then use m_open and m_sort while they are null.
    connect(m_tabs, &QTabBar::currentChanged, this, &UrlDetailsPage::tabChanged);
    connect(refresh, &QPushButton::clicked, this, &UrlDetailsPage::refresh);
    // Ticking sorts the shown text in place without a new request. Unticking leaves the text as it
    // is, since the first order is gone; refresh() fetches it again.
    connect(m_sort, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_memo->setPlainText(shownText(m_memo->toPlainText(), true));
    });
    connect(m_open, &QPushButton::clicked, this, &UrlDetailsPage::openShownText);
    connect(m_save, &QPushButton::clicked, this, &UrlDetailsPage::saveAddress);
    // The shortcut works while the focus is inside this page. It clicks the button instead of
    // calling the method, so it does nothing while the button is disabled, as on the preview tab.
    auto* openKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(openKey, &QShortcut::activated, m_open, &QPushButton::click);
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, m_save, &QPushButton::click);
    // The watch belongs to this page, not to the page's widget: the window outlives this object
    // while the program closes, and a watch left behind would call into it after it has gone.
    if (QDialog* window = m_popups.window())
        window->installEventFilter(new ClosingWatch(this, [this] {
            // The window is shared by several pages, so its hiding concerns the preview only while
            // this page is the current one.
            if (m_popups.currentPage() == kPage)
                stopPreview();
        }));
    return w;
}

void UrlDetailsPage::showAddress(const QString& address, const QString& commandCaption)
{
    const UrlDetails details = urlDetailsOf(QStringLiteral("data"), address, QString(), commandCaption);
    if (!details.address.isEmpty())
        show(details.address, details.caption);
}

void UrlDetailsPage::show(const QString& address, const QString& caption)
{
    if (address.trimmed().isEmpty())
        return;
    m_address = address.trimmed();
    m_caption = caption;
    // The address and caption are kept even when there is no page widget to show them in.
    if (!m_popups.pageWidget(kPage))
        return;
    m_popups.show(kPage, caption);
    // Called directly because a new address on the same tab changes no index, so the tab bar would
    // send no signal.
    tabChanged(m_tabs->currentIndex());
}

void UrlDetailsPage::refresh()
{
    if (m_tabs)
        tabChanged(m_tabs->currentIndex());
}

void UrlDetailsPage::tabChanged(int tab)
{
    const bool text = tab != Preview;
    m_open->setEnabled(text);
    m_sort->setEnabled(text);
    if (m_address.isEmpty())
        return;
    // Counted before the branch, so choosing the preview also outdates a text request still under
    // way. If request 5 is pending and the tab changes, the counter becomes 6 and answer 5 is
    // dropped.
    ++m_request;
    if (!text) {
        showPreview();
        return;
    }
    // The tab bar already stands on a text tab here, so this stops a running load but does not
    // blank the view. The view is then hidden and the memo takes its place.
    stopPreview();
    if (m_view)
        m_view->hide();
    m_memo->show();
    m_memo->clear();
    // The text in the active document's font, as the document would show it.
    if (const Document* d = m_documents.documents().active(); d && d->editor()) {
        // Only the family and the size are taken over; the memo's font keeps its other properties.
        QFont font = m_memo->font();
        const QFont editorFont = d->editor()->textFont();
        font.setFamily(editorFont.family());
        font.setPointSizeF(editorFont.pointSizeF());
        m_memo->setFont(font);
    }
    nrv::messages().showPanelText(kInfoBar, nrv::texts().general(22));
    const int request = m_request;
    const bool sorted = m_sort->isChecked();
    HttpRequests::getLater(m_address, httpTimeoutMs(), this, [this, request, tab, sorted](const HttpResult& answer) {
        // An outdated answer returns before touching the memo or the info bar, which belong to the
        // newer load by then. For a current one the sort flag goes to httpInfoText(), and
        // shownText() gets false and just strips the leading empty lines.
        if (request != m_request || !m_memo)
            return;
        // A failed request shows an empty text.
        m_memo->setPlainText(shownText(httpInfoText(answer, tab, sorted), false));
        nrv::messages().showPanelText(kInfoBar, QString());
        emit loaded();
    });
}

void UrlDetailsPage::showPreview()
{
    m_memo->hide();
    // The view is created once and then reused. It is a child of the page's widget and is held by
    // a QPointer, so it reads as null after the page is destroyed.
    if (!m_view) {
        m_view = new WebView(m_page);
        m_view->setObjectName(QStringLiteral("wblinkcontrol"));
        m_view->setMenuRole(WebView::MenuRole::None);
        m_viewPlace->addWidget(m_view);
        connect(m_view, &WebView::loadStarted, this, [] { nrv::messages().showPanelText(kInfoBar, nrv::texts().general(22)); });
        connect(m_view, &WebView::loadFinished, this, [] { nrv::messages().showPanelText(kInfoBar, QString()); });
    }
    m_view->show();
    // A load still running for an earlier address is ended before the new one begins.
    if (m_view->isLoading())
        m_view->stop();
    m_view->setToolTip(m_address);
    m_view->open(QUrl::fromUserInput(m_address));
}

void UrlDetailsPage::stopPreview()
{
    if (!m_view)
        return;
    if (m_view->isLoading())
        m_view->stop();
    // Blanking applies when the preview is what the window was showing, so that the page does not
    // go on running behind a closed window. After a switch to a text tab this test fails and the
    // view keeps its page.
    if (m_tabs && m_tabs->currentIndex() == Preview && !m_view->isHidden())
        m_view->blank();
}

void UrlDetailsPage::openShownText()
{
    // The preview has no text to open, and before make() has run there is no memo.
    if (!m_memo || m_tabs->currentIndex() == Preview)
        return;
    TabOpener::NewOptions options;
    options.initialText = m_caption + QStringLiteral("\r\n\r\n") + m_memo->toPlainText();
    if (QDialog* window = m_popups.window())
        window->close();
    m_documents.opener().openNew(QLatin1Char('t'), options);
}

void UrlDetailsPage::saveAddress()
{
    if (m_address.isEmpty())
        return;
    QString folder;
    // Without an active document that has a file, the folder stays empty and the dialog gets no
    // starting folder from here.
    if (const Document* d = m_documents.documents().active(); d && d->hasFile())
        folder = QFileInfo(d->path()).absolutePath();
    int filterIndex = 0;
    const QString file = m_documents.dialogs().chooseSaveName(folder, proposedFileName(m_address), QString(), filterIndex);
    // An empty name means that none was chosen, so nothing is downloaded.
    if (file.isEmpty())
        return;
    m_downloads.downloadAndOpen(m_address, file);
}

QString UrlDetailsPage::proposedFileName(const QString& address)
{
    // path() leaves out the query and the fragment. For the path "/docs/page.html" the last slash
    // is at 5, so the name starts at 6: "page.html". A path ending in a slash gives an empty name;
    // with no slash, -1 + 1 = 0 keeps the whole path.
    const QString path = QUrl::fromUserInput(address.trimmed()).path();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString UrlDetailsPage::shownText(const QString& text, bool sorted)
{
    QStringList lines = splitAtLineBreaks(text);
    // Sorting comes before the stripping and brings empty lines to the front, so they are removed
    // too: "b", "", "a" becomes "a", "b". Unsorted, the empty line in the middle stays. The
    // comparison is by character code, so "B" comes before "a".
    if (sorted)
        std::sort(lines.begin(), lines.end());
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}
