#pragma once
// The horizontal rule dialog "pVonal": width in per cent or points, height, alignment, colour
// and shade of an <hr>; a re-edited rule shows its values and keeps its other attributes.
#include "html/tagdialogs/TagPanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class RulePanel : public TagPanel
{
    Q_OBJECT
public:
    RulePanel(InputPanelHost& host, const TagDialogContext& context);

    void open(const QString& caption, const tagCode::RuleState* reEdited);
    tagCode::RuleState state() const;

    QLineEdit* widthField() const { return m_width; }
    QLineEdit* heightField() const { return m_height; }
    QRadioButton* percentButton() const { return m_percent; }
    QComboBox* alignList() const { return m_align; }
    QComboBox* colourList() const { return m_colour; }
    QCheckBox* noshadeBox() const { return m_noshade; }

protected:
    void accept() override;

private:
    void warnAboutColour();
    void colourChosen(int index);

    QLineEdit* m_width;
    QRadioButton* m_percent;
    QRadioButton* m_points;
    QLineEdit* m_height;
    QComboBox* m_align;
    QComboBox* m_colour;
    QCheckBox* m_noshade;
};
