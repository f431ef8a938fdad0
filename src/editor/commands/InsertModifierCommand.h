#pragma once
// The insert-text modifier's texts on the popup window's page: asked before a paste while the
// modifier is on, and edited by "Beszúrandó kód módosítása..." (mi_inserttextmodifiermodify).
#include <QObject>

#include "editor/commands/InsertModifierPage.h"

class ActionRegistry;
class EditCommands;
class PopupWindows;

class InsertModifierCommand : public QObject
{
public:
    InsertModifierCommand(EditCommands& commands, const ActionRegistry& actions, PopupWindows& popups, QObject* parent = nullptr);

private:
    // Shows the page in `form`; true when its texts are to be used.
    bool run(InsertModifierPage::Form form);

    EditCommands& m_commands;
    const ActionRegistry& m_actions;
    PopupWindows& m_popups;
    InsertModifierPage* m_page = nullptr; // made with the popup window's page
};
