#pragma once
// The accent conversion panel "pEkezetatiras" of the input dialog: the direction of the
// conversion, and the run button that converts the active document's selection (the whole
// text when nothing is selected) as one undo step. A run is recorded as a user operation.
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
    // Converts the document's selection, or its whole text; a read-only document stays. Run
    // from the operations panel, it converts the operation's text instead.
    void run();
    // The command: shows the panel, or converts at once while a recorded operation replays.
    void runCommand(const QString& caption);

    void closing() override;

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    ActiveDocument& m_document;
    QRadioButton* m_modes[5];
};
