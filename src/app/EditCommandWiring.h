#pragma once
// Connects the main window's edit, clipboard and small text commands to their owners: the edit
// commands routed by focus, the clipboard history with its panel and desktop watcher, the paste
// submenu and the insert-text modifier, the selection modes of every editor, Esc, the
// replacement pairs, the texts of the current style and the formatted copies.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include "core/commands/CommandId.h"

class ClipboardHistory;
class ClipboardPanel;
class DocEditor;
class SettingsLifecycle;
class EditCommands;
class SystemClipboardWatcher;
class TextChangeMenu;
class TextChangeTable;
class ActionRegistry;
class ActiveDocument;
class DocumentWorkspace;
class MessageCentre;
class PanelStatusBar;
class QAction;
class QMainWindow;
class SecondaryWindows;
class TipBar;
struct FeatureSet;

class EditCommandWiring : public QObject
{
    Q_OBJECT
public:
    // What the commands reach of the window, after its documents exist.
    struct Services
    {
        QMainWindow& window; // the clipboard panel docks in it; the parent of the dialog and menus
        ActionRegistry& actions;
        DocumentWorkspace* documents = nullptr;
        ActiveDocument& activeDocument;
        SecondaryWindows& secondaryWindows;
        MessageCentre& messages;
        const FeatureSet& features; // the preview, the table editor and the completion, read when used
        TipBar* tipBar = nullptr;
        PanelStatusBar* statusBar = nullptr;
        SettingsLifecycle* stored = nullptr; // may be null: keeps the replacement pairs of the settings file
    };
    EditCommandWiring(const Services& services, QObject* parent = nullptr);
    ~EditCommandWiring() override;

    ClipboardHistory& history() { return *m_history; }
    EditCommands& commands() { return *m_commands; }
    ClipboardPanel* clipboardPanel() const { return m_panel; }
    TextChangeTable& textChanges() { return *m_textChanges; }
    TextChangeMenu& textChangeMenu() { return *m_textChangeMenu; }

    // Esc: stops or closes what is in front, in a fixed order.
    void escape();
    // Inserts a text at the active document's caret, through the insert-text modifier.
    void insertIntoDocument(const QString& text);
    // Runs a replacement pair on the selection, or on the whole document.

private:
    void connectEditCommands();
    void connectClipboard();
    // The edit commands on the focused file pane act on its files, never on the document.
    void connectFilePane();
    // The workspace keeps the history's size and whose copies it records.
    void registerClipboardSection();
    void connectPasteMenu();
    void connectSelectionModes();
    void connectTextCommands();
    void connectSmallCommands();
    void connectTipMenu();
    DocEditor* activeEditor() const;
    DocEditor* editorAt(int index) const;

    QMainWindow& m_window;
    ActionRegistry& m_actions;
    QPointer<DocumentWorkspace> m_documents; // goes before this does
    ActiveDocument& m_activeDocument;
    SecondaryWindows& m_secondaryWindows;
    MessageCentre& m_messages;
    const FeatureSet& m_features;
    TipBar* m_tipBar;
    PanelStatusBar* m_statusBar;
    SettingsLifecycle* m_stored;
    ClipboardHistory* m_history = nullptr;
    SystemClipboardWatcher* m_watcher = nullptr;
    EditCommands* m_commands = nullptr;
    ClipboardPanel* m_panel = nullptr;
    TextChangeTable* m_textChanges = nullptr;
    TextChangeMenu* m_textChangeMenu = nullptr;
};
