#pragma once
// F1's steps between the command under the pointer and the controls: an open tag completion
// list opens the quick reference at its tag, the bar of a file changed outside starts the
// comparison with the file, an open Emmet list opens the Emmet reference; and the page of an
// open ruler, download centre or source-code panel when nothing nearer names one.
#include <QString>

class MainWindow;

namespace contextHelp {
void installSteps(MainWindow& window);
// The page of the open windows: the download centre wins over the ruler; the source-code panel
// by the caption its dialog took from the command that opened it.
QString fallbackTopic(MainWindow& window);
} // namespace contextHelp
