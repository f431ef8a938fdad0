#pragma once
// Docked panels, page controls and buttons of the main window.
#include <QString>

class QAbstractButton;
class QAction;
class QDockWidget;
class QObject;
class QTabWidget;
class QTreeView;

// The main window's component (widget, action, ...) of exactly this name, or nullptr.
QObject* MainComponentByName(const QString& name);

// Search in a docked panel's searchable control (named by the panel's "HelpKeyword"
// property; the panel's own widget when it names none). nullptr uses the panel last chosen in
// the find dialog. Case ignored; wraps once; m[81] when nothing is found.
void FindInDockPanel(QDockWidget* panel, const QString& text, int forward);
void SetLastFindPanel(QDockWidget* panel);
QDockWidget* LastFindPanel();

// The button takes the action's caption and hint.
void CopyActionToButton(QAbstractButton* button, QAction* action);

// Activates the overview page whose tab hint is the file name; with a position (not -1) starts
// the go-to of its tree. Index of the active page, -1 when none.
int SelectTabByHint(const QString& fileName, QTabWidget* pages, qint64 position);

// Writes the range (1-based start, length) of the overview's document into the temporary
// preview file (the active document's folder + setting 31 + ".html"). True when written.
bool PreviewFromOverview(QTreeView* tree, qint64 start, qint64 length);

// The link's details in the popup window. Source "tvlc" (focused link-check node), "selected"
// (the active document's selection) or "data" (the given text).
void ShowUrlDetails(const QString& source, const QString& data);
