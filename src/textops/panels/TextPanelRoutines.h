#pragma once
// Routines of the controls of the text tools' panels (the column edit, the print preview) that
// wait here for their panels.
class InputPanelHost;

// Ctrl+V of the column-edit panel pastes into its column memo.
void pasteIntoColumnMemo(InputPanelHost& host);
// Zoom of the print preview after a click: any button but the left halves (at least 25), the
// left one sets 100 on a whole-page view, else doubles up to 400.
int printPreviewZoom(int zoom, bool leftButton, bool wholePage);
