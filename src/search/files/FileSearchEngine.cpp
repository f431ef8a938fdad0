#include "search/files/FileSearchEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/ProcessFlags.h"
#include "documents/text/TextReader.h"
#include "editor/control/DocEditor.h"
#include "editor/control/RegexSearchEngine.h"
#include "utils/EncodingDetect.h"
#include "utils/Wildcards.h"

namespace {
constexpr int PieceContext = 70; // characters shown before a hit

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

// EncodingScan::scanUtf8's answer, with runs of ASCII skipped eight bytes at a time: most of
// a text tree is ASCII, and the validation is most of a search's work.
EncodingScan::Utf8Result scanUtf8Fast(const char* data, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    bool ascii = true;
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if ((chunk & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        ascii = false;
        // Two-byte letters (most accented Latin ones) without a call.
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        const std::size_t length = EncodingScan::utf8SequenceLength(p, end);
        if (length == 0)
            return EncodingScan::Utf8Result::Invalid;
        p += length;
    }
    return ascii ? EncodingScan::Utf8Result::Ascii : EncodingScan::Utf8Result::Utf8;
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

bool FileSearchEngine::standsAlone(QStringView line, qsizetype at, qsizetype length, const QString& delimiters)
{
    if (delimiters.isEmpty())
        return true;
    const bool before = at == 0 || delimiters.contains(line[at - 1]);
    const bool after = at + length >= line.size() || delimiters.contains(line[at + length]);
    return before && after;
}

FileSearchRow FileSearchEngine::hitRow(const QString& line, int lineNumber, int column, int length, const QString& fileName)
{
    FileSearchRow row;
    row.kind = FileSearchRow::Kind::Hit;
    row.hitLength = length;
    row.hitText = line.mid(column - 1, length);
    const int start = std::max(1, column - PieceContext);
    QString piece = line.mid(start - 1, length + column + PieceContext);
    piece.replace(QLatin1Char('\t'), QLatin1Char(' '));
    row.cells = {QString::number(lineNumber) + QLatin1Char(':') + QFileInfo(fileName).fileName(), piece, fileName,
                 QString::number(lineNumber) + QLatin1Char(' ') + QString::number(column),
                 QString::number(std::min(column, PieceContext + 1))};
    return row;
}

int FileSearchEngine::searchText(const QString& text, const QString& fileName)
{
    if (m_pattern)
        return searchPattern(text, fileName);
    if (m_needle.isEmpty() || m_needle.contains(QLatin1Char('\n')) || m_needle.contains(QLatin1Char('\r')))
        return 0;
    if (m_request.caseSensitive)
        return searchLines(text, text, fileName);
    const QString lowered = text.toLower();
    if (lowered.size() == text.size())
        return searchLines(text, lowered, fileName);
    // A character whose full lower case is longer (\u0130): each character is lowered on its own,
    // so that the columns stay those of the text.
    QString simple = text;
    for (QChar& c : simple)
        c = c.toLower();
    return searchLines(text, simple, fileName);
}

// The text is searched as a whole, and the lines are counted only up to each hit: most lines
// hold nothing, and the library's search runs faster over one long text than line by line.
int FileSearchEngine::searchLines(QStringView text, QStringView haystack, const QString& fileName)
{
    const bool crToo = haystack.contains(QLatin1Char('\r'));
    const qsizetype size = haystack.size();
    auto nextBreak = [&](qsizetype from) -> qsizetype {
        if (!crToo) {
            const qsizetype at = haystack.indexOf(QLatin1Char('\n'), from);
            return at < 0 ? size : at;
        }
        while (from < size && haystack[from] != QLatin1Char('\n') && haystack[from] != QLatin1Char('\r'))
            ++from;
        return from;
    };
    const qsizetype n = m_needle.size();
    int count = 0;
    int lineNumber = 1;
    qsizetype lineStart = 0;
    qsizetype lineEnd = nextBreak(0);
    qsizetype from = 0;
    while (!stopping()) {
        const qsizetype p = haystack.indexOf(m_needle, from);
        if (p < 0)
            break;
        while (lineEnd < p) {
            lineStart = lineEnd
                + (haystack[lineEnd] == QLatin1Char('\r') && lineEnd + 1 < size && haystack[lineEnd + 1] == QLatin1Char('\n') ? 2 : 1);
            ++lineNumber;
            lineEnd = nextBreak(lineStart);
        }
        const QStringView line = haystack.mid(lineStart, lineEnd - lineStart);
        if (!standsAlone(line, p - lineStart, n, m_request.delimiters)) {
            from = p + 1;
            continue;
        }
        if (onRow)
            onRow(hitRow(text.mid(lineStart, lineEnd - lineStart).toString(), lineNumber, int(p - lineStart) + 1, int(n), fileName));
        ++count;
        from = p + n;
    }
    return count;
}

// Valid UTF-8 (ASCII too) is searched as it was read: only the lines of hits become text. A
// file the fast way cannot take as the decoder would (other encodings, NUL bytes, CR line
// ends, a case-insensitive search in non-ASCII text) gives no answer.
// Each line of the text is matched on its own: a pattern never reaches over a line break.
int FileSearchEngine::searchPattern(const QString& text, const QString& fileName)
{
    if (!patternError().isEmpty())
        return 0;
    // The matches of the whole text in one pass where the pattern stays inside a line; the
    // lines are then counted only up to each match.
    std::optional<QList<SearchEngine::Match>> all = m_pattern->findAllInLines(text, false);
    int count = 0;
    int lineNumber = 1;
    qsizetype lineStart = 0;
    const qsizetype size = text.size();
    auto lineEndFrom = [&](qsizetype from) {
        while (from < size && text[from] != QLatin1Char('\n') && text[from] != QLatin1Char('\r'))
            ++from;
        return from;
    };
    auto nextLine = [&](qsizetype end) {
        lineStart = end + (text[end] == QLatin1Char('\r') && end + 1 < size && text[end + 1] == QLatin1Char('\n') ? 2 : 1);
        ++lineNumber;
    };
    auto take = [&](const QString& line, qsizetype column, qsizetype length) {
        if (!standsAlone(line, column, length, m_request.delimiters))
            return;
        if (onRow)
            onRow(hitRow(line, lineNumber, int(column) + 1, int(length), fileName));
        ++count;
    };
    if (all) {
        qsizetype lineEnd = lineEndFrom(0);
        QString line = text.mid(0, lineEnd);
        for (const SearchEngine::Match& m : *all) {
            if (stopping())
                break;
            if (lineEnd < m.position) {
                while (lineEnd < m.position) {
                    nextLine(lineEnd);
                    lineEnd = lineEndFrom(lineStart);
                }
                line = text.mid(lineStart, lineEnd - lineStart);
            }
            take(line, m.position - lineStart, m.length);
        }
        return count;
    }
    while (lineStart <= size && !stopping()) {
        const qsizetype lineEnd = lineEndFrom(lineStart);
        const QString line = text.mid(lineStart, lineEnd - lineStart);
        for (const SearchEngine::Match& m : m_pattern->findAll(line))
            take(line, m.position - 1, m.length);
        if (lineEnd >= size)
            break;
        nextLine(lineEnd);
    }
    return count;
}

std::optional<int> FileSearchEngine::searchUtf8(const QByteArray& bytes, const QString& fileName)
{
    if (m_pattern)
        return std::nullopt; // patterns are matched in decoded text
    if (m_needle.isEmpty() || m_needle.contains(QLatin1Char('\n')) || m_needle.contains(QLatin1Char('\r')))
        return 0;
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (skip == 0 && !TextReader::bomName(bytes).isEmpty())
        return std::nullopt;
    const char* data = bytes.constData() + skip;
    const size_t size = size_t(bytes.size() - skip);
    if (std::memchr(data, 0, size) || std::memchr(data, '\r', size))
        return std::nullopt;
    const EncodingScan::Utf8Result kind = scanUtf8Fast(data, size);
    if (kind == EncodingScan::Utf8Result::Invalid)
        return std::nullopt;
    const char* haystack = data;
    QByteArray lowered;
    if (!m_request.caseSensitive) {
        const bool asciiNeedle = std::all_of(m_needle.cbegin(), m_needle.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (kind != EncodingScan::Utf8Result::Ascii || !asciiNeedle)
            return std::nullopt;
        lowered = QByteArray(data, qsizetype(size));
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
        haystack = lowered.constData();
    }
    const QByteArray needle = m_needle.toUtf8();
    int count = 0;
    int lineNumber = 1;
    size_t lineStart = 0;
    size_t counted = 0;
    size_t from = 0;
    while (!stopping() && from < size) {
        const auto* hit = static_cast<const char*>(memmem(haystack + from, size - from, needle.constData(), size_t(needle.size())));
        if (!hit)
            break;
        const size_t p = size_t(hit - haystack);
        for (auto* q = static_cast<const char*>(std::memchr(haystack + counted, '\n', p - counted)); q;
             q = static_cast<const char*>(std::memchr(q + 1, '\n', p - size_t(q + 1 - haystack)))) {
            ++lineNumber;
            lineStart = size_t(q + 1 - haystack);
        }
        counted = p;
        const auto* end = static_cast<const char*>(std::memchr(haystack + p, '\n', size - p));
        const size_t lineEnd = end ? size_t(end - haystack) : size;
        const QString line = QString::fromUtf8(data + lineStart, qsizetype(lineEnd - lineStart));
        const qsizetype column = QString::fromUtf8(data + lineStart, qsizetype(p - lineStart)).size();
        if (!standsAlone(line, column, m_needle.size(), m_request.delimiters)) {
            from = p + 1;
            continue;
        }
        if (onRow)
            onRow(hitRow(line, lineNumber, int(column) + 1, int(m_needle.size()), fileName));
        ++count;
        from = p + size_t(needle.size());
    }
    return count;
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
        for (int i = 0; i < files.size() && !stopping(); ++i) {
            const QString& path = files[i];
            if (onFile)
                onFile(i + 1, int(files.size()), path);
            QString text;
            const auto open = m_request.openTexts.constFind(path);
            if (open != m_request.openTexts.cend()) {
                text = *open;
            } else if (!QFileInfo::exists(path)) {
                out.notes << QStringLiteral("! ") + path;
                continue;
            } else {
                QByteArray bytes;
                QString error;
                if (!TextReader::readBytes(path, 0, bytes, error)) {
                    error.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
                    out.notes << QStringLiteral("! ") + path + QStringLiteral(" : ") + error;
                    continue;
                }
                if (const std::optional<int> found = searchUtf8(bytes, path)) {
                    count(path, *found);
                    continue;
                }
                text = TextReader::decode(bytes, path).text;
            }
            count(path, searchText(text, path));
        }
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
