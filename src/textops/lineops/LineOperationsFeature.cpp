/*
 * Connects the line operations and text conversions to their commands, to the user's own inserts
 * and to the steps of sets. A command ends up in runLineOperation() or runConversion(), which take
 * their text either from the editor or from the running user operation, compute a result, and put
 * it back where it came from. The insert table drives a map from row to QAction: its signals
 * create, refresh or remove the actions, and menu items follow those actions. Menus can be made
 * later than the actions, so the menu code has to cope with both orders. An editor pointer may be
 * null while an operation works on run text.
 */
#include "textops/lineops/LineOperationsFeature.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <algorithm>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include <iterator>
#include "core/messages/DisplayTextRules.h"
#include "core/operations/UserOperationRun.h"
#include "core/routines/FailureMessages.h"
#include "documents/view/DocumentTabs.h"
#include "editor/commands/EditCommands.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "platform/InputAndClipboard.h"
#include "textops/lineops/LineOperations.h"
#include "textops/lineops/LineSelection.h"
#include "textops/lineops/ReplacementListCommands.h"
#include "editor/commands/EditorCodeSources.h"
#include "textops/lineops/TextChangePanel.h"
#include "textops/lineops/TextConversions.h"
#include "textops/panels/ColumnEditPanel.h"
#include "textops/panels/LineTextPanel.h"
#include "textops/panels/MathPanel.h"
#include "textops/panels/SearchBetweenPanel.h"
#include "utils/TextPlaces.h"

namespace {
using namespace LineOperations;

const QString kInsertPrefix = QStringLiteral("acttxt2");
const QString kConversionPrefix = QStringLiteral("mi_text6");
// The conversions' commands by number: conversion n is "mi_text6<n>".
const OwnedId<Area::Textops> kConversionCommands[] = {
    cmd::mi_text61,  cmd::mi_text62,  cmd::mi_text63,  cmd::mi_text64,  cmd::mi_text65,  cmd::mi_text66,  cmd::mi_text67,  cmd::mi_text68,
    cmd::mi_text69,  cmd::mi_text610, cmd::mi_text611, cmd::mi_text612, cmd::mi_text613, cmd::mi_text614, cmd::mi_text615, cmd::mi_text616,
    cmd::mi_text617, cmd::mi_text618, cmd::mi_text619, cmd::mi_text620, cmd::mi_text621, cmd::mi_text622, cmd::mi_text623, cmd::mi_text624};
// Messages of commands that leave the text as it is: each says why.
constexpr int kAlreadyInThatForm = 181;
constexpr int kPartOfOneLine = 182;
constexpr int kLineCannotMove = 184;

// The built-in line operations in menu order, with the Tag their command branches on. The
// palette of a set shows those above 50 that have a hint, by their hint.
struct Builtin
{
    OwnedId<Area::Textops> name;
    int tag;
    bool hinted;
};
const Builtin kBuiltins[] = {
    {cmd::mi_text21, Duplicate, false},      {cmd::mi_text22, Sort, true},
    {cmd::mi_text25, RemoveEmpty, true},     {cmd::mi_text26, Join, true},
    {cmd::mi_text261, JoinBreakingAt, true}, {cmd::mi_text262, JoinTrimmed, true},
    {cmd::mi_text263, JoinWithBlank, false}, {cmd::mi_text27, Wrap, true},
    {cmd::mi_text28, TrimStart, true},       {cmd::mi_text29, TrimEnd, true},
    {cmd::mi_text23, MoveUp, false},         {cmd::mi_text24, MoveDown, false},
};

// The kind of a built-in line operation's command; none for another name.
std::optional<int> builtinTag(const QString& name)
{
    for (const Builtin& b : kBuiltins)
        if (name == QLatin1String(b.name.name))
            return b.tag;
    return std::nullopt;
}

// Asked where a message box or an editing page would open, to keep it away during a replay. Which
// text is worked on is decided separately, by whether op.mode differs from 0.
bool isReplay()
{
    const nrv::UserOperationRun& op = nrv::userOperationRun();
    return op.mode == 1 || op.replaying();
}

QString lineEndFor(const EditorView* e)
{
    return e ? EditCommands::lineEndOf(e) : QStringLiteral("\n");
}

// A selection over several lines that ends at the start of a line keeps its final line break.
bool selectionKeepsFinalBreak(const EditorView* e)
{
    if (!e || !e->selAvail())
        return false;
    const BufferCoord b = e->blockBegin();
    const BufferCoord end = e->blockEnd();
    return b.Line != end.Line && end.Char == 1;
}

void sayUnchanged(const QString& caption, int why)
{
    nrv::messages().showInfo(caption + QStringLiteral(": ") + nrv::texts().message(why), MessageLevel::Information);
}

void sayNoDocument()
{
    nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain, {.asDialog = true});
}

// Whether an operation may go on: a set run or a replay works on its own text; otherwise it needs
// a document that can be changed (without one, that is said).
bool mayChange(bool onRunText, const EditorView* e)
{
    // This comes before the look at `e`: run text needs no document, so the caller may go on with
    // a null editor.
    if (onRunText)
        return true;
    if (!e) {
        sayNoDocument();
        return false;
    }
    // A read-only document ends the command without a message.
    return !e->isReadOnly();
}

// Lines of `text` joined by the document's line end; one final line break dropped.
QString normalised(const QString& text, const QString& lineEnd)
{
    return splitLines(text).join(lineEnd);
}
} // namespace

LineOperationsFeature::LineOperationsFeature(WindowHost& host, const CommandNames& names, DocumentTabs& tabs, UsedActionsHistory& history,
                                             QVector<QStringList>& records, TextChangeTable* replacements, TextChangeMenu* replacementMenu)
    : QObject(host.parentWidget()),
      m_host(host),
      m_window(host.parentWidget()),
      m_actions(host.actions()),
      m_tabs(tabs),
      m_history(history),
      m_records(records)
{
    ActionRegistry& actions = m_actions;
    const auto textCommands = actions.forArea<Area::Textops>();
    // The QAction, once one is made, carries its kind as the user's own line inserts do.
    const auto builtin = [this, textCommands](OwnedId<Area::Textops> id, int tag) {
        // The property is set when the action comes into being, which can be later than this
        // constructor. The command handler below does not depend on it, as it carries the tag
        // itself.
        m_actions.whenMade(id, this, [tag](QAction* a) { a->setProperty("Tag", tag); });
        textCommands.handle(id, this, [this, id, tag] { runLineOperation({tag, QString::fromLatin1(id.name), m_actions.text(id), {}}); });
    };
    for (const Builtin& b : kBuiltins)
        builtin(b.name, b.tag);
    // A second command for the same join as mi_text26, run under its own name and caption.
    builtin(cmd::Action4, int(Join));
    // Conversion n is looked up at index n - 1 and the numbers run up to Count, so a conversion
    // added without its command stops the build here.
    static_assert(std::size(kConversionCommands) == TextConversions::Count);
    for (const auto id : kConversionCommands)
        if (m_actions.contains(id))
            textCommands.handle(id, this, [this, id] { runConversion(QString::fromLatin1(id.name), m_actions.text(id)); });
    // Conversion 21 carries the caption of the formula command.
    if (m_actions.contains(cmd::mi_math))
        m_actions.whenMade(cmd::mi_text621, this, [this](QAction* a) { a->setText(frame::cleanCaption(m_actions.text(cmd::mi_math))); });

    connectPanelCommands();

    // Case changes stand in the text-handling menu too, before "Sorműveletek", when it is made.
    actions.whenMade(cmd::menu::mi_operationsmenu, this, [this](QMenu* menu) {
        QAction* lineMenu = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(cmd::menu::mi_text2.name))
                lineMenu = a;
        // If the line menu was not found, lineMenu is null and insertAction() appends at the end
        // instead.
        for (int n = 0; n < 3; ++n)
            if (m_actions.contains(kConversionCommands[n]))
                menu->insertAction(lineMenu, m_actions.actionToPlace(kConversionCommands[n]));
    });
    // The user's line inserts show in it from when it is made.
    actions.whenMade(cmd::menu::mi_text2, this, [this](QMenu* menu) {
        m_lineMenu = menu;
        // Actions made before this menu existed have no item yet. The rows are sorted so that the
        // items stand in row order, and each item is filled by updateInsertAction() after it is
        // made.
        QList<int> rows = m_insertActions.keys();
        std::sort(rows.begin(), rows.end());
        for (int row : rows) {
            addInsertItem(m_insertActions.value(row));
            updateInsertAction(row);
        }
    });

    connect(&m_table, &LineInsertTable::rowAdded, this, [this](int row) {
        addInsertAction(row);
        keepRecords();
    });
    connect(&m_table, &LineInsertTable::rowChanged, this, [this](int row) {
        // The action is brought up to date before the records go out, so whoever listens to
        // lineInsertsChanged() finds both in step.
        updateInsertAction(row);
        keepRecords();
    });
    connect(&m_table, &LineInsertTable::rowRemoved, this, [this](int row) {
        removeInsertAction(row);
        keepRecords();
    });
    m_table.load(records);
    // Both parts are needed. Without them m_replacements stays null, the user menu shows its entry
    // disabled, and editReplacementList() does nothing.
    if (replacements && replacementMenu)
        m_replacements = new ReplacementListCommands(*replacements, *replacementMenu, tabs, history, host, names, this);
    m_actions.whenMade(cmd::menu::mi_text4, this, [this](QMenu* menu) { buildUserMenu(menu); });
}

template <typename Panel> Panel* LineOperationsFeature::panel(const char* name) const
{
    // Gives null when there is no panel of that name or it has another type, so callers test the
    // result before use.
    return qobject_cast<Panel*>(m_host.inputPanel(QString::fromLatin1(name)));
}

void LineOperationsFeature::connectPanelCommands()
{
    const auto textCommands = m_actions.forArea<Area::Textops>();
    // Commands that run a page of the input dialog: the text handling, the calculator and the
    // column editing.
    textCommands.handle(cmd::mi_stringother, this, [this] {
        if (auto lines = panel<LineTextPanel>("pszovegkezeles"))
            lines->run(m_actions.text(cmd::mi_stringother));
    });
    textCommands.handle(cmd::mi_math, this, [this] {
        if (auto* math = panel<MathPanel>("pMath"))
            math->run(m_actions.text(cmd::mi_math));
    });
    textCommands.handle(cmd::mi_searchbetween, this, [this] {
        if (auto* between = panel<SearchBetweenPanel>("pSearchBetween"))
            between->run(m_actions.text(cmd::mi_searchbetween));
    });
    textCommands.handle(cmd::mi_columnedit, this, [this] {
        if (auto* columns = panel<ColumnEditPanel>("pColumnEdit"))
            columns->run(m_actions.hint(cmd::mi_columnedit).section(QLatin1Char('|'), -1));
    });
}

void LineOperationsFeature::buildUserMenu(QMenu* menu)
{
    menu->menuAction()->setToolTip(QStringLiteral("Felhasználói szövegműveletek kezelése"));
    menu->menuAction()->setStatusTip(menu->menuAction()->toolTip());
    QAction* changes = menu->addAction(nrv::texts().general(259));
    changes->setObjectName(QStringLiteral("mi_text4changes"));
    changes->setProperty("Tag", -2);
    if (m_replacements)
        connect(changes, &QAction::triggered, this, [this] { editReplacementList(-1); });
    else
        changes->setEnabled(false);
    QAction* lines = menu->addAction(nrv::texts().general(241));
    lines->setObjectName(QStringLiteral("mi_text4lines"));
    lines->setProperty("Tag", -1);
    connect(lines, &QAction::triggered, this, [this] { openLineInsertPage(QString()); });
    menu->addSeparator();
    if (m_actions.contains(cmd::mi_textoperations)) {
        // Replaces the part of the hint before the bar and keeps the part after the last one. It
        // is set before the action is placed in the menu.
        m_actions.setHint(cmd::mi_textoperations,
                          QStringLiteral("Kijelölt szövegeken végezhető összetett műveletek|")
                              + m_actions.hint(cmd::mi_textoperations).section(QLatin1Char('|'), -1));
        menu->addAction(m_actions.actionToPlace(cmd::mi_textoperations));
    }
}

void LineOperationsFeature::contributeMenus(ContextMenuHost& menus)
{
    menus.findRunTimeItems(AutoMenuOwner::LineInserts, this, [this](int row) { return m_insertActions.value(row); });
}

void LineOperationsFeature::keepRecords()
{
    // The list is rebuilt whole from the live rows, so blanked rows drop out and a position in it
    // need not equal the row number in the table.
    m_records = m_table.records();
    emit lineInsertsChanged();
}

void LineOperationsFeature::addInsertAction(int row)
{
    auto* a = new QAction(m_window);
    a->setObjectName(kInsertPrefix + QString::number(row));
    a->setProperty("Tag", int(UserInsert));
    a->setShortcutContext(Qt::WindowShortcut);
    // The action belongs to the window and not to a menu, so its shortcut works even when the line
    // menu has not been made.
    m_window->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] { runLineOperation(a); });
    // Item first, then the map, then the update: updateInsertAction() finds the action through the
    // map and the item through the action's property, and gives both their text.
    addInsertItem(a);
    m_insertActions.insert(row, a);
    updateInsertAction(row);
}

// The menu item only shows the shortcut; the action runs it, hidden item or not.
void LineOperationsFeature::addInsertItem(QAction* a)
{
    if (!m_lineMenu)
        return;
    auto* item = new QAction(m_lineMenu);
    // Item and action carry the same key. With the window-wide context on both, Qt would see an
    // ambiguous shortcut and trigger neither.
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, a, &QAction::trigger);
    m_lineMenu->addAction(item);
    // The link from action to item, read again when the row is updated or removed. It is kept as a
    // QObject pointer, so readers cast it back.
    a->setProperty("menuItem", QVariant::fromValue(static_cast<QObject*>(item)));
}

void LineOperationsFeature::updateInsertAction(int row)
{
    QAction* a = m_insertActions.value(row);
    if (!a)
        return;
    const QString name = m_table.cell(row, LineInsertTable::Name);
    const QKeySequence key(m_table.cell(row, LineInsertTable::Shortcut), QKeySequence::PortableText);
    // A single "&" in a menu text marks the access key, so it is doubled to be shown: "A&B" is set
    // as "A&&B". The plain name is kept in lineInsertName, because the table is searched with
    // that.
    a->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setProperty("lineInsertName", name);
    a->setToolTip(name);
    a->setStatusTip(m_table.cell(row, LineInsertTable::Text));
    a->setShortcut(key);
    if (auto* item = qobject_cast<QAction*>(a->property("menuItem").value<QObject*>())) {
        item->setText(a->text());
        item->setStatusTip(a->statusTip());
        item->setShortcut(key);
        // Just "1" shows the item. A hidden one leaves the action and its shortcut at work.
        item->setVisible(m_table.cell(row, LineInsertTable::Shown) == QLatin1String("1"));
    }
}

void LineOperationsFeature::removeInsertAction(int row)
{
    QAction* a = m_insertActions.take(row);
    if (!a)
        return;
    // The item is a child of the menu, not of the action, so deleting the action would leave it
    // behind. deleteLater() puts both deletions off until control is back in the event loop.
    if (auto* item = qobject_cast<QAction*>(a->property("menuItem").value<QObject*>()))
        item->deleteLater();
    m_window->removeAction(a);
    a->deleteLater();
}

bool LineOperationsFeature::storeLineInsert(const QStringList& values)
{
    // The caption test is for new names: one already in the table can still be changed even if it
    // equals a built-in caption. Case is ignored, as in the table's own search.
    const QString name = values.value(LineInsertTable::Name);
    // A built-in line operation's caption would be found instead of the user's operation.
    for (const Builtin& b : kBuiltins)
        if (m_actions.contains(b.name) && !name.isEmpty() && m_table.rowOf(name) < 0
            && frame::cleanCaption(m_actions.text(b.name)).compare(name, Qt::CaseInsensitive) == 0) {
            nrv::messages().showBox(fillPlaces(nrv::texts().message(15), QStringLiteral("\n")));
            return false;
        }
    switch (m_table.store(values)) {
    case LineInsertTable::Outcome::Added:
    case LineInsertTable::Outcome::Changed:
        return true;
    case LineInsertTable::Outcome::NameMissing:
        nrv::messages().showBox(nrv::texts().message(105) + QLatin1Char('\n') + nrv::texts().word(11));
        return false;
    case LineInsertTable::Outcome::TextMissing:
        nrv::messages().showBox(nrv::texts().message(105) + QLatin1Char('\n') + nrv::texts().general(166));
        return false;
    // Among others, a list of fewer than four values ends here, without a message.
    default:
        return false;
    }
}

bool LineOperationsFeature::removeLineInsert(const QString& name)
{
    return m_table.remove(name) == LineInsertTable::Outcome::Deleted;
}

void LineOperationsFeature::openLineInsertPage(const QString& name)
{
    if (isReplay())
        return;
    auto* page = panel<TextChangePanel>("pTextChange");
    if (!page)
        return;
    // The page gets its table and this feature before it is run, since it shows and stores the
    // rows through them.
    page->attach(&m_table, this);
    page->runLineInsertPage(nrv::texts().general(241), name);
}

void LineOperationsFeature::setNumberBase(int base)
{
    // The base is written with one digit group per remainder; 255 is the largest base it keeps.
    m_base = std::clamp(base, 2, 255);
}

// ---- running ----

void LineOperationsFeature::runLineOperation(QAction* a)
{
    // Actions of user inserts share one tag, so the operation is told by lineInsertName; for a
    // built-in command that property is absent and the name is empty.
    if (a)
        runLineOperation({a->property("Tag").toInt(), a->objectName(), a->text(), a->property("lineInsertName").toString()});
}

// Runs one line operation from start to end: choose the text, split it, compute the result, store
// it. Duplicating and moving lines branch off early, because they work on the caret line and not
// on a text. The tag alone chooses the operation; the caption serves the messages.
void LineOperationsFeature::runLineOperation(const LineOperation& command)
{
    const int tag = command.tag;
    nrv::UserOperationRun& op = nrv::userOperationRun();
    const bool onRunText = op.mode != 0;
    // Recorded before the checks below, so a user insert enters the history even if it is then
    // refused.
    if (tag == UserInsert)
        m_history.record(command.name);
    EditorView* e = m_tabs.view(-1);
    if (!mayChange(onRunText, e))
        return;
    const QString caption = frame::cleanCaption(command.caption);
    if (tag == Duplicate || tag == MoveUp || tag == MoveDown) {
        // On run text these three do nothing, as there is no caret line to copy or move.
        if (!onRunText && !editorOperation(e, tag))
            sayUnchanged(caption, kLineCannotMove);
        return;
    }
    const QString lineEnd = lineEndFor(e);
    QString text;
    if (onRunText) {
        text = op.sourceText;
    } else {
        // Every line operation works on whole lines: a part of a line is never sorted or joined
        // on its own, which would split the markup around it.
        if (LineSelection::takeWholeLines(*e) == LineSelection::Taken::PartOfOneLine) {
            // takeWholeLines() is asked before the text is read, as the selection it leaves is the
            // one worked on.
            sayUnchanged(caption, kPartOfOneLine);
            return;
        }
        text = e->selText();
    }
    // UserInsert is -1 and so passes with an empty text; userInsert() then works on the
    // operation's own text. The other tags still possible here are 51 and above.
    if (tag >= Sort && text.isEmpty()) {
        if (!isReplay())
            nrv::messages().showBox(nrv::texts().general(253), Notice::Information);
        return;
    }
    const QStringList lines = splitLines(text);
    QString result;
    bool ok = false;
    switch (tag) {
    case Sort:
        result = sortLines(lines).join(lineEnd);
        break;
    case RemoveEmpty:
        result = removeEmptyLines(lines).join(lineEnd);
        break;
    case Join:
        result = join(lines);
        break;
    case JoinBreakingAt: {
        // The lines are joined before the question is asked. Cancelling or an empty answer leaves
        // the plain join as the result; the answer just adds breaks to it.
        result = join(lines);
        const QString at =
            askForText(frame::cleanCaption(m_actions.contains(cmd::mi_text261) ? m_actions.text(cmd::mi_text261) : command.caption),
                       nrv::texts().message(27), QString(), ok, -1, -1);
        if (ok && !at.isEmpty())
            result = breakAfter(result, at, lineEnd);
        break;
    }
    case JoinTrimmed:
        result = joinTrimmed(lines);
        break;
    case JoinWithBlank:
        result = joinWithBlank(lines);
        break;
    case Wrap: {
        result = join(lines);
        const QString prompt = fillPlaces(nrv::texts().general(238), QStringLiteral("\n\n"));
        // The suggested answer is one blank, which puts each word on its own line: "a b c" becomes
        // three lines.
        const QString answer = askForText(QStringLiteral("Paraméteres futtatás"), prompt, QStringLiteral(" "), ok, -1, -1);
        if (ok)
            result = wrap(result, answer, lineEnd);
        break;
    }
    case TrimStart:
        result = trimLineStarts(lines).join(lineEnd);
        break;
    case TrimEnd:
        result = trimLineEnds(lines).join(lineEnd);
        break;
    case UserInsert: {
        // The row is looked up by name at the time of running, so an operation removed in the
        // meantime ends the command unchanged.
        const int row = m_table.rowOf(command.insertName);
        if (row < 0)
            return;
        result = userInsert(row, text, lineEnd, e);
        break;
    }
    default:
        return;
    }
    if (onRunText) {
        // The result replaces the run text, where a following operation in the same run finds it
        // as its source.
        op.sourceText = result;
        return;
    }
    // Whether the selection ends at a line start is asked before writeBack() replaces it;
    // afterwards the block has other bounds.
    if (!writeBack(e, result, lineEnd, selectionKeepsFinalBreak(e)))
        sayUnchanged(caption, kAlreadyInThatForm);
}

QString LineOperationsFeature::userInsert(int row, const QString& text, const QString& lineEnd, EditorView* e)
{
    const QString name = m_table.cell(row, LineInsertTable::Name);
    const SpecialCodeSources sources = editorCodeSources(e, lineEnd);
    const QString stored = m_table.cell(row, LineInsertTable::Text);
    // The stored text can hold special codes, so it is resolved at each run and not when it is
    // saved. The operation's name goes along here, while the second resolving below, for an empty
    // selection, passes none.
    const QString insert = resolveSpecialCodes(stored, name, sources);
    // Nothing to work on: the operation's own text is the text.
    const QStringList lines = text.isEmpty() ? splitLines(resolveSpecialCodes(stored, QString(), sources)) : splitLines(text);
    return insertIntoLines(lines, m_table.insertOf(row), insert).join(lineEnd);
}

bool LineOperationsFeature::writeBack(EditorView* e, const QString& text, const QString& lineEnd, bool keepFinalBreak)
{
    const QString result = text + (keepFinalBreak ? lineEnd : QString());
    // An equal result is not written, so the document does not become modified. The caller turns
    // false into a message.
    if (result == e->selText())
        return false;
    // Mode, block bounds and start are read before the replacement changes them. A column block is
    // restored by its two corners, since a start and a length describe running text; a normal
    // selection is laid over the new text by its new length.
    const bool column = e->selectionMode() == SelectionMode::Column;
    const BufferCoord begin = e->blockBegin();
    const BufferCoord end = e->blockEnd();
    e->beginUpdate();
    const int start = e->selStart();
    e->replaceSelectionKeepingBookmarks(result);
    if (column) {
        e->setBlockBegin(begin);
        e->setBlockEnd(end);
    } else {
        e->setSelStart(start);
        e->setSelLength(int(result.size()));
    }
    e->endUpdate();
    e->takeFocus();
    return true;
}

bool LineOperationsFeature::editorOperation(EditorView* e, int tag)
{
    const BufferCoord caret = e->caretXY();
    const QString lineEnd = lineEndFor(e);
    const QString line = e->buffer().lineText(caret.Line);
    if (tag == Duplicate) {
        e->beginUpdate();
        // Columns count from 1, so size + 1 is the place behind the last character. The break goes
        // in before the copy, which also works on a last line without a break of its own.
        e->setCaretXY({int(line.size()) + 1, caret.Line});
        e->replaceSelectedText(lineEnd + line);
        e->setCaretXY({caret.Char, caret.Line + 1});
        e->endUpdate();
        return true;
    }
    const int other = tag == MoveUp ? caret.Line - 1 : caret.Line + 1;
    // The first line cannot go up nor the last one down; false makes the caller say so.
    if (other < 1 || other > e->buffer().lineCount())
        return false;
    const int first = std::min(caret.Line, other);
    const int second = std::max(caret.Line, other);
    const QString upper = e->buffer().lineText(first);
    const QString lower = e->buffer().lineText(second);
    e->beginUpdate();
    e->setBlockBegin({1, first});
    e->setBlockEnd({int(lower.size()) + 1, second});
    e->replaceSelectionKeepingBookmarks(lower + lineEnd + upper);
    e->setCaretXY({caret.Char, other});
    e->endUpdate();
    return true;
}

bool LineOperationsFeature::askBase(const QString& caption)
{
    // Index 17 is conversion 18, the one that runConversion() asks a base for.
    const auto baseCommand = kConversionCommands[17];
    bool ok = false;
    const QString title =
        fillPlaces(nrv::texts().general(126), frame::cleanCaption(m_actions.contains(baseCommand) ? m_actions.text(baseCommand) : caption));
    const QString answer =
        askForText(title, fillPlaces(nrv::texts().general(26), QStringLiteral("\n")), QString::number(m_base), ok, -1, -1);
    if (!ok)
        return false;
    qint32 base = 0;
    // An answer that is no number is said, naming the field it belongs to.
    if (!parseIntOrWarn(answer.trimmed(), nrv::texts().general(26).section(QStringLiteral("%s"), 0, 0), base))
        return false;
    setNumberBase(base);
    return true;
}

// Converts the run text, the selection, the word at the caret, or a stretch the user names, in
// that order of choice. hadSelection remembers whether the user made the selection, as it decides
// later where caret and selection end up. The source is gathered and the conversion finished
// before the document's text is changed.
void LineOperationsFeature::runConversion(const QString& name, const QString& commandCaption)
{
    if (!name.startsWith(kConversionPrefix))
        return;
    bool known = false;
    // The number is what follows the prefix: "mi_text618" gives 18. Names without a number or
    // outside 1 to Count are ignored.
    const int number = name.mid(kConversionPrefix.size()).toInt(&known);
    if (!known || number < 1 || number > TextConversions::Count)
        return;
    nrv::UserOperationRun& op = nrv::userOperationRun();
    const bool onRunText = op.mode != 0;
    EditorView* e = m_tabs.view(-1);
    if (!mayChange(onRunText, e))
        return;
    const QString caption = frame::cleanCaption(commandCaption);
    const QString lineEnd = lineEndFor(e);
    QString source;
    bool hadSelection = false;
    int caretIndex = 0;
    if (onRunText) {
        source = op.sourceText;
    } else if (e->selAvail()) {
        hadSelection = true;
        source = e->selText();
    } else {
        // Read before the word is selected, since the selection moves selStart; the caret is put
        // back to this index later.
        caretIndex = e->selStart();
        const BufferCoord caret = e->caretXY();
        const BufferCoord from = e->buffer().wordStartAt(caret);
        const BufferCoord to = e->buffer().wordEndAt(caret);
        if (from != to) {
            e->setBlockBegin(from);
            e->setBlockEnd(to);
            source = e->selText();
        } else {
            // On no word: how many characters from the caret (-1: the whole document).
            bool ok = false;
            const QString prompt =
                fillPlaces(nrv::texts().message(176),
                           {QStringLiteral("%1,%2").arg(caret.Line).arg(caret.Char), QStringLiteral("\n\n"), QStringLiteral("\n"),
                            QString::number(e->buffer().textLength()), QStringLiteral("\n\n"), QStringLiteral("-1")});
            const QString answer = askForText(caption, prompt, QString(), ok, -1, -1);
            if (!ok || answer.isEmpty())
                return;
            qint32 count = 50;
            // An answer that does not parse counts as 50. Negative numbers other than -1 become 0
            // characters, and the empty source ends the command below.
            if (!parseIntOrWarn(answer, caption, count))
                count = 50;
            if (count == -1) {
                e->selectAll(true);
                source = e->selText();
            } else {
                source = e->buffer().textRange(caretIndex, std::max(0, count));
            }
        }
    }
    if (source.isEmpty()) {
        if (!isReplay())
            nrv::messages().showBox(nrv::texts().general(253), Notice::Information);
        return;
    }
    // Asked before converting, so a cancelled or invalid answer leaves the text alone.
    if (number == 18 && !askBase(caption))
        return;
    const TextConversions::Result r = TextConversions::convert({number, source, lineEnd, m_base});
    // These errors are shown one by one and do not end the command; r.error further down does.
    for (const QString& error : r.numberErrors)
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + caption + QStringLiteral(")\n") + nrv::texts().word(121)
                                     + QStringLiteral(":\n") + error,
                                 MessageLevel::Information, {.asDialog = true});
    if (!r.error.isEmpty()) {
        // The text stays; what went wrong is said on the information bar.
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + caption + QStringLiteral("): ") + r.error,
                                 MessageLevel::Warning);
        if (!hadSelection && !onRunText && e->selAvail())
            e->setSelStart(caretIndex); // the word the command chose goes unselected again
        return;
    }
    // Brings mixed line ends in the result to the document's own and drops one final break, which
    // is added again below where the selection had it.
    const QString result = normalised(r.text, lineEnd);
    if (onRunText) {
        op.sourceText = result;
        return;
    }
    const bool keepFinal = selectionKeepsFinalBreak(e);
    const QString text = result + (keepFinal ? lineEnd : QString());
    // Holding Ctrl counts just for a selection the user made, and not while the history is
    // running, when the state of the keyboard has nothing to do with the command.
    const bool insertBefore = hadSelection && (QApplication::keyboardModifiers() & Qt::ControlModifier) && !m_history.running();
    // With Ctrl an equal result is still wanted, as it is added before the selection instead of
    // replacing it.
    if (e->selAvail() && !insertBefore && text == e->selText()) {
        // Nothing to change: the document stays unmodified.
        sayUnchanged(caption, kAlreadyInThatForm);
        if (!hadSelection)
            e->setSelStart(caretIndex);
        return;
    }
    if (hadSelection) {
        // Ctrl held: the selection stays and the result goes before it.
        if (insertBefore)
            e->setSelStart(e->selStart());
        else
            nrv::messages().showTip(28, caption);
    }
    const bool column = e->selectionMode() == SelectionMode::Column;
    const BufferCoord begin = e->blockBegin();
    const BufferCoord end = e->blockEnd();
    e->beginUpdate();
    const int start = e->selStart();
    e->replaceSelectionKeepingBookmarks(text);
    // A word the command picked itself is not left selected: the caret returns to its old index. A
    // selection made by the user is laid over the new text instead.
    if (!hadSelection) {
        e->setSelStart(caretIndex);
    } else if (column) {
        e->setBlockBegin(begin);
        e->setBlockEnd(end);
    } else {
        e->setSelStart(start);
        e->setSelLength(int(text.size()));
    }
    e->endUpdate();
    e->takeFocus();
}

// ---- steps of sets ----

std::optional<TextSetStep> LineOperationsFeature::actionStep(const QString& name) const
{
    // The three name prefixes tell the kinds apart. An insert is searched among the live actions,
    // so the name of a removed one gives no step.
    if (name.startsWith(kInsertPrefix)) {
        for (QAction* a : m_insertActions)
            if (a->objectName() == name)
                return TextSetStep{a->property("lineInsertName").toString(), name, QStringLiteral("A")};
        return std::nullopt;
    }
    if (name.startsWith(QLatin1String("mi_text2"))) {
        const std::optional<ActionId> id = commandIdNamed(name);
        // The name alone is not enough: the command must also stand in the line menu, as the first
        // entry of its menu path shows.
        if (!m_actions.contains(id) || m_actions.menuPathOf(*id).value(0) != QLatin1String(cmd::menu::mi_text2.name))
            return std::nullopt;
        return TextSetStep{m_actions.hint(*id), name, QStringLiteral("2")};
    }
    if (name.startsWith(kConversionPrefix)) {
        const std::optional<ActionId> id = commandIdNamed(name);
        if (!m_actions.contains(id))
            return std::nullopt;
        return TextSetStep{frame::cleanCaption(m_actions.text(*id)), name, QStringLiteral("2")};
    }
    return std::nullopt;
}

QList<TextSetStep> LineOperationsFeature::userLineInserts() const
{
    QList<TextSetStep> out;
    // Goes by row number and not through the map, so the steps come in table order; blanked rows
    // have no action and are passed over.
    for (int row = 0; row < m_table.rowCount(); ++row)
        if (QAction* a = m_insertActions.value(row))
            out << TextSetStep{m_table.cell(row, LineInsertTable::Name), a->objectName(), QStringLiteral("A")};
    return out;
}

QList<TextSetStep> LineOperationsFeature::conversions() const
{
    QList<TextSetStep> out;
    for (int n = 1; n <= TextConversions::Count; ++n)
        if (auto step = actionStep(kConversionPrefix + QString::number(n)))
            out << *step;
    return out;
}

QList<TextSetStep> LineOperationsFeature::lineOperations() const
{
    QList<TextSetStep> out;
    for (const Builtin& b : kBuiltins)
        if (b.tag > 50 && b.hinted)
            if (auto step = actionStep(QString::fromLatin1(b.name.name)))
                out << *step;
    return out;
}

// Runs a step by its stored name, with the same prefixes as actionStep(). A name that no longer
// matches a command or an insert does nothing.
void LineOperationsFeature::runActionStep(const QString& name)
{
    const std::optional<ActionId> id = commandIdNamed(name);
    if (name.startsWith(kConversionPrefix)) {
        if (m_actions.contains(id))
            runConversion(name, m_actions.text(*id));
        return;
    }
    if (name.startsWith(kInsertPrefix)) {
        for (QAction* a : std::as_const(m_insertActions))
            if (a->objectName() == name)
                runLineOperation(a);
        return;
    }
    // Here the whole name must match a built-in operation, and its command must be registered, as
    // the caption is taken from it.
    if (const std::optional<int> tag = builtinTag(name); tag && m_actions.contains(id))
        runLineOperation({*tag, name, m_actions.text(*id), {}});
}

void LineOperationsFeature::editReplacementList(int row)
{
    if (m_replacements)
        m_replacements->openEditor(row);
}

void LineOperationsFeature::editLineInsert(const QString& actionName)
{
    // For an insert the step's caption is the operation's plain name, which is what the page is
    // opened with. Other steps are turned away by the prefix.
    if (auto step = actionStep(actionName); step && actionName.startsWith(kInsertPrefix))
        openLineInsertPage(step->caption);
}
