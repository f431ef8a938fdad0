#pragma once
// The commands of the replacement lists: a pair of "Csere" chosen (a fixed pair or one of the
// user's, by its item or shortcut) runs on the selection of the active document, or on the
// caret's line when nothing is selected, or on the run text while a set or a recorded
// operation runs; "Karaktercsere" opens their editing page.
#include <QObject>
#include <functional>

class DocEditor;
class DocumentTabs;
class TextChangeMenu;
class TextChangePanel;
class TextChangeTable;
class UsedActionsHistory;

class ReplacementListCommands : public QObject
{
    Q_OBJECT
public:
    ReplacementListCommands(TextChangeTable& table, TextChangeMenu& menu, DocumentTabs& tabs, UsedActionsHistory& history,
                            std::function<TextChangePanel*()> panel, std::function<QString(const QString&)> shortcutHolder,
                            QObject* parent = nullptr);

    // Runs the user's pair of that row, or a pair given by its caption (row -1); `report` says
    // a malformed pair in a box.
    void run(int row, const QString& caption, bool report);
    // The editing page with the pair of that row chosen (-1: none).
    void openEditor(int row);

private:
    TextChangeTable& m_table;
    DocumentTabs& m_tabs;
    UsedActionsHistory& m_history;
    std::function<TextChangePanel*()> m_panel;
    std::function<QString(const QString&)> m_shortcutHolder;
};
