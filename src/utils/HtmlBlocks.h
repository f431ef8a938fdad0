#pragma once
// Tag-delimited blocks of HTML code ("<style" .. "</style", "<html" .. "<body"). A tag counts
// only where the markup really has one: a "<" inside a comment, a quoted attribute value, or
// the raw text of a script or style element starts and ends nothing.
#include <QString>
#include <QVector>

namespace HtmlBlocks {

struct Result
{
    QString code;        // the blocks, one after the other
    int firstStart = -1; // index of the first block's start tag; -1 when none was found
    int afterStart = -1; // index just past the last block's start tag
};

// `startTag` and `endTag` compare without regard to case. With `allBlocks` every block is
// collected, else the first only. With `wholeTags` a block runs from its start tag's "<" to the
// first ">" at or after its end tag; without, it is the content between the start tag's ">"
// and the end tag. Blocks of "<style" leave their CSS comments out.
Result collect(const QString& source, const QString& startTag, const QString& endTag, bool allBlocks, bool wholeTags);

// True for each index of `source` where a real tag opens: the "<" of an element, end tag,
// declaration or processing instruction outside comments, attribute values and raw text.
QVector<bool> tagStarts(const QString& source);

// The text without its CSS comments ("/* ... */"); an unclosed comment runs to the end.
QString withoutCssComments(const QString& css);

} // namespace HtmlBlocks
