#pragma once
// The file form of the backup index and of the comment files: UTF-16LE text behind the mark
// FF FE, every line ending in CR LF. Read back by its mark (UTF-16LE, UTF-16BE or UTF-8);
// a file without one is in the legacy code page.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BackupTextFile {
QByteArray encode(const QStringList& lines);
QStringList decode(const QByteArray& bytes);
// The lines of a file; empty when it is missing or unreadable.
QStringList read(const QString& path, QString* error = nullptr);
// Written atomically.
bool write(const QString& path, const QStringList& lines, QString* error = nullptr);
} // namespace BackupTextFile
