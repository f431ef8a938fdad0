#pragma once
// A shortcut field that takes one key combination ("Ctrl+K"), never a chord of several
// ("Ctrl+K, Ctrl+X"): the program stores a single combination per command. Recording ends as
// soon as a combination is pressed; the next one pressed replaces it. A sequence of several
// set from code keeps its first combination.
#include <QKeySequenceEdit>

class KeyCombinationEdit : public QKeySequenceEdit
{
    Q_OBJECT
public:
    explicit KeyCombinationEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
