#pragma once
// Reads a skin archive: a zip holding one Qt style sheet (*.qss) and the images it names.
// Only plain file names are taken from the archive (folders inside it are flattened) and entries
// the unpacking check refuses (ZipReader::entryProblem) are left out, so no entry can point
// outside the folder the images are written to.
#include <QByteArray>
#include <QMap>
#include <QString>

class SkinArchive
{
public:
    // False with `error` set when the file cannot be read as a zip or holds no style sheet.
    bool read(const QString& zipPath);

    QString styleSheet() const { return m_styleSheet; }
    // Image file name (no folder) -> bytes.
    const QMap<QString, QByteArray>& images() const { return m_images; }
    QString error() const { return m_error; }

    // Writes the images into `folder` and returns the style sheet with every url(name) of an
    // image of the archive turned into that image's full path.
    QString extractTo(const QString& folder) const;
    // `sheet` with every url(name) of one of `images` turned into that image's path in `folder`.
    static QString withImagePaths(const QString& sheet, const QString& folder, const QStringList& images);

    // Entries larger than this are skipped (a broken or hostile archive must not fill memory).
    static constexpr qint64 MaxEntrySize = 8 * 1024 * 1024;

private:
    QString m_styleSheet;
    QMap<QString, QByteArray> m_images;
    QString m_error;
};
