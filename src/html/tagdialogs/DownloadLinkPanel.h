#pragma once
// The download-link dialog "pLetoltes": a link to a file with its text. With a selection the
// file dialog runs at once and the selection becomes the link's text.
#include "html/tagdialogs/TagPanel.h"

class QLineEdit;

class DownloadLinkPanel : public TagPanel
{
    Q_OBJECT
public:
    DownloadLinkPanel(InputPanelHost& host, const TagDialogContext& context);

    void open(const QString& caption);
    QLineEdit* fileField() const { return m_file; }
    QLineEdit* textField() const { return m_text; }

protected:
    void accept() override;

private:
    void browse();

    QLineEdit* m_file;
    QLineEdit* m_text;
    bool m_direct = false; // no panel: the file dialog's choice goes in at once
};
