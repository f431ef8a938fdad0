#include "files/manager/FolderReader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>

namespace {
constexpr int kTypeLength = 80;

QString folderTypeName(const QMimeDatabase& mimes)
{
    return mimes.mimeTypeForName(QStringLiteral("inode/directory")).comment().left(kTypeLength);
}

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
    QDirIterator it(out.folder, QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::Dirs | QDir::Files);
    while (it.hasNext()) {
        if (stopped()) {
            out.stopped = true;
            break;
        }
        it.next();
        const QFileInfo info = it.fileInfo();
        const bool dir = info.isDir();
        if (!dir && !options.showHidden && info.isHidden())
            continue;
        if (!dir && !options.excluded.isEmpty() && options.excluded.contains(join(out.folder, info.fileName())))
            continue;
        FileEntry e;
        e.name = info.fileName();
        e.isDir = dir;
        const QDateTime modified = info.lastModified();
        if (modified.isValid()) {
            e.modifiedMs = modified.toMSecsSinceEpoch();
            e.modified = locale.toString(modified, dateFormat);
        }
        if (dir) {
            e.type = folderType;
            e.icon = folderIcon;
        } else {
            e.bytes = info.size();
            e.size = QString::number(e.bytes);
            const qsizetype dot = e.name.lastIndexOf(QLatin1Char('.'));
            const QString extension = dot > 0 ? e.name.mid(dot).toLower() : QString();
            auto known = types.constFind(extension);
            if (known == types.cend()) {
                // Chosen by the name alone: the file is not read.
                const QMimeType mime =
                    mimes.mimeTypeForFile(extension.isEmpty() ? e.name : QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
                known = types.insert(extension,
                                     {mime.comment().left(kTypeLength),
                                      iconIndex(out.iconNames, mime.iconName() + QLatin1Char('|') + mime.genericIconName())});
            }
            e.type = known->type;
            e.icon = known->icon;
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
    const qsizetype first = !rows.isEmpty() && rows.first().isParent() ? 1 : 0;
    const qsizetype count = rows.size() - first;
    // Each row's key once: sizes and times by value, any other column by its lower-cased text.
    const bool byValue = column == 2 || column == 3;
    QVector<qint64> values;
    QStringList texts;
    if (byValue) {
        values.reserve(count);
        for (qsizetype i = first; i < rows.size(); ++i)
            values.append(column == 3 ? rows[i].bytes : rows[i].modifiedMs);
    } else {
        texts.reserve(count);
        for (qsizetype i = first; i < rows.size(); ++i)
            texts.append(rows[i].columnText(column).toLower());
    }
    QVector<qsizetype> index(count);
    for (qsizetype i = 0; i < count; ++i)
        index[i] = i;
    const auto before = [&](qsizetype a, qsizetype b) {
        // Folders in front of files, each keeping the order of the column.
        if (rows[first + a].isDir != rows[first + b].isDir)
            return rows[first + a].isDir;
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
    for (qsizetype i = 0; i < first; ++i)
        sorted.append(std::move(rows[i]));
    for (qsizetype i : std::as_const(index))
        sorted.append(std::move(rows[first + i]));
    rows = std::move(sorted);
}
