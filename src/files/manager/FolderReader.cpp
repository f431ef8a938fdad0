#include "files/manager/FolderReader.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
constexpr int kTypeLength = 80;

QString folderTypeName(const QMimeDatabase& mimes)
{
    return mimes.mimeTypeForName(QStringLiteral("inode/directory")).comment().left(kTypeLength);
}

// Last-write times as the system's short date-time text. Large folders hold many files of the
// same minute (or second, when the format shows seconds), so each is formatted once.
class DateTexts
{
public:
    DateTexts(const QLocale& locale, const QString& format) : m_locale(locale), m_format(format)
    {
        // Milliseconds shown: no two times share a text; seconds shown: per second.
        m_step = format.contains(QLatin1Char('z')) ? 1 : format.contains(QLatin1Char('s')) ? 1000 : 60000;
    }
    QString text(qint64 msecs)
    {
        // Time-zone offsets are whole minutes, so one UTC minute is one local minute.
        const qint64 slot = msecs >= 0 ? msecs / m_step : -((-msecs + m_step - 1) / m_step);
        if (slot == m_lastSlot)
            return m_lastText;
        auto it = m_texts.constFind(slot);
        if (it == m_texts.cend())
            it = m_texts.insert(slot, m_locale.toString(QDateTime::fromMSecsSinceEpoch(slot * m_step), m_format));
        m_lastSlot = slot;
        m_lastText = *it;
        return m_lastText;
    }

private:
    const QLocale& m_locale;
    QString m_format;
    qint64 m_step = 60000;
    QHash<qint64, QString> m_texts;
    qint64 m_lastSlot = std::numeric_limits<qint64>::min();
    QString m_lastText;
};

// The icon list of one listing: each name once.
int iconIndex(QStringList& names, const QString& name)
{
    const int i = names.indexOf(name);
    if (i >= 0)
        return i;
    names.append(name);
    return int(names.size()) - 1;
}
} // namespace

QString FolderReader::cleanFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QString f = QDir::cleanPath(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

QString FolderReader::parentFolder(const QString& folder)
{
    const QString f = cleanFolder(folder);
    if (f.isEmpty() || f == QLatin1String("/"))
        return f;
    const int slash = int(f.lastIndexOf(QLatin1Char('/')));
    if (slash < 0)
        return f;
    return slash == 0 ? QStringLiteral("/") : f.left(slash);
}

QString FolderReader::join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

FolderListing FolderReader::read(const QString& folder, const Options& options, const std::function<bool()>& stop,
                                 const std::function<void(const FolderListing&)>& firstBatch, int firstBatchAfterMs)
{
    QElapsedTimer clock;
    clock.start();
    bool batchSent = !firstBatch;
    FolderListing out;
    out.folder = cleanFolder(folder);
    const auto stopped = [&] { return stop && stop(); };
    QMimeDatabase mimes;
    const QLocale locale = QLocale::system();
    const QString dateFormat = locale.dateTimeFormat(QLocale::ShortFormat);

    if (!isRoot(out.folder)) {
        FileEntry up;
        up.name = QStringLiteral("..");
        up.isDir = true;
        up.type = folderTypeName(mimes);
        up.icon = iconIndex(out.iconNames, QStringLiteral(":parent"));
        out.rows.append(up);
    }
    // One pass over the folder; the order puts the folders first. Hidden folders are always
    // listed, hidden files when asked.
    const QString folderType = folderTypeName(mimes);
    const int folderIcon = iconIndex(out.iconNames, QStringLiteral(":folder"));
    // Types and icons by the name's extension, looked up once each.
    struct TypeOfName
    {
        QString type;
        int icon;
    };
    QHash<QString, TypeOfName> types;
    DateTexts dates(locale, dateFormat);
    // The folder is read with one directory handle and one stat per entry relative to it: the
    // generic iterator's per-entry path building and local-time dates cost most of the time in
    // large folders.
    DIR* dir = ::opendir(QFile::encodeName(out.folder).constData());
    const int dirFd = dir ? ::dirfd(dir) : -1;
    while (dir) {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        if (stopped()) {
            out.stopped = true;
            break;
        }
        // Links are followed, as a listing shows what they lead to; a broken one is a file.
        struct stat st;
        const bool known = ::fstatat(dirFd, raw, &st, 0) == 0;
        const bool isDir = known && S_ISDIR(st.st_mode);
        const bool hidden = raw[0] == '.';
        if (!isDir && !options.showHidden && hidden)
            continue;
        FileEntry e;
        e.name = QFile::decodeName(raw);
        if (!isDir && !options.excluded.isEmpty() && options.excluded.contains(join(out.folder, e.name)))
            continue;
        e.isDir = isDir;
        if (known) {
            e.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            e.modified = dates.text(e.modifiedMs);
        }
        if (isDir) {
            e.type = folderType;
            e.icon = folderIcon;
        } else {
            e.bytes = known ? qint64(st.st_size) : 0;
            e.size = QString::number(e.bytes);
            const qsizetype dot = e.name.lastIndexOf(QLatin1Char('.'));
            const QString extension = dot > 0 ? e.name.mid(dot).toLower() : QString();
            auto typeOf = types.constFind(extension);
            if (typeOf == types.cend()) {
                // Chosen by the name alone: the file is not read.
                const QMimeType mime =
                    mimes.mimeTypeForFile(extension.isEmpty() ? e.name : QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
                typeOf = types.insert(extension,
                                      {mime.comment().left(kTypeLength),
                                       iconIndex(out.iconNames, mime.iconName() + QLatin1Char('|') + mime.genericIconName())});
            }
            e.type = typeOf->type;
            e.icon = typeOf->icon;
        }
        out.rows.append(std::move(e));
        if (!batchSent && clock.elapsed() >= firstBatchAfterMs) {
            batchSent = true;
            FolderListing part = out;
            order(part.rows, options.sortColumn, options.descending);
            part.current = 0;
            firstBatch(part);
        }
    }
    if (dir)
        ::closedir(dir);
    order(out.rows, options.sortColumn, options.descending);

    out.current = 0;
    const QString left = options.leftFolder.isEmpty() ? QString() : QFileInfo(cleanFolder(options.leftFolder)).fileName();
    for (int i = 0; i < out.rows.size(); ++i)
        if (!left.isEmpty() && out.rows[i].isDir && out.rows[i].name == left)
            out.current = i;
    for (int i = 0; i < out.rows.size(); ++i)
        if (!options.selectName.isEmpty() && out.rows[i].name == options.selectName) {
            out.current = i;
            break;
        }
    return out;
}

void FolderReader::order(QVector<FileEntry>& rows, int column, bool descending)
{
    // Read through a constant view: a list still shared with another listing is copied only
    // once, when its rows are moved into their order.
    const QVector<FileEntry>& in = rows;
    const qsizetype first = !in.isEmpty() && in.first().isParent() ? 1 : 0;
    const qsizetype count = in.size() - first;
    // Each row's key once: sizes and times by value, any other column by its lower-cased text.
    const bool byValue = column == 2 || column == 3;
    QVector<qint64> values;
    QStringList texts;
    QVector<char> dirs(count);
    if (byValue)
        values.reserve(count);
    else
        texts.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const FileEntry& e = in[first + i];
        dirs[i] = e.isDir;
        if (byValue)
            values.append(column == 3 ? e.bytes : e.modifiedMs);
        else
            texts.append(e.columnText(column).toLower());
    }
    QVector<qsizetype> index(count);
    for (qsizetype i = 0; i < count; ++i)
        index[i] = i;
    const auto before = [&](qsizetype a, qsizetype b) {
        // Folders in front of files, each keeping the order of the column.
        if (dirs[a] != dirs[b])
            return dirs[a] != 0;
        int c = 0;
        if (byValue)
            c = values[a] < values[b] ? -1 : values[a] > values[b] ? 1 : 0;
        else
            c = texts[a].compare(texts[b], Qt::CaseSensitive);
        return descending ? c > 0 : c < 0;
    };
    std::stable_sort(index.begin(), index.end(), before);
    QVector<FileEntry> sorted;
    sorted.reserve(rows.size());
    const bool shared = !rows.isDetached();
    const auto take = [&](qsizetype i) {
        if (shared)
            sorted.append(in[i]);
        else
            sorted.append(std::move(rows[i]));
    };
    for (qsizetype i = 0; i < first; ++i)
        take(i);
    for (qsizetype i : std::as_const(index))
        take(first + i);
    rows = std::move(sorted);
}
