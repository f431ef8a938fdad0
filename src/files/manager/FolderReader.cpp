#include "files/manager/FolderReader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

FolderListing FolderReader::read(const QString& folder, const Options& options, const std::function<bool()>& stop)
{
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
    // Folders first, hidden ones included; then the files.
    for (int pass = 0; pass < 2 && !out.stopped; ++pass) {
        QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        filters |= pass == 0 ? QDir::Dirs : QDir::Files;
        QDirIterator it(out.folder, filters);
        while (it.hasNext()) {
            if (stopped()) {
                out.stopped = true;
                break;
            }
            it.next();
            const QFileInfo info = it.fileInfo();
            const bool dir = info.isDir();
            if (dir != (pass == 0))
                continue;
            if (!dir && !options.showHidden && info.isHidden())
                continue;
            const QString path = join(out.folder, info.fileName());
            if (!dir && options.excluded.contains(path))
                continue;
            FileEntry e;
            e.name = info.fileName();
            e.isDir = dir;
            const QDateTime modified = info.lastModified();
            e.modified = modified.isValid() ? locale.toString(modified, dateFormat) : QString();
            if (dir) {
                e.type = folderTypeName(mimes);
                e.icon = iconIndex(out.iconNames, QStringLiteral(":folder"));
            } else {
                e.size = QString::number(qint64(info.size()));
                // Chosen by the name alone: the file is not read.
                const QMimeType mime = mimes.mimeTypeForFile(e.name, QMimeDatabase::MatchExtension);
                e.type = mime.comment().left(kTypeLength);
                e.icon = iconIndex(out.iconNames, mime.iconName() + QLatin1Char('|') + mime.genericIconName());
            }
            out.rows.append(e);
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
    const auto first = rows.begin() + (!rows.isEmpty() && rows.first().isParent() ? 1 : 0);
    std::stable_sort(first, rows.end(), [column, descending](const FileEntry& a, const FileEntry& b) {
        const int c = a.columnText(column).toLower().compare(b.columnText(column).toLower(), Qt::CaseSensitive);
        return descending ? c > 0 : c < 0;
    });
    std::stable_partition(first, rows.end(), [](const FileEntry& e) { return e.isDir; });
}
