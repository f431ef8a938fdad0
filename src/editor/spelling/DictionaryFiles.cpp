/*
 * Turns a dictionary's entry name into a path on disk. fetch() checks the name first, then either
 * points at the file in the folder or opens the zip on first need, reads the entry and writes it
 * to a temporary folder. The open archive and that folder are kept for later calls, and the
 * written files go with this object.
 */
#include "editor/spelling/DictionaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

DictionaryFiles::DictionaryFiles(const QString& packageFile) : m_package(packageFile), m_folder(QFileInfo(packageFile).isDir())
{}

// Defined here, where QTemporaryDir is complete: unique_ptr needs the full type to delete it.
DictionaryFiles::~DictionaryFiles() = default;

bool DictionaryFiles::isSafeEntryName(const QString& entry)
{
    return ZipReader::entryProblem(entry, false).isEmpty();
}

QString DictionaryFiles::fetch(const QString& entry, const QString& fixedName)
{
    m_error.clear();
    if (!isSafeEntryName(entry)) {
        m_error = QStringLiteral("elutasított elemnév: %1").arg(entry);
        return QString();
    }
    const QString zipName = QString(entry).replace(u'\\', u'/');
    if (m_folder) {
        // A plain dictionary is a file of its folder, no deeper.
        if (zipName.contains(u'/')) {
            m_error = QStringLiteral("elutasított elemnév: %1").arg(entry);
            return QString();
        }
        const QString path = QDir(m_package).filePath(zipName);
        if (!QFileInfo(path).isFile()) {
            m_error = QStringLiteral("nincs ilyen állomány: %1").arg(path);
            return QString();
        }
        return path;
    }
    if (!m_zip.isOpen() && !m_zip.open(m_package)) {
        m_error = m_zip.error();
        return QString();
    }
    bool ok = false;
    const QByteArray data = m_zip.read(zipName, &ok);
    if (!ok) {
        m_error = m_zip.error();
        return QString();
    }
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("norvane-dict-XXXXXX")));
        if (!m_dir->isValid()) {
            m_error = m_dir->errorString();
            // Dropped so that the next fetch tries to make the folder again.
            m_dir.reset();
            return QString();
        }
    }
    const QString path = m_dir->filePath(fixedName);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(data) != data.size()) {
        m_error = out.errorString();
        return QString();
    }
    // Bytes may still sit in QFile's buffer; closing flushes them before the caller opens the
    // path.
    out.close();
    return path;
}
