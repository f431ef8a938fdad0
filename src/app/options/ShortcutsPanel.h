#pragma once
// The key list `pShortcuts`: every command with its key and menu, sorted by the column chosen.
#include "core/panels/InputPanel.h"

class CommandNames;
class QTreeWidget;

class ShortcutsPanel : public InputPanel
{
    Q_OBJECT
public:
    ShortcutsPanel(InputPanelHost& host, CommandNames& commands);

    void prepareToShow() override;

private:
    CommandNames& m_commands;
    QTreeWidget* m_list;
    int m_sortColumn = 0;
};
