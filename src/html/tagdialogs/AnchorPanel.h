#pragma once
// The anchor dialog "pHorgony": places a named anchor, optionally with a link to it behind it;
// its refresh button adds the document's anchor names to the name list.
#include "html/tagdialogs/TagPanel.h"

class QCheckBox;
class QComboBox;

class AnchorPanel : public TagPanel
{
    Q_OBJECT
public:
    AnchorPanel(InputPanelHost& host, const TagDialogContext& context);

    void open(const QString& caption);
    // The document's anchor names the name list lacks are added to it.
    void refreshNames();
    QComboBox* nameList() const { return m_name; }
    QCheckBox* jumpBox() const { return m_jump; }

protected:
    void accept() override;

private:
    QComboBox* m_name;
    QCheckBox* m_jump;
};
