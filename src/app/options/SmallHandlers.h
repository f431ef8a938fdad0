#pragma once
// Handlers of single fields of the tag, wizard and options panels, and the failure line that
// many commands show on the information bar.
#include <QString>

class TfBeker;

void edtlnk1Exit(TfBeker& dialog);
void edtdwn1Exit(TfBeker& dialog);
void pcolumneditpasteExecute(TfBeker& dialog);
void edtstr4Change(TfBeker& dialog);
void edtstr5Change(TfBeker& dialog);
void lbl_opt50Click();
void btnopt24Click(TfBeker& dialog);


// Shows `message` in the dialog's error label on `panel` at the panel's Tag as top (hides the
// label when empty) and returns the panel's new height.
int showPanelError(TfBeker& dialog, const QString& panel, const QString& message);
