#pragma once
// A read-only view of a text by lines for the scanners of this folder: lines are 1-based and
// come without their line ends. The editor, a test or a plain string list can stand behind it.
#include <QString>
#include <QStringList>
#include <functional>

struct TextLines
{
    std::function<QString(int line)> line; // "" outside the text
    int count = 0;

    static TextLines of(const QStringList& lines)
    {
        return {[lines](int n) { return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString(); }, int(lines.size())};
    }
};

// A marked stretch of one line: 1-based line and column, length in UTF-16 units.
struct LineRange
{
    int line = 0;
    int column = 0;
    int length = 0;
    bool operator==(const LineRange&) const = default;
};
