#pragma once
// Collects the pieces of a text that the highlighter paints in one style (every comment, every
// string ...): as one result line per text line, all run together, or one line per piece; and
// optionally the text lines with those pieces taken out.
#include <QString>
#include <QStringList>
#include <functional>

struct StyleTextOptions
{
    enum class Grouping { PerLine, RunTogether, EachPiece };

    bool toDisplay = true;    // show the result in the display panel
    bool toClipboard = false; // put the result on the clipboard
    bool remove = false;      // take the pieces out of the document
    Grouping grouping = Grouping::PerLine;
    bool separatorOn = true; // write pieceSeparator after pieces
    QString pieceSeparator = QStringLiteral(" ");
    bool numbering = false; // per line: the line number and numberSeparator first
    QString numberSeparator = QStringLiteral("|");

    // The eight-character form the command records: positions 1-3 the outputs, 4 the grouping
    // ("1" run together, "2" each piece, blank per line), 5 the piece separator, 6 its switch,
    // 7 the numbering switch, 8 the number separator. An empty separator box is written as a
    // blank, which reads back as a space (the boxes' default).
    QString toText() const;
    static StyleTextOptions fromText(const QString& text);
};

struct StyleTextResult
{
    QString text;      // what the outputs show
    QStringList lines; // with remove: every line with its pieces taken out
    int pieces = 0;
};

class StyleTextCollector
{
public:
    // inStyle(line, column), both 1-based, tells whether the character there has the style
    // collected. A piece never runs over a line's end.
    static StyleTextResult collect(const QStringList& lines, const std::function<bool(int line, int column)>& inStyle,
                                   const StyleTextOptions& options);
};
