#pragma once
// Reading the text of one side of a comparison into lines. The clipboard and documents are
// read on the main thread by the caller; files here, on any thread.
#include <QByteArray>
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
// A file with its encoding detected; a missing file loads nothing and says nothing.
LoadedSideText readFile(const QString& path);
// A file's bytes as the reader decodes them (`fileName` as TextReader::decode takes it). UTF-8,
// ASCII and a one-byte legacy page stay bytes, each line decoded when it is asked for; UTF-16
// and UTF-32 are decoded whole.
LoadedSideText fromBytes(const QByteArray& bytes, const QString& fileName);
// A text read on the main thread; `loaded` false when there was nothing to read.
LoadedSideText fromText(const QString& text, bool loaded = true);
} // namespace ComparisonSources
