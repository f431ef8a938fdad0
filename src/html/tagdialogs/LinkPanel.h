#pragma once
// The link dialog "pHivatkozas": a link to a file or a web address with its text, status-bar
// text and target; for a re-edited named anchor or jump to an anchor, their name or address.
#include "html/tagdialogs/TagPanel.h"
#include "html/tagdialogs/TagReEdit.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class LinkPanel : public TagPanel
{
    Q_OBJECT
public:
    LinkPanel(InputPanelHost& host, const TagDialogContext& context);

    // `reEdited` set: modify mode in the mode the link's values give (never Email: the e-mail
    // panel takes those).
    void open(const QString& caption, const tagReEdit::LinkValues* reEdited, tagCode::LinkMode mode);
    // Only the link's attributes are wanted (a style for links made elsewhere): no address or
    // text is asked for.
    void openForAttributes(const QString& caption);
    tagCode::LinkState state() const;
    tagCode::LinkMode mode() const { return m_mode; }

    QLineEdit* addressField() const { return m_address; }
    QLineEdit* textField() const { return m_text; }
    QLineEdit* statusField() const { return m_status; }
    QComboBox* targetList() const { return m_target; }

protected:
    void accept() override;

private:
    void openDialog(const QString& caption, const tagReEdit::LinkValues* reEdited, tagCode::LinkMode mode);
    void browse();

    QGroupBox* m_addressGroup;
    QLineEdit* m_address;
    QPushButton* m_browse;
    QLineEdit* m_text;
    QLineEdit* m_status;
    QComboBox* m_target;
    tagCode::LinkMode m_mode = tagCode::LinkMode::LocalFile;
    QString m_originalName; // the re-edited anchor's own name
    bool m_attributesOnly = false;
};
