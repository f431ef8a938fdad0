#pragma once
// The text-change panel "pTextChange" of the input dialog. Page 0 (of its notebook "pgtxt")
// edits the replacement lists: "Mentés" adds a new pair, "Módosítás" changes the chosen pair's
// case, shortcut, visibility and separator, "Törlés" deletes it. Page 1 edits the user's
// line-insert operations: the name combo loads an existing operation; "Módosítás" stores or
// changes it, "Törlés" deletes it. Every button closes the dialog when it succeeds.
#include <QStringList>
#include <functional>

#include "core/panels/InputPanel.h"

class CommandNames;
class LineInsertTable;
class QCheckBox;
class QGridLayout;
class QToolButton;
class TextChangeTable;
class QComboBox;
class QKeySequenceEdit;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The user's line inserts as the editing page changes them: the nine values to store, or the
// name to delete; false when refused (with its message; the dialog stays open).
class LineInsertKeeper
{
public:
    virtual ~LineInsertKeeper() = default;
    virtual bool storeLineInsert(const QStringList& values) = 0;
    virtual bool removeLineInsert(const QString& name) = 0;
};

class TextChangePanel : public InputPanel
{
    Q_OBJECT
public:
    explicit TextChangePanel(InputPanelHost& host);

    // `keeper` is what the buttons store through.
    void attach(const LineInsertTable* table, LineInsertKeeper* keeper);

    // Shows page 1 with `name` chosen (empty: a new operation) and runs the dialog modally.
    void runLineInsertPage(const QString& caption, const QString& name);

    // ---- page 0: the replacement lists ----
    // `names` (may be null) names the command a shortcut belongs to.
    void attachReplacements(TextChangeTable* table, const CommandNames* names = nullptr);
    // Shows page 0 with the pair of `row` chosen (-1: none) and runs the dialog modally.
    void runReplacementPage(const QString& caption, int row);
    // The captions of the live pairs into the pair combo.
    void fillPairs();
    // The pair of that row into the fields of the existing-pair group (-1: none).
    void choosePair(int row);
    int chosenPair() const { return m_chosenPair; }
    // The buttons: a new pair from the fields (refused with an empty find list or one that
    // exists), the chosen pair changed, the chosen pair deleted. A shortcut another command
    // holds is said and refused. False when nothing was done.
    bool savePair();
    bool modifyPair();
    bool removePair();
    // The label "Elválasztó": the separator appended to both lists.
    void appendSeparator();
    QLineEdit* findBox() const { return m_find; }
    QLineEdit* replacementBox() const { return m_replacement; }
    QLineEdit* separatorBox() const { return m_separator; }
    QComboBox* pairBox() const { return m_pairs; }
    QCheckBox* newCaseBox() const { return m_newCase; }
    QCheckBox* pairCaseBox() const { return m_pairCase; }
    QCheckBox* pairShownBox() const { return m_pairShown; }
    QKeySequenceEdit* pairHotKey() const { return m_pairHotKey; }
    QKeySequenceEdit* newHotKey() const { return m_newHotKey; }
    // Where the special-character menu appends its code: the field entered last of page 0.
    void appendCodeToPairs(const QString& code);

    // The names into the name combo (every live operation).
    void fillNames();
    // Chooses a name: the fields load from its operation, "Törlés" shows only for an existing one.
    void chooseName(const QString& name);
    // The nine values the fields give; the count field is read as a whole number (anything
    // else, or below 0, becomes "0" and is written back).
    QStringList values();
    bool modify();
    bool remove();

    QComboBox* nameBox() const { return m_name; }
    QComboBox* textBox() const { return m_text; }
    QLineEdit* everyLinesBox() const { return m_every; }
    QCheckBox* box(int column) const; // the check box of a column of the table
    QKeySequenceEdit* hotKey() const { return m_hotKey; }
    QPushButton* deleteButton() const { return m_delete; }

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendCode(const QString& code);
    QWidget* buildReplacementPage();
    void showPage(int page);
    void closeDialog();
    bool shortcutFree(QKeySequenceEdit* hotKey, const QString& current);

    TextChangeTable* m_pairTable = nullptr;
    const CommandNames* m_names = nullptr;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replacement = nullptr;
    QLineEdit* m_lastField = nullptr;
    QLineEdit* m_separator = nullptr;
    QCheckBox* m_newCase = nullptr;
    QCheckBox* m_newShown = nullptr;
    QKeySequenceEdit* m_newHotKey = nullptr;
    QComboBox* m_pairs = nullptr;
    QCheckBox* m_pairCase = nullptr;
    QCheckBox* m_pairShown = nullptr;
    QKeySequenceEdit* m_pairHotKey = nullptr;
    int m_chosenPair = -1;
    QToolButton* m_special = nullptr;
    QGridLayout* m_pairGrid = nullptr;
    QGridLayout* m_insertGrid = nullptr;

    const LineInsertTable* m_table = nullptr;
    LineInsertKeeper* m_keeper = nullptr;
    QStackedWidget* m_pages;
    QComboBox* m_name;
    QComboBox* m_text;
    QLineEdit* m_every;
    QCheckBox* m_before;
    QCheckBox* m_after;
    QCheckBox* m_starts;
    QCheckBox* m_ends;
    QCheckBox* m_shown;
    QKeySequenceEdit* m_hotKey;
    QPushButton* m_delete;
    QPushButton* m_modify;
};
