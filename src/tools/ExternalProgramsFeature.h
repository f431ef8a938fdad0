#pragma once
// External programs: Tidy's runs with the command-output list (mi_tidycontrol, mi_cmd1 to
// mi_cmd6), the user commands with their tool bar, menu and running-commands bar, and the
// command palette (mi_commands), and the plug-ins' tool bar (miplugin1 to miplugin7). The output list is a page of the bottom panel, which another
// area owns: this feature asks for it to be shown.
#include <QObject>
#include <QPointer>
#include <functional>

#include "core/capabilities/TextPlugins.h"

class ActionRegistry;
class QAction;
class ActiveDocument;
class CommandPalettePage;
class ContextMenuHost;
class TidyCheckOnlyPage;
class DocEditor;
class DocumentOpener;
class DocumentTabs;
class Help;
class PluginRunner;
class PopupWindows;
class QComboBox;
class OutputListPanel;
class QDialog;
class QMainWindow;
class QMenu;
class TidyRunner;
class QToolBar;
class UserCommandBar;
class UserCommandRunner;
class UserCommandTable;

class ExternalProgramsFeature : public QObject, public TextPlugins
{
    Q_OBJECT
public:
    ExternalProgramsFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener,
                            UserCommandTable& table);

    OutputListPanel* outputPanel() const { return m_output; }
    UserCommandRunner* runner() const { return m_runner; }
    UserCommandBar* userBar() const { return m_bar; }
    TidyRunner* tidy() const { return m_tidy; }
    PluginRunner* plugins() const { return m_plugins; }
    // The plug-in bar's list, made now when the bar has not been shown yet (null before addPlugins).
    QComboBox* pluginList();

    // The plug-ins' tool bar and commands; `tabs` (may be null) holds the loaded documents.
    void addPlugins(Help& help, DocumentTabs* tabs);
    // TextPlugins: a set's plug-in step, once the plug-ins are loaded.
    bool runOnText(const QString& caption, QString& text) override;

    // Tidy on the active document with a configuration (empty: the one in use).
    void runTidy(const QString& configuration = QString());
    // A message line's jump: the document opened or shown, the caret there.
    void jumpTo(const QString& fileName, int line, int column);
    // The palette shows on the popup window's command page (without one, in a window of its own).
    void setPopupWindows(PopupWindows& popups);
    // The palette's entries now: the window's commands, the user commands.
    void openPalette();
    CommandPalettePage* palettePage();
    // Runs a palette key: a command's name or "UserCommand - name"; false when it names nothing.
    bool runPaletteKey(const QString& key);
    // The Tidy buttons' drop-down of configurations; `options` is the check-only page.
    void contributeMenus(ContextMenuHost& menus, TidyCheckOnlyPage* options);
    // The user-command table changed: the tool bar and the menu follow.
    void userCommandsChanged();

signals:
    // The output list is to be shown, titled so (empty: its command's caption).
    void outputPageRequested(const QString& title);

private:
    void addTidyBar();
    // The selected plug-in's file of that name (empty: its script) opened as a document.
    void openPluginFile(const QString& name);
    void makePluginList(QToolBar* bar);
    void listPlugins(const QStringList& captions);
    // The plug-in chosen on the list (the first one listed until the list is made).
    QString chosenPlugin() const;

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    UserCommandTable& m_table;
    OutputListPanel* m_output;
    TidyRunner* m_tidy;
    UserCommandRunner* m_runner;
    UserCommandBar* m_bar;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_search = nullptr;
    QPointer<QDialog> m_paletteWindow;
    PopupWindows* m_popups = nullptr;
    CommandPalettePage* m_palette = nullptr;
    PluginRunner* m_plugins = nullptr;
    QToolBar* m_pluginBar = nullptr;
    QComboBox* m_pluginList = nullptr; // made when the bar is first shown
    QStringList m_pluginCaptions;
    int m_chosenPlugin = -1;
};
