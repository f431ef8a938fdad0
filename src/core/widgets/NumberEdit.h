#pragma once
// A number field: digits only (a blank empties it), Up and Down step it by 1, Page Up and
// Page Down by 10; stepping down stops short of 0 from a positive value.
#include <QLineEdit>

class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    // The text's value moved by `step`; an empty text or one that is no whole number gives 0.
    // A step of 0 or below leaves the value when its size is at least the value.
    static int stepped(const QString& text, int step);

signals:
    // A step key was handled (the text may be unchanged).
    void stepKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
