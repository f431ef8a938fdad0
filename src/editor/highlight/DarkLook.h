#pragma once
// The dark variant of highlighter colours, for a dark editor background: dark foregrounds turn
// light and light backgrounds turn dark, each keeping its hue, so a definition file written for
// a white page stays readable on a black one without a second file.
#include <QColor>

#include "editor/highlight/LineScanner.h"

class DarkLook
{
public:
    static QColor foreground(const QColor& c);
    static QColor background(const QColor& c);
    // NoColor stays NoColor: the editor's own (already dark) colours show through.
    static HighlightAttribute variant(const HighlightAttribute& light);
};
