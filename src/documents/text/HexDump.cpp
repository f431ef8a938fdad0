#include "documents/text/HexDump.h"
#include <QDir>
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

void hexDumpLines(const QByteArray& buffer, const std::function<void(const QString&)>& addLine)
{
    // 8 offset digits, ": ", 16 x "XX ", 3 blanks, 16 characters.
    constexpr int kHex = 10, kChars = kHex + 48 + 2, kWidth = kChars + 16;
    const QString chars = LegacyCodePage::toUnicode(buffer);
    const bool oneToOne = chars.size() == buffer.size();
    static const char digits[] = "0123456789ABCDEF";
    QString line;
    for (int i = 0; i < buffer.size(); ++i) {
        const int k = i % 16;
        if (k == 0) {
            if (!line.isEmpty())
                addLine(line);
            line = QString(kWidth, QLatin1Char(' '));
            const QString off = QStringLiteral("%1").arg(uint(i), 8, 16, QLatin1Char('0')).toUpper();
            line.replace(0, 8, off);
            line[8] = QLatin1Char(':');
        }
        const auto b = quint8(buffer[i]);
        line[kHex + 3 * k] = QLatin1Char(digits[b >> 4]);
        line[kHex + 3 * k + 1] = QLatin1Char(digits[b & 15]);
        line[kChars + k] = b < 32 ? QLatin1Char('.') : (oneToOne ? chars[i] : QChar(b));
    }
    if (!line.isEmpty())
        addLine(line);
}
