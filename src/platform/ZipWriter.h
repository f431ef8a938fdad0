#pragma once
// Writes a new zip archive from files on disk (libzip). The archive is made beside its place
// and renamed over it when complete, so a failed write leaves an existing archive whole.
#include <QList>
#include <QString>

namespace ZipWriter {
struct Entry
{
    QString name;        // the name inside the archive, "/" between folders
    QString file;        // the file whose bytes it holds
    bool stored = false; // kept uncompressed (an OpenDocument's "mimetype" must be)
};
// Replaces the archive at `path` with one holding the entries (at least one). False with `error` when a file
// cannot be read or the archive cannot be written.
bool write(const QString& path, const QList<Entry>& entries, QString* error = nullptr);
} // namespace ZipWriter
