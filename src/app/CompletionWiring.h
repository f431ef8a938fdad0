#pragma once
// Connects the clip libraries, the clips panel and the completion commands to the main window:
// the completion key (micompletion, setting 246), the panel and its two settings (mi_clip1,
// mi_clip2), the clip-library menu and its refresh, the menu of clip libraries at the caret,
// the general F2 command (midefault1) and the menu of dynamic strings (mi_jokers, mi_pattern4).
#include <QObject>
#include <QPointer>
#include <memory>

#include "editor/contextmenu/MenuSources.h"

class ClipLibraryLoader;
class ClipsPanel;
class CompletionCommand;
class DocEditor;
class QAction;
class QMenu;
class ContextMenuWiring;
class MainWindow;

class CompletionWiring : public QObject, public ClipLibrarySource
{
    Q_OBJECT
public:
    // After the window's documents exist.
    explicit CompletionWiring(MainWindow& window, QObject* parent = nullptr);
    ~CompletionWiring() override;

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

private:
    class Host;
    QAction* action(const char* name) const;
    void connectPanel();
    void connectCommands();
    void connectDocuments();
    void libraryFinished();
    void openClipSource(int entry);

    MainWindow& m_window;
    std::unique_ptr<Host> m_host;
    ClipLibraryLoader* m_loader = nullptr;
    CompletionCommand* m_command = nullptr;
    ClipsPanel* m_panel = nullptr;
    QMenu* m_dynamicStrings = nullptr;
    QPointer<ContextMenuWiring> m_menus; // lists the libraries while both live
};
