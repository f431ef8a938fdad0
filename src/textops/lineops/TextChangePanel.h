#pragma once
// The text-change panel "pTextChange" of the input dialog, page 1 (of its notebook "pgtxt"):
// editing the user's line-insert operations. The name combo loads an existing operation;
// "Módosítás" stores or changes it, "Törlés" deletes it; both close the dialog on success.
#include <QStringList>
#include <functional>

#include "core/panels/InputPanel.h"

class LineInsertTable;
class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TextChangePanel : public InputPanel
{
    Q_OBJECT
public:
    explicit TextChangePanel(InputPanelHost& host);

    // What the buttons store through: the nine values to store, or the name to delete; false
    // when refused (the dialog stays open).
    using Store = std::function<bool(const QStringList& values)>;
    using Remove = std::function<bool(const QString& name)>;
    void attach(const LineInsertTable* table, Store store, Remove remove);

    // Shows page 1 with `name` chosen (empty: a new operation) and runs the dialog modally.
    void runLineInsertPage(const QString& caption, const QString& name);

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

private:
    void appendCode(const QString& code);

    const LineInsertTable* m_table = nullptr;
    Store m_store;
    Remove m_remove;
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
