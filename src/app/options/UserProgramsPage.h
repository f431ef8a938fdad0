#pragma once
// The user programs page `pUser`: loads a command of the user-command table into the page,
// checks and stores the edited one.
#include <QString>

class TfBeker;

void cusersChange(TfBeker& d);
// False when a check stopped the save (the dialog stays open).
bool btnsave05Click(TfBeker& d);
void btn_user3Click(TfBeker& d);
void chk_userprogramChange(TfBeker& d);
void chk_userbufferfileChange(TfBeker& d);
// Fills `cusers` from the table: the new-command line, then every name.
void fillUserCommandList(TfBeker& d);
// `TfrmMain.mi_user1Execute`: shows the page modally.
void ShowUserPrograms(TfBeker& d, bool modal = true);

// Folder variables in a program path: "%name%" (any case) becomes the environment variable of
// that name, "~/" at the start the home folder; unknown variables stay.
QString ExpandWindowsFolderVars(const QString& text);

void connectUserProgramsPage(TfBeker& d);
