#pragma once
// The go-to panel's inputs read as positions.
#include <QString>
#include <optional>

struct LineColumn
{
    int line = 1;
    int column = 1;
    bool operator==(const LineColumn&) const = default;
};

// "Y [ X]": a line, optionally a blank and a column. The first blank is taken out and the rest
// must be a whole decimal number; an empty part counts as 1 (" 7" is line 1, column 7). Nothing
// when the text is not of that form ("1 2 3", "12a", "", numbers out of range).
std::optional<LineColumn> parseLineColumn(const QString& text);
