#pragma once
// What the text at a position is, for the editor's context menu: a web address, a colour
// value, a tag, or plain text. Works on one line; the column is a 0-based UTF-16 index.
#include <QString>

struct TextContext
{
    enum class Kind { Plain, Link, Color, Tag };
    Kind kind = Kind::Plain;
    QString text;  // the address, the colour text ("#rrggbb", "r,g,b" or a decimal) or the tag name
    int start = 0; // where `text` (for a colour: the value) begins in the line
    int length = 0;
};

// `isAddress` tells whether a word is a browser address (the prefixes of the settings).
TextContext textContextAt(const QString& line, int column, bool (*isAddress)(const QString&));
