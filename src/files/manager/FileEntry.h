#pragma once
// One row of the file-manager grid: the parent entry "..", a folder or a file of the folder shown.
#include <QString>
#include <QtGlobal>
#include <limits>

struct FileEntry
{
    QString name;     // the name, or ".."
    QString modified; // last-write time as the system's date-time text; empty for ".."
    QString size;     // bytes as a decimal integer; empty for folders and ".."
    QString type;     // the type's description (at most 80 characters)
    // What sizes and times sort by: bytes (-1 for folders and ".."), milliseconds since the epoch
    // (the lowest value when unknown).
    qint64 bytes = -1;
    qint64 modifiedMs = std::numeric_limits<qint64>::min();
    bool isDir = false;
    int icon = -1; // index into the listing's icon names, -1 for none
    bool marked = false;

    bool isParent() const { return name == QLatin1String(".."); }
    // The text of a grid column (0 icon, 1 name, 2 modified, 3 size, 4 type, 5 "isdirectory",
    // 6 "imageindex", 7 "selected").
    QString columnText(int column) const
    {
        switch (column) {
        case 1:
            return name;
        case 2:
            return modified;
        case 3:
            return size;
        case 4:
            return type;
        case 5:
            return isDir ? QStringLiteral("1") : QStringLiteral("0");
        case 6:
            return QString::number(icon);
        case 7:
            return marked ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return {};
        }
    }
};

// Rows move in memory as plain bytes: a large folder's list grows without moving each row.
Q_DECLARE_TYPEINFO(FileEntry, Q_RELOCATABLE_TYPE);
