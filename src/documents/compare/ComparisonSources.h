#pragma once
// Reading the text of one side of a comparison into lines. The clipboard and documents are
// read on the main thread by the caller; files here, on any thread.
#include <QString>
#include <QStringList>

#include "documents/compare/TextLines.h"

struct LoadedSideText
{
    bool loaded = false; // something was read (an empty text counts)
    TextLines lines;
    bool endsWithLineEnd = false;
    QString lineEnds; // the kinds of line end the text uses: "CRLF", "LF", "CR" joined by "+"
    QString error;    // why an existing file could not be read
};

namespace ComparisonSources {
// The kinds of line end in a text, in the order CRLF, LF, CR, joined by "+"; "" for none.
QString lineEndKinds(const QString& text);
// A file with its encoding detected; a missing file loads nothing and says nothing.
LoadedSideText readFile(const QString& path);
// A text read on the main thread; `loaded` false when there was nothing to read.
LoadedSideText fromText(const QString& text, bool loaded = true);
} // namespace ComparisonSources
