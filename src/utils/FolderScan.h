#pragma once
// Walks a folder tree and collects the entries whose names match a list of masks (FileMasks),
// counting them and adding up their sizes (64-bit: trees pass 2 GiB). Runs on any thread;
// stop() from another thread ends the scan at its next entry. Symbolic links to folders are
// not followed, so a link loop cannot keep it going.
#include <QDateTime>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

#include "utils/FileMasks.h"

class FolderScan
{
public:
    struct Found
    {
        QString name;
        QString folder; // with a trailing "/"
        qint64 size = 0;
        bool isFolder = false;
        QDateTime lastWrite;
    };

    QString masks = QStringLiteral("*");
    bool keepList = true;  // record every match, not only count it
    bool recursive = true; // descend into sub-folders, matching or not

    // A folder's scan begins: the folder, the count and the total so far.
    std::function<void(const QString& folder, qint64 count, qint64 total)> onFolder;
    // Each match as it is found.
    std::function<void(const Found& match)> onMatch;
    // Asked before every entry: true ends the scan as stop() does.
    std::function<bool()> stopWhen;
    // The scan ended (also after stop()).
    std::function<void(qint64 count, qint64 total)> onFinished;

    // False, with `error` set, when a mask is invalid; nothing is scanned then.
    bool scan(const QString& folder, QString* error = nullptr);
    void stop() { m_stop = true; }

    qint64 count() const { return m_count; }
    qint64 totalSize() const { return m_total; }
    const QList<Found>& found() const { return m_found; }

private:
    void scanFolder(const QString& folder);

    FileMaskList m_masks;
    std::atomic_bool m_stop = false;
    qint64 m_count = 0;
    qint64 m_total = 0;
    QList<Found> m_found;
};
