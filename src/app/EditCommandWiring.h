#pragma once
// Connects the main window's edit, clipboard and small text commands to their owners: the edit
// commands routed by focus, the clipboard history with its panel and desktop watcher, the paste
// submenu and the insert-text modifier, the selection modes of every editor, Esc, the
// replacement pairs, the texts of the current style and the formatted copies.
#include <QObject>
#include <functional>
#include <memory>
#include "core/commands/CommandId.h"

class ClipboardHistory;
class ClipboardPanel;
class DocEditor;
class SettingsLifecycle;
class EditCommands;
class InsertModifierDialog;
class SystemClipboardWatcher;
class TextChangeMenu;
class TextChangeTable;
class MainWindow;
class QAction;

class EditCommandWiring : public QObject
{
    Q_OBJECT
public:
    // After the window's documents exist.
    // `stored` (may be null) keeps the replacement pairs of the settings file.
    EditCommandWiring(MainWindow& window, SettingsLifecycle* stored, QObject* parent = nullptr);
    ~EditCommandWiring() override;

    ClipboardHistory& history() { return *m_history; }
    EditCommands& commands() { return *m_commands; }
    ClipboardPanel* clipboardPanel() const { return m_panel; }
    TextChangeTable& textChanges() { return *m_textChanges; }

    // Esc: stops or closes what is in front, in a fixed order.
    void escape();
    // Inserts a text at the active document's caret, through the insert-text modifier.
    void insertIntoDocument(const QString& text);
    // Runs a replacement pair on the selection, or on the whole document.
    void applyTextChange(int row);

private:
    void on(ActionId name, std::function<void()> handler);
    void connectEditCommands();
    void connectClipboard();
    void connectPasteMenu();
    void connectInsertModifier();
    void connectSelectionModes();
    void connectTextCommands();
    void connectSmallCommands();
    void connectTipMenu();
    DocEditor* activeEditor() const;

    MainWindow& m_window;
    SettingsLifecycle* m_stored;
    ClipboardHistory* m_history = nullptr;
    SystemClipboardWatcher* m_watcher = nullptr;
    EditCommands* m_commands = nullptr;
    ClipboardPanel* m_panel = nullptr;
    TextChangeTable* m_textChanges = nullptr;
    TextChangeMenu* m_textChangeMenu = nullptr;
    InsertModifierDialog* m_modifierDialog = nullptr;
};
