/*
 * Turns bytes into dump lines and hands each finished line to a callback, so the caller decides
 * where they go. hexDumpDevice feeds hexDumpLines piece by piece with a running offset, which
 * keeps the printed offsets continuous from one piece to the next.
 */
#include "documents/text/HexDump.h"
#include <QDir>
#include <QIODevice>
#include <QFileInfo>
#include <QFutureSynchronizer>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include "core/ProcessFlags.h"
#include "core/routines/DesktopActions.h"
#include "utils/LegacyCodePage.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

void hexDumpLines(const QByteArray& buffer, const std::function<void(const QString&)>& addLine, qint64 firstOffset)
{
    // 8 offset digits, ": ", 16 x "XX ", 3 blanks, 16 characters.
    constexpr int kHex = 10, kChars = kHex + 48 + 2, kWidth = kChars + 16;
    const QString chars = LegacyCodePage::toUnicode(buffer);
    // When the decoded text differs in length from the bytes, chars[i] no longer belongs to byte i
    // and may lie past the end. The byte value itself is then taken as the character.
    const bool oneToOne = chars.size() == buffer.size();
    static const char digits[] = "0123456789ABCDEF";
    QString line;
    int shift = 0; // offsets past eight digits push the columns right
    for (int i = 0; i < buffer.size(); ++i) {
        const int k = i % 16;
        if (k == 0) {
            if (!line.isEmpty())
                addLine(line);
            const QString off = QStringLiteral("%1").arg(quint64(firstOffset + i), 8, 16, QLatin1Char('0')).toUpper();
            // Offset 0x123456789 has nine digits, so shift is 1 and the hex column starts at 11
            // instead of 10.
            shift = int(off.size()) - 8;
            line = QString(kWidth + shift, QLatin1Char(' '));
            line.replace(0, off.size(), off);
            line[off.size()] = QLatin1Char(':');
        }
        const auto b = quint8(buffer[i]);
        // Byte 0x4A at k = 2 puts "4" and "A" in columns 16 and 17 and its character in column 62.
        line[shift + kHex + 3 * k] = QLatin1Char(digits[b >> 4]);
        line[shift + kHex + 3 * k + 1] = QLatin1Char(digits[b & 15]);
        line[shift + kChars + k] = b < 32 ? QLatin1Char('.') : (oneToOne ? chars[i] : QChar(b));
    }
    if (!line.isEmpty())
        addLine(line);
}

bool hexDumpDevice(QIODevice& device, const std::function<void(const QString&)>& addLine, const std::function<bool()>& stop)
{
    constexpr qint64 kPiece = 64 * 1024; // a multiple of the 16 bytes of a line
    qint64 offset = 0;
    while (!(stop && stop())) {
        const QByteArray piece = device.read(kPiece);
        // An empty read means the end or an error, and atEnd tells them apart; an empty device
        // succeeds without a line.
        if (piece.isEmpty())
            return device.atEnd();
        hexDumpLines(piece, addLine, offset);
        offset += piece.size();
        if (piece.size() < kPiece && device.atEnd())
            return true;
    }
    // Ending through stop counts as success.
    return true;
}
