#pragma once
// The plug-in creation panel `pPlugin` and the background-operation options `pRunProcess`.
class TfBeker;

void lstplugin1Change(TfBeker& d);
// False when a check or the creation failed (the message is shown).
bool btncreate02Click(TfBeker& d);
void connectPluginPage(TfBeker& d);
