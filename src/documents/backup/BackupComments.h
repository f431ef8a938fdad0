#pragma once
// The comments of a backup folder, "comments.txt" (the form of the index file): entries that
// start with a line "|n|first line", n being the number of the copy they belong to (-1 for a
// copy under any other name), followed by the comment's other lines up to the next line that
// starts with "|". Lines before the first entry are skipped.
#include <QList>
#include <QString>
#include <QStringList>

namespace BackupComments {
struct Entry
{
    int number = -1;
    QStringList lines;
};

QList<Entry> parse(const QStringList& lines);
// The text of the first entry numbered `number` (-1 finds nothing): its lines each followed by
// CR LF, or, without keepLineBreaks, each followed by a space.
QString textOf(const QList<Entry>& entries, int number, bool keepLineBreaks);
QString textOf(const QString& folder, int number, bool keepLineBreaks);
// Every entry's text with its line breaks (mode 1 of the reader), in file order, empty ones out.
QStringList allTexts(const QString& folder);
// Appends an entry to the folder's comments file, made when missing. A comment line that
// starts with "|" gets a space before it, so it cannot start an entry of its own.
bool append(const QString& folder, int number, const QString& comment, QString* error = nullptr);
} // namespace BackupComments
