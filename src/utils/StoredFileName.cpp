/*
 * Keeps a file name on one line of a list: encode() rewrites only names that would split the line
 * or look already encoded, and decode() tells the two forms apart by their prefix.
 */
#include "utils/StoredFileName.h"

#include "utils/FileNameBytes.h"

namespace {
bool needsEncoding(const QString& name)
{
    for (const QChar c : name)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('|'))
            return true;
    return false;
}

const QLatin1String kScheme("file://");
} // namespace

namespace StoredFileName {

QString encode(const QString& fileName)
{
    if (!needsEncoding(fileName) && !fileName.startsWith(kScheme, Qt::CaseInsensitive))
        return fileName;
    // Everything but letters, digits, "/" and "-._~" is encoded, from the name's own bytes.
    return kScheme + QString::fromLatin1(FileNameBytes::toBytes(fileName).toPercentEncoding("/"));
}

QString decode(const QString& stored)
{
    if (!stored.startsWith(kScheme, Qt::CaseInsensitive))
        return stored;
    return FileNameBytes::fromBytes(QByteArray::fromPercentEncoding(stored.mid(kScheme.size()).toLatin1()));
}

} // namespace StoredFileName
