#include "preview/wysiwyg/WysiwygPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/settings/Setting.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "platform/InputAndClipboard.h"
#include "platform/web/WebView.h"
#include "preview/wysiwyg/WysiwygPage.h"

WysiwygPanel::WysiwygPanel(DocumentTabs& tabs, const Actions& actions, QWidget* parent) : QDockWidget(parent), m_tabs(tabs)
{
    setObjectName(QStringLiteral("tool_tinymce"));
    setWindowTitle(QStringLiteral("WYSIWYG szerkesztő felület"));
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bar = new QToolBar(body);
    bar->setObjectName(QStringLiteral("toolTinymce"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {actions.load, actions.insert, actions.copy})
        if (a)
            bar->addAction(a);
    lay->addWidget(bar);

    m_pages = new QWidget(body);
    auto* pagesLay = new QVBoxLayout(m_pages);
    pagesLay->setContentsMargins(0, 0, 0, 0);
    // Nothing is loaded until the user asks for the page with a click.
    auto* click = new QLabel(QStringLiteral("kattints ide a megnyitáshoz"), m_pages);
    click->setObjectName(QStringLiteral("ptinymce"));
    click->setAlignment(Qt::AlignCenter);
    click->setCursor(Qt::PointingHandCursor);
    click->setFrameShape(QFrame::StyledPanel);
    click->installEventFilter(this);
    m_click = click;
    pagesLay->addWidget(m_click);
    // Room for the page's tool bar and a few paragraphs.
    m_pages->setMinimumHeight(220);
    lay->addWidget(m_pages, 1);
    setWidget(body);
}

WebView* WysiwygPanel::view()
{
    // Made on the first click, in its place on the shown panel: the engine draws in a window
    // container, and one made while hidden does not come on screen when shown.
    if (!m_view) {
        m_view = new WebView(m_pages);
        m_view->setObjectName(QStringLiteral("wbTinymce"));
        m_view->setMenuRole(WebView::MenuRole::Own);
        m_pages->layout()->addWidget(m_view);
        connect(m_view, &WebView::loadFinished, this, &WysiwygPanel::pageFinished);
    }
    return m_view;
}

bool WysiwygPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_click && event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        loadPage();
    return QDockWidget::eventFilter(watched, event);
}

void WysiwygPanel::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    emit closedByUser();
}

void WysiwygPanel::showPage(bool page)
{
    m_click->setVisible(!page);
    view()->setVisible(page);
}

void WysiwygPanel::loadPage()
{
    if (m_loaded || m_loading)
        return;
    if (!view()->hasEngine()) {
        nrv::messages().showInfo(QStringLiteral("A szerkesztőfelülethez szükséges böngészőmotor nem érhető el."), MessageLevel::Warning);
        return;
    }
    m_loading = true;
    showPage(true);
    m_view->open(WysiwygPage::address(nrv::settings().text(Setting::ProgramDarkmode) == QLatin1String("1")));
}

void WysiwygPanel::pageFinished(bool ok)
{
    if (!m_loading)
        return;
    m_loading = false;
    if (!ok) {
        // The click panel stays; a later click tries again.
        showPage(false);
        nrv::messages().showInfo(QStringLiteral("A szerkesztőfelület nem tölthető be."), MessageLevel::Warning);
        return;
    }
    m_loaded = true;
    if (m_tabs.view(-1))
        loadFromDocument();
    m_view->setFocus();
    emit pageLoaded();
}

void WysiwygPanel::loadFromDocument()
{
    if (!m_loaded) {
        loadPage(); // takes the document when it has loaded
        return;
    }
    EditorView* editor = m_tabs.view(-1);
    if (!editor)
        return;
    const QString selected = editor->selectedText();
    m_view->runJavaScript(WysiwygPage::setScript(selected.isEmpty() ? editor->buffer().text() : selected));
}

void WysiwygPanel::readPage(std::function<void(const QString&)> done)
{
    m_view->runJavaScript(WysiwygPage::getScript(),
                          [done = std::move(done)](const QVariant& result) { done(WysiwygPage::htmlFromResult(result)); });
}

void WysiwygPanel::insertIntoDocument()
{
    // Before the page has loaded it holds nothing of the user's: loading it is all this does
    // (inserting what the load put into it would write the document into itself).
    if (!m_loaded) {
        loadPage();
        return;
    }
    if (!m_tabs.view(-1))
        return;
    readPage([self = QPointer<WysiwygPanel>(this)](const QString& html) {
        // An empty page (or one without getHTML) would only delete the selection.
        EditorView* editor = self && !html.isEmpty() ? self->m_tabs.view(-1) : nullptr;
        if (!editor)
            return;
        if (self->m_markup) {
            MarkupRequest request;
            request.code = html;
            request.toDocument = true;
            self->m_markup->insertMarkup(request);
        } else {
            editor->replaceSelectedText(html);
        }
    });
}

void WysiwygPanel::copyToClipboard()
{
    if (!m_loaded) {
        loadPage();
        return;
    }
    readPage([](const QString& html) { setClipboardText(html); });
}
