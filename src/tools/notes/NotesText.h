#pragma once
// The notes kept beside the documents: one text of notes, each a heading line in square
// brackets and the lines below it. A document's note has the heading "[name path]", so two
// documents of one name in different folders keep different notes. The file is UTF-16 with a
// byte-order mark; an empty text deletes it.
#include <QString>
#include <QStringList>

namespace NotesText {

// The notes file of the setting: a bare name lies in the data folder.
QString filePath(const QString& setting, const QString& dataFolder);
// The heading of a document's note: "[" + file name + " " + full path + "]".
QString keyLine(const QString& path);
// The line (0-based) that is exactly `key`; -1 when none is.
int findLine(const QStringList& lines, const QString& key);
// Whether a line starts or ends a note: it starts with "[" or ends with "]".
bool isBoundary(const QString& line);
// The lines [first, end) of the note at `caretLine`: from the nearest non-empty boundary line at
// or above it, which must be a heading, to the next boundary line below (or the end). Empty
// (first == end == -1) when no heading is above the caret.
struct Range
{
    int first = -1;
    int end = -1;
};
Range noteAt(const QStringList& lines, int caretLine);
// The section names: every "[name]" line without its brackets, in order.
QStringList sectionNames(const QStringList& lines);
// The text with a new heading "[heading]" appended: a line break goes before it unless the text
// is empty or its last line is. `caret` gets the position after the heading (between the
// brackets when the heading is empty).
QString appendHeading(const QString& text, const QString& heading, int* caret);

// Reads the notes file (empty when it does not exist); false when it exists but cannot be read.
bool load(const QString& path, QString* text);
// Writes the text as UTF-16 with its byte-order mark; an empty text deletes the file. The error
// is the system's message.
bool save(const QString& path, const QString& text, QString* error);
// Notes their own file could not take, written as that file would hold them into a new file
// named after it (and the time) in the first of `folders` that takes it. Its name, empty when
// none did.
QString keepCopy(const QString& text, const QString& notesFile, const QStringList& folders);

} // namespace NotesText
