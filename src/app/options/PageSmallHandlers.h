#pragma once
// Small handlers that the options share with other panels of the input dialog: the dialog's
// message label, the special-character warning, the print preview zoom, the link, style,
// template, cleanup and tag-pair panels, and the edit-help panel.
#include <QString>

class QLabel;
class QWidget;
class TfBeker;

// `ErrorKi`: shows `text` ("caption|hint" or one text for both) in the dialog's error label on
// `panel` at `top` and returns top plus the label's height; an empty text hides the label and
// returns `top`.
int ErrorKi(TfBeker& d, const QString& text, int top, QWidget* panel);
void ErrorKi2(QLabel* label, const QString& text);

// Characters the browsers show differently from the 8-bit page they were picked in.
bool specialCharWarns(int code);
// Zoom of the print preview after a click: any button but the left halves (at least 25), the
// left one sets 100 on a whole-page view, else doubles up to 400.
int printPreviewZoom(int zoom, bool leftButton, bool wholePage);

// `TfrmMain.mi_edithelpsExecute`: the edit-help panel; opens the options at word 147 when its
// options button was pressed.
void ShowEditHelps(TfBeker& d, bool htmlMode, bool modal = true);

void connectPageSmallHandlers(TfBeker& d);
