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

// The files of a search as the survey finds them: the search takes them by number while the
// survey goes on, and a number not found yet waits until it is or the survey has ended.
class FileQueue
{
public:
    void add(const QString& path)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_files.append(path);
        m_grown.notify_all();
    }
    void close()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
        m_grown.notify_all();
    }
    // File `i` into `path`; false when the survey ended, or the search stops, before it.
    bool take(int i, QString& path, const std::function<bool()>& stopping)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        while (i >= m_files.size() && !m_closed && !stopping())
            m_grown.wait_for(guard, std::chrono::milliseconds(50));
        if (i >= m_files.size())
            return false;
        path = m_files[i];
        return true;
    }
    int count()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return int(m_files.size());
    }

private:
    std::mutex m_lock;
    std::condition_variable m_grown;
    QStringList m_files;
    bool m_closed = false;
};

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
    survey([&files](const QString& path) { files << path; });
    return files;
}

void FileSearchEngine::survey(const std::function<void(const QString&)>& found)
{
    QSet<QString> seen;
    for (const QString& f : m_request.files)
        if (!f.isEmpty() && !seen.contains(f)) {
            seen.insert(f);
            found(f);
        }
    if (!m_request.folder.isEmpty())
        surveyFolder(withSlash(m_request.folder), found, seen);
}

void FileSearchEngine::surveyFolder(const QString& folder, const std::function<void(const QString&)>& found, QSet<QString>& seen)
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
        found(path);
    }
    if (!m_request.subfolders)
        return;
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (dirs.hasNext() && !stopping())
        surveyFolder(withSlash(dirs.next()), found, seen);
}

bool FileSearchEngine::filtering() const
{
    const auto& r = m_request;
    return r.modified.active() || r.created.active() || r.accessed.active() || r.size;
}

bool FileSearchEngine::passes(const QString& path) const
{
    const auto& r = m_request;
    if (!filtering())
        return true;
    const QFileInfo info(path);
    if (!info.exists()) // attributes that cannot be read pass
        return true;
    if (r.size) {
        const qint64 unit = r.size->unit == 2 ? 1024 * 1024 : r.size->unit == 1 ? 1024 : 1;
        const qint64 size = info.size();
        if (r.size->minimum == 0 && r.size->maximum == 0) {
            if (size != 0)
                return false;
        } else if ((r.size->minimum != 0 && size < r.size->minimum * unit) || (r.size->maximum != 0 && size > r.size->maximum * unit)) {
            return false;
        }
    }
    return inRange(info.fileTime(QFileDevice::FileModificationTime), r.modified)
        && inRange(info.fileTime(QFileDevice::FileBirthTime), r.created) && inRange(info.fileTime(QFileDevice::FileAccessTime), r.accessed);
}

QStringList FileSearchEngine::filtered(const QStringList& files) const
{
    if (!filtering())
        return files;
    QStringList kept;
    for (const QString& path : files) {
        if (stopping())
            break;
        if (passes(path))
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

// The files are searched side by side, each whole by one thread, as soon as the survey has found
// them; their results are handed on here, on the calling thread, in the files' order, as each
// file's turn comes.
void FileSearchEngine::searchFiles(FileQueue& files, const std::function<void(int, const QString&, const FileContentResult&)>& take)
{
    const FileContentSearch search = content();
    const std::function<bool()> stop = [this] { return stopping(); };
    auto searchOne = [&](const QString& path) {
        const auto open = m_request.openTexts.constFind(path);
        if (open != m_request.openTexts.cend())
            return search.searchText(*open, path);
        return search.searchFile(path);
    };
    std::vector<std::optional<FileContentResult>> results;
    std::mutex lock;
    std::condition_variable done;
    std::atomic<int> next{0};
    int awaited = -1; // the file whose result the calling thread waits for, under the lock
    auto work = [&] {
        QString path;
        for (int i = next++; !stopping() && files.take(i, path, stop); i = next++) {
            FileContentResult found = searchOne(path);
            const std::lock_guard<std::mutex> guard(lock);
            if (results.size() <= size_t(i))
                results.resize(size_t(i) + 1);
            results[size_t(i)] = std::move(found);
            // Only the awaited file wakes the calling thread: a wake-up for every file costs more
            // than searching most of them.
            if (i == awaited)
                done.notify_one();
        }
    };
    const int threads = std::max(1, m_threads > 0 ? m_threads : QThread::idealThreadCount());
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    QString path;
    for (int i = 0; !stopping() && files.take(i, path, stop); ++i) {
        if (onFile)
            onFile(i + 1, files.count(), path);
        std::unique_lock<std::mutex> guard(lock);
        awaited = i;
        auto ready = [&] { return results.size() > size_t(i) && results[size_t(i)]; };
        while (!ready() && !stopping())
            done.wait_for(guard, std::chrono::milliseconds(50));
        awaited = -1;
        if (!ready())
            break;
        const FileContentResult found = std::move(*results[size_t(i)]);
        results[size_t(i)].reset();
        guard.unlock();
        take(i, path, found);
    }
    for (std::thread& worker : workers)
        worker.join();
}

void FileSearchEngine::reportMissingFolder()
{
    if (!m_request.folder.isEmpty() && !QFileInfo(m_request.folder).isDir() && onRow) {
        FileSearchRow row;
        row.kind = FileSearchRow::Kind::MissingFolder;
        row.cells = {QString(), m_request.folder, QString(), QStringLiteral("-"), m_request.folder};
        onRow(row);
    }
}

FileSearchOutcome FileSearchEngine::run()
{
    FileSearchOutcome out;
    if (!m_needle.isEmpty() && patternError().isEmpty()) {
        reportMissingFolder();
        // The survey goes on beside the search: the files found first are searched meanwhile.
        FileQueue files;
        bool surveyStopped = false;
        std::thread surveyor([&] {
            survey([&](const QString& path) {
                if (passes(path))
                    files.add(path);
            });
            surveyStopped = stopping();
            files.close();
        });
        searchFiles(files, [&](int, const QString& path, const FileContentResult& found) {
            if (!found.note.isEmpty()) {
                out.notes << found.note;
                return;
            }
            if (const int n = handOver(found); n > 0) {
                out.summary << path + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
                ++out.filesWithHits;
                out.hits += n;
            } else {
                out.notes << QStringLiteral("- ") + path;
            }
        });
        surveyor.join();
        out.fileCount = files.count();
        out.stoppedBeforeFilters = surveyStopped;
        out.stopped = stopping();
        return out;
    }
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
    // No text: the files are listed.
    reportMissingFolder();
    for (const QString& path : files) {
        FileSearchRow row;
        row.kind = FileSearchRow::Kind::File;
        row.cells = {QFileInfo(path).fileName(), path, path, QString(), QString()};
        if (onRow)
            onRow(row);
        ++out.hits;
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
