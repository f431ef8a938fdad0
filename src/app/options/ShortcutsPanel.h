#pragma once
// The key list `pShortcuts`: every command with its key and menu, sorted by the column chosen;
// a command selected takes the key typed in the hot-key box, unless another command holds it.
#include "core/panels/InputPanel.h"

class CommandNames;
class QKeySequenceEdit;
class QTreeWidget;

class ShortcutsPanel : public InputPanel
{
    Q_OBJECT
public:
    ShortcutsPanel(InputPanelHost& host, CommandNames& commands);

    void prepareToShow() override;
    // btnshortcut1: gives the selected command the hot key's key; a taken key is refused with
    // the name of its holder. Returns whether the key was given.
    bool assignKey();

private:
    enum Column { Caption, Key, Menu, Name };
    void sortBy(int column);
    void showSelectedKey();

    CommandNames& m_commands;
    QTreeWidget* m_list;
    QKeySequenceEdit* m_key;
    int m_sortColumn = 0;
    bool m_descending = false;
};
