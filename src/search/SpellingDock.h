#pragma once
// The spelling side panel in a dock on the right of the main window, with its commands: the
// check (Alt+F7), the View-menu toggle and the panel's own tool bar commands. The panel is made
// when the dock first shows or one of them (or the editor menu's suggestions) needs it.
#include "core/widgets/LazyDockWidget.h"

class EditorContextMenu;
class OperationFilterPanel;
class SpellService;
class SpellingSidePanel;
class WindowHost;

class SpellingDock : public LazyDockWidget
{
    Q_OBJECT
public:
    // `editorMenu` (may be null) is the documents' editor menu, which offers the suggestions.
    SpellingDock(WindowHost& host, SpellService& spelling, OperationFilterPanel* filter, EditorContextMenu* editorMenu);

    SpellingSidePanel* panel() const;

protected:
    QWidget* makeContents() override;

private:
    // The View-menu command: shows or hides the panel; a panel just shown checks at once.
    void toggle(bool fromCommand);

    WindowHost& m_host;
    SpellService& m_spelling;
    OperationFilterPanel* m_filter;
};
