/*
 * Builds the browser's rows in one pass over a backup folder. The comments file is parsed once
 * before the loop, and each copy then finds its comment by the number taken from its name. Copies
 * with the same time stay in the order the folder listing gave them, because the sort is stable.
 */
#include "documents/backup/BackupListing.h"

#include <QDir>
#include <algorithm>

#include "core/messages/DisplayTextRules.h"
#include "documents/backup/BackupComments.h"
#include "documents/backup/BackupStore.h"
#include "documents/backup/BackupTextFile.h"
#include "utils/DateTimePattern.h"

namespace BackupListing {

QList<Row> rows(const QString& folder, const QString& dateFormat)
{
    QList<Row> out;
    const QDir dir(folder);
    const QString commentsFile = dir.filePath(QStringLiteral("comments.txt"));
    const auto comments = BackupComments::parse(QFileInfo::exists(commentsFile) ? BackupTextFile::read(commentsFile) : QStringList());
    const QString pattern = dateFormat.isEmpty() ? QStringLiteral("yyyy.mm.dd. hh:nn:ss") : dateFormat;
    // Copies with the hidden or system attribute are asked for by name, as QDir::Files alone would
    // leave them out.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!BackupStore::isCopyName(fi.fileName()))
            continue;
        Row r;
        r.name = fi.fileName();
        r.modified = fi.lastModified();
        r.time = formatDateTimePattern(pattern, r.modified);
        r.size = frame::groupThousands(QString::number(fi.size()));
        r.comment = BackupComments::textOf(comments, BackupStore::copyNumber(r.name), false);
        out << r;
    }
    // By time, not by its text: any date format keeps the newest first.
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.modified > b.modified; });
    return out;
}

} // namespace BackupListing
