#pragma once
// Dictionary packages for the spelling tests: zip archives written with libzip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <zip.h>

// A zip archive with the entries given (names as they are, "../" included).
inline void writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // libzip frees the copy once written.
        void* copy = malloc(size_t(data.size()) + 1);
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
        ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// "META-INF/manifest.xml" naming the configuration file.
inline QByteArray manifest(const QString& configuration)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest:manifest xmlns:manifest=\"http://openoffice.org/2001/manifest\">\n"
           "  <manifest:file-entry manifest:media-type=\"application/vnd.sun.star.configuration-data\" "
           "manifest:full-path=\""
        + configuration.toUtf8()
        + "\"/>\n"
          "  <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"other.xcu\"/>\n"
          "</manifest:manifest>\n";
}
