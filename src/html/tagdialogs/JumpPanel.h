#pragma once
// The jump dialog "pHorUgras": links to anchors of the document, one per chosen anchor, with
// a typed text or the anchor's name as text.
#include "html/tagdialogs/TagPanel.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

class JumpPanel : public TagPanel
{
    Q_OBJECT
public:
    JumpPanel(InputPanelHost& host, const TagDialogContext& context);

    void open(const QString& caption);
    QListWidget* anchorList() const { return m_anchors; }
    QLineEdit* textField() const { return m_text; }
    QCheckBox* nameAsTextBox() const { return m_nameAsText; }
    QStringList chosenNames() const;

protected:
    void accept() override;

private:
    QListWidget* m_anchors;
    QLineEdit* m_text;
    QCheckBox* m_nameAsText;
};
