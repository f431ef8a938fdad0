/*
 * Brings a shipped file tree into the data folder without overwriting what the user edited. A
 * record file there keeps, for each relative path, a SHA-256 digest to compare the copy with, and
 * the shipped file's size and time. update loads the records, compares the shipped files with
 * them, copies where that is allowed and saves the records if they changed. For a copy without a
 * record, the history file helps to tell an old shipped version from the user's own work. restore
 * brings back one missing file.
 */
#include "core/ShippedFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "utils/AtomicFile.h"
#include "utils/FileRoutines.h"

ShippedFiles::ShippedFiles(const QString& shippedDir, const QString& dataDir, const QString& history)
    : m_shipped(shippedDir), m_data(dataDir), m_historyFile(history)
{}

// Computes the copy's git blob id and looks it up among the ids the history gives for that path.
// The history is read once, at the first call; if it cannot be opened it stays empty and no copy
// passes as an earlier version.
bool ShippedFiles::isEarlierVersion(const QString& relativePath, const QString& copy)
{
    if (!m_history) {
        m_history.emplace();
        QFile f(m_historyFile);
        if (f.open(QIODevice::ReadOnly)) {
            // ":100644 100644 <old id> <new id> M<TAB>data/<path>"
            for (const QByteArray& line : f.readAll().split('\n')) {
                const int tab = line.indexOf('\t');
                const QList<QByteArray> fields = line.left(tab).split(' ');
                if (tab < 0 || fields.size() < 4 || !line.mid(tab + 1).startsWith("data/"))
                    continue;
                // The offset 6 skips the tab and the five characters of "data/", leaving the path
                // relative to the shipped tree.
                QSet<QByteArray>& ids = (*m_history)[QString::fromUtf8(line.mid(tab + 6))];
                for (const QByteArray& id : {fields[2], fields[3]})
                    if (id.size() == 40 && id != QByteArray(40, '0'))
                        ids.insert(id);
            }
        }
    }
    const auto found = m_history->constFind(relativePath);
    if (found == m_history->cend())
        return false;
    QFile f(copy);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QCryptographicHash blob(QCryptographicHash::Sha1);
    // Git hashes this header before the content, so a 6-byte file starts with "blob 6" and a zero
    // byte. A plain SHA-1 of the bytes would match no id.
    blob.addData("blob " + QByteArray::number(bytes.size()) + '\0');
    blob.addData(bytes);
    return found->contains(blob.result().toHex());
}

void ShippedFiles::load()
{
    m_records.clear();
    QFile f(QDir(m_data).filePath(QLatin1String(kRecordFile)));
    if (!f.open(QIODevice::ReadOnly))
        return;
    // "digest<TAB>size<TAB>time<TAB>path"; a line that does not read so is no record.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // 64 is the length of a SHA-256 digest in hex.
        if (parts.size() < 4 || parts[0].size() != 64)
            continue;
        bool sizeOk = false, timeOk = false;
        Record r{parts[0], parts[1].toLongLong(&sizeOk), parts[2].toLongLong(&timeOk)};
        // Taken from the rest of the line, not from parts[3], so that a path containing a tab
        // survives; the 3 counts the separators before it.
        const QString path = QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3));
        if (sizeOk && timeOk && !path.isEmpty())
            m_records.insert(path, r);
    }
}

bool ShippedFiles::save() const
{
    QByteArray out;
    QStringList paths = m_records.keys();
    // Sorted, so that equal records give an identical file.
    paths.sort();
    for (const QString& path : std::as_const(paths)) {
        const Record& r = m_records[path];
        out += r.digest + '\t' + QByteArray::number(r.size) + '\t' + QByteArray::number(r.modified) + '\t' + path.toUtf8() + '\n';
    }
    const QString file = QDir(m_data).filePath(QLatin1String(kRecordFile));
    QDir().mkpath(QFileInfo(file).absolutePath());
    return AtomicFile::write(file, out);
}

bool ShippedFiles::copy(const QString& relativePath, Record& record)
{
    const QString from = QDir(m_shipped).filePath(relativePath);
    const QString to = QDir(m_data).filePath(relativePath);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    // readAll returns what it got before an error, so without this test a cut-off file could
    // replace a good copy.
    if (source.error() != QFileDevice::NoError)
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    // A copy the user may edit, even of a file the system installed read-only.
    if (!AtomicFile::write(to, bytes, source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // Hashes the very bytes that were written. Size and time are the caller's to fill in, and a
    // failed copy leaves the record untouched.
    record.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return true;
}

int ShippedFiles::update()
{
    if (m_shipped.isEmpty() || QDir(m_shipped) == QDir(m_data))
        return 0;
    load();
    const QDir shipped(m_shipped);
    const QDir data(m_data);
    const QString recordFile = QLatin1String(kRecordFile);
    bool changed = false;
    int written = 0;
    QDirIterator it(m_shipped, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo from = it.nextFileInfo();
        const QString rel = shipped.relativeFilePath(from.filePath());
        // A record file in the shipped tree must not overwrite the one kept for this data folder.
        if (rel == recordFile)
            continue;
        const QString to = data.filePath(rel);
        const qint64 size = from.size(), modified = from.lastModified().toMSecsSinceEpoch();
        auto found = m_records.find(rel);
        if (found == m_records.end()) {
            Record r{{}, size, modified};
            r.digest = fileSha256(from.filePath());
            if (r.digest.isEmpty())
                continue;
            // A copy from before the record is the user's unless it is the shipped file itself or
            // an earlier version of it.
            if (!QFileInfo::exists(to) || (fileSha256(to) != r.digest && isEarlierVersion(rel, to))) {
                if (!copy(rel, r))
                    continue;
                ++written;
            }
            // Also reached when the user's differing copy was kept. The record then holds the
            // shipped digest, which that copy does not match, so later updates leave it alone too.
            m_records.insert(rel, r);
            changed = true;
            continue;
        }
        Record& r = *found;
        // Size and time only spare the hashing; whether to replace a copy is decided by digests.
        if (r.size == size && r.modified == modified)
            continue; // the shipped file is as it was at the last look
        const QByteArray now = fileSha256(from.filePath());
        if (now.isEmpty())
            continue;
        changed = true;
        // With A recorded and B now shipped, a copy that still hashes to A is replaced and B
        // recorded. A copy hashing to C is kept, and a deleted one is not brought back.
        if (now != r.digest && QFileInfo::exists(to) && fileSha256(to) == r.digest) {
            // A new version of a file the user never changed (one that cannot be read is kept).
            Record updated{{}, size, modified};
            // After a failure the old record stays, so its size or time still differs and the next
            // run tries again.
            if (!copy(rel, updated))
                continue;
            r = updated;
            ++written;
            continue;
        }
        // Unchanged, edited by the user or deleted: the copy stays as it is. The digest stays
        // that of the copy as made, so a later change is still told from it.
        r.size = size;
        r.modified = modified;
    }
    if (changed)
        save();
    return written;
}

bool ShippedFiles::restore(const QString& relativePath)
{
    const QString to = QDir(m_data).filePath(relativePath);
    // An existing copy counts as success and is left alone, whatever it contains.
    if (QFileInfo::exists(to))
        return true;
    const QFileInfo from(QDir(m_shipped).filePath(relativePath));
    // An empty shipped folder has to be refused, as the path would otherwise be looked up in the
    // working directory.
    if (m_shipped.isEmpty() || !from.isFile())
        return false;
    // save writes the whole record file, so the other records must be loaded first or they would
    // be lost.
    load();
    Record r{{}, from.size(), from.lastModified().toMSecsSinceEpoch()};
    if (!copy(relativePath, r))
        return false;
    m_records.insert(relativePath, r);
    save();
    return true;
}
