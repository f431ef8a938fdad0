#pragma once
// What is kept of a file to notice changes made outside: its last-write time to the
// nanosecond and its size. Two stamps differ when either differs, whichever way the time went.
#include <QString>
#include <QtGlobal>

struct FileStamp
{
    bool exists = false;
    qint64 mtimeNs = 0;
    qint64 size = 0;

    static FileStamp of(const QString& fileName); // follows symbolic links
    bool isNull() const { return !exists && mtimeNs == 0 && size == 0; }
    bool operator==(const FileStamp& o) const { return exists == o.exists && mtimeNs == o.mtimeNs && size == o.size; }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
