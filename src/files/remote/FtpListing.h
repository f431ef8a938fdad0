#pragma once
// The raw answer of an FTP LIST command read into entries. Servers answer in the Unix `ls -l`
// form ("drwxr-xr-x 2 owner group 4096 Dec 15 17:00 name") or the DOS form
// ("12-15-26  05:00PM  <DIR>  name"); the total line, "." and ".." are left out, and a line of
// neither form is counted, not guessed at. Times are taken as UTC; a Unix date without a year
// lies in the twelve months up to `now`.
#include "files/remote/RemoteFileClient.h"

#include <QByteArray>
#include <QDateTime>

class FtpListing
{
public:
    struct Result
    {
        QVector<RemoteEntry> entries;
        int unreadable = 0; // lines of no known form
    };

    static Result parse(const QByteArray& raw, const QDateTime& now = QDateTime::currentDateTimeUtc());
    // One line; false when it is of no known form or names no entry.
    static bool parseLine(const QString& line, const QDateTime& now, RemoteEntry& entry);

private:
    static bool parseUnix(const QString& line, const QDateTime& now, RemoteEntry& entry);
    static bool parseDos(const QString& line, RemoteEntry& entry);
};
