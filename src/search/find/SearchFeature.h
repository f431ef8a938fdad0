#pragma once
// Find and replace as the program uses them: the find window (made on first use), its commands
// (mi_find, mi_change, mi_findmore, mi_findprev, mi_gotoline, mi_opentip), the pattern menu
// that follows a saved pattern file, and the histories written when the program quits.
#include <QObject>
#include <functional>
#include <memory>

class ActionRegistry;
class ActiveDocument;
class DocumentOpener;
class DocumentRegistry;
class EditorContextMenu;
class FindCommands;
class FindNextCommand;
class FindWindow;
class Help;
class LangDefinitions;
class OperationFilterPanel;
class SpellService;
class SpellingDock;
class QWidget;
class WindowHost;
class WindowTable;

class SearchFeature : public QObject
{
    Q_OBJECT
public:
    // `windowMade` sees every find window once it exists (the operation filter watches its searches).
    SearchFeature(LangDefinitions& defs, QWidget* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document,
                  Help& help, DocumentOpener& opener, DocumentRegistry* documents, std::function<void(FindWindow*)> windowMade = {});
    ~SearchFeature() override;

    // The spelling panel's dock on the right of the window, with its commands. Made with the
    // window's first features, ahead of the other docks on that side, whose order it keeps.
    static SpellingDock* addSpellingDock(WindowHost& host, SpellService& spelling, OperationFilterPanel* filter,
                                         EditorContextMenu* editorMenu);

    FindCommands& commands() { return *m_find; }
    // The tips window, as mi_opentip opens it.
    void showTips();

private:
    ActionRegistry& m_actions;
    FindCommands* m_find = nullptr;
    std::unique_ptr<FindNextCommand> m_findNext;
};
