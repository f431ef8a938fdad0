#pragma once
// The program's entry: hand-over to a running instance, the uninstall road, or a normal start
// (splash, main window creation and first showing, tips, update check, lost documents,
// first-run window, the message loop).
int runProgram(int argc, char** argv);
