#pragma once
// The panels of the input dialog by name, the dialog made on first use. The main window
// provides them (its window host is one); commands that open a panel take only this.
#include <QString>

class InputPanel;

class InputPanels
{
public:
    virtual ~InputPanels() = default;
    // nullptr when no panel has that name or the dialog could not be made.
    virtual InputPanel* inputPanel(const QString& name) = 0;
};
