#pragma once
// The clip libraries, the clips panel and the completion lists of the documents' editors: the
// completion key (micompletion, setting 246), the panel and its two settings (mi_clip1,
// mi_clip2), the clip-library menu and its refresh, the menu of clip libraries at the caret,
// the general F2 command (midefault1) and the menu of dynamic strings (mi_jokers, mi_pattern4).
#include <QHash>
#include <QObject>
#include <memory>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class CellEditorTarget;
class ClipLibraryLoader;
class ClipsPanel;
class CompletionCommand;
class DocEditor;
class DocumentOpener;
class DocumentWorkspace;
class LangActions;
class LangDefinitions;
class TagDescriptions;
class QAction;
class QMenu;
class WindowHost;

class ContextMenuHost;

class CompletionFeature : public QObject, public ClipLibrarySource
{
    Q_OBJECT
public:
    // After the window's documents exist. `lang` and `cells` may be nullptr.
    CompletionFeature(LangDefinitions& defs, WindowHost& host, DocumentWorkspace& documents, LangActions* lang, CellEditorTarget* cells,
                      std::unique_ptr<TagDescriptions> tags, QObject* parent = nullptr);
    ~CompletionFeature() override;

    ClipLibraryLoader& loader() { return *m_loader; }
    CompletionCommand& command() { return *m_command; }
    ClipsPanel* panel() const { return m_panel; }

    // The clip libraries as a menu at the caret of `editor`.
    void showLibraryMenu(DocEditor* editor);
    // The dynamic strings at the mouse; the chosen one goes into the active document.
    void showDynamicStrings();
    void insertDynamicString(const QString& variable);

    // ClipLibrarySource: the shared context menu lists the libraries with the loaded one ticked.
    QStringList clipLibraries() const override;
    QString loadedClipLibrary() const override;
    // The clip libraries in the shared context menu: an item loads its library.
    void contributeMenus(ContextMenuHost& menus);

signals:
    // F2 was pressed: a place it acts in (the file panel's rename, the floating file preview)
    // sets `*taken`, else the tag list or a message answers it.
    void f2Offered(bool* taken);
    // A clip goes into the editor: a preview over it must give it back first.
    void editorNeeded();
    // The shared context menu of a kind, at the mouse or at the caret.
    void sharedMenuRequested(int kind, bool atMouse);

private:
    class Host;
    void connectPanel();
    void connectCommands();
    // mi_dinamicdict: another ".cus" file of "Patterns" as the completion word list (setting
    // 291), or with Ctrl held the current one opened in the editor.
    void chooseWordList();
    void nameWordListInHint();
    void connectDocuments();
    void libraryFinished();
    void showPanel(); // the clips panel opens (its menu command ticks with it)
    void openClipSource(int entry);
    DocEditor* activeEditor() const;
    // The clip library the user chose goes with the active document's highlighter.
    void rememberLibraryForHighlighter(const QString& name);
    QString activeFileName() const;

    LangDefinitions& m_defs;
    WindowHost& m_window;
    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    QHash<QString, QString> m_chosenLibraries; // highlighter file -> library chosen this run
    DocumentOpener& m_opener;
    LangActions* m_lang;
    CellEditorTarget* m_cells;
    std::unique_ptr<TagDescriptions> m_tags; // the tag list's descriptions, for the command
    std::unique_ptr<Host> m_host;
    ClipLibraryLoader* m_loader = nullptr;
    CompletionCommand* m_command = nullptr;
    ClipsPanel* m_panel = nullptr;
    QMenu* m_dynamicStrings = nullptr;
};
