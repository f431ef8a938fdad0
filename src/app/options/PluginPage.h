#pragma once
// The plug-in creation panel `pPlugin` and the background-operation options `pRunProcess`.
class TfBeker;

void lstplugin1Change(TfBeker& d);
// False when a check or the creation failed (the message is shown).
bool btncreate02Click(TfBeker& d);
// `TfrmMain.miplugin6Execute`: shows the panel; afterwards requests the plug-in download when
// the browse button asked for it.
void ShowPluginPanel(TfBeker& d, bool modal = true);
void connectPluginPage(TfBeker& d);
