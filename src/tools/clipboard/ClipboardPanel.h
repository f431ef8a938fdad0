#pragma once
// The clipboard history panel ("tool_clipboard"): the list "lsthistory" of copied texts, newest
// first, and its commands: insert an entry into the document, put it on the clipboard, limit,
// empty or save the list, and choose whose copies are recorded. The commands are the action
// table's (mi_clipbrd0 ... mi_clipbrd9); the panel's menu shows them. The list is made when the
// panel is first shown or a command needs it.
#include <QPointer>
#include <functional>

#include "core/widgets/LazyDockWidget.h"

class ActionRegistry;
class ClipboardHistory;
class QAction;
class QListWidget;
class QMainWindow;
class QActionGroup;
class QMenu;

class ClipboardPanel : public LazyDockWidget
{
    Q_OBJECT
public:
    // Docked on `window` (hidden) when one is given.
    ClipboardPanel(ClipboardHistory& history, const ActionRegistry& actions, QMainWindow* window, QWidget* parent = nullptr);

    // Makes the list.
    QListWidget* list() const
    {
        contents();
        return m_list;
    }
    // The list's menu of the panel's commands, made (with them) when first asked for.
    QMenu* menu() const;

    // The panel was shown only to pick an entry: it closes again after the pick (and on Esc).
    bool openedForPick() const { return m_forPick; }
    void setOpenedForPick(bool on) { m_forPick = on; }
    // Shows the panel for a pick with the list focused.
    void showForPick();

    // The entry the commands work on: the selected non-empty one; empty when none.
    QString currentEntry() const;
    // The commands (public for the main window's edit commands and for tests). `ctrl` stands
    // for a held Ctrl key, which closes the panel after the command.
    void insertEntry(int index, bool ctrl);
    // The paste menu lists the history's entries above its own items; "Vágólap előzmények"
    // shows it at the mouse.
    void connectPasteMenu();
    // "Vágólap kezelő" shows and hides the panel, and its tick follows the panel.
    void connectShowCommand();
    void copyEntry(bool ctrl);
    void askLimit();
    void setLimit(int limit);
    void clearOrHide();
    void saveEntry();
    void saveAll();
    // The edit commands on the focused list: cut moves the selected entry to the clipboard, copy
    // copies it. False when no entry is selected.
    bool cutEntry();
    bool copySelected();

signals:
    // An entry to insert at the document's caret.
    void insertRequested(const QString& text);
    // A new text document named `name` holding `text`.
    void newDocumentRequested(const QString& name, const QString& text);
    // The show command hid the panel: the document takes the focus back.
    void hiddenByCommand();

protected:
    QWidget* makeContents() override;

private:
    void refill();
    void closeWhenCtrl(bool ctrl);
    void showLimit() const;

    ClipboardHistory& m_history;
    const ActionRegistry& m_actions;
    QListWidget* m_list = nullptr;
    mutable QMenu* m_menu = nullptr;
    QActionGroup* m_sources = nullptr; // the two sources, once either is a QAction
    QPointer<QAction> m_limitCommand;  // mi_clipbrd3, once a QAction
    bool m_forPick = false;
};
