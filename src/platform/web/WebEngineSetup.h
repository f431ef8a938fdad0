#pragma once
// What the web engine needs before the application object exists: the preview scheme, shared
// OpenGL contexts, and Chromium's sandbox switched off where it cannot run (as root).
namespace WebEngineSetup {
// Call once, before QApplication is made.
void beforeApplication();
}
