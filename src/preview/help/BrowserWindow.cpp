/*
 * Wraps one web view in a window that floats above the others and lets the view's signals drive
 * the rest. A starting load highlights the status line, a finished one writes the page's address
 * and title, and a hovered link borrows the line until the pointer leaves it. The buttons and the
 * page menu act on that same view, so the window keeps no page state of its own. openPage can be
 * called again on an open window and simply loads the next page there.
 */
#include "preview/help/BrowserWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/web/WebView.h"
#include "preview/help/PageMenuCommands.h"

BrowserWindow::BrowserWindow(QWidget* owner, WebPages* webPages)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), m_webPages(webPages)
{
    setObjectName(QStringLiteral("frmbrowser"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    winId(); // the window's surface first, as with the help window
    m_view = new WebView(this);
    m_view->setObjectName(QStringLiteral("wbbrowser1"));
    m_view->setMenuRole(WebView::MenuRole::Own);
    layout->addWidget(m_view, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusbar"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pStatusHelp"));
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(2, 2, 2, 2);
    const auto button = [bottom, bar](QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(bottom);
        b->setIcon(bottom->style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    connect(button(QStyle::SP_ArrowBack, QStringLiteral("Vissza")), &QToolButton::clicked, m_view, &WebView::back);
    connect(button(QStyle::SP_ArrowForward, QStringLiteral("Előre")), &QToolButton::clicked, m_view, &WebView::forward);
    // Stop reaches the view only while a load is running, so a click on a finished page does
    // nothing.
    connect(button(QStyle::SP_BrowserStop, QStringLiteral("Leállítás")), &QToolButton::clicked, this, [this] {
        if (m_view->isLoading())
            m_view->stop();
    });
    connect(button(QStyle::SP_BrowserReload, QStringLiteral("Frissítés")), &QToolButton::clicked, m_view, &WebView::reload);
    bar->addStretch(1);
    auto* options = new QToolButton(bottom);
    options->setObjectName(QStringLiteral("btnopt1"));
    options->setText(QStringLiteral("…"));
    options->setToolTip(nrv::texts().word(28));
    options->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pBongeszo"));
    PageMenuCommands commands = addPageMenuCommands(
        m_menu, m_view, [this](bool on) { applyStayOnTop(this, on); }, m_webPages);
    // The constructor already passed the stay-on-top window flag, so the menu entry starts ticked
    // to agree with it.
    commands.stayOnTop->setChecked(true);
    options->setMenu(m_menu);
    bar->addWidget(options);
    auto* close = new QPushButton(nrv::texts().word(10), bottom);
    close->setObjectName(QStringLiteral("btnclose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(close);
    layout->addWidget(bottom);

    // The status line is highlighted while a page loads.
    connect(m_view, &WebView::loadStarted, this, [this] {
        // The role only shows while the label fills its own background. The finish handler
        // therefore just turns the fill off and can leave the role set.
        m_status->setBackgroundRole(QPalette::Highlight);
        m_status->setAutoFillBackground(true);
    });
    connect(m_view, &WebView::loadFinished, this, [this](bool) {
        m_status->setAutoFillBackground(false);
        m_status->setText(m_view->url().toString());
        setWindowTitle(m_view->title().isEmpty() ? m_view->url().toString() : m_view->title());
    });
    // An empty title is ignored, so the address or the earlier title stays in the caption instead
    // of a blank.
    connect(m_view, &WebView::titleChanged, this, [this](const QString& title) {
        if (!title.isEmpty())
            setWindowTitle(title);
    });
    // An empty link means the pointer has left it, and the line goes back to the page's address.
    connect(m_view, &WebView::linkHovered, this,
            [this](const QString& link) { m_status->setText(link.isEmpty() ? m_view->url().toString() : link); });
}

void BrowserWindow::openPage(const QUrl& url)
{
    // The address stands in for the status text and the caption until the view reports its own.
    m_status->setText(url.toString());
    setWindowTitle(url.toString());
    m_view->open(url);
    show();
    raise();
    activateWindow();
}

QString BrowserWindow::statusText() const
{
    return m_status->text();
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    // Only an unfinished load is dropped here. A page that has finished loading stays in the view,
    // so it is still there if the window is shown again.
    if (m_view->isLoading())
        m_view->blank();
    QWidget::closeEvent(event);
    emit closed();
}

void BrowserWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Going through close() rather than hide() makes Escape run closeEvent, so closed() is
        // emitted as it is for the button.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
