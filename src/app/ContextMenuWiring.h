#pragma once
// The shared context menu (pUni) of the main window, the used-actions history with its recall
// (Ctrl+Enter, Ctrl+Shift+Enter), the copy popups of every grid and list, and the context
// section of the editor's menu (an address, a colour value, a tag or plain text).
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

#include "core/commands/CommandId.h"
#include "editor/contextmenu/UniversalMenuModel.h"
#include "editor/contextmenu/UsedActionsHistory.h"

class CopyPopupFilter;
class DocEditor;
class QAction;
class QMenu;
class QToolButton;
class ActionRegistry;
class ActiveDocument;
class DocumentWorkspace;
class EditorEventWiring;
class FileServices;
class MessageCentre;
class QMainWindow;
class StartupSequence;
struct FeatureSet;

class ContextMenuWiring : public QObject
{
    Q_OBJECT
public:
    // What the menus and their commands reach of the window.
    struct Services
    {
        QMainWindow& window; // the menus' parent; run-time items are found among its children
        ActionRegistry& actions;
        DocumentWorkspace* documents = nullptr;
        ActiveDocument& activeDocument;
        const FeatureSet& features; // read when used: the window's features come after this
        MessageCentre& messages;
        FileServices& files;
        StartupSequence& startup;
        EditorEventWiring& editorEvents;
    };
    explicit ContextMenuWiring(const Services& services, QObject* parent = nullptr);
    ~ContextMenuWiring() override;

    // pUniFeltolt: empties the menu, fills it with the kind's items and shows it (at the mouse,
    // or at the caret of the active editor when `atMouse` is false and there is one).
    void show(int kind, const QString& name = QString(), bool atMouse = true, const QString& list = QString(),
              const QString& hint = QString());
    QMenu* menu() const { return m_menu; }
    // A drop-down on the command's buttons of the window's tool bars, filled with the kind's
    // items when it opens; a button that has a menu already keeps it.
    void addDropDown(ActionId command, const QString& menuName, int kind);
    // Shows or hides the drop-down part that addDropDown gave the command's buttons; hidden,
    // the button is a plain button.
    void setDropDownShown(ActionId command, bool shown);
    // The file panel's download and upload submenus (mi_filedown, mifileup), filled with kinds
    // 31 and 32 when they open; each time `popup` opens they are enabled only when they apply,
    // with the reason in their tip when not.
    void addFilePanelTransfers(QMenu* popup);
    // Where command 39 asks for a folder to download into ("" when cancelled); a folder dialog
    // unless set.
    void setFolderChooser(std::function<QString(const QString& start)> choose) { m_chooseFolder = std::move(choose); }
    // What the kinds list: each feature registers the provider it has.
    UniversalMenuSources& sources() { return m_registered; }
    CopyPopupFilter* copyPopups() const { return m_copyPopups; }
    // pUniItemClick for one item.
    void run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);

    // The used-actions history and its commands.
    UsedActionsHistory& history() { return m_history; }
    // AddActionToHistory: records a command or run-time menu item by its name.
    void record(QObject* sender);
    // FindAutoMenuItem: the run-time item of that name, or nullptr.
    QAction* findAutoMenuItem(const QString& name) const;
    // mi_usedactions and mi_lastevent.
    void showUsedActions(bool lastEvent);
    QMenu* usedActionsMenu() const { return m_usedMenu; }
    void runHistoryEntry(const UsedActionsHistory::MenuEntry& entry);

    // The editor's menu gets the items that fit the text under `at` (editor pixels), or at the caret.
    void prepareEditorMenu(QMenu* menu, DocEditor* editor, const QPoint& at, bool atCaret);

    // fm_left_Operations: shows a path in the file manager (mode 0 or 1); a missing place is said.
    void showPath(const QString& path, int mode);

    // ---- Small commands (ContextMenuWiring_Commands.cpp)
    // The template editor a font size opens with Shift (the editor's mi_cdechange).
    void setTemplateEditor(std::function<void()> edit) { m_editTemplate = std::move(edit); }
    // The number of the template an insertion used last (0: none).
    int lastTemplate() const;
    void jumpToLastEdit();
    // Tidy on the active document with a configuration (empty: the chosen one): the HTML commands'.
    void setTidy(std::function<void(const QString& configuration)> run) { m_runTidy = std::move(run); }
    // The "< Beállítások >" item of the Tidy configurations: which of them only check.
    void setTidyOptions(std::function<void()> open) { m_tidyOptions = std::move(open); }
    // The comment toggle in a language the comment-language menu names: the HTML commands'.
    void setCommentCommand(std::function<void(const QString& language)> comment) { m_comment = std::move(comment); }

private:
    // The buttons of the command on the window's tool bars, its own and any other.
    QList<QToolButton*> toolButtonsOf(QAction* command) const;
    class ToolBarLock;
    class DocumentTabSource;
    class SaveFolderSource;
    class ComparisonRefresh;
    class RemoteTransferSource;
    void fill(QMenu* target, const QVector<UniversalMenuItem>& items);
    QAction* boundAction(const QString& name) const;
    QPoint caretPoint(DocEditor* editor) const;
    void connectCommands();
    void connectRecording();
    void insertFontSize(const QString& caption);
    void insertText(const QString& text, int caretBack = 0);
    void runAddress(AddressCommand command, const QString& address, Qt::KeyboardModifiers modifiers);
    void runTidyItem(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);
    void comingLater(const QString& caption);
    void downloadInto(const UniversalMenuItem& item, bool ctrl);
    void uploadThrough(const UniversalMenuItem& item);

    QMainWindow& m_window;
    ActionRegistry& m_actions;
    QPointer<DocumentWorkspace> m_documents; // goes before this does
    ActiveDocument& m_activeDocument;
    const FeatureSet& m_features;
    MessageCentre& m_messages;
    FileServices& m_files;
    StartupSequence& m_startup;
    EditorEventWiring& m_editorEvents;
    QMenu* m_menu = nullptr;
    QMenu* m_usedMenu = nullptr;
    QAction* m_userItem = nullptr;
    UsedActionsHistory m_history;
    std::unique_ptr<ToolBarLock> m_toolBarLock;
    std::unique_ptr<DocumentTabSource> m_tabSource;
    std::unique_ptr<SaveFolderSource> m_saveFolders;
    std::unique_ptr<ComparisonRefresh> m_comparisonRefresh;
    std::unique_ptr<RemoteTransferSource> m_remoteTransfers;
    std::function<QString(const QString&)> m_chooseFolder;
    UniversalMenuSources m_registered;
    CopyPopupFilter* m_copyPopups = nullptr;
    QList<QAction*> m_editorSection;
    std::function<void()> m_editTemplate;
    std::function<void(const QString&)> m_runTidy;
    std::function<void()> m_tidyOptions;
    std::function<void(const QString&)> m_comment;
};
