/*
 * Mirrors the list of operations on one status bar panel: each change signal leads to a refresh of
 * text, width, hint and blink timer. A click on the panel builds a menu from a snapshot of the
 * entries, and the actions carry only ids, so a choice is looked up afresh in the live list.
 * Chosen entries leave as signals for the window to act on, while removal and stop requests go
 * straight to the operations object.
 */
#include "app/frame/OperationsPanel.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/frame/PanelStatusBar.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/operations/Operations.h"
#include "core/windows/PopupWindows.h"

namespace {
constexpr int kTipCounts = 29;    // where the list of running work is
constexpr int kTipCtrlClick = 30; // Ctrl+click removes, Shift shows the log
constexpr int kWidth = 40;
} // namespace

OperationsPanel::OperationsPanel(Operations& operations, PanelStatusBar* bar, QObject* parent)
    : QObject(parent), m_operations(operations), m_bar(bar), m_blink(new QTimer(this))
{
    m_blink->setInterval(kBlinkMs);
    connect(m_blink, &QTimer::timeout, this, &OperationsPanel::blink);
    // Workers report from their threads: the panel follows in the window's thread.
    connect(&m_operations, &Operations::changed, this, &OperationsPanel::refresh, Qt::QueuedConnection);
    // Queued like the refresh, so that the tip is shown from the panel's thread and not from a
    // worker's.
    connect(
        &m_operations, &Operations::started, this, [] { nrv::messages().showTip(kTipCounts); }, Qt::QueuedConnection);
    connect(m_bar, &PanelStatusBar::panelClicked, this, [this](int panel) {
        if (panel == kPanel)
            showMenu();
    });
    // Shows work that was listed before the signals were connected.
    refresh();
}

QString OperationsPanel::text() const
{
    return m_operations.countsCaption();
}

bool OperationsPanel::blinking() const
{
    return m_blink->isActive();
}

void OperationsPanel::refresh()
{
    const QString t = text();
    m_bar->setPanelText(kPanel, t);
    // Width 0 hides the panel when nothing is listed. Otherwise the text gets 16 pixels of room
    // with 40 as the least: a text 20 wide gives 40, one 50 wide gives 66.
    m_bar->setPanelWidth(kPanel, t.isEmpty() ? 0 : qMax(kWidth, m_bar->fontMetrics().horizontalAdvance(t) + 16));
    QStringList all;
    // One hint line for each running entry. A negative progress means no percentage, and a
    // trailing "…" marks an entry already asked to stop: caption "Copy" at 40 gives "Copy 40% …".
    for (const Operations::Entry& e : m_operations.running())
        all.append(e.caption + (e.progress >= 0 ? QStringLiteral(" %1%").arg(e.progress) : QString())
                   + (e.stopRequested ? QStringLiteral(" …") : QString()));
    m_bar->setPanelHint(kPanel, all.join(QLatin1Char('\n')));
    // The steady text was set above, so stopping the timer in a blank phase still leaves the text
    // on the panel.
    if (m_operations.isEmpty()) {
        m_blink->stop();
    } else if (!m_blink->isActive()) {
        // Only a fresh start resets the count; a refresh during blinking keeps the rhythm going.
        m_blinkTick = 0;
        m_blink->start();
    }
}

void OperationsPanel::blink()
{
    ++m_blinkTick;
    // Odd ticks blank the panel and even ones restore the text, so a full cycle takes two
    // intervals, 600 ms. The text is asked for again at each restore and is therefore current.
    m_bar->setPanelText(kPanel, m_blinkTick % 2 ? QString() : text());
}

void OperationsPanel::showMenu()
{
    // A local copy: the list may change while the menu is open, and the entries iterated below
    // must stay put.
    const QList<Operations::Entry> entries = m_operations.entries();
    if (entries.isEmpty())
        return;
    const TextTables& t = nrv::texts();
    const qint64 now = Operations::nowMs();
    QMenu menu;
    const auto addEntries = [&](QMenu* into, const QList<Operations::Entry>& list) {
        for (const Operations::Entry& e : list) {
            QAction* a = into->addAction(Operations::menuCaption(e, now, t.word(117), t.word(63)));
            a->setToolTip(e.ownerName);
            const int id = e.id;
            // The modifiers are read when the action fires, not when the menu is built.
            connect(a, &QAction::triggered, this, [this, id] { chooseEntry(id, QApplication::keyboardModifiers()); });
        }
        // Running work that may be stopped: "Megszakítás: <text>".
        bool separated = false;
        for (const Operations::Entry& e : list) {
            if (!e.running)
                continue;
            if (!separated)
                into->addSeparator();
            separated = true;
            QAction* a = into->addAction(t.word(2) + QStringLiteral(": ") + e.caption);
            // A stop already requested stays listed but cannot be requested a second time.
            a->setEnabled(!e.stopRequested);
            const int id = e.id;
            connect(a, &QAction::triggered, this, [this, id] { m_operations.requestStop(id); });
        }
    };
    const Operations::MenuLayout layout = Operations::menuLayout(entries);
    // Each group becomes a submenu whose last command removes the whole group; entries outside the
    // groups follow directly in the main menu.
    for (const Operations::MenuGroup& g : layout.groups) {
        QMenu* sub = menu.addMenu(g.caption);
        addEntries(sub, g.entries);
        sub->addSeparator();
        const QString group = g.caption;
        connect(sub->addAction(t.word(18)), &QAction::triggered, this, [this, group] { m_operations.removeGroup(group); });
    }
    addEntries(&menu, layout.loose);
    menu.addSeparator();
    QAction* settings = menu.addAction(t.word(28) + QStringLiteral("..."));
    connect(settings, &QAction::triggered, this, &OperationsPanel::settingsWanted);
    menu.exec(QCursor::pos());
}

void OperationsPanel::showLog(PopupWindows& popups, const QString& caption, const QString& log,
                              std::function<void(const QString& text)> openText)
{
    // The page is built once, so its button keeps the openText and popups of the first call. Later
    // calls change only the log and the caption.
    if (!popups.hasPage(kLogPage)) {
        PopupWindows::Page page;
        page.size = QSize(450, 300);
        page.closesWhenInactive = true;
        page.make = [&popups, openText](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* lay = new QVBoxLayout(page);
            lay->setContentsMargins(0, 0, 0, 0);
            auto* memo = new QPlainTextEdit(page);
            memo->setObjectName(QStringLiteral("memo"));
            memo->setReadOnly(true);
            lay->addWidget(memo);
            auto* open = new QPushButton(QStringLiteral("Megnyitás (Ctrl+O)"), page);
            open->setObjectName(QStringLiteral("btnlinkcontrol2"));
            open->setToolTip(QStringLiteral("Az éppen megjelenített szöveges tartalom (pl. Fejléc) megnyitása új állomány tartalomként"));
            open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
            // Without a callback the button stays disabled, since calling an empty std::function
            // throws.
            open->setEnabled(bool(openText));
            lay->addWidget(open, 0, Qt::AlignRight);
            QObject::connect(open, &QPushButton::clicked, page, [&popups, memo, openText] {
                // Caption and text are taken before the window closes, and the callback runs after
                // it. The new document starts with the caption, then an empty line, then the log.
                const QString caption = popups.window() ? popups.window()->windowTitle() : QString();
                const QString text = memo->toPlainText();
                if (popups.window())
                    popups.window()->close();
                openText(caption + QStringLiteral("\r\n\r\n") + text);
            });
            return page;
        };
        popups.setPage(kLogPage, std::move(page));
    }
    QWidget* page = popups.pageWidget(kLogPage);
    if (!page)
        return;
    // The lookup relies on the object name given in the page's maker; the two must change
    // together.
    page->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->setPlainText(log);
    popups.show(kLogPage, caption);
}

void OperationsPanel::chooseEntry(int id, Qt::KeyboardModifiers modifiers)
{
    // The entry may have been removed while the menu was open; an id no longer found ends the
    // choice quietly.
    const std::optional<Operations::Entry> e = m_operations.entry(id);
    if (!e)
        return;
    // The folder, owner and log steps are independent, so one choice can raise all three signals.
    if (!e->path.isEmpty() && QFileInfo(e->path).isDir())
        emit folderWanted(e->path);
    if (!e->ownerName.isEmpty())
        emit ownerWanted(e->ownerName);
    // A result text takes precedence. Without one, the message appears for a failed entry, with
    // Shift held, or when the setting asks for it; a successful entry without text otherwise shows
    // nothing here.
    if (!e->resultText.isEmpty())
        emit logWanted(e->group.isEmpty() ? e->caption : e->group, e->resultText);
    else if ((e->resultText.isEmpty() && e->failed) || modifiers.testFlag(Qt::ShiftModifier)
             || nrv::settings().flag(Setting::RunnedProcessAlwaysShowLog))
        nrv::messages().showInfo(nrv::texts().word(94), MessageLevel::Plain, {.asDialog = true, .refocus = true});
    if (e->running)
        return; // a running entry is neither removed nor does it offer removal
    if (modifiers.testFlag(Qt::ControlModifier))
        m_operations.remove(id);
    else
        nrv::messages().showTip(kTipCtrlClick);
}
