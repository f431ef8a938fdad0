/*
 * Shows the clipboard history as a dock list and offers its entries for insertion, copying and
 * saving. ClipboardHistory owns the texts; the list is only a view, rebuilt by refill at each
 * change, with row numbers equal to history indexes. Commands, double click and Enter end in the
 * same few methods, which read the full text from the history and pass it on by signal or
 * clipboard. The command handlers are set in the constructor, while the list is made later by
 * makeContents. connectPasteMenu and connectShowCommand add the paste menu's entries and the show
 * command.
 */
#include "tools/clipboard/ClipboardPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "editor/commands/ClipboardHistory.h"
#include "utils/TextPlaces.h"

namespace {
// Asked when a command runs, since Ctrl changes what it does: the panel closes, and an insertion
// becomes a copy.
bool ctrlHeld()
{
    return QApplication::keyboardModifiers() & Qt::ControlModifier;
}

// Enter inserts the entry; the list keeps its other keys.
class HistoryList final : public QListWidget
{
public:
    using QListWidget::QListWidget;
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Return and the keypad's Enter are separate keys in Qt, so both are tested; without a
        // callback they go to the base class.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QListWidget::keyPressEvent(e);
    }
};
} // namespace

ClipboardPanel::ClipboardPanel(ClipboardHistory& history, const ActionRegistry& actions, QMainWindow* window, QWidget* parent)
    : LazyDockWidget(QStringLiteral("Vágólap előzmények"), parent ? parent : window), m_history(history), m_actions(actions)
{
    const auto toolCommands = m_actions.forArea<Area::Tools>();
    setObjectName(QStringLiteral("tool_clipboard"));

    // The commands are QActions once the list's menu, a key or another menu needs them.
    toolCommands.handle(cmd::mi_clipbrd1, this, [this] { insertEntry(list()->currentRow(), ctrlHeld()); });
    toolCommands.handle(cmd::mi_clipbrd2, this, [this] { copyEntry(ctrlHeld()); });
    toolCommands.handle(cmd::mi_clipbrd3, this, [this] {
        closeWhenCtrl(ctrlHeld());
        askLimit();
    });
    toolCommands.handle(cmd::mi_clipbrd4, this, [this] {
        closeWhenCtrl(ctrlHeld());
        clearOrHide();
    });
    toolCommands.handle(cmd::mi_clipbrd5, this, [this] {
        closeWhenCtrl(ctrlHeld());
        saveEntry();
    });
    toolCommands.handle(cmd::mi_clipbrd6, this, [this] {
        closeWhenCtrl(ctrlHeld());
        saveAll();
    });
    // Whose copies are recorded: exactly one source. The desktop-wide one is the user's choice.
    const auto source = [this, toolCommands](OwnedId<Area::Tools> id, ClipboardHistory::Source mine) {
        // Each action joins the group when it is made, and the first one to come creates the
        // group.
        m_actions.whenMade(id, this, [this](QAction* a) {
            if (!m_sources)
                m_sources = new QActionGroup(this);
            m_sources->addAction(a);
        });
        m_actions.setChecked(id, m_history.source() == mine);
        toolCommands.handle(id, this, [this, mine] { m_history.setSource(mine); });
        // The ticks follow the history and not the click, so a source set elsewhere moves them
        // too: a change to ProgramCopies unticks mi_clipbrd0 and ticks mi_clipbrd7. The id and
        // source are captured by value because this helper is gone when the signal comes.
        connect(&m_history, &ClipboardHistory::sourceChanged, this,
                [this, id, mine](ClipboardHistory::Source s) { m_actions.setChecked(id, s == mine); });
    };
    source(cmd::mi_clipbrd0, ClipboardHistory::Source::SystemCopies);
    source(cmd::mi_clipbrd7, ClipboardHistory::Source::ProgramCopies);
    // Read by the editor when a word is selected by a double click; its tick is the whole command.
    toolCommands.handleAsStateRead(cmd::mi_clipbrd9, this);
    m_actions.whenMade(cmd::mi_clipbrd3, this, [this](QAction* a) {
        m_limitCommand = a;
        showLimit();
    });

    connect(&m_history, &ClipboardHistory::changed, this, &ClipboardPanel::refill);
    // Sets the limit the history already has, which brings the command's caption in line with it.
    setLimit(m_history.limit());

    if (window) {
        window->addDockWidget(Qt::RightDockWidgetArea, this);
        hide();
    }
}

QWidget* ClipboardPanel::makeContents()
{
    auto* list = new HistoryList(this);
    // Set before refill is called below, because refill does nothing without a list.
    m_list = list;
    list->setObjectName(QStringLiteral("lsthistory"));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setTextElideMode(Qt::ElideRight);
    list->setUniformItemSizes(true);
    setWidget(list);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& p) { menu()->popup(list->mapToGlobal(p)); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { insertEntry(list->currentRow(), ctrlHeld()); });
    list->onEnter = [this, list] { insertEntry(list->currentRow(), ctrlHeld()); };
    // The list's hint is the selected entry, which the list may show cut short.
    connect(list, &QListWidget::currentRowChanged, this, [this, list] { list->setToolTip(currentEntry()); });
    // History changes that came before the list existed were skipped, so it is filled here.
    refill();
    // First shown in a dock area, the panel gets room for its caption and entries, not the
    // narrow width its empty list asks for; the user may narrow it afterwards.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto* window = qobject_cast<QMainWindow*>(parentWidget());
            // At least 240 pixels: a caption 150 wide asks for 230 and gets 240, one 200 wide gets
            // 280.
            const int wanted = std::max(240, fontMetrics().horizontalAdvance(windowTitle()) + 80);
            // Only a panel docked left or right is widened; a floating one or one in another area
            // keeps its size.
            const bool beside = window && (window->dockWidgetArea(this) & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea));
            if (beside && !isFloating() && width() < wanted)
                window->resizeDocks({this}, {wanted}, Qt::Horizontal);
        },
        Qt::QueuedConnection);
    return list;
}

// Built at the first request and kept; later calls return the same menu.
QMenu* ClipboardPanel::menu() const
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(const_cast<ClipboardPanel*>(this));
    m_menu->setObjectName(QStringLiteral("pClipBoard"));
    const ActionId separator{nullptr};
    for (ActionId id : std::initializer_list<ActionId>{cmd::mi_clipbrd1, cmd::mi_clipbrd2, separator, cmd::mi_clipbrd3, cmd::mi_clipbrd4,
                                                       cmd::mi_clipbrd5, cmd::mi_clipbrd6, separator, cmd::mi_clipbrd0, cmd::mi_clipbrd7,
                                                       separator, cmd::mi_clipbrd8, cmd::mi_clipbrd9}) {
        // A null name marks a separator; a command that has no action to place is left out.
        if (!id.name) {
            m_menu->addSeparator();
        } else if (QAction* a = m_actions.actionToPlace(id)) {
            m_menu->addAction(a);
        }
    }
    return m_menu;
}

void ClipboardPanel::showForPick()
{
    // Makes the next insertion close the panel again, see insertEntry.
    m_forPick = true;
    show();
    raise();
    // A first row is chosen when there is none, so that Enter has an entry to insert at once.
    if (list()->currentRow() < 0 && m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setFocus();
}

QString ClipboardPanel::currentEntry() const
{
    const QListWidgetItem* item = list()->currentItem();
    // A row can be current without being selected, and then there is no entry. The text comes from
    // the history because the item holds only a shortened line.
    return item && item->isSelected() ? m_history.item(m_list->row(item)) : QString();
}

void ClipboardPanel::refill()
{
    if (!m_list)
        return;
    // Clearing the list loses the current row, so it is remembered here.
    const int row = m_list->currentRow();
    m_list->clear();
    for (const QString& text : m_history.items()) {
        // One line per entry; the whole text is the entry's hint.
        QString shown = text.left(300);
        // Carriage returns go first, so a Windows line end shows as one mark: "a\r\nb" becomes a,
        // the arrow, b.
        shown.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QChar(0x21B5)).replace(QLatin1Char('\t'), QLatin1Char(' '));
        auto* item = new QListWidgetItem(shown, m_list);
        item->setToolTip(text.left(2000));
    }
    // Keeps the position where it can: row 4 with three entries left becomes 2, and no row (-1)
    // becomes 0. An empty list is passed over, as clamp needs an upper bound not below the lower
    // one.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::clamp(row, 0, m_list->count() - 1));
}

void ClipboardPanel::closeWhenCtrl(bool ctrl)
{
    if (ctrl)
        hide();
}

void ClipboardPanel::insertEntry(int index, bool ctrl)
{
    // A negative index means the selected entry; an empty text ends the call without a signal.
    const QString text = index >= 0 ? m_history.item(index) : currentEntry();
    if (text.isEmpty())
        return;
    // With Ctrl the text goes to the clipboard and the panel closes; nothing is inserted.
    if (ctrl) {
        QApplication::clipboard()->setText(text);
        hide();
        return;
    }
    emit insertRequested(text);
    if (m_forPick) {
        m_forPick = false;
        hide();
    }
}

void ClipboardPanel::copyEntry(bool ctrl)
{
    const QString text = currentEntry();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    closeWhenCtrl(ctrl);
}

void ClipboardPanel::askLimit()
{
    const QString title = frame::cleanCaption(m_actions.contains(cmd::mi_clipboard) ? m_actions.text(cmd::mi_clipboard) : windowTitle());
    QInputDialog box(this);
    box.setWindowTitle(title);
    box.setLabelText(fillPlaces(nrv::texts().general(169), {QStringLiteral("\n")}));
    box.setInputMode(QInputDialog::IntInput);
    // Zero is accepted as a limit; cancelling the box leaves the old limit.
    box.setIntRange(0, 1000000);
    box.setIntValue(m_history.limit());
    box.move(QCursor::pos());
    if (box.exec() == QDialog::Accepted)
        setLimit(box.intValue());
}

void ClipboardPanel::setLimit(int limit)
{
    // The history comes first, because showLimit reads the limit back from it.
    m_history.setLimit(limit);
    showLimit();
}

void ClipboardPanel::showLimit() const
{
    // Once a QAction, the command carries the limit in its Tag, as the other parts of the program read it.
    if (m_limitCommand)
        m_limitCommand->setProperty("Tag", m_history.limit());
    // The number appears in the caption only for a limit above zero; otherwise the plain caption
    // is set.
    if (m_actions.contains(cmd::mi_clipbrd3))
        m_actions.setText(cmd::mi_clipbrd3,
                          m_history.limit() > 0 ? fillPlaces(nrv::texts().general(168), {QString::number(m_history.limit())})
                                                : QStringLiteral("Előzmények száma"));
}

void ClipboardPanel::clearOrHide()
{
    // Works in two steps: the first call empties the history, and a second one, with the empty
    // list still showing, closes the panel.
    if (isVisible() && m_history.items().isEmpty()) {
        hide();
        return;
    }
    m_history.clear();
}

void ClipboardPanel::saveEntry()
{
    if (m_history.items().isEmpty())
        return;
    const int row = list()->currentRow();
    // With no current row the first entry is saved.
    emit newDocumentRequested(QStringLiteral("Clipboard"), m_history.item(row >= 0 ? row : 0));
}

void ClipboardPanel::saveAll()
{
    if (m_history.items().isEmpty())
        return;
    // All entries go into one document, in list order, with a line of equals signs between them.
    emit newDocumentRequested(QStringLiteral("Clipboard"), m_history.items().join(QStringLiteral("\n===============\n")));
}

bool ClipboardPanel::cutEntry()
{
    const QString text = currentEntry();
    // False means that nothing was copied or removed.
    if (text.isEmpty())
        return false;
    QApplication::clipboard()->setText(text);
    m_history.removeAt(m_list->currentRow());
    return true;
}

// Unlike copyEntry, reports whether there was a text to copy and leaves the panel open.
bool ClipboardPanel::copySelected()
{
    const QString text = currentEntry();
    if (text.isEmpty())
        return false;
    QApplication::clipboard()->setText(text);
    return true;
}

void ClipboardPanel::connectPasteMenu()
{
    const auto toolCommands = m_actions.forArea<Area::Tools>();
    // The history's entries come first, above the menu's own items; the menu is filled before
    // this hears its opening.
    m_actions.whenMade(cmd::menu::mipaste, this, [this](QMenu* menu) {
        // Shared, because the filling function is copied into the connection below: the copy has
        // to delete the actions that the first direct call made.
        auto entries = std::make_shared<QList<QAction*>>();
        const auto list = [this, menu, entries] {
            // Deleting an action also takes it out of the menu, so the first action read next is
            // the menu's own and not an old entry.
            qDeleteAll(*entries);
            entries->clear();
            QAction* first = menu->actions().value(0);
            const QStringList items = m_history.items();
            for (int i = 0; i < items.size(); ++i) {
                QString caption = items[i].simplified();
                // A text of 75 characters shows its first 60 and an ellipsis. Ampersands are
                // doubled after the cut, so that no pair is split and none is taken for a shortcut
                // mark.
                if (caption.size() > 60)
                    caption = caption.left(60) + QChar(0x2026);
                auto* item = new QAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")), menu);
                item->setProperty("Tag", i);
                item->setToolTip(items[i].left(1000));
                // Holds the index, not the text; the entries are rebuilt at each opening, which
                // keeps the indexes in step with the history.
                connect(item, &QAction::triggered, this, [this, i] { insertEntry(i, ctrlHeld()); });
                // Each entry goes directly before the menu's own first action, so they stand in
                // history order.
                menu->insertAction(first, item);
                entries->append(item);
            }
            // The separator is listed with the entries, so the next filling deletes it too; an
            // empty history adds none.
            if (!items.isEmpty())
                entries->append(menu->insertSeparator(first));
        };
        list(); // made at its first opening
        connect(menu, &QMenu::aboutToShow, this, list);
    });
    // The history as a popup at the mouse; Ctrl+Shift+V stays paste special's.
    toolCommands.handle(cmd::mi_showclipboardhistory, this, [this] {
        if (QMenu* menu = m_actions.menu(cmd::menu::mipaste))
            menu->popup(QCursor::pos());
    });
}

void ClipboardPanel::connectShowCommand()
{
    const auto toolCommands = m_actions.forArea<Area::Tools>();
    // Without the command in the registry nothing is connected.
    if (!m_actions.contains(cmd::mi_clipboard))
        return;
    toolCommands.handle(cmd::mi_clipboard, this, [this](bool checked) {
        setOpenedForPick(false);
        setVisible(checked);
        // hiddenByCommand is sent only when this command hides the panel, not when an insertion or
        // the dock's close button does.
        if (checked)
            raise();
        else
            emit hiddenByCommand();
    });
    // Keeps the tick right however the panel is shown or closed. isVisible() is asked because the
    // signal's own argument is also false when the panel merely lies behind another tab.
    connect(this, &QDockWidget::visibilityChanged, this, [this] { m_actions.setChecked(cmd::mi_clipboard, isVisible()); });
}
