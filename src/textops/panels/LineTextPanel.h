#pragma once
// The line-text panel "pszovegkezeles": adds a text or numbers at the start or the end of every
// selected line (or of every line of the document), or cuts characters off there. A run can be
// recorded as a user operation; a replay sets the controls by their names and runs the change
// at once on the operation's text, without showing the panel. The control names are data: the
// recorder stores the states under them and builds the operation's title from their captions.
#include "core/panels/InputPanel.h"
#include "textops/panels/LineTextChange.h"

class ActiveDocument;
class EditorView;
class QCheckBox;
class QComboBox;
class ChoiceGroupBox;
class QLineEdit;
class QRadioButton;

class LineTextPanel : public InputPanel
{
    Q_OBJECT
public:
    LineTextPanel(InputPanelHost& host, ActiveDocument& document);

    // The command: during a replay the change runs at once on the operation's text; otherwise
    // the panel shows modally on the dialog (an editable document needed).
    void run(const QString& caption);
    // The panel's OK: changes the lines and puts the result in place. False when a check
    // stopped it (no editable document, no text to add, a count that is not a number).
    bool applyChange();
    // The change the controls describe now; the number fields are read and checked where the
    // run uses them (applyChange).
    LineTextChange change() const;

    void prepareAtCreation() override;
    void prepareToShow() override;
    void closing() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    bool readsSelectedTag() const override { return false; }

    QComboBox* startText() const { return m_startText; }
    QComboBox* endText() const { return m_endText; }
    QComboBox* upToText() const { return m_upTo; }
    QComboBox* edgeText() const { return m_edge; }
    ChoiceGroupBox* extendGroup() const { return m_extendGroup; }
    ChoiceGroupBox* trimGroup() const { return m_trimGroup; }
    QLineEdit* positionField() const { return m_position; }
    QLineEdit* countField() const { return m_count; }

private:
    bool atStart() const;
    QComboBox* placeText() const;
    // The combo of the chosen place in front of the other.
    void showPlaceText();
    // Working in a group chooses it, and `kind` when given.
    void choose(ChoiceGroupBox* group, QRadioButton* kind = nullptr);
    // The control interplay runs only while the dialog shows: a replay sets the controls itself.
    bool interactive() const;
    void connectInterplay();
    EditorView* target() const;
    bool editingOrReplaying() const;

    ActiveDocument& m_document;
    QRadioButton* m_atStart;
    QRadioButton* m_atEnd;
    QComboBox* m_startText;
    QComboBox* m_endText;
    ChoiceGroupBox* m_extendGroup;
    QRadioButton* m_addText;
    QRadioButton* m_addDigits;
    QRadioButton* m_addLetters;
    QLineEdit* m_offset;
    QCheckBox* m_appendText;
    QCheckBox* m_atPosition;
    QLineEdit* m_position;
    ChoiceGroupBox* m_trimGroup;
    QRadioButton* m_trimCount;
    QLineEdit* m_count;
    QRadioButton* m_trimUpTo;
    QComboBox* m_upTo;
    QCheckBox* m_removeString;
    QRadioButton* m_trimEdge;
    QComboBox* m_edge;
    QCheckBox* m_stayOpen;
};
