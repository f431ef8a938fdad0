/*
 * Builds and runs the editor's shared pop-up menu, the drop-downs of tool buttons, the menu of
 * recently used actions and the context section of the editor's menu. Menu models become actions
 * in fill(), which either mirrors an existing command or calls run() to find the handler
 * registered for the item's number. Triggered commands that pass recordsItself() go into the
 * history, and showUsedActions() offers them again by name. Handlers, item lookups, bound items
 * and history groups must be registered before the menus that need them are used.
 */
#include "editor/contextmenu/ContextMenuHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/contextmenu/TextContext.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "utils/TextPlaces.h"

namespace {
// The drop-down menu addDropDown made for a button, kept while the button hides it.
constexpr char kDropDownMenu[] = "nrvDropDownMenu";
} // namespace

// What the history menu shows of the commands and of the features' groups.
class ContextMenuHost::Resolver : public UsedActionsHistory::Resolver
{
public:
    explicit Resolver(const ContextMenuHost& host) : m_host(host) {}
    QString userOperationsCaption() const override { return caption(1); }
    QString operationGroupsCaption() const override { return caption(2); }
    QStringList userOperationTitles() const override { return entries(1); }
    QStringList operationGroups() const override { return entries(2); }
    std::optional<QString> commandCaption(const QString& name) const override
    {
        if (name.isEmpty())
            return std::nullopt;
        // Items made at run time are tried before the registry's commands. No value means that the
        // name leads to neither; an empty string would be a real caption.
        if (const QAction* a = m_host.findAutoMenuItem(name))
            return a->text();
        const std::optional<ActionId> id = commandIdNamed(name);
        if (!m_host.m_actions.contains(id))
            return std::nullopt;
        return m_host.m_actions.text(*id);
    }

private:
    QString caption(int tag) const
    {
        const HistoryGroup* group = m_host.m_historyGroups.value(tag);
        // A feature that has not set its group yet simply contributes no caption and no entries.
        return group ? group->groupCaption() : QString();
    }
    QStringList entries(int tag) const
    {
        const HistoryGroup* group = m_host.m_historyGroups.value(tag);
        return group ? group->groupEntries() : QStringList();
    }
    const ContextMenuHost& m_host;
};

ContextMenuHost::ContextMenuHost(QWidget* window, ActionRegistry& actions, ActiveDocument& activeDocument, QObject* parent)
    : QObject(parent), m_window(window), m_actions(actions), m_activeDocument(activeDocument)
{
    const auto editorCommands = m_actions.forArea<Area::Editor>();
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("pUni"));
    m_usedMenu = new QMenu(m_window);
    m_usedMenu->setObjectName(QStringLiteral("pUsedActions"));
    // The fixed first item; nothing fills it, so it stays hidden.
    m_userItem = m_usedMenu->addAction(QStringLiteral("Felhasználói"));
    m_userItem->setObjectName(QStringLiteral("miuser"));
    m_userItem->setVisible(false);
    // Both commands share one path; the flag tells whether the last action was asked for or the
    // menu.
    editorCommands.handle(cmd::mi_usedactions, this, [this] { showUsedActions(false); });
    editorCommands.handle(cmd::mi_lastevent, this, [this] { showUsedActions(true); });
    connectRecording();
}

ContextMenuHost::~ContextMenuHost() = default;

// A command on a bar is a QAction: one never made has no button.
QList<QToolButton*> ContextMenuHost::toolButtonsOf(ActionId command) const
{
    QList<QToolBar*> bars = m_actions.toolBars();
    // The window may hold bars the registry does not list. Each bar is taken once, so that a
    // button is not returned twice.
    for (QToolBar* bar : m_window->findChildren<QToolBar*>())
        if (!bars.contains(bar))
            bars << bar;
    QList<QToolButton*> buttons;
    for (QToolBar* bar : bars)
        for (QAction* a : bar->actions())
            if (a->objectName() == QLatin1String(command.name) && m_actions.isCommand(a))
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                    buttons << button;
    return buttons;
}

void ContextMenuHost::fillOnShow(QMenu* menu, int kind)
{
    // Filled anew at each opening, so the entries follow the current sources. Without the clearing
    // they would pile up.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, kind] {
        menu->clear();
        fill(menu, UniversalMenuModel::build(kind, {}, {}, {}, m_sources));
    });
}

void ContextMenuHost::addDropDown(ActionId command, const QString& menuName, int kind)
{
    for (QToolButton* button : toolButtonsOf(command)) {
        // Makes repeated calls harmless: a button is passed over when it has a menu, or when it
        // has one that setDropDownShown has hidden.
        if (button->menu() || button->property(kDropDownMenu).isValid())
            continue;
        auto* menu = new QMenu(button);
        menu->setObjectName(menuName);
        fillOnShow(menu, kind);
        // Stored as a QObject pointer because setDropDownShown reads it back as that type. The
        // button is the menu's parent, so the two go together.
        button->setProperty(kDropDownMenu, QVariant::fromValue<QObject*>(menu));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void ContextMenuHost::setDropDownShown(ActionId command, bool shown)
{
    for (QToolButton* button : toolButtonsOf(command)) {
        auto* menu = qobject_cast<QMenu*>(button->property(kDropDownMenu).value<QObject*>());
        if (!menu)
            continue;
        // Taking the menu off the button does not delete it, so the property still leads to it
        // when it is to be shown again. Without a menu the button goes back to the plain popup
        // mode.
        button->setMenu(shown ? menu : nullptr);
        button->setPopupMode(shown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}

// A command the shared menu shows: its item mirrors the command's picture, caption and state.
QAction* ContextMenuHost::boundAction(const QString& name) const
{
    // The registry wins over the items added by addBoundItems. The result is null when neither
    // knows the name.
    if (const std::optional<ActionId> id = commandIdNamed(name); m_actions.contains(id))
        return m_actions.actionToPlace(*id);
    return m_boundItems.value(name);
}

void ContextMenuHost::addBoundItems(const QList<QAction*>& items)
{
    for (QAction* a : items)
        if (a && !a->objectName().isEmpty())
            m_boundItems.insert(a->objectName(), a);
}

void ContextMenuHost::fill(QMenu* target, const QVector<UniversalMenuItem>& items)
{
    bool separatorDue = false;
    for (const UniversalMenuItem& item : items) {
        if (item.type == UniversalMenuItem::Type::Separator) {
            // A separator is only noted here and drawn before the next item that is really added.
            // So A, separator, separator, B, separator becomes A, one separator, B, and a leading
            // one vanishes too.
            separatorDue = !target->actions().isEmpty();
            continue;
        }
        QAction* a = nullptr;
        if (item.type == UniversalMenuItem::Type::Action) {
            // An item that names a menu stands for that menu's own action; otherwise the command
            // is looked up by name.
            QMenu* menu = item.menu.name ? m_actions.menu(item.menu) : nullptr;
            QAction* bound = menu ? menu->menuAction() : boundAction(item.action);
            if (!bound || ActionRegistry::isComingLater(bound))
                continue; // commands not built are left out of these menus
            if (separatorDue)
                target->addSeparator();
            a = target->addAction(bound->icon(), item.prefix + (item.caption.isEmpty() ? bound->text() : item.caption));
            // The state is copied once, while the menu is filled; a later change of the command
            // shows only after the next filling.
            a->setEnabled(bound->isEnabled());
            a->setCheckable(bound->isCheckable());
            a->setChecked(bound->isChecked());
            a->setObjectName(item.action + QStringLiteral("_uni"));
            // The copy passes its click on to the real action, so the command runs as it does from
            // elsewhere.
            connect(a, &QAction::triggered, bound, &QAction::trigger);
        } else {
            if (separatorDue)
                target->addSeparator();
            a = target->addAction(item.icon.isEmpty() ? QIcon() : QIcon::fromTheme(item.icon), item.caption);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            if (!item.name.isEmpty()) {
                a->setObjectName(item.name);
                // Only the shared menu's items are kept by name, because show() drops these names
                // together with that menu's actions. Other menus are cleared on their own and
                // would leave stale pointers here.
                if (target == m_menu)
                    m_namedItems.insert(item.name, a);
            }
            a->setToolTip(item.hint);
            // The item is captured by value, as the list it comes from may be a temporary. The
            // modifier keys are read at the click, not at the filling.
            connect(a, &QAction::triggered, this, [this, item] { run(item, QApplication::keyboardModifiers()); });
        }
        separatorDue = false;
    }
}

QPoint ContextMenuHost::caretPoint(DocEditor* editor) const
{
    const QPoint caret = editor->pointAtCoord(editor->caretXY());
    // One line height is added so that the menu opens below the caret's line and does not cover
    // it. Caret lines count from 1, the look's lines from 0.
    return editor->viewport()->mapToGlobal(caret + QPoint(0, editor->look().textHeight(editor->caretY() - 1)));
}

void ContextMenuHost::show(int kind, const QString& name, bool atMouse, const QString& list, const QString& hint)
{
    if (nrv::closingFlag)
        return;
    m_menu->clear();
    // Clearing the menu deletes the actions it owns, so the names that point to them must go at
    // the same time.
    m_namedItems.clear();
    fill(m_menu, UniversalMenuModel::build(kind, name, list, hint, m_sources));
    // Only the comment menu numbers its items itself.
    if (!UniversalMenuModel::automaticAccelerators(kind))
        for (QAction* a : m_menu->actions())
            if (!a->text().startsWith(QLatin1Char('&')))
                a->setText(a->text().replace(QLatin1Char('&'), QLatin1String("&&")));
    // An empty menu is not popped up; separators alone count as empty.
    if (m_menu->isEmpty())
        return;
    DocEditor* editor = m_activeDocument.editor();
    // Without an editor there is no caret to open at, so the mouse position serves instead.
    m_menu->popup(atMouse || !editor ? QCursor::pos() : caretPoint(editor));
}

void ContextMenuHost::handle(int command, QObject* context, Handler handler)
{
    // There is one handler for each command number, and a later registration replaces the earlier
    // one. With a null context run() treats the command as having no handler.
    m_handlers.insert(command, {context, std::move(handler)});
}

void ContextMenuHost::run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers)
{
    if (nrv::closingFlag)
        return;
    const auto found = m_handlers.constFind(item.command);
    if (found == m_handlers.constEnd() || !found->first) {
        // A command without a usable handler is announced to the user as not available yet,
        // instead of doing nothing.
        nrv::messages().showComingLater(UniversalMenuModel::cleanCaption(item.caption));
        return;
    }
    found->second(item, modifiers);
}

QAction* ContextMenuHost::findAutoMenuItem(const QString& name) const
{
    const AutoMenuOwner owner = autoMenuOwner(name);
    // Font sizes live only in the shared menu, so they are found only while its last filling
    // contained them. The other kinds are asked from the feature that registered for them, by the
    // number in the name.
    if (owner == AutoMenuOwner::FontSizes)
        return m_namedItems.value(name);
    const auto found = m_runTimeItems.constFind(int(owner));
    if (found == m_runTimeItems.constEnd() || !found->first)
        return nullptr;
    return found->second(autoMenuNumber(name));
}

void ContextMenuHost::findRunTimeItems(AutoMenuOwner owner, QObject* context, ItemLookup lookup)
{
    m_runTimeItems.insert(int(owner), {context, std::move(lookup)});
}

void ContextMenuHost::setHistoryGroup(int tag, HistoryGroup* group)
{
    // Tags 1 and 2 are the ones that get asked for: 1 for the user's operations, 2 for the
    // operation groups. The same tags come back in the history entries and choose the group to
    // run.
    m_historyGroups.insert(tag, group);
}

void ContextMenuHost::record(QObject* sender)
{
    if (!sender)
        return;
    // The freeze box of the edit-help page keeps the list as it is.
    bool frozen = false;
    const QString freeze = QStringLiteral("chk_htmlhelp4");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The box may be a window itself or lie somewhere inside one. Hidden windows are searched
        // too, so a checked box keeps the history frozen after its panel is closed, as long as the
        // panel exists.
        auto* box = top->objectName() == freeze ? qobject_cast<QAbstractButton*>(top) : top->findChild<QAbstractButton*>(freeze);
        frozen = frozen || (box && box->isChecked());
    }
    // Set on each recording, so unchecking the box takes effect with the next command.
    m_history.setFrozen(frozen);
    if (m_history.record(sender->objectName()))
        nrv::messages().showTip(2);
}

void ContextMenuHost::showUsedActions(bool lastEvent)
{
    // The loop runs over a copy of the action list, so removing while walking is fine. Deletion is
    // put off because an action may still be in the middle of its own signal. The fixed first item
    // stays.
    for (QAction* a : m_usedMenu->actions())
        if (a != m_userItem)
            a->deleteLater(), m_usedMenu->removeAction(a);
    // The user commands' menu counts only when it lists something.
    const bool userCommands = m_userItem->menu() && !m_userItem->menu()->isEmpty();
    m_userItem->setVisible(userCommands);
    // The resolver is a temporary that reads the present captions, so commands whose text has
    // changed appear with the new one.
    const auto entries = m_history.menuEntries(Resolver(*this));
    // Nothing to recall is said, whichever key asked, even where user commands fill their item.
    if (entries.isEmpty()) {
        nrv::messages().showBox(fillPlaces(nrv::texts().general(50), QStringLiteral("\n")), Notice::Information);
        return;
    }
    for (const auto& entry : entries) {
        QAction* a = m_usedMenu->addAction(entry.caption);
        a->setToolTip(entry.hint);
        connect(a, &QAction::triggered, this, [this, entry] { runHistoryEntry(entry); });
    }
    // The decision needs the number of entries on offer, the number recorded and which key was
    // used. When it says yes, the first entry runs and no menu appears.
    if (UsedActionsHistory::runsAtOnce(int(entries.size()), int(m_history.entries().size()), lastEvent)) {
        runHistoryEntry(entries.first());
        return;
    }
    DocEditor* editor = m_activeDocument.editor();
    // Without an editor the menu opens at the mouse, three pixels higher.
    m_usedMenu->popup(editor ? caretPoint(editor) : QCursor::pos() - QPoint(0, 3));
}

void ContextMenuHost::runHistoryEntry(const UsedActionsHistory::MenuEntry& entry)
{
    m_history.setRecall(true);
    // Running: the keys of the recall still held must not change what the command does.
    m_history.setRunning(true);
    // For tags 1 and 2 the hint is the title of an entry in a feature's group. Otherwise it is an
    // object name, tried as a command first and then as an item made at run time; a name that
    // leads nowhere does nothing.
    if (entry.tag == 1 || entry.tag == 2) {
        if (HistoryGroup* group = m_historyGroups.value(entry.tag))
            group->runGroupEntry(entry.hint);
    } else if (const std::optional<ActionId> id = commandIdNamed(entry.hint); m_actions.contains(id)) {
        m_actions.trigger(*id);
    } else if (QAction* item = findAutoMenuItem(entry.hint)) {
        item->trigger();
    }
    // Must be reached after each recall, since the flag describes only the time the command is
    // running.
    m_history.setRunning(false);
}

void ContextMenuHost::connectRecording()
{
    // Told of the commands that record, made now or later, rather than connected one by one.
    m_actions.onTriggered(
        this, [this](const QAction* a) { return recordsItself(a); }, [this](QAction* a) { record(a); });
}

// The editing commands of the insert, edit and operations menus, at any depth below them but
// the clip menu, record themselves.
bool ContextMenuHost::recordsItself(const QAction* a) const
{
    // The two recall commands are on this list so that calling up the history does not enter it.
    static const QStringList skipped = {QStringLiteral("mi_usedactions"), QStringLiteral("mi_lastevent"),  QStringLiteral("mi_lstedt"),
                                        QStringLiteral("mi_cdechange"),   QStringLiteral("mi_cdechange2"), QStringLiteral("mi_pattern2"),
                                        QStringLiteral("mi_jokers"),      QStringLiteral("mi_selectall"),  QStringLiteral("mi_paste"),
                                        QStringLiteral("mi_copy"),        QStringLiteral("mi_cut"),        QStringLiteral("mi_undo"),
                                        QStringLiteral("mi_redo")};
    // The history keeps object names, so an action without one could not be recalled.
    if (a->isCheckable() || a->objectName().isEmpty() || skipped.contains(a->objectName()))
        return false;
    // By the menus' names: a submenu not opened yet is no QMenu.
    for (const QString& name : m_actions.menuPathOf(a)) {
        // The first name that decides ends the search. A command of the clip menu is therefore
        // kept out when the path gives that menu before the root above it.
        if (name == QLatin1String("mi_clip"))
            return false;
        for (MenuId root : {cmd::menu::mi_insert, cmd::menu::mi_edit, cmd::menu::mi_operationsmenu})
            if (name == QLatin1String(root.name))
                return true;
    }
    return false;
}

void ContextMenuHost::prepareEditorMenu(QMenu* menu, DocEditor* editor, const QPoint& at, bool atCaret)
{
    // Takes out what the previous call put in, so the same menu can be prepared again and again.
    // This happens before the editor is checked; without an editor the menu is left with no
    // context section.
    for (QAction* a : std::as_const(m_editorSection)) {
        menu->removeAction(a);
        if (a->parent() != menu)
            continue; // a command of the window, shown here too
        if (a->menu())
            a->menu()->deleteLater();
        a->deleteLater();
    }
    m_editorSection.clear();
    if (!editor)
        return;
    BufferCoord c = editor->caretXY();
    if (!atCaret)
        editor->coordAtPoint(at, c);
    const QString line = editor->buffer().lineText(c.Line);
    // Columns count from 1 in the editor and from 0 in the string, hence the minus one here and
    // the plus one where the colour's start is turned back into a coordinate. With no address test
    // set, no word is taken for an address.
    const TextContext context = textContextAt(
        line, c.Char - 1, m_isAddress ? m_isAddress : [](const QString&) { return false; });
    // The section goes first, after the spelling suggestions of a misspelt word.
    QAction* first = nullptr;
    // If the menu has nothing but suggestions, this stays null, and inserting before null appends
    // at the end.
    for (QAction* a : menu->actions())
        if (a->objectName() != QLatin1String("mi_spellget")) {
            first = a;
            break;
        }
    // The section is put together in a local menu, so it can be dropped whole if it stays empty.
    // Its items move to the real menu at the end.
    QMenu section;
    QString title;
    switch (context.kind) {
    case TextContext::Kind::Link:
        title = nrv::texts().word(33); // the address itself is too long for a heading
        fill(&section, UniversalMenuModel::build(39, {}, context.text, {}, m_sources));
        break;
    case TextContext::Kind::Color: {
        title = context.text;
        const int start = editor->buffer().indexFromCoord({context.start + 1, c.Line});
        const auto colourCommand = [this, editor, start, length = context.length](ActionId id) {
            // Selects the colour value before the command is triggered, so that the command acts
            // on it. The position was worked out when the menu was prepared, so it fits the text
            // as it was then.
            editor->setSelStart(start);
            editor->setSelLength(length);
            m_actions.trigger(id);
        };
        QAction* dialog = section.addAction(QIcon::fromTheme(QStringLiteral("applications-graphics")), QStringLiteral("Színérték..."));
        connect(dialog, &QAction::triggered, this, [colourCommand] { colourCommand(cmd::mi_color); });
        QAction* pick = section.addAction(QIcon::fromTheme(QStringLiteral("color-picker")), nrv::texts().word(128));
        connect(pick, &QAction::triggered, this, [colourCommand] { colourCommand(cmd::mi_colorpick); });
        break;
    }
    case TextContext::Kind::Tag:
        title = QLatin1Char('<') + context.text + QLatin1Char('>');
        for (ActionId name : {cmd::mi_selectactualtag, cmd::mi_searchtag, cmd::mi_searchinstag, cmd::mi_insertcustomtag})
            if (QAction* a = boundAction(QString::fromLatin1(name.name)); a && !ActionRegistry::isComingLater(a)) {
                // A copy is used because the click has to move the caret into the tag before the
                // command runs; the window's own action must not gain that step.
                QAction* copy = section.addAction(a->icon(), a->text());
                copy->setShortcut(a->shortcut());
                connect(copy, &QAction::triggered, this, [editor, a, at = editor->buffer().indexFromCoord(c)] {
                    editor->setSelStart(at);
                    a->trigger();
                });
            }
        if (context.text == QLatin1String("font")) {
            QMenu* sizes = section.addMenu(QStringLiteral("Betűméret"));
            fill(sizes, UniversalMenuModel::build(5, {}, {}, {}, m_sources));
        }
        break;
    case TextContext::Kind::Plain: {
        title = QStringLiteral("Szöveg");
        QMenu* dates = section.addMenu(QIcon::fromTheme(QStringLiteral("x-office-calendar")), QStringLiteral("Dátum"));
        fill(dates, UniversalMenuModel::build(7, {}, {}, {}, m_sources));
        for (ActionId name : {cmd::mi_insertguid, cmd::mi_decrypt, cmd::mi_insertsha256, cmd::mi_usedactions})
            if (QAction* a = boundAction(QString::fromLatin1(name.name)); a && !ActionRegistry::isComingLater(a))
                section.addAction(a);
        break;
    }
    }
    // Leaves before the heading is added, so there is no title above nothing.
    if (section.isEmpty())
        return;
    m_editorSection << menu->insertSection(first, title);
    for (QAction* a : section.actions()) {
        section.removeAction(a);
        // What the local menu owns would be destroyed with it at the end of this function, so
        // ownership passes to the menu that shows it.
        if (a->parent() == &section)
            a->setParent(menu);
        // A submenu needs the same change of owner. Its window flags are passed along because
        // setting a parent without them would turn the popup into an ordinary child widget.
        if (QMenu* sub = a->menu(); sub && sub->parent() == &section)
            sub->setParent(menu, sub->windowFlags());
        // Each action goes before the same one, which keeps the section's order.
        menu->insertAction(first, a);
        m_editorSection << a;
    }
    // The heading and this separator are remembered with the items, so that the next call removes
    // them as well.
    m_editorSection << menu->insertSeparator(first);
}
