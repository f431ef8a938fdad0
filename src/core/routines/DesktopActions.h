#pragma once
// Handing addresses, documents and programs to the desktop as the program does it: the
// prefixes of settings 354 and 355 decide what counts as an address, and a failure is reported.
#include <QString>

// Opens web addresses (and the prefixes of settings 354 and 355) and existing documents with
// the desktop's handler. A program runs only when `allowRun` is set by a command whose job is
// running it; its parameters are its argument list, never a shell line. Result above 32 on
// success, 0 when refused, queued or failed (m[2] is shown). A queued request looks at the files
// on a worker thread and reaches the desktop from the main thread's event loop. The show
// command is a hint the desktop ignores.
int openOrRun(const QString& target, const QString& parameters = {}, const QString& folder = {}, int showCommand = 1, bool queued = false,
              bool allowRun = false);
// Reveals a file (selected) or folder in the file manager, else opens its folder.
void revealInFileManager(const QString& path);

// The default web browser's program, cached while the program file exists; empty when unknown.
QString defaultBrowserProgram();
// Opens the address (or file) in the default browser, the address as one argument; without a
// known browser the desktop opens it.
void openAddressInBrowser(const QString& address);
