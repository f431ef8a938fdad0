#pragma once
// The blinking text dialog "pVillog": the text to wrap in <blink>. With a selection nothing is
// asked: the selection is wrapped at once.
#include "html/tagdialogs/TagPanel.h"

class QLineEdit;

class BlinkPanel : public TagPanel
{
    Q_OBJECT
public:
    BlinkPanel(InputPanelHost& host, const TagDialogContext& context);

    void open(const QString& caption);
    QLineEdit* textField() const { return m_text; }

protected:
    void accept() override;

private:
    QLineEdit* m_text;
    bool m_confirmed = false;
};
