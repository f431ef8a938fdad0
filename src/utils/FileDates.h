#pragma once
// File times and a file's newest backup.
#include <QDateTime>
#include <QString>

// Kind 1 and 4 last write (kind 1 at the 2-second steps of stored stamps), 2 creation,
// 3 last access, 0 the last write. Invalid when the file is not found.
QDateTime fileDate(const QString& file, int kind);
// The last-write time in `pattern` (setting 280; empty gives "yyyy.mm.dd. hh:nn:ss"); empty
// when the file is not found.
QString fileDateText(const QString& file, const QString& pattern);
// 0 on success, else an error number.
int setFileDateStamp(const QString& file, const QDateTime& when);
// Linux keeps no settable creation time: always an error number unless the system takes it.
int setFileCreationTime(const QString& file, const QDateTime& when);

// The newest file of a backup folder ("comments.txt" never counts) or the file's "last" copy
// kept elsewhere, which wins ties; empty when the folder does not exist or holds none.
QString latestBackupFile(const QString& backupFolder, const QString& lastCopy);
