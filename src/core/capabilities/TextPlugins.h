#pragma once
// The plug-ins as a step of another area's run: a plug-in works on a text and hands its result
// back. The external programs provide it.
#include <QString>

class TextPlugins
{
public:
    virtual ~TextPlugins() = default;

    // Runs the plug-in of that caption on `text` and waits for it; false, with `text` unchanged,
    // when it did not run to its end (or no plug-ins are loaded).
    virtual bool runOnText(const QString& caption, QString& text) = 0;
};
