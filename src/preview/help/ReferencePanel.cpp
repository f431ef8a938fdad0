/*
 * Shows the offline pages in a browser beside a list of their names. A choice in the list, a
 * command and the first showing all end in openAddress(), which makes the browser when needed.
 * `m_busy` mutes the list's handler while the panel changes the list itself, and `m_focusEditor`
 * remembers until the load ends that a command asked for the page. A script put into each loaded
 * page reports the text under the mouse over the console; it fills the hover line, which a right
 * click falls back on.
 */
#include "preview/help/ReferencePanel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/ProgramOptions.h"
#include "core/panels/OptionsUi.h"
#include "core/settings/Settings.h"
#include "platform/web/WebView.h"
#include "preview/help/ReferencePages.h"

namespace {
constexpr int kHelpOptionsWord = 152; // "Súgóállományok"

// The keys held now, as a click in a page leaves them.
Qt::KeyboardModifiers heldKeys()
{
    return QGuiApplication::queryKeyboardModifiers();
}

// `bar` must already be in the panel's layout, as parentWidget() then gives the panel. The
// constructor finds the buttons again by `name` to connect them.
QToolButton* addButton(QHBoxLayout* bar, const char* name, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(bar->parentWidget());
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QString withoutHtml(QString name)
{
    if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}
} // namespace

ReferencePanel::ReferencePanel(std::function<QString()> folder, ProgramOptions* options, QWidget* parent)
    : QWidget(parent), m_folder(std::move(folder)), m_options(options)
{
    setObjectName(QStringLiteral("tabref"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    auto* bar = new QHBoxLayout;
    lay->addLayout(bar);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("lstreference"));
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->addWidget(m_list);
    addButton(bar, "miwbref1", "go-previous", QStringLiteral("Vissza"));
    addButton(bar, "miwbref2", "go-next", QStringLiteral("Előre"));
    addButton(bar, "miwbref3", "edit-find", QStringLiteral("Keresés a lapon"));
    addButton(bar, "mirefresh4", "view-refresh", QStringLiteral("Frissítés"));
    addButton(bar, "miwbref4", "preferences-system", nrv::texts().word(152));

    // Holds the hint at first; ensureView() adds the browser and openAddress() brings it to the
    // front.
    m_place = new QStackedWidget(this);
    auto* empty = new QLabel(QStringLiteral("Válassz referencia állományt a listából."), m_place);
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    m_place->addWidget(empty);
    lay->addWidget(m_place, 1);
    m_hover = new QLineEdit(this);
    m_hover->setObjectName(QStringLiteral("ewbref"));
    m_hover->setReadOnly(true);
    lay->addWidget(m_hover);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pgref"));
    // An empty range makes the bar a busy indicator without a percentage. It takes the hover
    // line's place during a load, so its height is capped at that line's.
    m_progress->setRange(0, 0);
    m_progress->setMaximumHeight(m_hover->sizeHint().height());
    m_progress->hide();
    lay->addWidget(m_progress);

    // Clearing the list also signals, with index -1, which must not open anything. A choice made
    // by hand drops `m_focusEditor`, so the focus is not sent to the editor after the load.
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_focusEditor = false;
        if (!m_busy && index >= 0)
            openSelected(QString());
    });
    connect(findChild<QToolButton*>(QStringLiteral("miwbref1")), &QToolButton::clicked, this, [this] {
        m_focusEditor = false;
        if (m_view)
            m_view->back();
    });
    connect(findChild<QToolButton*>(QStringLiteral("miwbref2")), &QToolButton::clicked, this, [this] {
        m_focusEditor = false;
        if (m_view)
            m_view->forward();
    });
    connect(findChild<QToolButton*>(QStringLiteral("miwbref3")), &QToolButton::clicked, this, [this] {
        if (!m_view || !m_view->hasDocument())
            return;
        bool ok = false;
        const QString text = userInput::input(QStringLiteral("Keresés a lapon"), QStringLiteral("Keresett szöveg:"), QString(), ok);
        if (ok && !text.isEmpty())
            m_view->findText(text, [](int) {});
    });
    connect(findChild<QToolButton*>(QStringLiteral("mirefresh4")), &QToolButton::clicked, this, &ReferencePanel::refresh);
    connect(findChild<QToolButton*>(QStringLiteral("miwbref4")), &QToolButton::clicked, this, [this] {
        if (m_options)
            m_options->openOptions(kHelpOptionsWord);
    });
}

// Shared by the script and the console handler, so both change together. It goes unescaped into a
// single-quoted script string and must therefore hold no quote, backslash or line break.
QString ReferencePanel::hoverMarker()
{
    return QStringLiteral("\u0001norvane-reference:");
}

// The flag on `window` makes a second run in the same page do nothing, so listeners do not pile
// up. Listening in the capture phase gets the event before handlers on the elements can stop it.
// Over the body the marker is posted alone, which empties the line.
QString ReferencePanel::hoverScript()
{
    // Posted on the console: the panel reads its own marker only, and a page that posts it
    // merely changes the line's text.
    return QStringLiteral("(function(){if(window.__norvaneHover)return;window.__norvaneHover=true;"
                          "document.addEventListener('mouseover',function(e){var t=e.target;"
                          "var s=(!t||!t.tagName||t.tagName.toLowerCase()==='body')?'':(t.innerText||t.textContent||'');"
                          "console.log('")
        + hoverMarker() + QStringLiteral("'+s);},true);})();");
}

void ReferencePanel::relist()
{
    m_pages = ReferencePages::list(folder());
    // Taken before clear() so the choice survives the new listing. If that page is gone, or none
    // was chosen, indexOf() gives -1 and no line is selected. `m_busy` matters here because
    // filling an empty combo box selects its first line, which would open that page.
    const QString current = m_list->currentText();
    m_busy = true;
    m_list->clear();
    m_list->addItems(m_pages);
    m_list->setCurrentIndex(m_pages.indexOf(current));
    m_busy = false;
    emit pagesListed(m_pages);
}

bool ReferencePanel::ensureListed()
{
    if (m_pages.isEmpty())
        relist();
    if (m_pages.isEmpty())
        emit moduleMissing();
    return !m_pages.isEmpty();
}

bool ReferencePanel::openReference(const QString& name, bool show, const QString& anchor)
{
    const QString page = withoutHtml(name);
    // An unknown name may be a file added since the last listing, so the folder is read again.
    // Whether the page exists is then decided by the file on disk, not by the list.
    if (m_pages.isEmpty() || !m_pages.contains(page))
        relist();
    const QString path = QDir(folder()).filePath(page + QStringLiteral(".html"));
    if (!QFileInfo(path).isFile()) {
        nrv::messages().showBox(nrv::texts().message(26) + QLatin1Char('\n') + path, Notice::Warning);
        return false;
    }
    if (!show)
        return true;
    // The panel coming forward must not open its first page before this one.
    m_busy = true;
    emit showRequested();
    // Still under `m_busy`, so the handler loads nothing; openSelected() below does it once, with
    // the anchor, even when this page was already selected and the list sends no signal.
    m_list->setCurrentIndex(m_list->findText(page));
    m_busy = false;
    // Must come after the list change, whose handler clears the flag.
    m_focusEditor = true;
    openSelected(anchor);
    return true;
}

void ReferencePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_busy)
        return;
    if (m_list->count() == 0)
        relist();
    // A first listing leaves no line selected, so going from -1 to 0 signals and the list's
    // handler opens the page. A page already chosen is left as it is.
    if (m_list->count() > 0 && m_list->currentIndex() < 0)
        m_list->setCurrentIndex(0);
}

void ReferencePanel::openSelected(const QString& anchor)
{
    if (m_list->currentIndex() < 0)
        return;
    openAddress(ReferencePages::address(folder(), m_list->currentText(), anchor, nrv::settings().flag(Setting::ReferencesDelete)));
}

void ReferencePanel::openAddress(const QUrl& url)
{
    WebView* view = ensureView();
    if (!view)
        return;
    m_lastAddress = url;
    m_list->setToolTip(url.toString());
    // The same page asked for again loads anew.
    if (url == m_lastCompleted && view->url() == url) {
        // Until the reload finishes the page no longer counts as completed, so the same request
        // made meanwhile goes through open().
        m_lastCompleted.clear();
        view->reload();
    } else {
        view->open(url);
    }
    m_place->setCurrentWidget(view);
}

void ReferencePanel::showHoverText(const QString& elementText)
{
    const Settings& s = nrv::settings();
    m_hover->setText(ReferencePages::hoverText(elementText, s.flag(Setting::ReferencesTruncate), s.flag(Setting::ReferencesLowerCase)));
    // setText() leaves the cursor at the end; moving it to 0 shows the start of a long text.
    m_hover->setCursorPosition(0);
}

WebView* ReferencePanel::ensureView()
{
    if (m_view)
        return m_view;
    m_view = new WebView(m_place);
    m_view->setObjectName(QStringLiteral("wbref"));
    m_place->addWidget(m_view);
    connect(m_view, &WebView::loadStarted, this, [this] {
        m_hover->hide();
        m_progress->show();
    });
    connect(m_view, &WebView::loadFinished, this, [this](bool ok) {
        m_progress->hide();
        m_hover->show();
        if (!ok)
            return;
        m_lastCompleted = m_view->url();
        // Run after every successful load, since a new document has lost the listener.
        m_view->runJavaScript(hoverScript());
        if (m_focusEditor)
            emit commandPageLoaded();
        m_focusEditor = false;
    });
    connect(m_view, &WebView::consoleMessage, this, [this](int, const QString& message, int, const QString&) {
        if (message.startsWith(hoverMarker()))
            showHoverText(message.mid(hoverMarker().size()));
    });
    connect(m_view, &WebView::menuRequested, this, [this](const QPoint&) { insertUnderMouse(); });
    m_view->setWindowRequestHandler([this](const QUrl& url, WebView::WindowKind kind) {
        // Either sign of Ctrl is enough: the kind of window the engine reports or the key held
        // now.
        const bool ctrl = kind == WebView::WindowKind::BackgroundTab || heldKeys().testFlag(Qt::ControlModifier);
        return openRequestedWindow(url, ctrl);
    });
    return m_view;
}

bool ReferencePanel::openRequestedWindow(const QUrl& url, bool ctrl)
{
    // An emitted signal does not tell whether anyone received it, so the connection is checked
    // first; the result tells the browser whether the request was taken.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ReferencePanel::windowRequested)))
        return false;
    emit windowRequested(url, ctrl);
    return true;
}

void ReferencePanel::refresh()
{
    m_focusEditor = false;
    if (m_view && !m_busy && m_view->hasDocument())
        m_view->reload();
    // Fills only an empty list; one that has pages is not read again here.
    ensureListed();
}

void ReferencePanel::insertUnderMouse()
{
    if (!m_view)
        return;
    // The keys are read now because the script's result arrives later, when they may have been
    // released.
    const bool shift = heldKeys().testFlag(Qt::ShiftModifier);
    const bool ctrl = heldKeys().testFlag(Qt::ControlModifier);
    const bool emmet = m_list->currentText().compare(QLatin1String("emmet"), Qt::CaseInsensitive) == 0;
    m_view->runJavaScript(QStringLiteral("window.getSelection().toString()"), [this, shift, ctrl, emmet](const QVariant& result) {
        QString text = result.toString();
        if (text.isEmpty())
            text = m_hover->text();
        if (text.trimmed().isEmpty())
            return;
        // Quotes go on before the equals sign: with Shift and Ctrl held, href becomes "href"= and
        // not "href=".
        if (shift)
            text = QLatin1Char('"') + text + QLatin1Char('"');
        if (ctrl)
            text += QLatin1Char('=');
        emit textPicked(text, emmet);
    });
}
