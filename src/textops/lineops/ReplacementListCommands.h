#pragma once
// The commands of the replacement lists: a pair of "Csere" chosen (a fixed pair or one of the
// user's, by its item or shortcut) runs on the selection of the active document, or on the
// caret's line when nothing is selected, or on the run text while a set or a recorded
// operation runs; "Karaktercsere" opens their editing page.
#include <QObject>

class CommandNames;
class DocumentTabs;
class TextChangeMenu;
class TextChangePanel;
class TextChangeTable;
class UsedActionsHistory;
class WindowHost;

class ReplacementListCommands : public QObject
{
    Q_OBJECT
public:
    ReplacementListCommands(TextChangeTable& table, TextChangeMenu& menu, DocumentTabs& tabs, UsedActionsHistory& history, WindowHost& host,
                            const CommandNames& names, QObject* parent = nullptr);

    // Runs the user's pair of that row, or a pair given by its caption (row -1); `report` says
    // a malformed pair in a box.
    void run(int row, const QString& caption, bool report);
    // The editing page with the pair of that row chosen (-1: none).
    void openEditor(int row);

private:
    TextChangeTable& m_table;
    DocumentTabs& m_tabs;
    UsedActionsHistory& m_history;
    WindowHost& m_host;          // the input dialog's editing page
    const CommandNames& m_names; // what holds a key a pair wants
};
