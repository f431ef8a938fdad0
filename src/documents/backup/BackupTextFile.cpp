/*
 * Turns lists of lines into file bytes and back: read and write only add the file access around
 * decode and encode, which hold the format and need no file.
 */
#include "documents/backup/BackupTextFile.h"

#include <QFile>
#include <QStringDecoder>

#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"

namespace BackupTextFile {

QByteArray encode(const QStringList& lines)
{
    QByteArray out("\xFF\xFE", 2);
    for (const QString& line : lines) {
        const QString l = line + QStringLiteral("\r\n");
        // The low byte goes first, whatever the machine's own byte order: U+0151 becomes 51 01.
        for (const QChar c : l) {
            const char16_t u = c.unicode();
            out.append(char(u & 0xFF));
            out.append(char(u >> 8));
        }
    }
    return out;
}

QStringList decode(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = LegacyCodePage::toUnicode(bytes);
    // Pairs go first; the other way round each CR LF would become two line breaks and put an empty
    // line after every real one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one empty entry goes, so the lines "a" and "" survive a round trip, and an empty file
    // gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    return lines;
}

QStringList read(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    return decode(f.readAll());
}

bool write(const QString& path, const QStringList& lines, QString* error)
{
    return AtomicFile::write(path, encode(lines), error);
}

} // namespace BackupTextFile
