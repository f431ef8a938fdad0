#pragma once
// The marquee dialog "pFenyUjsag": a scrolling text with no parameters or with direction,
// behaviour, scroll delay and amount, width and height; a re-edited marquee gets a new start tag.
#include "html/tagdialogs/TagPanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class MarqueePanel : public TagPanel
{
    Q_OBJECT
public:
    MarqueePanel(InputPanelHost& host, const TagDialogContext& context);

    void open(const QString& caption, const tagCode::MarqueeState* reEdited);
    tagCode::MarqueeState state() const;

    QRadioButton* givenButton() const { return m_given; }
    QComboBox* directionList() const { return m_direction; }
    QComboBox* behaviourList() const { return m_behaviour; }
    QLineEdit* textField() const { return m_text; }

protected:
    void accept() override;

private:
    // A value the list lacks is added and chosen; known values leave the list as it is.
    static void selectOrAdd(QComboBox* list, const QString& value, const QStringList& known);
    void updateEnabled();

    QRadioButton* m_none;
    QRadioButton* m_given;
    QLineEdit* m_text;
    QComboBox* m_behaviour;
    QComboBox* m_direction;
    struct Value
    {
        QCheckBox* box;
        QLineEdit* field;
        QRadioButton* percent = nullptr;
        QRadioButton* points = nullptr;
    };
    Value m_delay, m_amount, m_width, m_height;
};
