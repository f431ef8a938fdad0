#pragma once
class QWidget;

// A window that will hold web views draws through OpenGL from its first showing. Without this,
// the first page shown in it makes Qt destroy and recreate the whole window (a new native
// window) to switch its surface. Call before the window is created; does nothing on platforms
// without OpenGL windows (offscreen, minimal). WebView gives each engine a window of its own
// this way, so that the window holding the view keeps its plain surface.
void prepareWindowForWebViews(QWidget* window);
