/*
 * Keeps the program's text-operation sets within reach and runs them. Menu actions, the operations
 * panel, the used-actions history, the directed paste and the sets window all end in run(), which
 * picks the input text, lets TextSetRunner work on it with this object as its host, and then
 * delivers the output. m_sets is the shared state: storeSet() is the path by which an edited set
 * enters it, and it then rebuilds the menu and the panel list from it. The line operations and
 * conversions arrive later through setActionSteps(), so code using them must cope with a null
 * pointer.
 */
#include "textops/textsets/TextSetsFeature.h"

#include <QTimer>

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/CommandNames.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/TextPlugins.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/operations/UserOperationRun.h"
#include "core/settings/Setting.h"
#include "core/windows/WindowTable.h"
#include "documents/view/DocumentTabs.h"
#include "editor/commands/EditCommands.h"
#include "editor/commands/EditCommands.h"
#include "editor/commands/TextChangeTable.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/commands/EditorCodeSources.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "platform/InputAndClipboard.h"
#include "textops/textsets/TextSetActionSteps.h"
#include "textops/useroperations/UserOperations.h"
#include "textops/useroperations/UserOperationsFeature.h"
#include "textops/useroperations/UserOperationsPanel.h"

namespace {
const QString kTextSetsWindow = QStringLiteral("frmtextoperations");
// A number is appended to form the object name, so the first set to get an action becomes
// "acttxt30" and the thirteenth "acttxt312".
const QString kSetActionPrefix = QStringLiteral("acttxt3");
} // namespace

// runSet() and groupCaption() both take the text from here, so the recorded history entries and
// the history group carry the same caption.
QString TextSetsFeature::historyCaption()
{
    return QStringLiteral("Eseménycsoportok");
}

// The submenu has to exist before rebuildMenu() fills it. When the command is not registered
// m_menu stays null, and the sets still get their actions on the main window, so their shortcuts
// work without a menu.
TextSetsFeature::TextSetsFeature(WindowHost& host, const CommandNames& names, WindowTable& windows, DocumentTabs& tabs,
                                 UsedActionsHistory& history, UserOperationsFeature& operations, TextChangeTable& changes,
                                 QVector<OperationGroup>& rows, TextPlugins* plugins)
    : QObject(host.parentWidget()),
      m_window(host.parentWidget()),
      m_actions(host.actions()),
      m_names(names),
      m_help(host.help()),
      m_plugins(plugins),
      m_windows(windows),
      m_tabs(tabs),
      m_history(history),
      m_operations(operations),
      m_changes(changes),
      m_sets(rows)
{
    ActionRegistry& actions = m_actions;
    // Only the recipe is registered here; the window itself is made by the first window(true).
    windows.setFactory(kTextSetsWindow, [this]() -> QWidget* { return new TextOperationsWindow(*this, m_window); });

    // The submenu "Csoportos műveletek": its own item opens the window, then one item per shown set.
    if (actions.contains(cmd::mi_textoperations)) {
        m_menu = new QMenu(m_window);
        m_menu->setObjectName(QStringLiteral("mi_text5"));
        auto* open = m_menu->addAction(frame::cleanCaption(actions.text(cmd::mi_textoperations)) + QStringLiteral("..."));
        open->setObjectName(QStringLiteral("mi_text5open"));
        connect(open, &QAction::triggered, this, &TextSetsFeature::openWindow);
        m_menu->addSeparator();
        // The command holds the menu once made; its first item has the picture of managing the groups.
        actions.whenMade(cmd::mi_textoperations, this, [this, open, &actions](QAction* sub) {
            if (QAction* manage = actions.contains(cmd::mi_operations10) ? actions.actionToPlace(cmd::mi_operations10) : nullptr)
                open->setIcon(manage->icon());
            sub->setMenu(m_menu);
        });
    }
    connect(&operations, &UserOperationsFeature::groupRunRequested, this,
            [this](const QString& name, bool onClipboard) { runSet(name, onClipboard ? Target::Clipboard : Target::Editor); });
    connect(&operations, &UserOperationsFeature::groupsManageRequested, this, &TextSetsFeature::openWindow);
    // The palettes follow the replacement lists while the window is open.
    const auto refresh = [this] {
        // window(false) never makes the window. A hidden one is skipped and left out of date,
        // because openWindow() rebuilds a kept window before showing it.
        if (auto* w = this->window(false); w && w->isVisible())
            w->rebuildPalettes();
    };
    connect(&changes, &TextChangeTable::rowAdded, this, refresh);
    connect(&changes, &TextChangeTable::rowChanged, this, refresh);
    connect(&changes, &TextChangeTable::rowRemoved, this, &TextSetsFeature::refreshPalettesLater);
    connect(&operations.operations(), &UserOperations::changed, this, refresh);
    rebuildMenu();
    showInPanel();
}

TextSetsFeature::~TextSetsFeature() = default;

// Returns null when the window does not exist and `create` is false, when making it fails, or when
// the window under that name is of another type. Callers therefore test the result.
TextOperationsWindow* TextSetsFeature::window(bool create)
{
    if (create && !m_windows.window(kTextSetsWindow) && !m_windows.create(kTextSetsWindow))
        return nullptr;
    return qobject_cast<TextOperationsWindow*>(m_windows.window(kTextSetsWindow));
}

// Throws away all set actions and makes them anew from the rows, in row order. Nothing outside may
// keep a pointer to one of these actions across a call.
void TextSetsFeature::rebuildMenu()
{
    for (QAction* a : std::as_const(m_setItems)) {
        if (m_menu)
            m_menu->removeAction(a);
        m_window->removeAction(a);
        // Deletion waits for the event loop, so an action that is still delivering its own signal
        // is not destroyed under it.
        a->deleteLater();
    }
    m_setItems.clear();
    for (const OperationGroup& set : m_sets.rows()) {
        // A set that is not shown has no item and no action, so its shortcut does nothing.
        if (set.name.isEmpty() || set.visibleMenu != QLatin1String("1"))
            continue;
        const QString key = set.name.toLower();
        // The number belongs to the lower-case name and outlives the action. With sets "A" and "B"
        // numbered 0 and 1, hiding "A" and showing it again gives it "acttxt30" once more, and "B"
        // stays "acttxt31" throughout. Numbers are not handed out twice, even after a set is gone.
        if (!m_actionNumbers.contains(key))
            m_actionNumbers.insert(key, m_nextActionNumber++);
        auto* a = new QAction(set.name, m_window);
        a->setObjectName(kSetActionPrefix + QString::number(m_actionNumbers.value(key)));
        a->setShortcut(QKeySequence(set.shortCut, QKeySequence::PortableText));
        a->setShortcutContext(Qt::ApplicationShortcut);
        a->setToolTip(QLatin1Char('|') + set.shortCut);
        a->setProperty("category", QStringLiteral("Csoportos műveletek"));
        // The lambda needs its own copy: `set` refers to a row that may be changed or gone by the
        // time the action is triggered.
        const QString name = set.name;
        connect(a, &QAction::triggered, this, [this, name] { runSet(name, Target::Editor); });
        // Qt honours an action's shortcut only when the action belongs to a widget. Adding it to
        // the main window keeps the key working even without the submenu.
        m_window->addAction(a);
        if (m_menu)
            m_menu->addAction(a);
        m_setItems << a;
    }
}

// Does nothing while the operations panel does not exist.
void TextSetsFeature::showInPanel()
{
    if (UserOperationsPanel* panel = m_operations.panel())
        panel->showGroups(m_sets.names());
}

// Brings the window up to date, sizes and centres it, runs it, and gives the focus back to the
// active editor afterwards.
void TextSetsFeature::openWindow()
{
    // A window made now has just built its palettes and chooser; one kept from before catches up.
    const bool existed = window(false) != nullptr;
    TextOperationsWindow* w = window(true);
    if (!w)
        return;
    if (existed) {
        w->rebuildPalettes();
        w->fillChooser();
    }
    m_help.setTopic(QStringLiteral("textchangegroup"), QStringLiteral("#3"));
    w->resize(nrv::settings().integer(Setting::TextOperationsWidth), nrv::settings().integer(Setting::TextOperationsHeight));
    // The panel's list is touched only once its contents are made. The choice comes after
    // fillChooser(), so that the chooser already holds the current names.
    if (UserOperationsPanel* panel = m_operations.panel(); panel && panel->contentsMade() && panel->groupList()->currentItem())
        w->choose(panel->groupList()->currentItem()->text());
    // Needs the size set above. With the main window's centre at (800, 450) and a 600 x 400
    // window, whose rect centre is (299, 199), the top left corner lands at (501, 251).
    w->move(m_window->geometry().center() - w->rect().center());
    w->exec();
    if (EditorView* e = m_tabs.view(-1))
        e->takeFocus();
}

// Turns the set into steps and runs them without preview. The row pointer from find() is used only
// up to stepsOf(), before any step runs. An unknown name returns false before anything is recorded
// in the history.
bool TextSetsFeature::runSet(const QString& name, Target target)
{
    const OperationGroup* set = m_sets.find(name);
    if (!set)
        return false;
    // This state is shared by the whole program. The caption stands only while the set runs and is
    // cleared on success and failure alike, so later operations are not taken as part of the set.
    nrv::UserOperationRun& state = nrv::userOperationRun();
    // The run is the last used command under "<name> (<caption>)".
    state.groupCaption = set->name + QStringLiteral(" (") + historyCaption() + QLatin1Char(')');
    m_history.record(state.groupCaption);
    const QList<TextSetStep> steps = TextOperationSets::stepsOf(
        *set, [this](const QString& t) { return operationExists(t); }, [this](const QString& n) { return actionStep(n); });
    const bool ran = run(steps, target, false, nullptr, nullptr);
    state.groupCaption.clear();
    return ran;
}

bool TextSetsFeature::operationExists(const QString& title) const
{
    return m_operations.titles().contains(title);
}

// Builds the palettes in the order sg1 to sg6, leaving out sg3 to sg5 until the action steps are
// set. The code of a step tells its kind: a group's action name for a recorded operation, "||" and
// a row number for a replacement list, "|" and the caption for a fixed pair.
QList<TextOperationsWindowHost::Palette> TextSetsFeature::palettes() const
{
    QList<Palette> out;
    Palette recorded{QStringLiteral("Rögzített műveletek"), QStringLiteral("sg1"), {}};
    // The panel's first tab names the palette once its pages exist; until then the built-in
    // caption serves.
    if (UserOperationsPanel* panel = m_operations.panel(); panel && panel->contentsMade())
        recorded.caption = panel->pages()->tabText(0);
    for (const UserOperationStore::Group& g : m_operations.operations().store().groups())
        for (const UserOperation& o : g.operations)
            recorded.rows << TextSetStep{o.title, g.actionName, QStringLiteral("C")};
    out << recorded;
    Palette user{QStringLiteral("Felhasználói cserék"), QStringLiteral("sg2"), {}};
    // The code carries the table's own row number, not the position in the palette: live rows 0, 2
    // and 5 give "||0", "||2" and "||5".
    for (int row : m_changes.liveRows())
        user.rows << TextSetStep{m_changes.caption(row), QStringLiteral("||") + QString::number(row), QStringLiteral("B")};
    out << user;
    if (m_actionSteps) {
        out << Palette{QStringLiteral("Felhasználói sorműveletek"), QStringLiteral("sg3"), m_actionSteps->userLineInserts()};
        out << Palette{QStringLiteral("Konvertálások"), QStringLiteral("sg4"), m_actionSteps->conversions()};
        out << Palette{QStringLiteral("Sorműveletek"), QStringLiteral("sg5"), m_actionSteps->lineOperations()};
    }
    Palette builtin{QStringLiteral("Cserék"), QStringLiteral("sg6"), {}};
    for (const QString& caption : TextChangeTable::fixedPairs())
        builtin.rows << TextSetStep{caption, QLatin1Char('|') + caption, QString()};
    out << builtin;
    return out;
}

// The pointer is borrowed: the destructor does not delete it, so the object must live as long as
// it is set here.
void TextSetsFeature::setActionSteps(TextSetActionSteps* steps)
{
    m_actionSteps = steps;
}

void TextSetsFeature::refreshPalettesLater()
{
    // Later, not now: the change may come from a palette's own handler, whose grid a rebuild
    // deletes.
    QTimer::singleShot(0, this, [this] {
        if (auto* w = window(false); w && w->isVisible())
            w->rebuildPalettes();
    });
}

std::optional<TextSetStep> TextSetsFeature::actionStep(const QString& name) const
{
    return m_actionSteps ? m_actionSteps->actionStep(name) : std::nullopt;
}

// Reverses the "||" code made in palettes(): "||7" opens row 7. A fixed pair such as "|x", or "||"
// without a number, leaves `ok` false and nothing is opened.
void TextSetsFeature::editReplacementList(const QString& code)
{
    bool ok = false;
    const int row = code.startsWith(QLatin1String("||")) ? code.mid(2).toInt(&ok) : -1;
    if (m_actionSteps && ok)
        m_actionSteps->editReplacementList(row);
}

void TextSetsFeature::editLineInsert(const QString& actionName)
{
    if (m_actionSteps)
        m_actionSteps->editLineInsert(actionName);
}

void TextSetsFeature::runActionStep(const QString& name)
{
    if (m_actionSteps)
        m_actionSteps->runActionStep(name);
}

bool TextSetsFeature::runSteps(const QList<TextSetStep>& steps, bool preview, QString* input, QString* result)
{
    return run(steps, Target::Editor, preview, input, result);
}

// Carries out a run for all targets. `input` and `result` may be null; when given, they receive
// the text before and after the steps, the latter before any line break adjustment. A preview
// stops there and changes neither the clipboard nor the text by its output.
bool TextSetsFeature::run(const QList<TextSetStep>& steps, Target target, bool preview, QString* input, QString* result)
{
    // An editor is needed even for the clipboard target, since the caret is read from it and the
    // focus returns to it.
    EditorView* editor = m_tabs.view(-1);
    if (!editor) {
        nrv::messages().showBox(nrv::texts().message(161));
        return false;
    }
    // Input: the clipboard, else the selection, else the caret's line (selected for the run).
    QString text;
    bool lineSelected = false;
    // Taken before the line is selected, because the preview has to restore it and the line break
    // adjustment needs the original caret line.
    const BufferCoord caret = editor->caretXY();
    if (target != Target::Editor) {
        text = clipboardPlainText();
    } else {
        if (!editor->selAvail()) {
            lineSelected = true;
            editor->setBlockBegin({1, caret.Line});
            editor->setBlockEnd({int(editor->buffer().lineText(caret.Line).size()) + 1, caret.Line});
        }
        text = editor->selText();
    }
    QString out = TextSetRunner::run(steps, text, *this);
    if (input)
        *input = text;
    if (result)
        *result = out;
    // A selection the user made is left alone; only one made here for the caret's line is undone.
    if (preview) {
        if (lineSelected)
            editor->setCaretXY(caret);
        return true;
    }
    if (target == Target::Clipboard) {
        setClipboardText(out);
        editor->takeFocus();
        return true;
    }
    // Only text that came from the editor is adjusted. Clipboard text pasted into the editor goes
    // in as the steps left it.
    if (target == Target::Editor) {
        const BufferCoord end = editor->blockEnd();
        out = UserOperations::adjustLineBreak(out, !lineSelected && editor->selAvail(), end.Line, end.Char, caret.Line,
                                              EditCommands::lineEndOf(editor));
    }
    // One undo step; the result stays selected and the ten bookmarks stay where they were.
    editor->beginUpdate();
    // Read before the replacement, as the selection is set again from this start with the length
    // of the new text.
    const int start = editor->selStart();
    editor->replaceSelectionKeepingBookmarks(out);
    editor->setSelStart(start);
    editor->setSelLength(int(out.size()));
    editor->endUpdate();
    editor->takeFocus();
    return true;
}

// Returns true only when the rows took the change. A refused change shows a message, an ignored
// one ends silently, and neither touches the menu or emits setsStored().
bool TextSetsFeature::storeSet(const QStringList& list)
{
    const TextOperationSets::Change change = m_sets.apply(list);
    if (change.outcome == TextOperationSets::Outcome::Refused) {
        nrv::messages().showBox(nrv::texts().general(255));
        return false;
    }
    if (change.outcome == TextOperationSets::Outcome::Ignored)
        return false;
    // A change of case alone needs no move, because the numbers are kept under lower-case names.
    if (!change.oldName.isEmpty() && change.oldName.compare(change.name, Qt::CaseInsensitive) != 0) {
        // A renamed set keeps its action's number.
        if (const auto it = m_actionNumbers.constFind(change.oldName.toLower()); it != m_actionNumbers.cend()) {
            // The value is copied out first, since erase() makes the iterator invalid. The move
            // must precede rebuildMenu(), which would otherwise give the new name a fresh number:
            // renaming "A" with number 0 to "C" keeps "acttxt30".
            const int number = it.value();
            m_actionNumbers.erase(it);
            m_actionNumbers.insert(change.name.toLower(), number);
        }
    }
    rebuildMenu();
    showInPanel();
    emit setsStored();
    return true;
}

QString TextSetsFeature::shortcutHolder(const QString& shortcut) const
{
    return m_names.keyHolder(shortcut);
}

void TextSetsFeature::openHelp()
{
    m_help.openTopic();
}

// `text` is both input and output. Without plug-ins the step reports failure and leaves it as it
// was.
bool TextSetsFeature::runPlugin(const QString& caption, QString& text)
{
    return m_plugins && m_plugins->runOnText(caption, text);
}

bool TextSetsFeature::replayOperation(const QString& title)
{
    return m_operations.operations().replay(2, title);
}

int TextSetsFeature::replacementRows() const
{
    return m_changes.rowCount();
}

QString TextSetsFeature::replacementCaption(int row) const
{
    return m_changes.caption(row);
}

namespace {
// The codes of a pair resolve against the active document while a set runs.
TextChangeTable::ItemResolver codeResolver(DocumentTabs& tabs)
{
    // The sources are gathered once, when the resolver is made. Each apply call makes a new
    // resolver, so a later step works with the document active at that time. Without a document
    // the line end falls back to CR LF.
    EditorView* e = tabs.view(-1);
    return [sources = editorCodeSources(e, e ? EditCommands::lineEndOf(e) : QStringLiteral("\r\n"))](
               const QString& item, const QString& context) { return resolveSpecialCodes(item, context, sources); };
}
} // namespace

QString TextSetsFeature::applyReplacement(int row, const QString& text) const
{
    return m_changes.apply(row, text, nullptr, nrv::settings().integer(Setting::EditorTabSize), codeResolver(m_tabs));
}

QString TextSetsFeature::applyPairCaption(const QString& caption, const QString& text) const
{
    return m_changes.applyCaption(caption, text, nullptr, nrv::settings().integer(Setting::EditorTabSize), codeResolver(m_tabs));
}

void TextSetsFeature::setHistoryRecording(bool on)
{
    m_history.setRecording(on);
}

bool TextSetsFeature::historyRecording() const
{
    return m_history.recording();
}

// Leaves raw pointers to this object with the menus, so it must outlive their use of it. For a
// directed paste the menu item's hint carries the set's name.
void TextSetsFeature::contributeMenus(ContextMenuHost& menus)
{
    menus.sources().textSets = this;
    menus.setHistoryGroup(2, this);
    // Directed paste through a set: the clipboard text runs through it into the editor.
    menus.handle(UniversalCommand::TextOperationSet, this,
                 [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) { runSet(item.hint, Target::ClipboardIntoEditor); });
}
