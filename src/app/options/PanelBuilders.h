#pragma once
// Builders of the panels' controls. Panels this part owns are complete; panels of the
// HTML tools, file manager and text tools stay empty named pages that their owners fill.
class QWidget;
class TfBeker;

void buildOptionsPanel(QWidget* panel);
// Application-core panels other than the options; false when `panel` is not one of them.
bool buildCorePanel(QWidget* panel);
// Creation-time preparation of the application-core panels (texts, grid headers, lists).
void prepareCorePanelsAtCreation(TfBeker& dialog);
