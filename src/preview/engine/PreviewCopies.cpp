/*
 * Maps each view key to one temporary file inside a private folder that is made on first need.
 * reserve() finds or creates the file and rewrite() fills it; write() does both in one call. A
 * caller with a worker thread instead calls reserve() first and hands the path to
 * writeInPlaceJob(). The static writers touch no member, while the key map and the folder have no
 * lock of their own.
 */
#include "preview/engine/PreviewCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "core/ProgramFolders.h"
#include "core/Services.h"

PreviewCopies::PreviewCopies(const QString& parent) : m_parent(parent)
{}

PreviewCopies::~PreviewCopies() = default;

QString PreviewCopies::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

// Tries the parents in order and keeps the first that accepts a private folder. An earlier parent
// may have filled `error` before a later one succeeds, so the return value alone tells the result.
bool PreviewCopies::ensureFolder(QString* error)
{
    if (m_dir && m_dir->isValid())
        return true;
    QStringList parents;
    if (!m_parent.isEmpty()) {
        parents << m_parent;
    } else {
        parents << ProgramFolders::dataPath(QStringLiteral("Data/.norvane-tmp")) << QDir::tempPath();
    }
    for (const QString& p : parents) {
        // The copies' own folder below is private (0700, a name nobody can foresee). A parent
        // made here is kept to its owner too; one that was there (the system's temporary
        // folder, a caller's folder) keeps its mode: it is not the program's to change.
        const bool made = !QFileInfo::exists(p);
        if (!QDir().mkpath(p))
            continue;
        if (made)
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto dir = std::make_unique<QTemporaryDir>(QDir(p).filePath(QStringLiteral("preview-XXXXXX")));
        if (dir->isValid()) {
            m_dir = std::move(dir);
            return true;
        }
        if (error)
            *error = dir->errorString();
    }
    return false;
}

QString PreviewCopies::write(const QString& key, const QByteArray& bytes, QString* error, const QString& suffix)
{
    const QString path = reserve(key, error, suffix);
    if (path.isEmpty() || !rewrite(path, bytes, error))
        return {};
    return path;
}

bool PreviewCopies::rewrite(const QString& path, const QByteArray& bytes, QString* error)
{
    // The file is ours, in a folder only we can write: rewriting it in place is safe.
    QFile f(path);
    // Comparing the count catches a short write, and flush() brings out buffered write errors
    // here, while they can still be reported.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString PreviewCopies::reserve(const QString& key, QString* error, const QString& suffix)
{
    if (!ensureFolder(error))
        return {};
    QString path = m_files.value(key);
    // A key owns one file, so a change from "html" to "php" deletes the old copy and makes a new
    // name below.
    if (!path.isEmpty() && QFileInfo(path).suffix() != suffix) {
        QFile::remove(path);
        path.clear();
    }
    // Also true when the known file has vanished from disk; the key then gets a fresh one.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        QString base = QFileInfo(nrv::settings().text(Setting::ProgramTempFile)).completeBaseName();
        if (base.isEmpty() || base.contains(QLatin1Char('/')))
            base = QStringLiteral("tmp");
        QTemporaryFile f(QDir(m_dir->path()).filePath(base + QStringLiteral("-XXXXXX.") + suffix));
        // The local object would otherwise delete the file on return, leaving the caller a path to
        // nothing.
        f.setAutoRemove(false);
        if (!f.open()) {
            if (error)
                *error = f.errorString();
            return {};
        }
        path = f.fileName();
        m_files.insert(key, path);
    }
    return path;
}

bool PreviewCopies::writeInPlace(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile f(path);
    // The size test spares reading a file that must differ anyway. A file that cannot be read
    // falls through to the rewrite.
    if (f.size() == bytes.size() && f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
        return true;
    f.close();
    return rewrite(path, bytes, error);
}

bool PreviewCopies::remove(const QString& key)
{
    // The key is forgotten even when deleting the file then fails.
    const QString path = m_files.take(key);
    return !path.isEmpty() && QFile::remove(path);
}

std::function<FileJobs::Outcome(const FileJobs::StopCheck&)> PreviewCopies::writeInPlaceJob(const QString& path, const QByteArray& bytes)
{
    // Path and bytes are captured by value, so the job does not depend on the caller's variables
    // or on this object. The stop check is ignored: a started write runs to its end.
    return [path, bytes](const FileJobs::StopCheck&) {
        FileJobs::Outcome outcome;
        QString why;
        // A failure without a message gets a blank, because an empty error would read as success.
        if (!writeInPlace(path, bytes, &why))
            outcome.error = why.isEmpty() ? QStringLiteral(" ") : why;
        return outcome;
    };
}
