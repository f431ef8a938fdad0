#pragma once
// The backup note `pBackup`: a note kept with a backup copy, earlier notes of the file offered
// in `lstbackup`; Enter makes new lines in it.
#include "core/panels/InputPanel.h"

#include <QStringList>

class QComboBox;
class QPlainTextEdit;

class BackupPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit BackupPanel(InputPanelHost& host);

    void prepareAtCreation() override;
    void prepareToShow() override;
    bool keepsEnter() const override { return true; }

    // Shows the panel modally. False when it could not show; `comment` is empty unless the
    // user confirmed a note.
    bool ask(const QStringList& earlier, QString& comment);

private:
    void confirm();
    // The comments not yet in the list go on its top.
    void addEarlier(const QStringList& comments);

    QComboBox* m_earlier;
    QPlainTextEdit* m_note;
    bool m_confirmed = false;
    QStringList m_fileComments; // the comments stored for the file being backed up
};
