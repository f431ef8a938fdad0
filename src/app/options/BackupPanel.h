#pragma once
// The backup note `pBackup`: a note kept with a backup copy; Enter makes new lines in it.
#include "core/panels/InputPanel.h"

class QPlainTextEdit;

class BackupPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit BackupPanel(InputPanelHost& host);

    void prepareAtCreation() override;
    void prepareToShow() override;
    bool keepsEnter() const override { return true; }

private:
    QPlainTextEdit* m_note;
};
