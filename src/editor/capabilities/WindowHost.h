#pragma once
// What a feature needs of the program's main window: its commands, a place for its docks and
// side-panel pages, the panels of the input dialog, the parent of its dialogs, and the document
// the user works on through the capabilities the window already provides. The main window
// provides it; features take it in place of the window itself.
#include <QString>
#include <Qt>
#include <functional>

#include "core/capabilities/InputPanels.h"

class ActionRegistry;
class ActiveDocument;
class DocumentOpener;
class Help;
class ProgramOptions;
class QDockWidget;
class QObject;
class QWidget;

class WindowHost : public InputPanels
{
public:
    virtual ~WindowHost() = default;

    // The window itself, as the parent of a feature's dialogs, docks and windows.
    virtual QWidget* parentWidget() const = 0;
    virtual ActionRegistry& actions() = 0;
    // The active document and its editor.
    virtual ActiveDocument& activeDocument() = 0;
    virtual DocumentOpener& documentOpener() = 0;
    virtual Help& help() = 0;
    virtual ProgramOptions& programOptions() = 0;

    // A dock of the window, docked at `area`.
    virtual void addDock(Qt::DockWidgetArea area, QDockWidget* dock) = 0;
    // Page `index` of the left panel becomes an empty holder named `title`, with a layout without
    // margins for the page's controls; `watcher` watches its events, so that it can make them
    // when the holder first shows. nullptr without that page.
    virtual QWidget* takeLeftPage(int index, const QString& title, QObject* watcher) = 0;
    // Whether the left panel shows with `page` in front.
    virtual bool leftPageShown(const QWidget* page) const = 0;
    // Page `page` of the side panel `panelName` comes forward in the shown panel.
    virtual void showSidePage(const QString& panelName, int page) = 0;
    virtual void hideLeftPanel() = 0;
    // Every tool bar and panel back on its dock, as the window starts without a workspace.
    virtual void resetToolBars() = 0;
    // Calls `call` while `receiver` lives whenever another document tab comes in front.
    virtual void whenTabChanges(QObject* receiver, std::function<void()> call) = 0;

    // Opens a file (or switches to its tab) as the open dialog does; false when no tab shows it.
    virtual bool openDocument(const QString& fileName) = 0;
};
