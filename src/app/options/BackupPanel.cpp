/*
 * Asks for a note to go with a backup: a label, a memo and two buttons. The form is built in the
 * constructor, and the later steps fill the label and set the focus.
 */
#include "app/options/BackupPanel.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "core/panels/ControlTags.h"
#include "core/panels/PanelForm.h"

BackupPanel::BackupPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    buildForm(this, {
        {R::Label, "lblbackup1", nullptr},
        {R::Memo, "membackup", nullptr},
        {R::Buttons, "btnok31,btncancel35"},
    });
    // Must follow buildForm(), which creates the memo.
    m_note = dlg::control<QPlainTextEdit>(this, "membackup");
}

void BackupPanel::prepareAtCreation()
{
    // Only an empty label gets the default text.
    if (auto l = dlg::control<QLabel>(this, "lblbackup1"); l->text().isEmpty())
        l->setText(QStringLiteral("Megjegyzés a biztonsági mentéshez:"));
}

void BackupPanel::prepareToShow()
{
    if (m_note->isEnabled())
        m_note->setFocus();
}
