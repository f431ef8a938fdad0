#include "search/files/FileSearchEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include <QThread>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/ProcessFlags.h"
#include "editor/control/RegexSearchEngine.h"
#include "utils/Wildcards.h"

namespace {
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The count of a summary line "file (n)": read from its last "(", so that a file name holding
// brackets keeps its place by count too. -1 when it is no whole number.
int countOf(const QString& line)
{
    const qsizetype open = line.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !line.endsWith(QLatin1Char(')')))
        return -1;
    bool ok = false;
    const int n = line.mid(open + 1, line.size() - open - 2).toInt(&ok);
    return ok ? n : -1;
}

bool inRange(const QDateTime& when, const FileSearchRequest::DateRange& range)
{
    if (!range.active() || !when.isValid())
        return true;
    const QDateTime start = range.from.startOfDay();
    const QDateTime end = range.to.addDays(1).startOfDay();
    return when >= start && when < end;
}
} // namespace

FileSearchEngine::FileSearchEngine(FileSearchRequest request, const std::atomic<bool>* stop) : m_request(std::move(request)), m_stop(stop)
{
    m_needle = m_request.caseSensitive ? m_request.text : m_request.text.toLower();
    if (m_request.regularExpression && !m_request.text.isEmpty()) {
        m_pattern = std::make_unique<RegexSearchEngine>();
        m_pattern->setPattern(m_request.text, m_request.caseSensitive ? FindMatchCase : 0);
    }
    const QString mask = m_request.mask.trimmed();
    for (const QString& part : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_masks << part.trimmed();
}

FileSearchEngine::~FileSearchEngine() = default;

QString FileSearchEngine::patternError() const
{
    return m_pattern ? m_pattern->patternError() : QString();
}

bool FileSearchEngine::stopping() const
{
    return (m_stop && m_stop->load(std::memory_order_relaxed)) || nrv::closingFlag.load(std::memory_order_relaxed);
}

bool FileSearchEngine::matchesMask(const QString& name) const
{
    if (m_masks.isEmpty())
        return true;
    for (const QString& mask : m_masks)
        if (mask == QLatin1String("*.*") || mask == QLatin1String("*") || matchWildcard(name, mask))
            return true;
    return false;
}

bool FileSearchEngine::underBackup(const QString& path) const
{
    if (!m_request.skipBackups || m_request.backupFolder.isEmpty())
        return false;
    const QString backup = withSlash(QDir::cleanPath(m_request.backupFolder));
    return withSlash(QDir::cleanPath(path)).startsWith(backup);
}

QStringList FileSearchEngine::survey()
{
    QStringList files;
    QSet<QString> seen;
    for (const QString& f : m_request.files)
        if (!f.isEmpty() && !seen.contains(f)) {
            seen.insert(f);
            files << f;
        }
    if (!m_request.folder.isEmpty())
        surveyFolder(withSlash(m_request.folder), files, seen);
    return files;
}

void FileSearchEngine::surveyFolder(const QString& folder, QStringList& into, QSet<QString>& seen)
{
    if (stopping() || underBackup(folder))
        return;
    // Files first, in the file system's order; links to folders are never entered, so a loop of
    // links ends.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (files.hasNext() && !stopping()) {
        const QString path = files.next();
        if (!matchesMask(files.fileName()) || seen.contains(path))
            continue;
        seen.insert(path);
        into << path;
    }
    if (!m_request.subfolders)
        return;
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (dirs.hasNext() && !stopping())
        surveyFolder(withSlash(dirs.next()), into, seen);
}

QStringList FileSearchEngine::filtered(const QStringList& files) const
{
    const auto& r = m_request;
    if (!r.modified.active() && !r.created.active() && !r.accessed.active() && !r.size)
        return files;
    QStringList kept;
    for (const QString& path : files) {
        if (stopping())
            break;
        const QFileInfo info(path);
        if (!info.exists()) { // attributes that cannot be read pass
            kept << path;
            continue;
        }
        if (r.size) {
            const qint64 unit = r.size->unit == 2 ? 1024 * 1024 : r.size->unit == 1 ? 1024 : 1;
            const qint64 size = info.size();
            if (r.size->minimum == 0 && r.size->maximum == 0) {
                if (size != 0)
                    continue;
            } else if ((r.size->minimum != 0 && size < r.size->minimum * unit) || (r.size->maximum != 0 && size > r.size->maximum * unit)) {
                continue;
            }
        }
        if (!inRange(info.fileTime(QFileDevice::FileModificationTime), r.modified)
            || !inRange(info.fileTime(QFileDevice::FileBirthTime), r.created)
            || !inRange(info.fileTime(QFileDevice::FileAccessTime), r.accessed))
            continue;
        kept << path;
    }
    return kept;
}

FileSearchRow FileSearchEngine::hitRow(const QString& line, int lineNumber, int column, int length, const QString& fileName)
{
    return FileContentSearch::hitRow(line, lineNumber, column, length, fileName);
}

FileContentSearch FileSearchEngine::content() const
{
    FileContentSearch search(m_request, m_pattern.get(), [this] { return stopping(); });
    search.setChunkSize(m_chunk);
    return search;
}

int FileSearchEngine::handOver(const FileContentResult& found)
{
    if (onRow)
        for (const FileSearchRow& row : found.rows)
            onRow(row);
    return found.found;
}

int FileSearchEngine::searchText(const QString& text, const QString& fileName)
{
    if (!patternError().isEmpty())
        return 0;
    return handOver(content().searchText(text, fileName));
}

int FileSearchEngine::searchBytes(const QByteArray& bytes, const QString& fileName)
{
    if (!patternError().isEmpty())
        return 0;
    return handOver(content().searchBytes(bytes, fileName));
}

// The files are searched side by side, each whole by one thread; their results are handed on
// here, on the calling thread, in the files' order, as each file's turn comes.
void FileSearchEngine::searchFiles(const QStringList& files, const std::function<void(int, const FileContentResult&)>& take)
{
    const int count = int(files.size());
    const FileContentSearch search = content();
    auto searchOne = [&](int i) {
        const QString& path = files[i];
        const auto open = m_request.openTexts.constFind(path);
        if (open != m_request.openTexts.cend())
            return search.searchText(*open, path);
        return search.searchFile(path);
    };
    std::vector<std::optional<FileContentResult>> results(static_cast<size_t>(count));
    std::mutex lock;
    std::condition_variable done;
    std::atomic<int> next{0};
    int awaited = -1; // the file whose result the calling thread waits for, under the lock
    auto work = [&] {
        for (int i = next++; i < count && !stopping(); i = next++) {
            FileContentResult found = searchOne(i);
            const std::lock_guard<std::mutex> guard(lock);
            results[size_t(i)] = std::move(found);
            // Only the awaited file wakes the calling thread: a wake-up for every file costs more
            // than searching most of them.
            if (i == awaited)
                done.notify_one();
        }
    };
    const int threads = std::clamp(m_threads > 0 ? m_threads : QThread::idealThreadCount(), 1, std::max(1, count));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (int i = 0; i < count && !stopping(); ++i) {
        if (onFile)
            onFile(i + 1, count, files[i]);
        std::unique_lock<std::mutex> guard(lock);
        awaited = i;
        while (!results[size_t(i)] && !stopping())
            done.wait_for(guard, std::chrono::milliseconds(50));
        awaited = -1;
        if (!results[size_t(i)])
            break;
        const FileContentResult found = std::move(*results[size_t(i)]);
        results[size_t(i)].reset();
        guard.unlock();
        take(i, found);
    }
    for (std::thread& worker : workers)
        worker.join();
}

FileSearchOutcome FileSearchEngine::run()
{
    FileSearchOutcome out;
    QStringList files = survey();
    if (stopping()) {
        out.stopped = out.stoppedBeforeFilters = true;
        return out;
    }
    files = filtered(files);
    out.fileCount = int(files.size());
    if (const QString error = patternError(); !error.isEmpty()) {
        // A broken pattern searches nothing, and the report says why.
        out.notes << QStringLiteral("! ") + m_request.text + QStringLiteral(" : ") + error;
        return out;
    }
    if (!m_request.folder.isEmpty() && !QFileInfo(m_request.folder).isDir() && onRow) {
        FileSearchRow row;
        row.kind = FileSearchRow::Kind::MissingFolder;
        row.cells = {QString(), m_request.folder, QString(), QStringLiteral("-"), m_request.folder};
        onRow(row);
    }
    if (m_needle.isEmpty()) {
        for (const QString& path : files) {
            FileSearchRow row;
            row.kind = FileSearchRow::Kind::File;
            row.cells = {QFileInfo(path).fileName(), path, path, QString(), QString()};
            if (onRow)
                onRow(row);
            ++out.hits;
        }
    } else {
        auto count = [&out](const QString& path, int found) {
            if (found > 0) {
                out.summary << path + QStringLiteral(" (") + QString::number(found) + QLatin1Char(')');
                ++out.filesWithHits;
                out.hits += found;
            } else {
                out.notes << QStringLiteral("- ") + path;
            }
        };
        searchFiles(files, [&](int i, const FileContentResult& found) {
            if (!found.note.isEmpty())
                out.notes << found.note;
            else
                count(files[i], handOver(found));
        });
    }
    out.stopped = stopping();
    return out;
}

QStringList FileSearchEngine::orderedReport(QStringList summary, QStringList notes)
{
    summary.sort();
    QList<int> counts;
    counts.reserve(summary.size());
    for (const QString& line : summary)
        counts << countOf(line);
    // Each line in turn goes in front of the first line from the top whose count is not higher;
    // a line without a readable count stays where it is.
    QList<int> order;
    for (int i = 0; i < summary.size(); ++i)
        order << i;
    if (std::all_of(counts.cbegin(), counts.cend(), [](int c) { return c >= 0; })) {
        // The same order, without moving lines one by one.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] != counts[b] ? counts[a] > counts[b] : a > b; });
        counts.fill(-1);
    }
    for (int i = 0; i < summary.size(); ++i) {
        if (counts[i] < 0)
            continue;
        const qsizetype at = order.indexOf(i);
        for (qsizetype j = 0; j < at; ++j)
            if (counts[order[j]] >= 0 && counts[order[j]] <= counts[i]) {
                order.move(at, j);
                break;
            }
    }
    QStringList report;
    for (int i : order)
        report << summary[i];
    notes.sort();
    return report + notes;
}
