#pragma once
// Docked panels, page controls and buttons of the main window, shared by every area's panels.
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QDockWidget;
class QObject;
class QTabWidget;
class QTreeView;

// The main window's component (widget, action, ...) of exactly this name, or nullptr.
QObject* mainComponentByName(const QString& name);

// Search in a docked panel's searchable control (named by the panel's "HelpKeyword"
// property; the panel's own widget when it names none). nullptr uses the panel last chosen in
// the find dialog. Case ignored; wraps once; m[81] when nothing is found.
void findInDockPanel(QDockWidget* panel, const QString& text, int forward);
void setLastFindPanel(QDockWidget* panel);
QDockWidget* lastFindPanel();

// The button takes the action's caption and hint.
void copyActionToButton(QAbstractButton* button, QAction* action);

// Activates the overview page whose tab hint is the file name; with a position (not -1) and a
// tree on the page, `goTo` starts the go-to of that tree. Index of the active page, -1 when none.
using TreeGoTo = std::function<void(const QString& fileName, qint64 position, QTabWidget* pages)>;
int selectTabByHint(const QString& fileName, QTabWidget* pages, qint64 position, const TreeGoTo& goTo = {});

// Writes the range (1-based start, length) of the overview's document into the temporary
// preview file (`baseDir`, the active document's folder with "/", + setting 31 + ".html").
// `documentText` gives the text of the document tab of a file, when one holds text. True when written.
using DocumentText = std::function<std::optional<QString>(const QString& fileName)>;
bool previewFromOverview(QTreeView* tree, qint64 start, qint64 length, const DocumentText& documentText, const QString& baseDir);

// What the popup window shows of a link: the address from source "tvlc" (the focused node of
// the link-check tree; a node not found warns), "selected" (the selected text) or "data" (the
// given text), and the caption "<command> (<address>)". An empty address shows nothing.
struct UrlDetails
{
    QString caption;
    QString address;
};
UrlDetails urlDetailsOf(const QString& source, const QString& data, const QString& selectedText, const QString& commandCaption);
