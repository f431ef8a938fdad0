#pragma once
// The popup window's page of the insert-text modifier: the texts to put before and after every
// line of an inserted text, each with its switch. In the asking form it has an OK button (only
// OK applies the texts); in the editing form its one button closes it and keeps what was typed.
#include <QWidget>

#include "editor/commands/InsertTextModifier.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class InsertModifierPage : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Ask, Edit };

    explicit InsertModifierPage(QWidget* parent = nullptr);

    void setModification(const InsertTextModification& m);
    InsertTextModification modification() const;
    // Sets the buttons up for the form before the page shows.
    void prepare(Form form);

signals:
    // A button closed the page: `keep` when its texts are to be used.
    void finished(bool keep);

private:
    void close(bool keep);

    Form m_form = Form::Ask;
    QCheckBox* m_beforeOn;
    QCheckBox* m_afterOn;
    QComboBox* m_before;
    QComboBox* m_after;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
