#pragma once
// The e-mail link dialog "pEmail": a "mailto:" link with subject, message, link text and
// status-bar text; a re-edited mail link opens here pre-filled from its address.
#include "html/tagdialogs/TagPanel.h"

class QLineEdit;
class QPlainTextEdit;

class EmailPanel : public TagPanel
{
    Q_OBJECT
public:
    EmailPanel(InputPanelHost& host, const TagDialogContext& context);

    // `href` and `status` of a re-edited link; both empty for a new one.
    void open(const QString& caption, bool modify, const QString& href = QString(), const QString& status = QString());
    tagCode::EmailState state() const;

    QLineEdit* addressField() const { return m_address; }
    QLineEdit* subjectField() const { return m_subject; }
    QPlainTextEdit* messageField() const { return m_message; }
    QLineEdit* textField() const { return m_text; }

protected:
    void accept() override;

private:
    QLineEdit* m_address;
    QLineEdit* m_subject;
    QPlainTextEdit* m_message;
    QLineEdit* m_text;
    QLineEdit* m_status;
};
