#pragma once
// The clip libraries, the clips panel and the completion lists of the documents' editors: the
// completion key (micompletion, setting 246), the panel and its two settings (mi_clip1,
// mi_clip2), the clip-library menu and its refresh, the menu of clip libraries at the caret,
// the general F2 command (midefault1) and the menu of dynamic strings (mi_jokers, mi_pattern4).
#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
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
class QMainWindow;
class QMenu;

class ContextMenuHost;

class CompletionFeature : public QObject, public ClipLibrarySource
{
    Q_OBJECT
public:
    struct Services
    {
        std::function<DocEditor*()> cellEditor;                 // the table editor's cell editor while it is used, else nullptr
        std::function<bool()> renameInFilePanel;                // the file panel has the focus: its rename runs; false when it has not
        std::function<bool()> focusFilePreview;                 // the floating file preview takes the focus; false when it does not show
        std::function<void()> leavePreview;                     // the tab preview closes
        std::function<void(int kind, bool atMouse)> sharedMenu; // the shared context menu of a kind
        std::function<void(int word)> openOptions;              // the program options at a category
    };
    // After the window's documents exist. `lang` may be nullptr.
    CompletionFeature(LangDefinitions& defs, QMainWindow* window, ActionRegistry& actions, DocumentWorkspace& documents,
                      DocumentOpener& opener, LangActions* lang, std::unique_ptr<TagDescriptions> tags, Services services,
                      QObject* parent = nullptr);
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
    QMainWindow* m_window;
    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    QHash<QString, QString> m_chosenLibraries; // highlighter file -> library chosen this run
    DocumentOpener& m_opener;
    LangActions* m_lang;
    Services m_services;
    std::unique_ptr<TagDescriptions> m_tags; // the tag list's descriptions, for the command
    std::unique_ptr<Host> m_host;
    ClipLibraryLoader* m_loader = nullptr;
    CompletionCommand* m_command = nullptr;
    ClipsPanel* m_panel = nullptr;
    QMenu* m_dynamicStrings = nullptr;
};
