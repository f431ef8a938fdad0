#pragma once
// The rows of the backup browser: every copy in a file's backup folder ("comments.txt" aside)
// with its time, its size with "." between groups of three digits, its name and its comment on
// one line, newest first by the copy's time.
#include <QDateTime>
#include <QList>
#include <QString>

namespace BackupListing {
struct Row
{
    QString time; // in the date format of the settings
    QString size;
    QString name;
    QString comment;
    QDateTime modified;
};
QList<Row> rows(const QString& folder, const QString& dateFormat);
} // namespace BackupListing
