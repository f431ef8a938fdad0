#pragma once
// The accent conversion panel "pEkezetatiras" of the input dialog: the direction of the
// conversion, and the run button that converts the active document's selection (the whole
// text when nothing is selected) as one undo step.
#include "core/panels/InputPanel.h"

class ActiveDocument;
class QRadioButton;

class AccentPanel : public InputPanel
{
    Q_OBJECT
public:
    AccentPanel(InputPanelHost& host, ActiveDocument& document);

    int mode() const; // 1-5, as AccentConverter counts them
    void setMode(int mode);
    // Converts the document's selection, or its whole text; a read-only document stays.
    void run();

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    ActiveDocument& m_document;
    QRadioButton* m_modes[5];
};
