#pragma once
// The small window of the insert-text modifier: the texts to put before and after every line
// of an inserted text, each with its switch. In the asking form it has an OK button (only OK
// applies the texts); in the editing form its one button closes it and keeps what was typed.
#include <QDialog>

#include "editor/commands/InsertTextModifier.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class InsertModifierDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Form { Ask, Edit };

    InsertModifierDialog(const QString& caption, QWidget* parent = nullptr);

    void setModification(const InsertTextModification& m);
    InsertTextModification modification() const;
    // Runs modally; true when OK closed the asking form (the editing form always keeps).
    bool run(Form form);

private:
    QCheckBox* m_beforeOn;
    QCheckBox* m_afterOn;
    QComboBox* m_before;
    QComboBox* m_after;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
