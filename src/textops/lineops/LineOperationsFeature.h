#pragma once
// The line operations ("Sorműveletek", actions "mi_text2..." and the user's "acttxt2<row>"),
// the conversions ("Konvertálás", "mi_text6<n>") and the user-text-operations menu
// "mi_text4". Each works on the selection of the active document (or the whole document, or
// for a conversion the word at the caret), or on the run text while a set or a recorded
// operation runs, and writes its result back in one undo step.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "textops/lineops/LineInsertTable.h"
#include "textops/lineops/TextChangePanel.h"
#include "textops/textsets/TextSetActionSteps.h"

class ActionRegistry;
class CommandNames;
class EditorView;
class DocumentTabs;
class QAction;
class QMenu;
class ReplacementListCommands;
class ContextMenuHost;
class TextChangeMenu;
class TextChangePanel;
class TextChangeTable;
class UsedActionsHistory;
class WindowHost;

class LineOperationsFeature : public QObject, public TextSetActionSteps, public LineInsertKeeper
{
    Q_OBJECT
public:
    // `records` are the settings rows of "Insert Row": read now, written back on every change.
    // `names` tells what holds a key a user's line insert or pair wants. The replacement lists
    // and their menu "Csere", whose pairs run here; without them the pairs have no commands.
    LineOperationsFeature(WindowHost& host, const CommandNames& names, DocumentTabs& tabs, UsedActionsHistory& history,
                          QVector<QStringList>& records, TextChangeTable* replacements = nullptr,
                          TextChangeMenu* replacementMenu = nullptr);

    LineInsertTable& table() { return m_table; }

    // What a line operation runs: its kind (Tag), its command's name and caption, and for a
    // user's line insert the insert's name.
    struct LineOperation
    {
        int tag;
        QString name;
        QString caption;
        QString insertName;
    };
    void runLineOperation(const LineOperation& command);
    // A user's line insert, from its action.
    void runLineOperation(QAction* action);
    // Conversion `name` (mi_text6<n>) under its command's caption.
    void runConversion(const QString& name, const QString& caption);
    // Stores (nine values) or deletes (a name) a line-insert operation, with the messages of a
    // refusal; false when refused or missing.
    bool storeLineInsert(const QStringList& values) override;
    bool removeLineInsert(const QString& name) override;
    // The editing page of the line inserts with that operation chosen (empty: a new one).
    void openLineInsertPage(const QString& name);

    // The base of "Decimális > Megadott számrendszer".
    int numberBase() const { return m_base; }
    void setNumberBase(int base);
    // The user's line-insert action of a row; nullptr when the row has none.
    QAction* lineInsertAction(int row) const { return m_insertActions.value(row); }
    // The used-actions history finds the line inserts' actions again by their row.
    void contributeMenus(ContextMenuHost& menus);

    // TextSetActionSteps
    std::optional<TextSetStep> actionStep(const QString& name) const override;
    QList<TextSetStep> userLineInserts() const override;
    QList<TextSetStep> conversions() const override;
    QList<TextSetStep> lineOperations() const override;
    void runActionStep(const QString& name) override;
    void editLineInsert(const QString& actionName) override;
    void editReplacementList(int row) override;

signals:
    // The user's line inserts changed (the set window's palettes follow).
    void lineInsertsChanged();

private:
    void buildUserMenu(QMenu* menu);
    void addInsertAction(int row);
    void addInsertItem(QAction* action);
    void updateInsertAction(int row);
    void removeInsertAction(int row);
    void keepRecords();
    void connectPanelCommands();
    template <typename Panel> Panel* panel(const char* name) const;
    bool editorOperation(EditorView* e, int tag);
    QString userInsert(int row, const QString& text, const QString& lineEnd, EditorView* e);
    // False when the text is already the selection's: nothing is written.
    bool writeBack(EditorView* e, const QString& text, const QString& lineEnd, bool keepFinalBreak);
    bool askBase(const QString& caption);

    WindowHost& m_host;
    QWidget* m_window;
    ActionRegistry& m_actions;
    DocumentTabs& m_tabs;
    UsedActionsHistory& m_history;
    QVector<QStringList>& m_records;
    LineInsertTable m_table;
    QPointer<QMenu> m_lineMenu;
    QHash<int, QAction*> m_insertActions; // row -> "acttxt2<row>"
    ReplacementListCommands* m_replacements = nullptr;
    int m_base = 2;
};
