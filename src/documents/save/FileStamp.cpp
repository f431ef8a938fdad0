/*
 * Takes a file's stamp with one stat call; an empty name, a failed call or anything but a regular
 * file gives the null stamp.
 */
#include "documents/save/FileStamp.h"

#include "utils/FileNameBytes.h"

#include <sys/stat.h>

FileStamp FileStamp::of(const QString& fileName)
{
    FileStamp s;
    struct stat st
    {};
    if (fileName.isEmpty() || ::stat(FileNameBytes::toBytes(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.size = qint64(st.st_size);
    return s;
}
