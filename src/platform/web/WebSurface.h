#pragma once
class QWidget;

// A window that will hold web views draws through OpenGL from its first showing. Without this,
// the first page shown in it makes Qt destroy and recreate the whole window (a new native
// window, black until the engine has started) to switch its surface. Call before the window is
// shown; does nothing on platforms without OpenGL windows (offscreen, minimal).
void prepareWindowForWebViews(QWidget* window);
