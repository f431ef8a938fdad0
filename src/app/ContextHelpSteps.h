#pragma once
// F1's steps between the command under the pointer and the controls: an open tag completion
// list opens the quick reference at its tag, the bar of a file changed outside starts the
// comparison with the file, an open Emmet list opens the Emmet reference; and the page of an
// open ruler, download centre or source-code panel when nothing nearer names one.
#include <QString>

class ActionRegistry;
class HelpPages;
class MessageCentre;
class SecondaryWindows;
struct FeatureSet;

namespace contextHelp {
// What the steps look at: the lists of the window's features, the message bars, the open
// windows and the commands' captions.
struct Sources
{
    const FeatureSet& features;
    MessageCentre& messages;
    const SecondaryWindows& windows;
    const ActionRegistry& actions;
};
void installSteps(HelpPages& help, const Sources& sources);
// The page of the open windows: the download centre wins over the ruler; the source-code panel
// by the caption its dialog took from the command that opened it.
QString fallbackTopic(const SecondaryWindows& windows, const ActionRegistry& actions);
} // namespace contextHelp
