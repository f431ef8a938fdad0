#pragma once
// File times, a file's newest backup and the list of files loaded since start.
#include <QDateTime>
#include <QString>
#include <QStringList>

// Kind 1 and 4 last write (kind 1 at the 2-second steps of stored stamps), 2 creation,
// 3 last access, 0 the last write. Invalid when the file is not found.
QDateTime GetFileDate(const QString& file, int kind);
// The last-write time in the pattern of setting 280; empty when the file is not found.
QString FileDateText(const QString& file);
// 0 on success, else an error number.
int SetFileDateStamp(const QString& file, const QDateTime& when);
// Linux keeps no settable creation time: always an error number unless the system takes it.
int SetFileCreationTime(const QString& file, const QDateTime& when);

// Newest file in the file's backup folder ("comments.txt" never counts); m[84] with `report`.
QString LatestBackupFile(const QString& file, bool report);
// Shows the open-backup page for the file's newest backup; 1 when shown.
int OfferBackupOpen(const QString& file);

// Files opened or saved since start, each once.
void AddLoadedFile(const QString& file);
void RemoveLoadedFile(const QString& file, bool clearAll = false);
QStringList LoadedFiles();
