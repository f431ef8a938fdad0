/*
 * Works out file-pane operations from plain path lists, as free functions that share no state.
 * Deleting touches the disk, looking for clashes only reads it, and the clipboard, caption and
 * insertion functions just build text. allDeletable() is a check for the caller to make first:
 * deleteEntries() does not call it and reports each failure instead.
 */
#include "files/manager/PaneOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/settings/CodeTemplates.h"
#include "utils/FileAccess.h"
#include "utils/ReferenceTables.h"
#include "utils/TextPlaces.h"

namespace PaneOperations {

bool allDeletable(const QStringList& entries)
{
    for (const QString& e : entries) {
        QString path = e;
        // With a trailing "/" fileName() would be empty and "x/../" would pass as something other
        // than ".."; the size test keeps "/" itself.
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const QFileInfo fi(path);
        // Both tests follow links, so a link whose target is gone is refused.
        if (fi.fileName() == QLatin1String("..") || !(fi.isFile() || fi.isDir()))
            return false;
    }
    return !entries.isEmpty();
}

DeletionReport deleteEntries(const QStringList& entries, const QString& header, const std::function<bool()>& stop)
{
    DeletionReport r;
    r.line = header;
    for (const QString& e : entries) {
        // Asked before each entry, so one under way is finished and the report names just those
        // that were tried.
        if (stop && stop())
            break;
        QString path = e;
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const QFileInfo fi(path);
        bool ok = false;
        // A link to a folder is removed as a link; rmdir is for real folders and fails on one that
        // is not empty.
        if (fi.isDir() && !fi.isSymLink()) {
            ok = QDir().rmdir(path);
        } else {
            // exists() is false for a link without a target, so isSymLink() lets such a link be
            // deleted too.
            ok = (fi.exists() || fi.isSymLink()) && FileAccess::removeFileClearingReadOnly(path);
        }
        // A failure does not end the loop, and the entry is named in the line either way.
        if (!ok) {
            r.failed = true;
            ++r.failures;
        }
        r.line += path + QLatin1Char(',');
    }
    if (r.line.endsWith(QLatin1Char(',')))
        r.line.chop(1);
    return r;
}

QStringList nameClashes(const QStringList& files, const QString& targetFolder)
{
    QStringList names;
    const QDir target(targetFolder);
    for (const QString& f : files) {
        const QString name = QFileInfo(f).fileName();
        // Files of the same name from two folders count once, and a folder of that name in the
        // target is no clash.
        if (!name.isEmpty() && !names.contains(name) && QFileInfo(target.filePath(name)).isFile())
            names.append(name);
    }
    return names;
}

QString clipboardText(const QStringList& files)
{
    QString text;
    for (const QString& f : files)
        text += f + QLatin1Char('|');
    return text;
}

QString pasteCaption(const QStringList& files)
{
    // One character replaces another, so the cut at 60 holds; a single "/a/b" gives "/a/b,".
    return clipboardText(files).left(60).replace(QLatin1Char('|'), QLatin1Char(','));
}

QString insertPathText(const QStringList& entries, const QString& currentFolder, const InsertPathOptions& options)
{
    QStringList paths = entries;
    if (paths.isEmpty())
        paths.append(currentFolder.endsWith(QLatin1Char('/')) ? currentFolder : currentFolder + QLatin1Char('/'));
    QStringList lines;
    for (QString path : paths) {
        if (options.relative && !options.baseFolder.isEmpty()) {
            // relativeFilePath() drops the trailing "/" that marks a folder, so it is noted here
            // and put back: from "/w", "/w/img/" becomes "img/".
            const bool folder = path.endsWith(QLatin1Char('/'));
            path = QDir(options.baseFolder).relativeFilePath(path);
            if (folder && !path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
        }
        // Rooted paths and addresses are complete; only a relative one takes the mask.
        if (!path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char(':'))) {
            path = fillPlaces(options.mask, path);
            path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
        // Tested after the mask, so a blank that the mask brings in also calls for the delimiter.
        if (path.contains(QLatin1Char(' ')))
            path = options.delimiter + path + options.delimiter;
        lines.append(path);
    }
    return lines.join(QLatin1Char('\n'));
}

QString contentToInsert(const QString& fileName, const QString& text, const std::function<QString(int)>& templateBody)
{
    int number = 0;
    switch (fileKindOf(fileName)) {
    case 3:
        number = 45;
        break;
    case 4:
        number = 46;
        break;
    case 5:
        number = 47;
        break;
    default:
        return text;
    }
    // Without a template function, or with an empty template, the text goes in unwrapped.
    const QString body = templateBody ? templateBody(number) : QString();
    if (body.isEmpty())
        return text;
    return CodeTemplates::wrapped(QStringLiteral("\r\n") + text + QStringLiteral("\r\n"), body);
}

} // namespace PaneOperations
