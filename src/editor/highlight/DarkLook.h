#pragma once
// The dark variant of highlighter colours, for a dark editor background: dark foregrounds turn
// light and light backgrounds turn dark, each keeping its hue, so a definition file written for
// a white page stays readable on a black one without a second file. Every dark foreground is
// light enough, and every dark background dark enough, that any of the one reads on any of the
// other at the least contrast of ordinary text (4.5:1).
#include <QColor>

#include "editor/highlight/LineScanner.h"

class DarkLook
{
public:
    // The bounds of relative luminance that make any pair readable:
    // (0.38 + 0.05) / (0.045 + 0.05) > 4.5.
    static constexpr double kLeastForegroundLuminance = 0.38;
    static constexpr double kMostBackgroundLuminance = 0.045;

    // Whether the program shows the dark look (the dark theme): highlighters take their colours
    // from it. HighlighterStore::setDarkLook switches it and recolours the open editors.
    static bool inUse();
    static void setInUse(bool on);

    static QColor foreground(const QColor& c);
    static QColor background(const QColor& c);
    // NoColor stays NoColor: the editor's own (already dark) colours show through.
    static HighlightAttribute variant(const HighlightAttribute& light);
};
