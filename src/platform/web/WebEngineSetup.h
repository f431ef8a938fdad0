#pragma once
// What the web engine needs before the application object exists: shared OpenGL contexts, and
// Chromium's sandbox switched off where it cannot run (as root); and, before its module is
// loaded, the shared OpenGL context itself. Nothing here loads the engine.
namespace WebEngineSetup {
// Call once, before QApplication is made.
void beforeApplication();
// Call once the application object exists (its constructor is where the engine would make its
// OpenGL context at once).
void afterApplication();
// Call before the web engine module is loaded: makes the shared OpenGL context the engine draws
// with. An editor that never shows a page never loads OpenGL (and the tens of
// megabytes of a software renderer with it).
void beforeFirstUse();
} // namespace WebEngineSetup
