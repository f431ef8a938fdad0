#pragma once
// What the web engine needs before the application object exists: the preview scheme, shared
// OpenGL contexts, and Chromium's sandbox switched off where it cannot run (as root); and, at its
// first use, the shared OpenGL context itself.
namespace WebEngineSetup {
// Call once, before QApplication is made.
void beforeApplication();
// Call once the application object exists (its constructor is where the engine would make its
// OpenGL context at once).
void afterApplication();
// Call before the first web view, page or profile is made: makes the shared OpenGL context the
// engine draws with. An editor that never shows a page never loads OpenGL (and the tens of
// megabytes of a software renderer with it).
void beforeFirstUse();
} // namespace WebEngineSetup
