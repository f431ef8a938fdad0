#pragma once
// The page commands of the help window's browser menu, shared by the browser window: find in
// the page, stay on top, and the loaded page in a browser tab of the main window or in the
// desktop's browser.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class WebPages;
class WebView;

struct PageMenuCommands
{
    QAction* find = nullptr;
    QAction* stayOnTop = nullptr;
    QAction* openInTab = nullptr;
    QAction* openOutside = nullptr;
};

// Adds the four commands to `menu`, acting on `view`; `setStayOnTop` applies the check and
// `webPages` (may be null) opens a loaded page in a browser tab.
PageMenuCommands addPageMenuCommands(QMenu* menu, WebView* view, std::function<void(bool)> setStayOnTop, WebPages* webPages);

// Puts `window` on top of the others or back among them, keeping it shown when it was.
void applyStayOnTop(QWidget* window, bool on);
