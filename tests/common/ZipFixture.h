#pragma once
// Zip archives made for the tests of the program's installers, and the files they leave.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <zip.h>

// A zip of (name, bytes) entries; a name starting with "@" is stored as a symbolic link.
inline QByteArray makeZip(const QTemporaryDir& dir, const QList<QPair<QString, QByteArray>>& entries)
{
    const QString path = dir.filePath(QStringLiteral("made.zip"));
    QFile::remove(path);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QList<QByteArray> keep; // libzip reads the buffers at close
    for (const auto& [name, bytes] : entries) {
        const bool link = name.startsWith(QLatin1Char('@'));
        keep.append(bytes);
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t i = zip_file_add(z, (link ? name.mid(1) : name).toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    zip_close(z);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Every file below the folder, relative to it, sorted.
inline QStringList treeOf(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}
