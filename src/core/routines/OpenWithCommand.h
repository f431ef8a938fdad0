#pragma once
// The command that opens a file with a desktop entry ("Megnyitás ezzel"): the entry's Exec line
// split by its own quoting rules and filled like any command template, so the file name is an
// argument of its own or a positional parameter of a shell's script, and a file name placed
// where the program may read it as code asks first (CommandArgs::needsConsent).
#include "platform/DesktopEntries.h"
#include "utils/CommandLine.h"

// %f %F %u %U become the file (added at the end when the line has none), %c the entry's name,
// %k its file, a word "%i" "--icon" and the icon; the retired and unknown codes are dropped, and
// a word left empty by them is left out. Empty when the line is malformed.
CommandArgs openWithCommand(const DesktopEntry& entry, const QString& file);
