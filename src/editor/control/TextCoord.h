#pragma once
// A place in a text by line and column, as the program's commands count them.

// Column and line, both 1-based, the column in UTF-16 units.
struct BufferCoord
{
    int Char = 1;
    int Line = 1;
    bool operator==(const BufferCoord&) const = default;
};
