/*
 * Reads a tab-separated command table into small records and makes QActions and QMenus from them,
 * most of them only when asked for. Until an object is made, its state, handlers, entries and
 * title wait in its record, and making it hands them over. build() or buildDefault() must come
 * first: they put the text in m_table, set m_window and run parse(), which makes only the menu
 * bar's own menus and the commands with a shortcut or a tool bar button. Records refer to each
 * other by index and to the text by offset, so both may grow. Making a menu and filling it are
 * separate steps.
 */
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
#include <QToolTip>
#include <algorithm>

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
    // The menu is also the filter's parent, so the filter goes with it and m_menu cannot dangle.
    explicit ComingLaterTips(QMenu* menu) : QObject(menu), m_menu(menu) { menu->installEventFilter(this); }
    static void installOn(QMenu* menu)
    {
        // The property marks a menu that already has its filter. Both markComingLater() and a
        // menu's first showing call this, and a second filter would handle each event again.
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
        // The filter sits on the menu alone, so the event's position is already in the menu's
        // coordinates.
        QAction* a = m_menu->actionAt(pos);
        // Also ends here when no item is under the mouse, as isComingLater() takes null.
        if (!ActionRegistry::isComingLater(a))
            return false;
        if (e->type() == QEvent::ToolTip) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), a->toolTip(), m_menu);
            // The tooltip is dealt with, so the menu must not handle the event as well; a mouse
            // move gives false below, since the menu still has to follow the mouse.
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
    // The window has to be the parent: event() finds it through parent() when the first shortcut
    // comes.
    TableAction(const QString& text, QMainWindow* window) : QAction(text, window) {}

protected:
    bool event(QEvent* e) override
    {
        // A flag, not a look at the action's widgets: this runs at every change of the command.
        if (e->type() == QEvent::ActionChanged && !m_onWindow && !shortcut().isEmpty()) {
            if (auto* window = qobject_cast<QWidget*>(parent())) {
                // Set once and not cleared again, so a command that loses its shortcut later stays
                // on the window and is not added twice when it gets another.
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
    // Each round drops one field with its tab. For "A", "x", "y" parted by tabs, n = 1 leaves "x",
    // tab, "y" and gives "x"; n = 2 finds no further tab and gives "y"; n = 3 gives an empty view.
    // The result points into the line's own bytes and lives no longer than they do.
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
    // toInt() also takes a sign or blanks in front; the digit test turns those down, so "-5" is an
    // ordinary caption and not a number. `value` counts only when the result is true.
    return ok && !s.isEmpty() && s.at(0).isDigit();
}
} // namespace

// The context object receives the connections made in listenTo(). They capture `this`, while the
// actions belong to the window and may outlive the registry; destroying the context with the
// registry cuts them.
ActionRegistry::ActionRegistry() : m_noticeContext(std::make_unique<QObject>())
{}

ActionRegistry::~ActionRegistry() = default;

QByteArrayView ActionRegistry::field(int command, int n) const
{
    // Field 0 is the kind letter, 1 the name, 2 the caption, 3 the shortcut, 4 the hint, 5 the
    // flags and 6 the icon name. The view points into m_table, so it must not be kept across
    // another build(), which may move the text.
    const Command& c = m_commands[size_t(command)];
    return tabField(QByteArrayView(m_table.constData() + c.at, qsizetype(c.length)), n);
}

int ActionRegistry::indexOf(ActionId id, bool report) const
{
    // Binary search over m_byName, which parse() sorts by the same byte comparison; the two must
    // stay alike. Gives -1 for an unknown name, with a warning only when `report` is set.
    const QByteArrayView name(id.name);
    const auto it =
        std::lower_bound(m_byName.begin(), m_byName.end(), name, [this](int i, QByteArrayView n) { return field(i, 1).compare(n) < 0; });
    // lower_bound gives the first name not less than the wanted one, which may be a different name
    // or the end.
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
    // The bytes stay in a local because the ActionId only points at them.
    const QByteArray name = action->objectName().toLatin1();
    const int i = indexOf(ActionId{name.constData()}, false);
    // The name alone is not enough: another QAction may carry the same object name, so the pointer
    // has to match the one made here.
    return i >= 0 && m_commands[size_t(i)].action == action ? i : -1;
}

// The caption as the table gives it, or the text-table entry it names.
QString ActionRegistry::captionOf(int command) const
{
    QString caption = QString::fromUtf8(field(command, 2));
    int n = 0;
    if (isWholeNumber(caption, &n)) {
        // A number past the end of the word list brings a message box and leaves the digits as the
        // caption.
        if (n < TextTables::instance().lineCount(TextTables::Words))
            caption = nrv::texts().word(n);
        else
            nrv::messages().showBox(TextTables::captionNumberTooBigMessage(QString::fromLatin1(field(command, 1))));
    } else if (caption.size() > 1 && caption.at(0) == QLatin1Char('e')) {
        // A caption given as a general text, optionally with "..." after it.
        const bool dots = caption.endsWith(QStringLiteral("..."));
        // For "e12..." the size is 6, so 6 - 1 - 3 = 2 characters from position 1 give "12", and
        // the dots go back on after the looked-up text. A caption such as "edit" leaves "dit",
        // which is no number, and stays as written.
        const QString number = caption.mid(1, caption.size() - 1 - (dots ? 3 : 0));
        if (isWholeNumber(number, &n))
            caption = nrv::texts().general(n) + (dots ? QStringLiteral("...") : QString());
    }
    return caption;
}

// Makes the command's QAction from its table line and the state kept until now.
QAction* ActionRegistry::make(int command) const
{
    // A command is made at most once; later calls give the same action.
    Command& c = m_commands[size_t(command)];
    if (c.action)
        return c.action;
    const QString name = QString::fromLatin1(field(command, 1));
    const QString caption = captionOf(command);
    QString hint = QString::fromUtf8(field(command, 4));
    int n = 0;
    // A hint such as "e7" stands for general text 7. Any other hint is used as written, and an
    // empty one falls back to the caption.
    if (hint.size() > 1 && hint.at(0) == QLatin1Char('e') && isWholeNumber(hint.mid(1), &n))
        hint = nrv::texts().general(n);
    if (hint.isEmpty())
        hint = frame::cleanCaption(caption);
    auto* a = new TableAction(caption, m_window);
    // Recorded before any step runs, so a step that asks for this same command gets this action
    // and does not make a second one.
    c.action = a;
    ++m_made;
    a->setObjectName(name);
    // A hint without "|" is both the tip and the status text: one string, shared.
    if (hint.contains(QLatin1Char('|'))) {
        // Only the first "|" parts the two: "Open|Opens a file" gives the tip "Open" and the
        // status text "Opens a file", and any further "|" stays in the status text.
        a->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(hint.section(QLatin1Char('|'), 1));
    } else {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    if (const QByteArrayView keys = field(command, 3); !keys.isEmpty()) // puts the command on the window
        a->setShortcut(QKeySequence::fromString(QString::fromLatin1(keys), QKeySequence::PortableText));
    // The kept state goes on before the deferred steps connect their handlers, so those handlers
    // do not take the starting tick for a change made by the user.
    if (c.state & Checkable) {
        a->setCheckable(true);
        a->setChecked(c.state & Checked);
    }
    a->setIcon(iconFor(QString::fromLatin1(field(command, 6))));
    a->setEnabled(c.state & Enabled);
    a->setVisible(c.state & Visible);
    // Comes after the tips and state are set, because it replaces both tips and from then on turns
    // the action off whenever it is enabled.
    if (c.state & ComingLater)
        markComingLater(a);
    // The handlers and steps given so far, in their order; those of contexts gone since are
    // dropped. Taken out first: a step may make another command.
    const auto mine = [command](const Deferred& d) { return d.command == command; };
    if (std::any_of(m_deferred.begin(), m_deferred.end(), mine)) {
        std::vector<Deferred> due;
        for (Deferred& d : m_deferred)
            if (d.command == command)
                due.push_back(std::move(d));
        // The entries moved from still hold their command number, so the same test finds them for
        // removal.
        m_deferred.erase(std::remove_if(m_deferred.begin(), m_deferred.end(), mine), m_deferred.end());
        for (Deferred& d : due) {
            // The context is looked at just before each step, since an earlier step may have
            // destroyed it.
            if (!d.context)
                continue;
            d.step(a, d.context.data());
        }
    }
    // Comes after the steps, so handlers given before the command was made are connected first and
    // hear a trigger before the listeners do.
    listenTo(command);
    return a;
}

void ActionRegistry::defer(int command, const QObject* context, Step step) const
{
    // Only for a command not made yet: make() returns early for a made one, and the step would
    // never run. Steps run once, in the order given here.
    m_deferred.push_back(Deferred{command, const_cast<QObject*>(context), std::move(step)});
}

// One connection for a command some listener wants, whichever listeners come.
void ActionRegistry::listenTo(int command) const
{
    Command& c = m_commands[size_t(command)];
    QAction* action = c.action;
    // A command not made yet has nothing to connect to; make() calls this again at its end. The
    // Heard bit keeps it to one connection per command, or each listener would be called several
    // times for one trigger.
    if (!action || (c.state & Heard))
        return;
    if (std::none_of(m_listeners.begin(), m_listeners.end(), [action](const Listener& l) { return l.context && l.wants(action); }))
        return;
    c.state |= Heard;
    // The connection holds no listener of its own: at each trigger it goes through the list again
    // and asks `wants` anew. Listeners added later are served by it too, and those whose context
    // is gone are passed over.
    QObject::connect(action, &QAction::triggered, m_noticeContext.get(), [this, action] {
        const std::vector<Listener> listeners = m_listeners; // a listener may add another
        for (const Listener& l : listeners)
            if (l.context && l.wants(action))
                l.fn(action);
    });
}

void ActionRegistry::onTriggered(const QObject* context, std::function<bool(const QAction*)> wants, std::function<void(QAction*)> fn) const
{
    // The context is required: a listener with a null one counts as gone and is not called. All
    // commands are gone through again, because this listener may want a made command that none
    // wanted before.
    m_listeners.push_back(Listener{const_cast<QObject*>(context), std::move(wants), std::move(fn)});
    for (size_t i = 0; i < m_commands.size(); ++i)
        listenTo(int(i));
}

void ActionRegistry::setState(ActionId id, State bit, bool on) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    Command& c = m_commands[size_t(i)];
    // Once made, the QAction holds the state and the record's bits for it are not updated any
    // more, so readers have to ask the action first, as stateOf() does.
    if (c.action) {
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
    // Kept for make(), which puts these bits on the new action.
    c.state = on ? (c.state | bit) : (c.state & ~bit);
}

void ActionRegistry::setEnabled(ActionId id, bool on) const
{
    setState(id, Enabled, on);
}
void ActionRegistry::setChecked(ActionId id, bool on) const
{
    setState(id, Checked, on);
}
void ActionRegistry::setVisible(ActionId id, bool on) const
{
    setState(id, Visible, on);
}

bool ActionRegistry::stateOf(ActionId id, State bit) const
{
    // An unknown name gives false without a warning, unlike in setState().
    const int i = indexOf(id, false);
    if (i < 0)
        return false;
    const Command& c = m_commands[size_t(i)];
    if (const QAction* a = c.action)
        return bit == Enabled ? a->isEnabled() : bit == Checked ? a->isChecked() : a->isVisible();
    // As on a QAction, a hidden command is not enabled.
    const int needed = bit == Enabled ? (Enabled | Visible) : bit;
    // All needed bits must be set: a command with Enabled set but Visible cleared reads as not
    // enabled, and reads as enabled again once Visible is back, since hiding leaves the Enabled
    // bit alone.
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

QString ActionRegistry::text(ActionId id) const
{
    const int i = indexOf(id, true);
    if (i < 0)
        return {};
    const Command& c = m_commands[size_t(i)];
    // Reads the caption from the table when there is no action yet, so asking for a text does not
    // make the command.
    return c.action ? c.action->text() : captionOf(i);
}

QAction* ActionRegistry::made(ActionId id) const
{
    // Only looks: null means either an unknown name or a command not made yet.
    const int i = indexOf(id, false);
    return i < 0 ? nullptr : m_commands[size_t(i)].action;
}

QMenu* ActionRegistry::tableMenuOf(const QAction* action) const
{
    // The menu is the one the command's table line stands in, wherever code has entered the
    // command since. It is made if need be, but not filled.
    const int i = indexOfAction(action);
    const int menu = i < 0 ? -1 : m_commands[size_t(i)].menu;
    return menu < 0 ? nullptr : makeMenu(menu);
}

QStringList ActionRegistry::menuPathOf(const QAction* action) const
{
    QStringList path;
    const int i = indexOfAction(action);
    // Climbs from the command's own menu to the outermost one, so the innermost name comes first:
    // a command in "b" inside "a" gives "b", "a". No menu is made for it.
    for (int m = i < 0 ? -1 : m_commands[size_t(i)].menu; m >= 0; m = m_tableMenus[size_t(m)].parent)
        path.append(m_tableMenus[size_t(m)].name);
    return path;
}

int ActionRegistry::madeCount() const
{
    return m_made;
}

QAction* ActionRegistry::action(ActionId id) const
{
    // An unknown name gives null with a warning; find() looks up without one and also takes an
    // empty id.
    const int i = indexOf(id, true);
    return i < 0 ? nullptr : make(i);
}

QAction* ActionRegistry::find(std::optional<ActionId> id) const
{
    const int i = id ? indexOf(*id, false) : -1;
    return i < 0 ? nullptr : make(i);
}

const QList<QAction*>& ActionRegistry::actions() const
{
    // The sizes differ on the first call and after a further build(); the list is then built anew,
    // which makes every command still unmade.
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

QAction* ActionRegistry::entryAction(const Entry& e) const
{
    // Makes the command or submenu the entry stands for; a submenu stays unfilled. Null means a
    // separator, which has no command, submenu or action, and the callers rely on that.
    if (e.command >= 0)
        return make(e.command);
    return e.submenu >= 0 ? makeMenu(e.submenu)->menuAction() : e.action;
}

// Whether the entry is `a`: a command or submenu not made yet is no QAction anyone holds.
bool ActionRegistry::isEntry(const Entry& e, const QAction* a) const
{
    // A separator's action is null too, so without this test a null `a` would match the first
    // separator.
    if (!a)
        return false;
    if (e.command >= 0)
        return m_commands[size_t(e.command)].action == a;
    if (e.submenu >= 0) {
        const QMenu* m = m_tableMenus[size_t(e.submenu)].menu;
        return m && m->menuAction() == a;
    }
    return e.action == a;
}

int ActionRegistry::menuIndex(MenuId id, bool report) const
{
    const int i = m_menus.value(QString::fromLatin1(id.name), -1);
    if (report) {
        NRV_CHECK(i >= 0, qWarning("No menu \"%s\" in the action table", id.name));
    }
    return i;
}

int ActionRegistry::menuIndex(const QMenu* menu) const
{
    // Knows only menus made from the table; null or another menu gives -1.
    return menu ? m_madeMenus.value(menu, -1) : -1;
}

QMenu* ActionRegistry::makeMenu(int index) const
{
    // Makes the menu without its entries; fill() adds those when it is first shown or asked for
    // through menu().
    if (QMenu* m = m_tableMenus[size_t(index)].menu)
        return m;
    // A submenu's parent is made first, unfilled: the submenu's entry waits there for its fill.
    const int parent = m_tableMenus[size_t(index)].parent;
    QMenu* owner = parent >= 0 ? makeMenu(parent) : nullptr;
    TableMenu& t = m_tableMenus[size_t(index)];
    // A menu of the menu bar stands there as soon as it is made, while a submenu only gets its
    // owner as parent here.
    QMenu* m = owner ? new QMenu(t.title, owner) : m_window->menuBar()->addMenu(t.title);
    t.menu = m;
    // From here on the QMenu holds the title, and setMenuTitle() and menuTitle() go to it.
    t.title.clear();
    m_madeMenus.insert(m, index);
    m->setObjectName(t.name);
    m->menuAction()->setObjectName(t.name);
    // On the first showing the entries are put in just before the menu appears. If menu() or
    // fillMenus() filled it earlier, fill() returns at once and only the tip filter is added.
    QObject::connect(
        m, &QMenu::aboutToShow, m,
        [this, m, index] {
            fill(index);
            ComingLaterTips::installOn(m);
        },
        Qt::SingleShotConnection);
    // Taken out first: a step may make another menu.
    const auto steps = std::move(t.madeSteps);
    t.madeSteps.clear();
    for (const auto& [context, step] : steps)
        if (context)
            step(m);
    return m;
}

QMenu* ActionRegistry::menu(MenuId id) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return nullptr;
    // Gives the menu with its entries in it. unfilledMenu() makes it but leaves the entries
    // pending, and madeMenu() makes nothing and may give null.
    QMenu* m = makeMenu(i);
    fill(i);
    return m;
}

QMenu* ActionRegistry::unfilledMenu(MenuId id) const
{
    const int i = menuIndex(id, true);
    return i < 0 ? nullptr : makeMenu(i);
}

QMenu* ActionRegistry::madeMenu(MenuId id) const
{
    const int i = menuIndex(id, true);
    return i < 0 ? nullptr : m_tableMenus[size_t(i)].menu;
}

void ActionRegistry::whenMenuMade(MenuId id, const QObject* context, std::function<void(QMenu*)> fn) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return;
    // With the menu already made, the step runs at once. Otherwise it waits for makeMenu(), which
    // drops it if its context is gone by then.
    if (QMenu* m = m_tableMenus[size_t(i)].menu)
        fn(m);
    else
        m_tableMenus[size_t(i)].madeSteps.emplace_back(const_cast<QObject*>(context), std::move(fn));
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

void ActionRegistry::insertEntry(MenuId id, QAction* entry, QAction* before) const
{
    // An action of the table is entered by its command index, which is how holds() looks for it
    // among the pending entries. A null `entry` becomes a separator.
    const int command = indexOfAction(entry);
    insert(id, command >= 0 ? Entry{nullptr, command} : Entry{entry, -1}, before);
}

void ActionRegistry::insertEntry(MenuId id, ActionId command, QAction* before) const
{
    // Entering a command in an unfilled menu does not make it as long as the entry can wait among
    // the pending ones.
    if (const int i = indexOf(command, true); i >= 0)
        insert(id, Entry{nullptr, i}, before);
}

void ActionRegistry::insertEntry(MenuId id, ActionId command, MenuId beforeSubmenu) const
{
    const int i = indexOf(command, true);
    const int before = menuIndex(beforeSubmenu, true);
    if (i >= 0 && before >= 0)
        insert(id, Entry{nullptr, i}, nullptr, before);
}

void ActionRegistry::insert(MenuId id, const Entry& entry, QAction* before, int beforeSubmenu) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return;
    // A submenu already made is found by its action, which also works once the menu is filled; one
    // not made yet is looked for by its index below.
    if (beforeSubmenu >= 0 && m_tableMenus[size_t(beforeSubmenu)].menu)
        before = m_tableMenus[size_t(beforeSubmenu)].menu->menuAction();
    // Unfilled, the pending entries stand before those code added: an entry goes among them when
    // it goes before one of them, or at the end while code has added nothing.
    TableMenu& t = m_tableMenus[size_t(i)];
    if (!t.filled) {
        // -1 means that the entry has no place among the pending ones and goes into the QMenu
        // itself.
        qsizetype at = -1;
        if (!before && beforeSubmenu < 0) {
            // Without a place given, the entry goes last. Once code has added actions to the
            // QMenu, the end is behind those, so it cannot go on the pending list, which is put in
            // front of them.
            at = !t.menu || t.menu->actions().isEmpty() ? t.items.size() : -1;
        } else {
            // Finds the first pending entry it should stand before. With A, B pending and B as the
            // place, `at` is 1 and the list becomes A, new, B.
            for (qsizetype k = 0; k < t.items.size() && at < 0; ++k)
                if (isEntry(t.items.at(k), before) || (beforeSubmenu >= 0 && t.items.at(k).submenu == beforeSubmenu))
                    at = k;
        }
        if (at >= 0) {
            t.items.insert(at, entry);
            return;
        }
    }
    QMenu* m = makeMenu(i);
    // The place is needed as an action now, so the submenu is made for it.
    if (beforeSubmenu >= 0 && !before)
        before = makeMenu(beforeSubmenu)->menuAction();
    if (QAction* a = entryAction(entry))
        m->insertAction(before, a);
    else
        m->insertSeparator(before);
}

void ActionRegistry::removeEntry(MenuId id, QAction* entry) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return;
    TableMenu& t = m_tableMenus[size_t(i)];
    if (!t.filled) {
        // Looks among the pending entries first and takes out one match. Only a made action can
        // match, since an unmade command has no QAction to pass in.
        for (qsizetype k = 0; k < t.items.size(); ++k) {
            if (isEntry(t.items.at(k), entry)) {
                t.items.removeAt(k);
                return;
            }
        }
    }
    // Takes the action out of the menu but does not delete it; the command can still be reached by
    // its name.
    if (t.menu)
        t.menu->removeAction(entry);
}

void ActionRegistry::whenFilled(MenuId id, std::function<void(QMenu*)> step) const
{
    const int i = menuIndex(id, true);
    if (i < 0)
        return;
    // Steps wait for the end of fill() and run in the order given. A filled menu has its QMenu, so
    // the step can be run right away.
    if (!m_tableMenus[size_t(i)].filled)
        m_tableMenus[size_t(i)].fillSteps.append(std::move(step));
    else
        step(m_tableMenus[size_t(i)].menu);
}

QList<QAction*> ActionRegistry::entries(const QMenu* menu) const
{
    QList<QAction*> all;
    if (!menu)
        return all;
    // Pending entries come first, in the order fill() would give them. Listing them makes their
    // commands and submenus but leaves the menu unfilled; separators are left out of both parts.
    if (const int i = menuIndex(menu); i >= 0 && !m_tableMenus[size_t(i)].filled) {
        const QList<Entry> pending = m_tableMenus[size_t(i)].items; // making a submenu may add to them
        for (const Entry& e : pending)
            if (QAction* a = entryAction(e))
                all.append(a);
    }
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            all.append(a);
    return all;
}

bool ActionRegistry::holds(MenuId id, ActionId command) const
{
    const int m = menuIndex(id, true);
    const int i = indexOf(command, false);
    if (m < 0 || i < 0)
        return false;
    const TableMenu& t = m_tableMenus[size_t(m)];
    // Compares indexes, so neither the command nor the menu is made for the question.
    if (!t.filled && std::any_of(t.items.cbegin(), t.items.cend(), [i](const Entry& e) { return e.command == i; }))
        return true;
    // Catches what the pending list cannot show: a filled menu, or an action code put straight
    // into an unfilled one.
    QAction* a = m_commands[size_t(i)].action;
    return a && t.menu && t.menu->actions().contains(a);
}

void ActionRegistry::fillMenus() const
{
    for (size_t i = 0; i < m_tableMenus.size(); ++i) {
        makeMenu(int(i));
        fill(int(i));
    }
}

// The table's entries go before those code added since: they came first when built in one go.
void ActionRegistry::fill(int index) const
{
    if (m_tableMenus[size_t(index)].filled)
        return;
    QMenu* menu = makeMenu(index);
    TableMenu& t = m_tableMenus[size_t(index)];
    // Set before the entries and steps are handled: a step that enters something must reach the
    // QMenu, as the pending list is no longer read, and a nested call for this menu has to return
    // at once.
    t.filled = true;
    const QList<Entry> items = std::move(t.items);
    t.items.clear();
    const QList<std::function<void(QMenu*)>> steps = std::move(t.fillSteps);
    t.fillSteps.clear();
    // The first action code has added, or null in an empty menu. Every entry goes before this same
    // one, so with A, B pending and X in the menu the result is A, B, X.
    QAction* before = menu->actions().value(0);
    for (const Entry& e : items) {
        if (QAction* a = entryAction(e))
            menu->insertAction(before, a);
        else
            menu->insertSeparator(before);
    }
    // Run last, so that each step finds all the table's entries in the menu.
    for (const auto& step : steps)
        step(menu);
}

QToolBar* ActionRegistry::toolBar(ToolBarId id) const
{
    // An unknown name gives null with a warning.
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
    // The new text goes behind that of earlier calls, and `from` tells parse() where it begins;
    // the older records keep their offsets.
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
    // Only the first table can be used in place, without a copy: the resource's bytes last as long
    // as the program, but a later table has to be joined to the text already there. Compressed
    // data is unpacked and appended.
    if (from == 0 && resource.compressionAlgorithm() == QResource::NoCompression)
        m_table = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    else
        m_table += resource.uncompressedData();
    m_window = window;
    parse(window, from);
}

void ActionRegistry::parse(QMainWindow* window, qsizetype from)
{
    // A stack: "M" opens a menu inside the last one, "E" closes that, and commands and separators
    // go to the menu on top.
    QList<int> openMenus; // m_tableMenus indexes
    QToolBar* bar = nullptr;
    // Buttons wait until all lines are read, since a button may name a command further down and
    // the name index is only rebuilt at the end.
    QList<std::pair<QToolBar*, QByteArrayView>> buttons;
    window->menuBar()->setObjectName(QStringLiteral("toolmenu"));
    // Commands of earlier tables have been through the shortcut step below already.
    const size_t firstCommand = m_commands.size();
    const QByteArrayView all(m_table);
    for (qsizetype at = from; at < all.size();) {
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(at, end - at);
        const qsizetype lineStart = at;
        at = end + 1;
        // Lets a table with CR LF line ends be read; otherwise the CR would stick to the last
        // field.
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
            // Made at once, so the menu bar shows its menus in the order of the table.
            if (openMenus.isEmpty())
                makeMenu(index); // the menu bar's own: a submenu waits for its parent's fill
            else
                m_tableMenus[size_t(openMenus.last())].items.append(Entry{nullptr, -1, index});
            openMenus.append(index);
            // Separators that follow belong to this menu and no longer to the tool bar read before
            // it.
            bar = nullptr;
        } else if (kind == "E") {
            if (!openMenus.isEmpty())
                openMenus.removeLast();
        } else if (kind == "S") {
            // An open tool bar comes before an open menu. With neither, the separator is dropped.
            if (bar)
                bar->addSeparator();
            else if (!openMenus.isEmpty())
                m_tableMenus[size_t(openMenus.last())].items.append(Entry{});
        } else if (kind == "A" || kind == "H") {
            Command c;
            // Only the place of the line is kept; its fields are parted anew at each reading by
            // field().
            c.at = quint32(lineStart);
            c.length = quint32(line.size());
            const QByteArrayView flags = part(5);
            c.state = Enabled | Visible;
            // "x" counts only together with "c": "cx" gives a ticked checkable command, while "x"
            // alone changes nothing.
            if (flags.contains('c'))
                c.state |= Checkable | (flags.contains('x') ? Checked : 0);
            // Comes after the other flags because it has to clear the Enabled and Checked bits
            // they may have set.
            if (flags.contains('l'))
                c.state = (c.state | ComingLater) & ~(Enabled | Checked);
            // An "H" command, or an "A" outside any menu, gets a record and can be found by name,
            // but stands in no menu.
            const bool inMenu = kind == "A" && !openMenus.isEmpty();
            if (inMenu)
                c.menu = openMenus.last();
            const int index = int(m_commands.size());
            m_commands.push_back(c);
            if (inMenu)
                m_tableMenus[size_t(openMenus.last())].items.append(Entry{nullptr, index});
        } else if (kind == "T") {
            // A tool bar ends every open menu, even without its "E" lines, so an "A" line after it
            // lands in no menu.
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
    // Covers the commands of all tables read so far, and must be ready before commands are made
    // below, as their steps may look others up by name.
    m_byName.resize(m_commands.size());
    for (size_t i = 0; i < m_commands.size(); ++i)
        m_byName[i] = int(i);
    std::sort(m_byName.begin(), m_byName.end(), [this](int a, int b) { return field(a, 1).compare(field(b, 1)) < 0; });
    // A command with a shortcut is on the window from the start, for its key.
    for (size_t i = firstCommand; i < m_commands.size(); ++i)
        if (!field(int(i), 3).isEmpty())
            make(int(i));
    // The copy of the name is needed for its closing zero, which a view into the table does not
    // have. A button naming an unknown command is left out without a warning.
    for (const auto& [toolBar, name] : buttons)
        if (const int i = indexOf(ActionId{name.toByteArray().constData()}, false); i >= 0)
            toolBar->addAction(make(i));
}
QString ActionRegistry::comingLaterText()
{
    return QStringLiteral("Ez a funkció egy későbbi változatban érkezik.");
}

void ActionRegistry::markComingLater(ActionId id)
{
    const int i = indexOf(id, true);
    if (i < 0)
        return;
    Command& c = m_commands[size_t(i)];
    // Without an action only the bits change, to the same as the "l" flag gives; make() does the
    // full marking from them later.
    if (c.action)
        markComingLater(c.action);
    else
        c.state = (c.state | ComingLater) & ~(Enabled | Checked);
}

void ActionRegistry::markComingLater(QAction* action)
{
    // A second marking would put the text into the tip again and connect another handler.
    if (!action || isComingLater(action))
        return;
    // This property is the mark itself: isComingLater() reads it, and through it the menus' tip
    // filters.
    action->setProperty("comingLater", true);
    const QString tip = comingLaterText();
    // The mnemonic sign goes out for the tip: "&Print" gives "Print", a dash and the text.
    const QString caption = action->text().remove(QLatin1Char('&'));
    action->setToolTip(caption.isEmpty() ? tip : caption + QStringLiteral(" – ") + tip);
    action->setStatusTip(tip);
    action->setEnabled(false);
    action->setChecked(false);
    // Covers menus that hold the action now, including ones that are not the table's; the cast
    // gives null for other widgets, which installOn() passes over. A table menu gets its filter at
    // its first showing.
    for (QObject* o : action->associatedObjects())
        ComingLaterTips::installOn(qobject_cast<QMenu*>(o));
    // Start-up and the per-document updates enable commands in bulk; this one stays off, and a
    // command that does nothing yet is never shown ticked.
    QObject::connect(action, &QAction::changed, action, [action] {
        // Turning the action off emits `changed` again and comes back in here; the tests end that,
        // as nothing is left to turn off the second time.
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
