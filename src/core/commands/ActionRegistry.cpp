#include "core/commands/ActionRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolTip>

#include "core/messages/DisplayTextRules.h"
#include "core/Services.h"
#include "core/SoftAssert.h"
#include "core/TextTables.h"
#include "core/widgets/StyleIcon.h"

namespace {
// Menus skip disabled items when they show hints: over an item of a command that comes later
// this filter shows its tip as a tooltip and on the window's status bar.
class ComingLaterTips : public QObject
{
public:
    explicit ComingLaterTips(QMenu* menu) : QObject(menu), m_menu(menu) { menu->installEventFilter(this); }
    static void installOn(QMenu* menu)
    {
        if (!menu || menu->property("nrvComingLaterTips").toBool())
            return;
        menu->setProperty("nrvComingLaterTips", true);
        new ComingLaterTips(menu);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseMove && e->type() != QEvent::ToolTip)
            return false;
        const QPoint pos =
            e->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(e)->pos() : static_cast<QMouseEvent*>(e)->position().toPoint();
        QAction* a = m_menu->actionAt(pos);
        if (!ActionRegistry::isComingLater(a))
            return false;
        if (e->type() == QEvent::ToolTip) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), a->toolTip(), m_menu);
            return true;
        }
        if (QWidget* window = m_menu->parentWidget() ? m_menu->parentWidget()->window() : nullptr) {
            QStatusTipEvent tip(a->statusTip());
            QCoreApplication::sendEvent(window, &tip);
        }
        return false;
    }

private:
    QMenu* m_menu;
};

// A table command. The window's shortcut map fires a shortcut only for an action on a shown
// widget: a command in no menu, or in a menu not opened yet, has its shortcut through the
// window. Only commands with a shortcut go on it (each costs the window and the action a list
// entry): one that gets its first shortcut later, from the user's keys or from code, goes on
// the window then.
class TableAction : public QAction
{
public:
    TableAction(const QString& text, QMainWindow* window) : QAction(text, window) {}

protected:
    bool event(QEvent* e) override
    {
        // A flag, not a look at the action's widgets: this runs at every change of the command.
        if (e->type() == QEvent::ActionChanged && !m_onWindow && !shortcut().isEmpty()) {
            if (auto* window = qobject_cast<QWidget*>(parent())) {
                m_onWindow = true;
                window->addAction(this);
            }
        }
        return QAction::event(e);
    }

private:
    bool m_onWindow = false;
};

QIcon iconFor(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Without an icon theme the style's own pictures stand in for the common ones. Both are
    // looked up when first drawn: most menus are never opened.
    static const QHash<QString, QStyle::StandardPixmap> fallback = {
        {QStringLiteral("document-new"), QStyle::SP_FileIcon},
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("edit-undo"), QStyle::SP_ArrowBack},
        {QStringLiteral("edit-redo"), QStyle::SP_ArrowForward},
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("window-close"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("system-search"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("document-print-preview"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("web-browser"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("view-fullscreen"), QStyle::SP_TitleBarMaxButton},
        {QStringLiteral("preferences-system"), QStyle::SP_ComputerIcon},
        {QStringLiteral("go-jump"), QStyle::SP_ArrowRight},
        {QStringLiteral("insert-link"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("insert-image"), QStyle::SP_DesktopIcon},
    };
    const auto it = fallback.find(name);
    return lazyThemeIcon(name, it == fallback.end() ? std::nullopt : std::optional(*it));
}

bool isWholeNumber(const QString& s, int* value)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok && !s.isEmpty() && s.at(0).isDigit();
}
} // namespace

QAction* ActionRegistry::action(ActionId id) const
{
    QAction* a = m_actions.value(QString::fromLatin1(id.name));
    NRV_CHECK(a, qWarning("No command \"%s\" in the action table", id.name));
    return a;
}

QMenu* ActionRegistry::menu(MenuId id) const
{
    QMenu* m = unfilledMenu(id);
    if (m)
        fill(m);
    return m;
}

QMenu* ActionRegistry::unfilledMenu(MenuId id) const
{
    QMenu* m = m_menus.value(QString::fromLatin1(id.name));
    NRV_CHECK(m, qWarning("No menu \"%s\" in the action table", id.name));
    return m;
}

void ActionRegistry::insertEntry(MenuId id, QAction* entry, QAction* before) const
{
    QMenu* m = unfilledMenu(id);
    if (!m)
        return;
    // Unfilled, the pending entries stand before those code added: an entry goes among them when
    // it goes before one of them, or at the end while code has added nothing.
    if (const auto it = m_pendingItems.find(m); it != m_pendingItems.end()) {
        const qsizetype at = before ? it->indexOf(before) : (m->actions().isEmpty() ? it->size() : -1);
        if (at >= 0) {
            it->insert(at, entry);
            return;
        }
    }
    if (entry)
        m->insertAction(before, entry);
    else
        m->insertSeparator(before);
}

void ActionRegistry::removeEntry(MenuId id, QAction* entry) const
{
    QMenu* m = unfilledMenu(id);
    if (!m)
        return;
    if (const auto it = m_pendingItems.find(m); it != m_pendingItems.end() && it->removeOne(entry))
        return;
    m->removeAction(entry);
}

void ActionRegistry::whenFilled(MenuId id, std::function<void(QMenu*)> step) const
{
    QMenu* m = unfilledMenu(id);
    if (!m)
        return;
    if (m_pendingItems.contains(m))
        m_fillSteps[m].append(std::move(step));
    else
        step(m);
}

QList<QAction*> ActionRegistry::entries(const QMenu* menu) const
{
    QList<QAction*> all;
    if (!menu)
        return all;
    for (QAction* a : m_pendingItems.value(menu))
        if (a)
            all.append(a);
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            all.append(a);
    return all;
}

void ActionRegistry::fillMenus() const
{
    for (QMenu* m : std::as_const(m_menus))
        fill(m);
}

// The table's entries go before those code added since: they came first when built in one go.
void ActionRegistry::fill(QMenu* menu) const
{
    if (const auto it = m_pendingItems.find(menu); it != m_pendingItems.end()) {
        const QList<QAction*> items = std::move(*it);
        m_pendingItems.erase(it);
        QAction* before = menu->actions().value(0);
        for (QAction* a : items) {
            if (a)
                menu->insertAction(before, a);
            else
                menu->insertSeparator(before);
        }
    }
    if (const auto it = m_fillSteps.find(menu); it != m_fillSteps.end()) {
        const QList<std::function<void(QMenu*)>> steps = std::move(*it);
        m_fillSteps.erase(it);
        for (const auto& step : steps)
            step(menu);
    }
}

QToolBar* ActionRegistry::toolBar(ToolBarId id) const
{
    QToolBar* bar = m_toolBars.value(QString::fromLatin1(id.name));
    NRV_CHECK(bar, qWarning("No tool bar \"%s\" in the action table", id.name));
    return bar;
}

QString ActionRegistry::defaultTable()
{
    QFile f(QStringLiteral(":/frame/actions.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString ActionRegistry::shortcutText(const QAction* action)
{
    return action ? action->shortcut().toString(QKeySequence::PortableText) : QString();
}

QAction* ActionRegistry::makeAction(QMainWindow* window, const QStringList& f)
{
    const QString name = f.value(1);
    QString caption = f.value(2);
    int n = 0;
    if (isWholeNumber(caption, &n)) {
        if (n < TextTables::instance().lineCount(TextTables::Words))
            caption = nrv::texts().word(n);
        else
            nrv::messages().showBox(
                QStringLiteral("Tul nagy index a kovetkezonel (Nincs ennyi words sor, ami a Captionjaban szerepel):\r\n") + name);
    } else if (caption.size() > 1 && caption.at(0) == QLatin1Char('e')) {
        // A caption given as a general text, optionally with "..." after it.
        const bool dots = caption.endsWith(QStringLiteral("..."));
        const QString number = caption.mid(1, caption.size() - 1 - (dots ? 3 : 0));
        if (isWholeNumber(number, &n))
            caption = nrv::texts().general(n) + (dots ? QStringLiteral("...") : QString());
    }
    QString hint = f.value(4);
    if (hint.size() > 1 && hint.at(0) == QLatin1Char('e') && isWholeNumber(hint.mid(1), &n))
        hint = nrv::texts().general(n);
    if (hint.isEmpty())
        hint = frame::cleanCaption(caption);
    auto* a = new TableAction(caption, window);
    a->setObjectName(name);
    // A hint without "|" is both the tip and the status text: one string, shared, for the
    // thousand commands of the table.
    if (hint.contains(QLatin1Char('|'))) {
        a->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(hint.section(QLatin1Char('|'), 1));
    } else {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    if (!f.value(3).isEmpty()) // puts the command on the window, for its shortcut
        a->setShortcut(QKeySequence::fromString(f.value(3), QKeySequence::PortableText));
    const QString flags = f.value(5);
    if (flags.contains(QLatin1Char('c'))) {
        a->setCheckable(true);
        a->setChecked(flags.contains(QLatin1Char('x')));
    }
    a->setIcon(iconFor(f.value(6)));
    if (flags.contains(QLatin1Char('l')))
        markComingLater(a);
    m_actions.insert(name, a);
    m_order.append(a);
    return a;
}

void ActionRegistry::build(QMainWindow* window, const QString& table)
{
    QList<QMenu*> openMenus;
    QToolBar* bar = nullptr;
    QMenuBar* menuBar = window->menuBar();
    menuBar->setObjectName(QStringLiteral("toolmenu"));
    const QStringList lines = table.split(QLatin1Char('\n'));
    qsizetype commands = 0, menus = 0;
    for (const QString& line : lines) {
        commands += line.startsWith(QLatin1String("A\t")) || line.startsWith(QLatin1String("H\t"));
        menus += line.startsWith(QLatin1String("M\t"));
    }
    m_actions.reserve(m_actions.size() + commands);
    m_order.reserve(m_order.size() + commands);
    m_menus.reserve(m_menus.size() + menus);
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString kind = f.value(0);
        if (kind == QLatin1String("M")) {
            QMenu* m = nullptr;
            if (openMenus.isEmpty()) {
                m = menuBar->addMenu(f.value(2));
            } else {
                m = new QMenu(f.value(2), openMenus.last());
                m_pendingItems[openMenus.last()].append(m->menuAction());
            }
            // Pending even without entries of its own: code's items for it wait for its fill too.
            m_pendingItems.insert(m, {});
            QObject::connect(
                m, &QMenu::aboutToShow, m,
                [this, m] {
                    fill(m);
                    ComingLaterTips::installOn(m);
                },
                Qt::SingleShotConnection);
            m->setObjectName(f.value(1));
            m->menuAction()->setObjectName(f.value(1));
            m_menus.insert(f.value(1), m);
            openMenus.append(m);
            bar = nullptr;
        } else if (kind == QLatin1String("E")) {
            if (!openMenus.isEmpty())
                openMenus.removeLast();
        } else if (kind == QLatin1String("S")) {
            if (bar)
                bar->addSeparator();
            else if (!openMenus.isEmpty())
                m_pendingItems[openMenus.last()].append(nullptr);
        } else if (kind == QLatin1String("A") || kind == QLatin1String("H")) {
            QAction* a = makeAction(window, f);
            if (kind == QLatin1String("A") && !openMenus.isEmpty())
                m_pendingItems[openMenus.last()].append(a);
        } else if (kind == QLatin1String("T")) {
            openMenus.clear();
            bar = new QToolBar(f.value(2), window);
            bar->setObjectName(f.value(1));
            bar->setIconSize(QSize(20, 20));
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            window->addToolBar(Qt::TopToolBarArea, bar);
            m_toolBars.insert(f.value(1), bar);
            m_toolBarOrder.append(bar);
        } else if (kind == QLatin1String("B") && bar) {
            if (QAction* a = m_actions.value(f.value(1)))
                bar->addAction(a);
        }
    }
}

QString ActionRegistry::comingLaterText()
{
    return QStringLiteral("Ez a funkció egy későbbi változatban érkezik.");
}

void ActionRegistry::markComingLater(ActionId id)
{
    if (QAction* a = action(id))
        markComingLater(a);
}

void ActionRegistry::markComingLater(QAction* action)
{
    if (!action || isComingLater(action))
        return;
    action->setProperty("comingLater", true);
    const QString tip = comingLaterText();
    const QString caption = action->text().remove(QLatin1Char('&'));
    action->setToolTip(caption.isEmpty() ? tip : caption + QStringLiteral(" – ") + tip);
    action->setStatusTip(tip);
    action->setEnabled(false);
    action->setChecked(false);
    for (QObject* o : action->associatedObjects())
        ComingLaterTips::installOn(qobject_cast<QMenu*>(o));
    // Start-up and the per-document updates enable commands in bulk; this one stays off, and a
    // command that does nothing yet is never shown ticked.
    QObject::connect(action, &QAction::changed, action, [action] {
        if (action->isEnabled())
            action->setEnabled(false);
        if (action->isChecked())
            action->setChecked(false);
    });
}

bool ActionRegistry::isComingLater(const QAction* action)
{
    return action && action->property("comingLater").toBool();
}
