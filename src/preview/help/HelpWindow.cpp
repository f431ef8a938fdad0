/*
 * Shows help pages in a window whose address box doubles as the editor of one address book
 * category. showCategory() fills the box from the book and opens the default entry, while
 * openPage() goes to a given address. Both end in showFirstTime(), which applies the stored
 * placement once. Changes to the list live only in the box until closeEvent() hands them to the
 * book and writes the file. The window is reused after closing, so its category, placement and
 * book carry over to the next opening.
 */
#include "preview/help/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/windows/WindowTable.h"
#include "platform/DesktopLauncher.h"
#include "platform/web/WebView.h"
#include "preview/help/PageMenuCommands.h"
#include "utils/ReferenceTables.h"

namespace {
QString crlf()
{
    return QStringLiteral("\r\n");
}

QToolButton* navigationButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}
} // namespace

HelpWindow::HelpWindow(QWidget* owner, WebPages* webPages, DocumentOpener* opener)
    : QWidget(owner, Qt::Window), m_webPages(webPages), m_opener(opener)
{
    setObjectName(QStringLiteral("frmhelp"));
    // Closing only hides the window. The fields that remember the placement and the first showing
    // depend on the object surviving.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window is made before the page's view, as the main window is: made with the view's
    // engine window inside, it would take that window's drawing surface and never paint its own
    // controls.
    winId();
    m_view = new WebView(this);
    m_view->setObjectName(QStringLiteral("wbhelp1"));
    m_view->setMenuRole(WebView::MenuRole::Own);
    layout->addWidget(m_view, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusbar"));
    layout->addWidget(m_status);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("pStatusHelp"));
    auto* bar = new QHBoxLayout(m_bottomBar);
    bar->setContentsMargins(2, 2, 2, 2);
    auto* back = navigationButton(m_bottomBar, QStyle::SP_ArrowBack, QStringLiteral("Vissza"));
    auto* forward = navigationButton(m_bottomBar, QStyle::SP_ArrowForward, QStringLiteral("Előre"));
    auto* stop = navigationButton(m_bottomBar, QStyle::SP_BrowserStop, QStringLiteral("Leállítás"));
    auto* refresh = navigationButton(m_bottomBar, QStyle::SP_BrowserReload, QStringLiteral("Frissítés"));
    m_address = new QComboBox(m_bottomBar);
    m_address->setObjectName(QStringLiteral("lst_helppages"));
    m_address->setEditable(true);
    // Otherwise pressing Return would add the typed text to the list, and closing the window would
    // then store it in the book.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* options = new QToolButton(m_bottomBar);
    options->setObjectName(QStringLiteral("btnopt1"));
    options->setText(QStringLiteral("…"));
    options->setToolTip(nrv::texts().word(28));
    options->setPopupMode(QToolButton::InstantPopup);
    auto* close = new QPushButton(nrv::texts().word(10), m_bottomBar);
    close->setObjectName(QStringLiteral("btnclose"));
    for (QWidget* w : std::initializer_list<QWidget*>{back, forward, stop, refresh, m_address, options, close})
        bar->addWidget(w);
    layout->addWidget(m_bottomBar);

    // Wraps a button's action so that a standard exception ends in a message instead of escaping
    // into Qt's event loop. The step is captured by value because the returned handler outlives
    // this call's parameter.
    const auto guarded = [this](const std::function<void()>& step) {
        return [this, step] {
            try {
                step();
            } catch (const std::exception& e) {
                reportFailure(e);
            }
        };
    };
    connect(back, &QToolButton::clicked, this, guarded([this] { m_view->back(); }));
    connect(forward, &QToolButton::clicked, this, guarded([this] { m_view->forward(); }));
    connect(stop, &QToolButton::clicked, this, guarded([this] {
                if (m_view->isLoading())
                    m_view->stop();
            }));
    connect(refresh, &QToolButton::clicked, this, guarded([this] { m_view->reload(); }));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_address->lineEdit(), &QLineEdit::returnPressed, this, [this] { navigate(m_address->currentText()); });
    // activated comes from a choice by the user, not from setCurrentIndex(), so fillList() has to
    // navigate by itself.
    connect(m_address, &QComboBox::activated, this, [this](int index) { navigate(m_address->itemText(index)); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pBongeszo"));
    // The tick of this action is kept in step with the window by setStayOnTop(), so the pointer is
    // stored.
    m_stayOnTop = addPageMenuCommands(
                      m_menu, m_view, [this](bool on) { setStayOnTop(on); }, m_webPages)
                      .stayOnTop;
    m_separator = m_menu->addSeparator();
    m_addPage = m_menu->addAction(QStringLiteral("Aktuális lap Kedvencnek"));
    m_addPage->setObjectName(QStringLiteral("mi_webhelpadd"));
    // Adds the text to the box only. It reaches the book when the window closes, and only if a
    // category's list is being kept. The exact search prevents a second copy.
    connect(m_addPage, &QAction::triggered, this, [this] {
        const QString text = m_address->currentText();
        if (!text.isEmpty() && m_address->findText(text, Qt::MatchExactly) < 0)
            m_address->addItem(text);
    });
    m_removePage = m_menu->addAction(QStringLiteral("Aktuális lap eltávolítása"));
    m_removePage->setObjectName(QStringLiteral("mi_webhelpdel"));
    // Removing works on the box as well: keepList() later notices that the entry is gone and flags
    // its row.
    connect(m_removePage, &QAction::triggered, this, [this] {
        const int index = m_address->findText(m_address->currentText(), Qt::MatchExactly);
        if (index >= 0)
            m_address->removeItem(index);
    });
    QAction* edit = m_menu->addAction(QStringLiteral("Címek kézi szerkesztése"));
    edit->setObjectName(QStringLiteral("mi_webhelpedit"));
    // Without an opener the command does nothing.
    connect(edit, &QAction::triggered, this, [this] {
        if (m_opener)
            m_opener->openFile(bookPath());
    });
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : {m_separator, m_addPage, m_removePage})
            a->setVisible(isVisible());
    });
    options->setMenu(m_menu);
    auto* closeAction = new QAction(QStringLiteral("Bezárás"), this);
    closeAction->setObjectName(QStringLiteral("miclose"));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    connect(m_view, &WebView::linkHovered, this,
            [this](const QString& link) { m_status->setText(link.isEmpty() ? m_view->url().toString() : link); });
    connect(m_view, &WebView::titleChanged, this, &HelpWindow::showPageTitle);
    connect(m_view, &WebView::loadFinished, this, [this](bool) {
        const QString location = m_view->url().toString();
        m_status->setText(location);
        setToolTip(location);
        // A saved page of this category keeps its entry in the box; any other page shows where it is.
        const QString entry = m_address->currentText();
        // Compares the caption with the entry's first word: under the caption "HTML" the entry
        // "HTML lists" stays, while "CSS grid" gives way to the page's address. The caption must
        // therefore be set before the load finishes.
        if (windowTitle().toLower() != entry.section(QLatin1Char(' '), 0, 0).toLower())
            m_address->setEditText(location);
    });
    reloadBook();
}

// Null when the window cannot be created or the registered one is of another type, so callers need
// another way to show the page.
HelpWindow* HelpWindow::madeIn(WindowTable& windows)
{
    const QString name = QStringLiteral("frmhelp");
    return windows.create(name) ? qobject_cast<HelpWindow*>(windows.window(name)) : nullptr;
}

HelpWindow::~HelpWindow() = default;

QString HelpWindow::bookPath()
{
    return ProgramFolders::dataPath(QStringLiteral("Data/webhelp.ini"));
}

QString HelpWindow::savedPagesFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("WebHelp"));
}

void HelpWindow::reloadBook()
{
    // The result is not needed here: a failed read leaves the rows already in memory untouched.
    m_book.load(bookPath());
}

// Gives the entries in box order, which is also the order in which keepList() appends new ones.
QStringList HelpWindow::listedEntries() const
{
    QStringList entries;
    for (int i = 0; i < m_address->count(); ++i)
        entries << m_address->itemText(i);
    return entries;
}

void HelpWindow::showCategory(const QString& category)
{
    m_bottomBar->show();
    if (m_view->isLoading())
        m_view->stop();
    m_address->clear();
    const QString name = category.toUpper();
    // From now on closing the window writes the box back into this category.
    m_keepList = true;
    m_category = name;
    // The caption has to remain the category's name, because the loadFinished handler compares the
    // entry with it. A page title must not replace it.
    m_titleFromPage = false;
    setWindowTitle(name);
    fillList(name);
    showFirstTime();
}

void HelpWindow::openPage(const QString& address, bool force, bool bottomBar, int mode, bool blankOnClose)
{
    // Holding Shift sends the address to the desktop instead and leaves this window as it is.
    // force is for callers whose page must open here whatever keys are down.
    if (!force && (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        if (!address.isEmpty())
            nrv::launcher().openUrl(QUrl::fromUserInput(address));
        return;
    }
    // Only mode 1 switches the box to the "OTHERS" list and has it kept on close. Other modes
    // leave the category and the list as earlier calls set them.
    if (mode == 1) {
        m_keepList = true;
        m_category = QStringLiteral("OTHERS");
        m_address->clear();
        const HelpAddressBook::List list = m_book.listOf(m_category);
        m_address->addItems(list.entries);
    }
    m_blankOnClose = blankOnClose;
    // A page already in the view is not loaded again, which keeps its scroll position and history.
    const bool shown = HelpAddressBook::sameAddress(m_view->url().toString(), address);
    if (!shown)
        m_view->open(QUrl::fromUserInput(addressOf(address)));
    setToolTip(address);
    // A page opened by its address is named by its own title once that arrives; until then, and
    // for a page without one, the window is the help's.
    m_titleFromPage = mode != 1;
    setWindowTitle(mode == 1 ? QStringLiteral("OTHERS") : QStringLiteral("Súgó"));
    // Without a new load no title signal can be expected, so the known title is applied by hand.
    // It has to follow the default caption set just above, or that would overwrite it.
    if (shown)
        showPageTitle(m_view->title());
    // Comes after the box was filled, since adding the first item to an empty box selects it and
    // replaces the edit text.
    m_address->setEditText(address);
    // bottomBar governs only the status line. The bar with the address box is shown either way.
    m_status->setVisible(bottomBar);
    m_bottomBar->show();
    showFirstTime();
}

void HelpWindow::showPageTitle(const QString& title)
{
    // The engine names an untitled page by its address or file name: that is no title.
    const QString name = title.trimmed();
    const QUrl url = m_view->url();
    // For a page file "index.html", a reported title of "index.html" is dropped and the caption
    // stays. Titles are also dropped while the caption belongs to a category.
    if (m_titleFromPage && !name.isEmpty() && !HelpAddressBook::sameAddress(name, url.toString()) && name != url.fileName())
        setWindowTitle(name);
}

void HelpWindow::fillList(const QString& category)
{
    const HelpAddressBook::List list = m_book.listOf(category);
    m_address->clear();
    if (list.entries.isEmpty()) {
        // A category without pages: the web's word on its name.
        const bool dark = nrv::settings().integer(Setting::ProgramDarkmode) == 1;
        QString search = referenceUrlAt(39, dark);
        // Encoding keeps the name intact inside the address: "C++" becomes "C%2B%2B", where a bare
        // plus could be read as a blank.
        search.replace(QStringLiteral("%s"), QString::fromLatin1(QUrl::toPercentEncoding(category)));
        m_address->setEditText(search);
        m_view->open(QUrl(search));
        return;
    }
    m_address->addItems(list.entries);
    // The index is valid here, because listOf() gives at least 0 for a list with entries.
    m_address->setCurrentIndex(list.defaultIndex);
    // Reopening the category of the page already in view keeps that page as it is.
    if (HelpAddressBook::sameAddress(m_view->url().toString(), m_address->currentText()))
        return;
    navigate(m_address->currentText());
}

// Turns a box entry into something the view can open. Ordinary addresses pass unchanged and a
// saved page becomes a file address. If the saved page is missing, the user is asked, and Yes
// takes the entry out of the box, so this call can both block and change the list.
QString HelpWindow::addressOf(const QString& entry)
{
    if (!HelpAddressBook::isSavedPage(entry))
        return entry;
    const QString path = HelpAddressBook::savedPagePath(savedPagesFolder(), entry);
    if (!path.isEmpty() && QFileInfo::exists(path))
        return QUrl::fromLocalFile(path).toString();
    const QString shown = path.isEmpty() ? entry : QDir::toNativeSeparators(path);
    const QString question = nrv::texts().message(26) + crlf() + shown + crlf() + crlf() + nrv::texts().message(74);
    if (nrv::messages().ask(question, Question::YesNo) == Answer::Yes) {
        const int index = m_address->findText(entry, Qt::MatchExactly);
        if (index >= 0)
            m_address->removeItem(index);
        m_address->setEditText(QString());
    }
    // Empty only when savedPagePath() refused the name, and navigate() then opens nothing. A page
    // that is merely missing still yields its file address.
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
}

void HelpWindow::navigate(const QString& entry)
{
    const QString address = addressOf(entry);
    if (!address.isEmpty())
        m_view->open(QUrl::fromUserInput(address));
}

void HelpWindow::showFirstTime()
{
    // Runs once, so that later openings leave the window where the user put it. The placement has
    // to be set before this, as setPlacement() is ignored afterwards.
    if (!m_shownOnce) {
        m_shownOnce = true;
        setGeometry(m_placement.bounds);
        m_stayOnTop->setChecked(m_placement.stayOnTop);
        setStayOnTop(m_placement.stayOnTop);
    }
    show();
    raise();
    activateWindow();
}

// Keeps the menu tick, the placement, the saved setting and the window itself in agreement. If the
// menu entry is what led here, its tick already has this value, and setting it again emits no
// signal that could loop back.
void HelpWindow::setStayOnTop(bool on)
{
    m_stayOnTop->setChecked(on);
    m_placement.stayOnTop = on;
    nrv::settings().setFlag(Setting::TinymceStayOnTop, on);
    applyStayOnTop(this, on);
}

HelpWindow::Placement HelpWindow::placement() const
{
    Placement p = m_placement;
    // Before the first showing the geometry is only Qt's default, so the stored bounds are
    // returned instead.
    if (m_shownOnce)
        p.bounds = geometry();
    return p;
}

void HelpWindow::setPlacement(const Placement& placement)
{
    if (!m_shownOnce) // later shows keep the window's own state
        m_placement = placement;
}

void HelpWindow::writeBook(bool closing)
{
    QString error;
    // With closing set, a failed write passes without a message. Otherwise the user is told which
    // file could not be written.
    if (!m_book.save(bookPath(), savedPagesFolder(), &error) && !closing)
        nrv::messages().showInfo(nrv::texts().message(23) + crlf() + QDir::toNativeSeparators(bookPath()), MessageLevel::Error);
}

// The order counts. The box is read before the view is blanked, because a finished load can put
// the page's address into the box, and the box's text becomes the category's default. closed()
// comes last, when the book is written and the placement noted.
void HelpWindow::closeEvent(QCloseEvent* event)
{
    if (m_view->isLoading())
        m_view->stop();
    // Skipped when neither a category nor mode 1 was ever used, since the box then does not stand
    // for a category and its contents would mark the wrong rows.
    if (m_keepList)
        m_book.keepList(m_category, listedEntries(), m_address->currentText());
    writeBook(false);
    if (m_blankOnClose)
        m_view->blank();
    m_placement = placement();
    QWidget::closeEvent(event);
    emit closed();
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same path as the close button, so the list is stored here too.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::reportFailure(const std::exception& e)
{
    // what() returns bytes in the system's encoding, hence the local conversion rather than UTF-8.
    nrv::messages().showInfo(nrv::texts().message(2) + crlf() + crlf() + QString::fromLocal8Bit(e.what()), MessageLevel::Information);
}
