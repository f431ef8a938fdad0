#pragma once
// The documents in a main window: the documents area shown in the window's tab widget, the
// language commands, the highlighter menu and the editors' context menu, the save, close,
// encoding and line-end commands, the comparison, outside changes, the history and reopen
// records, and files dropped on the window or an editor. What only the window's frame can do
// (its message bars, its status panels, the shared context menu) it announces as signals.
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class ActionRegistry;
class ComparisonCommands;
class DocEditor;
class DocumentWorkspace;
class EditorContextMenu;
class EncodingMenu;
class HighlighterMenu;
class LangActions;
class LangDefinitions;
class PageCommands;
class QDropEvent;
class QMainWindow;
class QTabWidget;
class QtDocumentDialogs;
class SaveActions;
class WindowHost;
class WindowSwitcher;

class WindowDocuments : public QObject
{
    Q_OBJECT
public:
    // The records of earlier runs the settings read at start: the history rows and the reopen
    // list, handed back to them when the program quits. Without them (null) the history is read
    // from "Data/history.lst".
    struct Records
    {
        QVector<QStringList>* history = nullptr;
        QStringList* reopen = nullptr;
    };
    WindowDocuments(QMainWindow* window, QTabWidget* tabs, LangDefinitions& definitions, ActionRegistry& actions, WindowHost& host,
                    Records records);
    // Ends the comparison and frees the documents before the window's widgets go.
    ~WindowDocuments() override;

    DocumentWorkspace& workspace() const { return *m_documents; }
    LangActions* langActions() const { return m_langActions; }
    ComparisonCommands* comparison() const { return m_comparison; }
    SaveActions* saveActions() const { return m_saveActions; }
    // The context menu of every document editor.
    EditorContextMenu* editorMenu() const { return m_editorMenu; }
    // Ctrl+Tab: the document tabs in the order they were last used.
    WindowSwitcher& windowSwitcher() const { return *m_switcher; }

    // Once the editors have given up the commands' keys: the menu items of the language
    // actions' commands run those, and the editor menu's close item closes the document.
    void connectCommandTwins();
    // The history rows and the reopen list of earlier runs, once the settings are read.
    void restoreRecords(const QVector<QStringList>& history, const QStringList& reopen);
    // A name from a second instance: mode 1 opens it, 0 makes a tab read when first shown.
    void openPassedFile(const QString& name, int mode);
    // The reopen list as a menu at the caret (at the mouse without a document editor).
    void showReopenMenu();
    // The browser pages, whose address history Ctrl+H shows in place of the reopen list while
    // a browser tab shows a page; without them (null) Ctrl+H always shows the reopen list.
    void setPageCommands(PageCommands* pages) { m_pages = pages; }
    // A tool that takes files dropped with Ctrl held: drop mode 4 (download page), 5 (code
    // optimiser), 6 to 8 (conversions) or 9 (menu maker). A mode without one stays disabled.
    void setDropTarget(int mode, std::function<void(const QStringList& files)> take) { m_dropTargets.insert(mode, std::move(take)); }

signals:
    // The status panels show what no longer holds for the active editor.
    void editorPanelsStale();
    // A new document editor, its context menu and drops already connected.
    void editorAdded(DocEditor* editor);
    // The editors' context menu opens on `editor` at `at` (viewport coordinates; `atCaret` from
    // the keyboard): the shared menu's items for the place are added now.
    void editorMenuPreparing(EditorContextMenu* menu, DocEditor* editor, const QPoint& at, bool atCaret);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void makeLanguageMenus(WindowHost& host);
    void makeEditorMenu(WindowHost& host);
    void connectEditor(DocEditor* e);
    void makeSaving();
    void drop(QDropEvent* e);
    DocEditor* activeEditor() const;

    QMainWindow* m_window;
    QTabWidget* m_tabs;
    LangDefinitions& m_definitions;
    ActionRegistry& m_registry;
    std::unique_ptr<QtDocumentDialogs> m_documentDialogs;
    DocumentWorkspace* m_documents = nullptr;
    LangActions* m_langActions = nullptr;
    HighlighterMenu* m_highlighterMenu = nullptr;
    EditorContextMenu* m_editorMenu = nullptr;
    ComparisonCommands* m_comparison = nullptr;
    SaveActions* m_saveActions = nullptr;
    EncodingMenu* m_encodingMenu = nullptr;
    QHash<int, std::function<void(const QStringList&)>> m_dropTargets;
    PageCommands* m_pages = nullptr;
    WindowSwitcher* m_switcher = nullptr;
};
