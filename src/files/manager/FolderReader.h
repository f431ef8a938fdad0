#pragma once
// Reading one local folder into file-manager rows, apart from any grid: the parent entry ".."
// (not in a root), then every folder (hidden ones too), then the files (hidden ones only when
// asked, and never the lock files this program made), ordered as the grid orders them.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "files/manager/FileEntry.h"

struct FolderListing
{
    QString folder; // without trailing slash ("/" for the root)
    QVector<FileEntry> rows;
    // Icon names by FileEntry::icon: ":parent", ":folder", or "theme name|generic theme name".
    QStringList iconNames;
    int current = 0; // the row to make current
    bool stopped = false;
};

class FolderReader
{
public:
    struct Options
    {
        bool showHidden = true;
        QSet<QString> excluded; // full paths never listed (the program's own lock files)
        QString selectName;     // the row of this name becomes current
        QString leftFolder;     // going up: the folder left, whose row becomes current
        int sortColumn = 1;
        bool descending = false;
    };
    // A reading that is still going after this long hands its rows so far to `firstBatch`.
    static constexpr int kFirstBatchMs = 100;
    // `stop` is asked between entries; a stopped reading keeps what it has read so far.
    // `firstBatch`, when given, gets once, ordered, the rows read in the first kFirstBatchMs
    // of a longer reading (`firstBatchAfterMs` elsewhere, for tests).
    static FolderListing read(const QString& folder, const Options& options, const std::function<bool()>& stop = {},
                              const std::function<void(const FolderListing&)>& firstBatch = {}, int firstBatchAfterMs = kFirstBatchMs);

    // Stable ordering by a column's text, lower-cased and compared code unit by code unit,
    // then folders in front of files (each keeping its order); ".." stays first.
    static void order(QVector<FileEntry>& rows, int column, bool descending);

    // The folder without trailing slash; the root stays "/".
    static QString cleanFolder(const QString& folder);
    // The parent folder; the root is its own parent.
    static QString parentFolder(const QString& folder);
    static bool isRoot(const QString& folder) { return parentFolder(folder) == cleanFolder(folder); }
    // folder + "/" + name without doubling the root's slash.
    static QString join(const QString& folder, const QString& name);
};
