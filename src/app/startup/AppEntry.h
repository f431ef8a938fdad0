#pragma once
// The program's entry: hand-over to a running instance, the uninstall road, or a normal start
// (splash, main window creation and first showing, tips, update check, lost documents,
// first-run window, the message loop).
#include <functional>

class MainWindow;

// `whenCreated` runs once the main window's start-up has begun, before the message loop (tests'
// probes drive the real program through it; the program passes none).
int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& whenCreated = {});
