#pragma once
#include <QChar>
// How one Emmet expansion runs. The defaults are those of EmmetEngine::expand.

struct EmmetOptions
{
    // Off: every " />" and "/>" of a level's result becomes ">".
    bool xhtmlStyle = true;
    // On: no element is inline, implicit tags are "div" (unless the element map names one) and a
    // class never goes into an inner span.
    bool xmlMode = false;
    // With xmlMode: HTML's inline elements stay inline (on their line, and a child without a
    // name is a "span"): an HTML document expanded in the xml syntax, where a "div" in an inline
    // element is invalid HTML.
    bool htmlInline = false;
    // What a "|" written in the abbreviation or the wrap text becomes in the result. By default
    // the caret marker's own character; the editor gives one it can tell from the markers.
    QChar literalBar = QLatin1Char('|');
    // Every caret marker "|" of the result becomes a numbered tab stop.
    bool caretsToTabStops = false;
    // Filter "c" runs as well.
    bool commentFilter = false;
    // Nested elements are indented by one TAB per level.
    bool indentChildren = true;
    // Filter "s" runs first; an "s" in the filter list is ignored.
    bool singleLine = false;
    // Columns one indentation TAB counts for when text is wrapped.
    int tabWidth = 2;
    // List markers ("1.", "* ", "- ") are stripped from wrap-text lines; filter "t" sets it.
    bool trimListMarkers = true;
    // Lorem and wrap text are cut at `wrapWidth`; filter "w" sets it, "w<n>" also the width.
    bool wrapLines = false;
    int wrapWidth = 80;
};
