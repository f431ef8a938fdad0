#pragma once
// A small declarative builder for panel pages: rows of named controls in form layouts, with
// groups nested by opening and closing rows.
#include <QString>
#include <initializer_list>
#include <span>

class QWidget;

struct FormRow
{
    enum Kind {
        Check,      // QCheckBox
        Radio,      // QRadioButton
        Edit,       // QLineEdit with a label before it
        Color,      // QLineEdit for a six-digit colour, with a label
        Combo,      // QComboBox with a label
        EditCombo,  // editable QComboBox with a label
        Group,      // QGroupBox, rows up to End go inside
        CheckGroup, // checkable QGroupBox
        End,
        Label,     // QLabel
        Button,    // QPushButton
        List,      // QListWidget
        CheckList, // QListWidget whose items carry check boxes
        Grid,      // QTableWidget
        Tree,      // QTreeWidget (list view with columns)
        HotKey,    // QKeySequenceEdit with a label
        Memo,      // QPlainTextEdit
        Stretch,
        Buttons, // a right-aligned row of QPushButtons: `name` lists "name" or "name=caption", comma-separated
        None,    // no control: a setting whose value the page keeps by other means
    } kind;
    const char* name;
    const char* caption;
};

// Builds the rows into `parent` (which gets a form layout); returns the content widget.
QWidget* buildForm(QWidget* parent, std::span<const FormRow> rows, bool scroll = false);
inline QWidget* buildForm(QWidget* parent, std::initializer_list<FormRow> rows, bool scroll = false)
{
    return buildForm(parent, std::span<const FormRow>(rows.begin(), rows.size()), scroll);
}
