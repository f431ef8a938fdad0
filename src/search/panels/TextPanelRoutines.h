#pragma once
// Routines of the controls of the text tools' panels (the row editing, the column edit, the
// print preview). Those panels are not built yet; their routines wait here.
class InputPanelHost;

// The truncation choices of the row editing: typing a length picks its radio button, but only
// while the dialog shows (not while the panel's opener fills the fields).
void chooseFirstTruncation(InputPanelHost& host);
void chooseSecondTruncation(InputPanelHost& host);
// Ctrl+V of the column-edit panel pastes into its column memo.
void pasteIntoColumnMemo(InputPanelHost& host);
// Zoom of the print preview after a click: any button but the left halves (at least 25), the
// left one sets 100 on a whole-page view, else doubles up to 400.
int printPreviewZoom(int zoom, bool leftButton, bool wholePage);
