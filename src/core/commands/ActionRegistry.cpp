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
#include <QResource>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "core/messages/DisplayTextRules.h"
#include "core/Services.h"
#include "core/SoftAssert.h"
#include "core/TextTables.h"
#include "core/widgets/StyleIcon.h"

namespace {
// A hint without "|" is both the tip and the status text: one string, shared.
void applyHint(QAction* a, const QString& hint)
{
    if (hint.contains(QLatin1Char('|'))) {
        a->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(hint.section(QLatin1Char('|'), 1));
    } else {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
}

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
//
// Its triggered and toggled signals are the registry's: a handler connected to them elsewhere
// would run beside the one the registry knows of, in an area the table may not give the command.
// Placing it connects the menus, tool buttons and its group; anything more is such a handler.
class TableAction : public QAction
{
public:
    TableAction(const QString& text, QMainWindow* window) : QAction(text, window) {}

    // Connections to triggered and toggled beyond the registry's own and the placing widgets'.
    int foreignHandlers(bool heardToggles) const
    {
        int placed = actionGroup() ? 1 : 0;
        for (const QObject* o : associatedObjects())
            if (qobject_cast<const QMenu*>(o) || qobject_cast<const QToolButton*>(o) || qobject_cast<const QMenuBar*>(o))
                ++placed;
        return receivers(SIGNAL(triggered(bool))) - 1 - placed + receivers(SIGNAL(toggled(bool))) - (heardToggles ? 1 : 0);
    }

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

// Field `n` (from 0) of a table line, its fields parted by tabs; empty past the last.
QByteArrayView tabField(QByteArrayView line, int n)
{
    for (; n > 0; --n) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            return {};
        line = line.sliced(tab + 1);
    }
    const qsizetype tab = line.indexOf('\t');
    return tab < 0 ? line : line.first(tab);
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

ActionRegistry::ActionRegistry() : m_noticeContext(std::make_unique<QObject>())
{}

// The window's commands go with the registry: a window still shown hides first, so that its
// docks tell their features while the commands can still be asked.
ActionRegistry::~ActionRegistry()
{
    if (m_window)
        m_window->hide();
}

QByteArrayView ActionRegistry::field(int command, int n) const
{
    const Command& c = m_commands[size_t(command)];
    return tabField(QByteArrayView(m_table.constData() + c.at, qsizetype(c.length)), n);
}

int ActionRegistry::indexOf(ActionId id, bool report) const
{
    const QByteArrayView name(id.name);
    const auto it =
        std::lower_bound(m_byName.begin(), m_byName.end(), name, [this](int i, QByteArrayView n) { return field(i, 1).compare(n) < 0; });
    const int i = it != m_byName.end() && field(*it, 1) == name ? *it : -1;
    if (report) {
        NRV_CHECK(i >= 0, qWarning("No command \"%s\" in the action table", id.name));
    }
    return i;
}

int ActionRegistry::indexOfAction(const QAction* action) const
{
    if (!action || action->objectName().isEmpty())
        return -1;
    const QByteArray name = action->objectName().toLatin1();
    const int i = indexOf(ActionId{name.constData()}, false);
    return i >= 0 && m_commands[size_t(i)].action == action ? i : -1;
}

// The caption as the table gives it, or the text-table entry it names.
QString ActionRegistry::captionOf(int command) const
{
    QString caption = QString::fromUtf8(field(command, 2));
    int n = 0;
    if (isWholeNumber(caption, &n)) {
        if (n < TextTables::instance().lineCount(TextTables::Words))
            caption = nrv::texts().word(n);
        else
            nrv::messages().showBox(TextTables::captionNumberTooBigMessage(QString::fromLatin1(field(command, 1))));
    } else if (caption.size() > 1 && caption.at(0) == QLatin1Char('e')) {
        // A caption given as a general text, optionally with "..." after it.
        const bool dots = caption.endsWith(QStringLiteral("..."));
        const QString number = caption.mid(1, caption.size() - 1 - (dots ? 3 : 0));
        if (isWholeNumber(number, &n))
            caption = nrv::texts().general(n) + (dots ? QStringLiteral("...") : QString());
    }
    return caption;
}

// The hint in force: the one code gave, else the table's, else the caption.
QString ActionRegistry::hintOf(int command) const
{
    if (const auto given = m_hints.constFind(command); given != m_hints.cend())
        return *given;
    QString hint = QString::fromUtf8(field(command, 4));
    int n = 0;
    if (hint.size() > 1 && hint.at(0) == QLatin1Char('e') && isWholeNumber(hint.mid(1), &n))
        hint = nrv::texts().general(n);
    return hint.isEmpty() ? frame::cleanCaption(captionOf(command)) : hint;
}

// Makes the command's QAction from its table line and the state kept until now.
QAction* ActionRegistry::make(int command) const
{
    Command& c = m_commands[size_t(command)];
    if (c.action)
        return c.action;
    const QString name = QString::fromLatin1(field(command, 1));
    const QString caption = captionOf(command);
    auto* a = new TableAction(caption, m_window);
    c.action = a;
    ++m_made;
    a->setObjectName(name);
    applyHint(a, hintOf(command));
    m_hints.remove(command);
    if (const auto text = m_texts.constFind(command); text != m_texts.cend()) {
        a->setText(*text);
        m_texts.erase(text);
    }
    if (const QByteArrayView keys = field(command, 3); !keys.isEmpty()) // puts the command on the window
        a->setShortcut(QKeySequence::fromString(QString::fromLatin1(keys), QKeySequence::PortableText));
    if (c.state & Checkable) {
        a->setCheckable(true);
        a->setChecked(c.state & Checked);
    }
    a->setIcon(iconFor(QString::fromLatin1(field(command, 6))));
    a->setEnabled((c.state & Enabled) && !m_held);
    a->setVisible(c.state & Visible);
    if (c.state & ComingLater)
        markComingLater(a);
    // The registry's own connections come first, so that they run before any other.
    QObject::connect(a, &QAction::triggered, m_noticeContext.get(),
                     [this, command](bool checked) { run(command, Reaction::Triggered, checked); });
    if (std::any_of(m_handlers.cbegin(), m_handlers.cend(),
                    [command](const Handler& h) { return h.command == command && h.reaction == Reaction::Toggled; }))
        heardToggles(command);
    // The steps given so far, in their order; those of contexts gone since are dropped. Taken
    // out first: a step may make another command.
    const auto mine = [command](const Step& s) { return s.command == command; };
    if (std::any_of(m_steps.begin(), m_steps.end(), mine)) {
        std::vector<Step> due;
        for (Step& s : m_steps)
            if (s.command == command)
                due.push_back(std::move(s));
        m_steps.erase(std::remove_if(m_steps.begin(), m_steps.end(), mine), m_steps.end());
        for (const Step& s : due)
            if (s.context)
                s.fn(a);
    }
    return a;
}

// One connection to the tick of a command some handler follows, whichever handlers come.
void ActionRegistry::heardToggles(int command) const
{
    Command& c = m_commands[size_t(command)];
    if (!c.action || (c.state & HeardToggles))
        return;
    c.state |= HeardToggles;
    QObject::connect(c.action, &QAction::toggled, m_noticeContext.get(), [this, command](bool on) { run(command, Reaction::Toggled, on); });
}

void ActionRegistry::run(int command, Reaction reaction, bool checked) const
{
    auto* action = static_cast<TableAction*>(m_commands[size_t(command)].action);
    if (reaction == Reaction::Triggered) {
        NRV_CHECK(action->foreignHandlers(m_commands[size_t(command)].state & HeardToggles) <= 0,
                  qWarning("A handler of \"%s\" is connected to its action: the area that owns it registers it with handle()",
                           qPrintable(action->objectName())));
    }
    // Taken first: a handler may register others, or end the registry with the window.
    std::vector<std::pair<QPointer<QObject>, std::function<void(bool)>>> due;
    for (const Handler& h : m_handlers)
        if (h.command == command && h.reaction == reaction && h.context && h.fn)
            due.emplace_back(h.context, h.fn);
    const QPointer<QObject> registry = m_noticeContext.get();
    for (const auto& [context, fn] : due) {
        if (context)
            fn(checked);
        if (!registry)
            return;
    }
    if (reaction != Reaction::Triggered || m_listeners.empty())
        return;
    const std::vector<Listener> listeners = m_listeners; // a listener may add another
    for (const Listener& l : listeners)
        if (l.context && l.wants(action))
            l.fn(action);
}

bool ActionRegistry::addHandler(Area area, ActionId id, const QObject* context, std::function<void(bool)> fn, Reaction reaction) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return false;
    // A row without an owner is a test's own table: the shipped one names one on every row.
    if (const QByteArrayView owner = field(i, 7).trimmed(); !owner.isEmpty()) {
        NRV_CHECK(areaNamed(owner) == area,
                  qWarning("The area %s registers a handler of \"%s\", which the action table gives %s", areaName(area), id.name,
                           owner.toByteArray().constData());
                  return false);
    }
    m_handlers.push_back(Handler{i, reaction, const_cast<QObject*>(context), std::move(fn)});
    if (reaction == Reaction::Toggled)
        heardToggles(i);
    return true;
}

ActionRegistry::Handlers ActionRegistry::handlers(ActionId id) const
{
    const int i = indexOf(id, false);
    if (i < 0)
        return {};
    Handlers found;
    found.registered =
        int(std::count_if(m_handlers.cbegin(), m_handlers.cend(), [i](const Handler& h) { return h.command == i && h.context; }));
    const Command& c = m_commands[size_t(i)];
    if (c.action)
        found.pastTheRegistry = static_cast<TableAction*>(c.action)->foreignHandlers(c.state & HeardToggles);
    return found;
}

void ActionRegistry::whenMade(ActionId id, const QObject* context, std::function<void(QAction*)> step) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    if (QAction* a = m_commands[size_t(i)].action)
        step(a);
    else
        m_steps.push_back(Step{i, const_cast<QObject*>(context), std::move(step)});
}

void ActionRegistry::whenMade(MenuId id, const QObject* context, std::function<void(QMenu*)> step) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return;
    TableMenu& t = m_tableMenus[size_t(i)];
    if (t.filled)
        step(t.menu);
    else
        t.steps.emplace_back(const_cast<QObject*>(context), std::move(step));
}

void ActionRegistry::onTriggered(const QObject* context, std::function<bool(const QAction*)> wants, std::function<void(QAction*)> fn) const
{
    m_listeners.push_back(Listener{const_cast<QObject*>(context), std::move(wants), std::move(fn)});
}

void ActionRegistry::setState(ActionId id, State bit, bool on, bool quietly) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    Command& c = m_commands[size_t(i)];
    // Held, a made command's enabled state waits in its bit for the release.
    if (c.action && !(m_held && bit == Enabled)) {
        const QSignalBlocker quiet(quietly ? c.action : nullptr);
        if (bit == Enabled)
            c.action->setEnabled(on);
        else if (bit == Checked)
            c.action->setChecked(on);
        else
            c.action->setVisible(on);
        return;
    }
    // As on a QAction: a command that comes later stays off, and only a checkable one ticks.
    if ((c.state & ComingLater) && (bit == Enabled || bit == Checked))
        on = false;
    if (bit == Checked && !(c.state & Checkable))
        return;
    const bool changed = bool(c.state & bit) != on;
    c.state = on ? (c.state | bit) : (c.state & ~bit);
    // A tick changed by code is heard as a QAction's would be.
    if (bit == Checked && changed && !quietly)
        run(i, Reaction::Toggled, on);
}

void ActionRegistry::setEnabled(ActionId id, bool on) const
{
    setState(id, Enabled, on);
}
void ActionRegistry::setChecked(ActionId id, bool on) const
{
    setState(id, Checked, on);
}
void ActionRegistry::setCheckedQuietly(ActionId id, bool on) const
{
    setState(id, Checked, on, true);
}
void ActionRegistry::setVisible(ActionId id, bool on) const
{
    setState(id, Visible, on);
}

bool ActionRegistry::stateOf(ActionId id, State bit) const
{
    const int i = indexOf(id, false);
    if (i < 0 || (m_held && bit == Enabled))
        return false;
    const Command& c = m_commands[size_t(i)];
    if (const QAction* a = c.action)
        return bit == Enabled ? a->isEnabled() : bit == Checked ? a->isChecked() : a->isVisible();
    // As on a QAction, a hidden command is not enabled.
    const int needed = bit == Enabled ? (Enabled | Visible) : bit;
    return (c.state & needed) == needed;
}

bool ActionRegistry::isEnabled(ActionId id) const
{
    return stateOf(id, Enabled);
}
bool ActionRegistry::isChecked(ActionId id) const
{
    return stateOf(id, Checked);
}
bool ActionRegistry::isVisible(ActionId id) const
{
    return stateOf(id, Visible);
}

void ActionRegistry::setText(ActionId id, const QString& text) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    if (QAction* a = m_commands[size_t(i)].action)
        a->setText(text);
    else
        m_texts.insert(i, text);
}

void ActionRegistry::setHint(ActionId id, const QString& hint) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    if (QAction* a = m_commands[size_t(i)].action)
        applyHint(a, hint);
    else
        m_hints.insert(i, hint);
}

QString ActionRegistry::text(ActionId id) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return {};
    const Command& c = m_commands[size_t(i)];
    return c.action ? c.action->text() : m_texts.value(i, captionOf(i));
}

QString ActionRegistry::hint(ActionId id) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return {};
    if (const QAction* a = m_commands[size_t(i)].action)
        return a->toolTip() == a->statusTip() ? a->toolTip() : a->toolTip() + QLatin1Char('|') + a->statusTip();
    return hintOf(i);
}

QKeySequence ActionRegistry::shortcut(ActionId id) const
{
    const int i = indexOf(id, true);
    const QAction* a = i < 0 ? nullptr : m_commands[size_t(i)].action;
    return a ? a->shortcut() : QKeySequence();
}

void ActionRegistry::trigger(ActionId id) const
{
    if (const int i = indexOf(id, true); i >= 0)
        make(i)->trigger();
}

void ActionRegistry::triggerDuringStart(ActionId id) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    QAction* a = make(i);
    if (!m_held) {
        a->trigger();
        return;
    }
    a->setEnabled(true);
    a->trigger();
    a->setEnabled(false);
}

QAction* ActionRegistry::actionToPlace(ActionId id) const
{
    const int i = indexOf(id, true);
    return i < 0 ? nullptr : make(i);
}

void ActionRegistry::holdCommands() const
{
    if (m_held)
        return;
    m_held = true;
    for (Command& c : m_commands) {
        if (!c.action)
            continue;
        const bool on = c.action->isEnabled();
        c.state = on ? (c.state | Enabled) : (c.state & ~Enabled);
        if (on)
            c.action->setEnabled(false);
    }
}

void ActionRegistry::releaseCommands() const
{
    if (!m_held)
        return;
    m_held = false;
    for (const Command& c : m_commands)
        if (c.action && (c.state & Enabled))
            c.action->setEnabled(true);
}

QStringList ActionRegistry::menuPathOf(const QAction* action) const
{
    return menuPath(indexOfAction(action));
}

QStringList ActionRegistry::menuPathOf(ActionId id) const
{
    return menuPath(indexOf(id, false));
}

QStringList ActionRegistry::menuPath(int command) const
{
    QStringList path;
    for (int m = command < 0 ? -1 : m_commands[size_t(command)].menu; m >= 0; m = m_tableMenus[size_t(m)].parent)
        path.append(m_tableMenus[size_t(m)].name);
    return path;
}

const QList<QAction*>& ActionRegistry::actions() const
{
    if (m_all.size() != qsizetype(m_commands.size())) {
        m_all.clear();
        m_all.reserve(qsizetype(m_commands.size()));
        for (size_t i = 0; i < m_commands.size(); ++i)
            m_all.append(make(int(i)));
    }
    return m_all;
}

QList<QAction*> ActionRegistry::madeActions() const
{
    QList<QAction*> out;
    out.reserve(m_made);
    for (const Command& c : m_commands)
        if (c.action)
            out.append(c.action);
    return out;
}

int ActionRegistry::menuIndex(MenuId id, bool report) const
{
    const int i = m_menus.value(QString::fromLatin1(id.name), -1);
    if (report) {
        NRV_CHECK(i >= 0, qWarning("No menu \"%s\" in the action table", id.name));
    }
    return i;
}

QMenu* ActionRegistry::makeMenu(int index) const
{
    if (QMenu* m = m_tableMenus[size_t(index)].menu)
        return m;
    // A submenu's parent is made first, unfilled: the submenu's entry waits there for its fill.
    const int parent = m_tableMenus[size_t(index)].parent;
    QMenu* owner = parent >= 0 ? makeMenu(parent) : nullptr;
    TableMenu& t = m_tableMenus[size_t(index)];
    QMenu* m = owner ? new QMenu(t.title, owner) : m_window->menuBar()->addMenu(t.title);
    t.menu = m;
    t.title.clear();
    m->setObjectName(t.name);
    m->menuAction()->setObjectName(t.name);
    QObject::connect(
        m, &QMenu::aboutToShow, m,
        [this, m, index] {
            fill(index);
            ComingLaterTips::installOn(m);
        },
        Qt::SingleShotConnection);
    return m;
}

QMenu* ActionRegistry::menu(MenuId id) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return nullptr;
    QMenu* m = makeMenu(i);
    fill(i);
    return m;
}

void ActionRegistry::setMenuTitle(MenuId id, const QString& title) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return;
    if (QMenu* m = m_tableMenus[size_t(i)].menu)
        m->setTitle(title);
    else
        m_tableMenus[size_t(i)].title = title;
}

QString ActionRegistry::menuTitle(MenuId id) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return {};
    const TableMenu& t = m_tableMenus[size_t(i)];
    return t.menu ? t.menu->title() : t.title;
}

void ActionRegistry::fillMenus() const
{
    for (size_t i = 0; i < m_tableMenus.size(); ++i)
        fill(int(i));
}

// The table's entries, then what code adds in the steps given for the menu.
void ActionRegistry::fill(int index) const
{
    if (m_tableMenus[size_t(index)].filled)
        return;
    QMenu* menu = makeMenu(index);
    TableMenu& t = m_tableMenus[size_t(index)];
    t.filled = true;
    const QList<Entry> items = std::exchange(t.items, {});
    const auto steps = std::exchange(t.steps, {});
    QAction* before = menu->actions().value(0);
    for (const Entry& e : items) {
        if (e.command >= 0)
            menu->insertAction(before, make(e.command));
        else if (e.submenu >= 0)
            menu->insertAction(before, makeMenu(e.submenu)->menuAction());
        else
            menu->insertSeparator(before);
    }
    for (const auto& [context, step] : steps)
        if (context)
            step(menu);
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

void ActionRegistry::build(QMainWindow* window, const QString& table)
{
    const qsizetype from = m_table.size();
    m_table += table.toUtf8();
    m_window = window;
    parse(window, from);
}

void ActionRegistry::buildDefault(QMainWindow* window)
{
    const qsizetype from = m_table.size();
    // Stored plain in the program: its lines are read where they lie, and only when a command
    // is made.
    const QResource resource(QStringLiteral(":/frame/actions.tsv"));
    if (from == 0 && resource.compressionAlgorithm() == QResource::NoCompression)
        m_table = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    else
        m_table += resource.uncompressedData();
    m_window = window;
    parse(window, from);
}

void ActionRegistry::parse(QMainWindow* window, qsizetype from)
{
    QList<int> openMenus; // m_tableMenus indexes
    QToolBar* bar = nullptr;
    QList<std::pair<QToolBar*, QByteArrayView>> buttons;
    window->menuBar()->setObjectName(QStringLiteral("toolmenu"));
    const size_t firstCommand = m_commands.size();
    const QByteArrayView all(m_table);
    for (qsizetype at = from; at < all.size();) {
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(at, end - at);
        const qsizetype lineStart = at;
        at = end + 1;
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype kindEnd = line.indexOf('\t');
        const QByteArrayView kind = kindEnd < 0 ? line : line.first(kindEnd);
        const auto part = [&line](int n) { return tabField(line, n); };
        if (kind == "M") {
            const int index = int(m_tableMenus.size());
            TableMenu t;
            t.name = QString::fromLatin1(part(1));
            t.title = QString::fromUtf8(part(2));
            t.parent = openMenus.isEmpty() ? -1 : openMenus.last();
            m_tableMenus.push_back(std::move(t));
            m_menus.insert(m_tableMenus.back().name, index);
            if (openMenus.isEmpty())
                makeMenu(index); // the menu bar's own: a submenu waits for its parent's fill
            else
                m_tableMenus[size_t(openMenus.last())].items.append(Entry{-1, index});
            openMenus.append(index);
            bar = nullptr;
        } else if (kind == "E") {
            if (!openMenus.isEmpty())
                openMenus.removeLast();
        } else if (kind == "S") {
            if (bar)
                bar->addSeparator();
            else if (!openMenus.isEmpty())
                m_tableMenus[size_t(openMenus.last())].items.append(Entry{});
        } else if (kind == "A" || kind == "H") {
            Command c;
            c.at = quint32(lineStart);
            c.length = quint32(line.size());
            const QByteArrayView flags = part(5);
            c.state = Enabled | Visible;
            if (flags.contains('c'))
                c.state |= Checkable | (flags.contains('x') ? Checked : 0);
            if (flags.contains('l'))
                c.state = (c.state | ComingLater) & ~(Enabled | Checked);
            const bool inMenu = kind == "A" && !openMenus.isEmpty();
            if (inMenu)
                c.menu = openMenus.last();
            const int index = int(m_commands.size());
            m_commands.push_back(c);
            if (inMenu)
                m_tableMenus[size_t(openMenus.last())].items.append(Entry{index});
        } else if (kind == "T") {
            openMenus.clear();
            const QString name = QString::fromLatin1(part(1));
            bar = new QToolBar(QString::fromUtf8(part(2)), window);
            bar->setObjectName(name);
            bar->setIconSize(QSize(20, 20));
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            window->addToolBar(Qt::TopToolBarArea, bar);
            m_toolBars.insert(name, bar);
            m_toolBarOrder.append(bar);
        } else if (kind == "B" && bar) {
            buttons.append({bar, part(1)});
        }
    }
    m_byName.resize(m_commands.size());
    for (size_t i = 0; i < m_commands.size(); ++i)
        m_byName[i] = int(i);
    std::sort(m_byName.begin(), m_byName.end(), [this](int a, int b) { return field(a, 1).compare(field(b, 1)) < 0; });
    // A command with a shortcut is on the window from the start, for its key.
    for (size_t i = firstCommand; i < m_commands.size(); ++i)
        if (!field(int(i), 3).isEmpty())
            make(int(i));
    for (const auto& [toolBar, name] : buttons)
        if (const int i = indexOf(ActionId{name.toByteArray().constData()}, false); i >= 0)
            toolBar->addAction(make(i));
}

QString ActionRegistry::comingLaterText()
{
    return Messages::comingLaterText();
}

void ActionRegistry::markComingLater(ActionId id)
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    Command& c = m_commands[size_t(i)];
    if (c.action)
        markComingLater(c.action);
    else
        c.state = (c.state | ComingLater) & ~(Enabled | Checked);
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

bool ActionRegistry::isComingLater(ActionId id) const
{
    const int i = indexOf(id, false);
    if (i < 0)
        return false;
    const Command& c = m_commands[size_t(i)];
    return c.action ? isComingLater(c.action) : (c.state & ComingLater);
}

bool ActionRegistry::isComingLater(const QAction* action)
{
    return action && action->property("comingLater").toBool();
}
