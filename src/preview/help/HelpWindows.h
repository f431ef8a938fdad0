#pragma once
// The help window and the browser window of the window table: their factories, the help window
// made on first use, and the help window's place in the workspace.
#include <QObject>

#include "preview/help/HelpWindow.h"

class WebPages;
class WindowHost;
class WindowTable;

class HelpWindows : public QObject
{
    Q_OBJECT
public:
    // `webPages` (may be null) opens the windows' links in a browser tab.
    HelpWindows(WindowHost& host, WindowTable& windows, WebPages* webPages);
    ~HelpWindows() override;

    // The help window, made on first use; null when it could not be made.
    HelpWindow* helpWindow();

private:
    void registerWindows();
    void registerWorkspaceSection();

    WindowHost& m_host;
    WindowTable& m_windows;
    WebPages* m_webPages;
    HelpWindow::Placement m_placement; // the workspace's, for a help window made later
};
