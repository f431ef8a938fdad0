#pragma once
// The input dialog's red message line under a panel's controls: shown at a top the panel gives,
// the panel growing to take it, and gone again with an empty text.
#include <QString>

class InputPanelHost;
class QLabel;
class QWidget;

// Shows `message` under the named panel at the panel's Tag as top (hides the line when empty)
// and returns the panel's new height; 0 when no such panel exists.
int showPanelError(InputPanelHost& host, const QString& panel, const QString& message);
// `ErrorKi`: shows `text` ("caption|hint" or one text for both) on `panel` at `top` and returns
// top plus the line's height; an empty text hides the line and returns `top`.
int showErrorLine(InputPanelHost& host, const QString& text, int top, QWidget* panel);
// The caption and hint of a label from "caption|hint".
void setErrorLabelText(QLabel* label, const QString& text);
