/*
 * Pins down the column layout of the hex dump and checks that dumping a device gives the same
 * lines as dumping the whole byte array. Both functions hand finished lines to a callback, and the
 * tests collect them in string lists. Where xxd is installed its output is a second reference; the
 * fixed expectations run either way.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/locks/DocLocks.h"
#include "documents/filesystem/BackgroundDeletion.h"
#include "documents/text/HexDump.h"
#include "documents/filesystem/ProgramFolderPaths.h"
#include "documents/filesystem/TempFiles.h"
#include "documents/text/TextKindChecks.h"
#include "documents/names/NamePosition.h"
#include "documents/model/NewDocuments.h"
#include "documents/reopen/ReopenList.h"
#include "documents/view/TabList.h"
#include "core/routines/TemplateFilling.h"

TEST(HexDump, HexDumpMatchesXxd)
{
    QByteArray bytes;
    // Twenty bytes make one full line of 16 and a rest of 4. The values run from 7 to 254, so each
    // fits in a byte.
    for (int i = 0; i < 20; ++i)
        bytes.append(char(i * 13 + 7));
    QStringList lines;
    hexDumpLines(bytes, [&](const QString& l) { lines << l; });
    ASSERT_EQ(lines.size(), 2);
    // The offset part takes columns 0 to 9 and the text starts at column 60, so 60 + 16 gives 76,
    // also for a short line.
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[1].size(), 76);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("00000000: ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("00000010: ")));
    // The short last line: four byte pairs and four characters, blanks elsewhere.
    EXPECT_EQ(lines[1].mid(22, 38), QString(38, QLatin1Char(' ')));
    EXPECT_EQ(lines[1].mid(64), QString(12, QLatin1Char(' ')));
    if (haveTool(QStringLiteral("xxd"))) {
        const QStringList ref = QString::fromLatin1(runTool(QStringLiteral("xxd"),
                                                            {QStringLiteral("-u"), QStringLiteral("-g1"), QStringLiteral("-c16")}, bytes))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(ref.size(), 2);
        // Only the 47 columns of byte pairs are compared, and trimming drops the padding after the
        // short line's last pair.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(lines[i].mid(10, 47).trimmed(), ref[i].mid(10, 47).trimmed()) << i;
    }
    // Offsets past 65535 keep every digit, so they never repeat.
    QStringList big;
    hexDumpLines(QByteArray(65536 + 16, 'a'), [&](const QString& l) { big << l; });
    EXPECT_TRUE(big.last().startsWith(QStringLiteral("00010000:")));
    EXPECT_EQ(big.last().mid(60, 16), QString(16, QLatin1Char('a')));
}

TEST(HexDump, DeviceIsDumpedInPiecesWithOffsetsRunningOn)
{
    // 70,000 bytes cross the 64 KiB piece; every line must match the dump of the whole buffer.
    QByteArray bytes;
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte
    // 65536 is 5, so a second piece read from the wrong place would show.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char((i * 7 + i / 251) & 0xFF));
    QStringList whole, pieces;
    hexDumpLines(bytes, [&](const QString& l) { whole << l; });
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ASSERT_TRUE(hexDumpDevice(device, [&](const QString& l) { pieces << l; }));
    ASSERT_EQ(pieces.size(), 4375);
    EXPECT_EQ(pieces, whole);
    EXPECT_TRUE(pieces[4096].startsWith(QStringLiteral("00010000: ")));
    if (haveTool(QStringLiteral("xxd"))) {
        const QStringList ref = QString::fromLatin1(runTool(QStringLiteral("xxd"),
                                                            {QStringLiteral("-u"), QStringLiteral("-g1"), QStringLiteral("-c16")}, bytes))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(ref.size(), pieces.size());
        for (int i = 0; i < ref.size(); ++i)
            ASSERT_EQ(pieces[i].left(57).trimmed(), ref[i].left(57).trimmed().toUpper()) << i; // xxd keeps its offsets lower case
    }

    // An empty device gives no line; 17 bytes give two, the second at "00000010" with one pair.
    QByteArray none, seventeen(17, 'x');
    QBuffer empty(&none), short17(&seventeen);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly) && short17.open(QIODevice::ReadOnly));
    QStringList lines;
    EXPECT_TRUE(hexDumpDevice(empty, [&](const QString& l) { lines << l; }));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(hexDumpDevice(short17, [&](const QString& l) { lines << l; }));
    ASSERT_EQ(lines.size(), 2);
    // 17 bytes leave one for the second line: 0x78 is 'x', and past column 12 only padding and
    // that character remain.
    EXPECT_EQ(lines[1].left(12), QStringLiteral("00000010: 78"));
    EXPECT_EQ(lines[1].mid(12).trimmed(), QStringLiteral("x"));

    // Offsets past 4 GiB take more digits and push the columns along.
    QStringList far;
    // The last argument is the offset of the first byte. Nine digits move the text one column
    // right, so the end of the line is checked instead of column 60.
    hexDumpLines(
        QByteArray(16, 'b'), [&](const QString& l) { far << l; }, 0x100000000LL);
    ASSERT_EQ(far.size(), 1);
    EXPECT_TRUE(far[0].startsWith(QStringLiteral("100000000: 62 62")));
    EXPECT_TRUE(far[0].endsWith(QString(16, QLatin1Char('b'))));
}
