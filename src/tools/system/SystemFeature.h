#pragma once
// The tools and system commands: a terminal in the document's folder (mi_cmd), ping of a
// checked host name (mi_ping), the domain look-up (mi_domain), a web search (mi_internetsearch),
// the file search (mi_filesearch), the network's computers (mi_computersearch), the document's
// folder (mi_openworkspace), the cache folder (mi_opentemp), the image editor (mi_picedit), the
// file's own menu (mi_showsystemmenu), the program's own files opened in tabs (mi_showlog and the
// rest) and the tips shown this run (mi_showedtips), the command window (mi_cmd10, the dock `tool_cmd`), the link checker's dock
// (mi_linkcontrol) and the break game (mi_tetris).
#include <QObject>
#include <functional>

#include "core/capabilities/SystemShell.h"
#include "core/commands/CommandId.h"

class ActionRegistry;
class ActiveDocument;
class CommandWindow;
class DocumentOpener;
class Help;
class LinkCheckPanel;
class PendingDeletions;
class ProgramOptions;
class ShownTips;
class WebPages;
class QMainWindow;
class QMenu;

class SystemFeature : public QObject, public SystemShell
{
    Q_OBJECT
public:
    struct Links
    {
        // The program's browser tabs, where addresses open; without them the desktop's browser.
        WebPages* webPages = nullptr;
        // The built-in text of a list file of "Patterns" ("regularexpressions.lst", ...), written
        // when the file is missing; empty when the program has none.
        std::function<QStringList(const QString& fileName)> builtinList;
        // The temporary files deleted at the latest by the next start.
        PendingDeletions* temporaryFiles = nullptr;
        // The program options, opened where a missing program is set.
        ProgramOptions* options = nullptr;
        // The tips the tip bar showed this run, which mi_showedtips opens as a document.
        const ShownTips* shownTips = nullptr;
    };
    SystemFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener, Help& help, Links links);

    // A terminal with `folder` as its working folder; mes 2 when none can start.
    void openTerminal(const QString& folder) override;
    // The desktop's menu of a file at the mouse: open it as the desktop does or with a chosen
    // program, show it in its folder, copy its path. An empty path says m[2].
    void showFileMenuOf(const QString& file) override;
    CommandWindow* commandWindow() const { return m_commandWindow; }
    LinkCheckPanel* linkChecker() const { return m_linkChecker; }
    // The program's file an mi_show... command opens (relative to the data folder).
    static QString programFileOf(const char* actionName);

private:
    void addCommandWindow();
    void addLinkChecker();
    void ping();
    void domain();
    void openProgramFile(const char* actionName);
    void showFileMenu();
    void addOpenWithMenu(QMenu& menu, const QString& file);
    void pictureEditor();
    // No image editor to start: says which and where it is set, and offers the options there.
    void sayNoPictureEditor(const QString& why);
    void startBreakGame();
    QString askText(ActionId command, const QString& prompt) const;
    QString documentFolder() const;
    // In a browser tab of the program, else in the desktop's browser.
    void openAddress(const QString& address);

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    Help& m_help;
    Links m_links;
    CommandWindow* m_commandWindow = nullptr;
    LinkCheckPanel* m_linkChecker = nullptr;
};
