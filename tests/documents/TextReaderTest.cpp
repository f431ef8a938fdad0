#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/text/TextReader.h"
#include "documents/save/DocumentEncoder.h"

namespace {
const QByteArray kSample = QByteArray("\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p\n"); // UTF-8

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    return writeFileBytes(dir.filePath(name), bytes);
}
} // namespace

// Every encoding a file may come in: the name recorded and the text, compared with iconv.
TEST(TextReader, EncodingMatrixMatchesIconv)
{
    if (!haveTool(QStringLiteral("iconv")))
        GTEST_SKIP() << "iconv missing";
    QTemporaryDir dir;
    struct Case
    {
        const char* file;
        QByteArray bytes;
        const char* iconvFrom;
        const char* stored;
    };
    const QByteArray le = iconv(kSample, "UTF-8", "UTF-16LE"), be = iconv(kSample, "UTF-8", "UTF-16BE");
    const Case cases[] = {
        {"le.txt", QByteArray("\xFF\xFE") + le, "UTF-16", "UNICODE"},
        {"be.txt", QByteArray("\xFE\xFF") + be, "UTF-16", "BIG-ENDIAN"},
        {"bom8.txt", QByteArray("\xEF\xBB\xBF") + kSample, "UTF-8", "UTF-8"},
        {"plain8.txt", kSample, "UTF-8", "UTF-8  [-BOM]"},
        {"cp.txt", iconv(kSample, "UTF-8", "CP1250"), "CP1250", "ANSI"},
    };
    for (const Case& c : cases) {
        const QString path = write(dir, QString::fromLatin1(c.file), c.bytes);
        const ReadResult r = TextReader::readFile(path);
        ASSERT_TRUE(r.error.isEmpty()) << c.file;
        EXPECT_EQ(Encoding::named(r.encoding).name(), QString::fromLatin1(c.stored)) << c.file;
        QByteArray expected = iconv(c.bytes, c.iconvFrom, "UTF-8");
        if (expected.startsWith("\xEF\xBB\xBF")) // iconv keeps a UTF-8 mark; the reader drops it
            expected.remove(0, 3);
        EXPECT_EQ(r.text.toUtf8(), expected) << c.file;
        EXPECT_EQ(r.lineEnd, LineEnd::LF);
        EXPECT_TRUE(r.finalLineEnd);
    }
}

TEST(TextReader, SpecialFiles)
{
    QTemporaryDir dir;
    const QByteArray cp1250Page = QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n\xE1rv\xEDz\n");
    struct Case
    {
        const char* file;
        QByteArray bytes;
        QString encoding;
        QString text;
    };
    const Case cases[] = {
        // A mark and nothing else: empty, and the mark is written again.
        {"bomonly.txt", QByteArray("\xEF\xBB\xBF"), QStringLiteral("utf-8"), QString()},
        {"empty.txt", QByteArray(), QStringLiteral("ansi"), QString()},
        // UTF-7 is not decoded: the legacy page reads the bytes as they are.
        {"seven.txt", QByteArray("+/v8-ab"), QStringLiteral("ansi"), QStringLiteral("+/v8-ab")},
        // Declared UTF-8 that is not: decoded with the legacy page and recorded so, for a save
        // that gives its bytes back (recorded as UTF-8 it was written converted).
        {"page.html", cp1250Page, QStringLiteral("ansi"),
         QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n\u00E1rv\u00EDz\n")},
        // The same bytes in a .txt file: no declaration test.
        {"page.txt", cp1250Page, QStringLiteral("ansi"),
         QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n\u00E1rv\u00EDz\n")},
        // Plain ASCII is never taken for UTF-16.
        {"ascii.txt", QByteArray("abcdefgh\r\n"), QStringLiteral("ansi"), QStringLiteral("abcdefgh\r\n")},
        // UTF-32 is decoded, not read as UTF-16 with NULs, and stays UTF-32.
        {"u32.txt",
         QByteArray("\xFF\xFE\x00\x00"
                    "A\x00\x00\x00"
                    "\x51\x01\x00\x00",
                    12),
         QStringLiteral("utf-32"), QStringLiteral("A\u0151")},
        {"u32be.txt",
         QByteArray("\x00\x00\xFE\xFF"
                    "\x00\x00\x00"
                    "A",
                    8),
         QStringLiteral("utf-32be"), QStringLiteral("A")},
        {"u32nomark.txt",
         QByteArray("A\x00\x00\x00"
                    "\n\x00\x00\x00",
                    8),
         QStringLiteral("utf-32  [-BOM]"), QStringLiteral("A\n")},
        // Tables of small numbers are no UTF-32 text.
        {"ints.bin",
         QByteArray("\x01\x00\x00\x00"
                    "\x02\x00\x00\x00",
                    8),
         QStringLiteral("ansi"), QString::fromLatin1("\x01\0\0\0\x02\0\0\0", 8)},
    };
    for (const Case& c : cases) {
        const ReadResult r = TextReader::readFile(write(dir, QString::fromLatin1(c.file), c.bytes));
        EXPECT_EQ(r.encoding, c.encoding) << c.file;
        EXPECT_EQ(r.text, c.text) << c.file;
    }
}

// Whatever a file holds, the text read and written again in the encoding found gives its bytes
// back: no mark dropped, no NUL cut, no undefined byte replaced.
TEST(TextReader, DecodingAndEncodingAgainLosesBytes)
{
    QByteArray everyByte;
    for (int i = 0; i < 4 * 256; ++i)
        everyByte += char(i * 13 + i / 256);
    const QByteArray cases[] = {
        everyByte,
        QByteArray("abc\0def\nline2\n", 14),
        QByteArray("\xEF\xBB\xBF"),
        QByteArray("\xEF\xBB\xBF"
                   "broken \xE1 utf-8\n"), // a mark before bytes that are no UTF-8
        QByteArray("\xFF\xFE"
                   "a\0\x00\xD8"
                   "b\0",
                   8), // a UTF-16 mark before a lone surrogate
        QByteArray("\xFF\xFE\x00\x00"
                   "A\x00\x00\x00"
                   "\x00\xD8\x00\x00",
                   12), // UTF-32 with a surrogate
        QByteArray("\x81\x83\x88\x90\x98 bytes the legacy page does not define\r\n\r"),
        QByteArray("+/v8-ab"),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(24).toHex().constData());
        const ReadResult r = TextReader::decode(bytes, QStringLiteral("x.txt"));
        EXPECT_EQ(DocumentEncoder::encode(r.text, Encoding::named(r.encoding)), bytes) << r.encoding.toStdString();
    }
    EXPECT_TRUE(TextReader::decode(QByteArray("abc\0def\nline2\n", 14), QStringLiteral("x.bin")).looksBinary);
    EXPECT_FALSE(TextReader::decode(QByteArray("\xFF\xFE"
                                               "a\0b\0",
                                               6),
                                    QStringLiteral("x.txt"))
                     .looksBinary);
}

TEST(TextReader, ForcedEncodingAndPrefix)
{
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("x.txt"),
                               QByteArray("a\x00"
                                          "b\x00",
                                          4));
    EXPECT_EQ(TextReader::readFile(path, QStringLiteral("UNICODE")).text, QStringLiteral("ab"));
    // A prefix longer than the file reads the whole file.
    EXPECT_EQ(TextReader::readFile(path, QStringLiteral("unicode"), 10).text, QStringLiteral("ab"));
    EXPECT_EQ(TextReader::readFile(path, QStringLiteral("unicode"), 2).text, QStringLiteral("a"));
    EXPECT_FALSE(TextReader::readFile(dir.filePath(QStringLiteral("missing"))).error.isEmpty());
}

TEST(TextReader, LineEnds)
{
    struct Case
    {
        QString text;
        std::optional<LineEnd> eol;
        bool final;
    };
    const Case cases[] = {
        {QStringLiteral("a\r\nb\r\nc"), LineEnd::CRLF, false},
        {QStringLiteral("a\nb\n"), LineEnd::LF, true},
        {QStringLiteral("a\rb\r"), LineEnd::CR, true},
        {QStringLiteral("a\r\nb\nc\r\n"), LineEnd::CRLF, true}, // mixed: the most frequent
        {QStringLiteral("one line"), std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::optional<LineEnd> eol;
        bool final = false;
        TextReader::detectLineEnd(c.text, eol, final);
        EXPECT_EQ(eol, c.eol) << c.text.toStdString();
        EXPECT_EQ(final, c.final) << c.text.toStdString();
    }
}

TEST(TextReader, OtherProgramLockSecondPattern)
{
    TempProgramFolder folder;
    FakeSettings settings;
    QTemporaryDir dir;
    const QString doc = write(dir, QStringLiteral("index.html"), "x");
    write(dir, QStringLiteral("~index.html.lck"), "someone@elsewhere");
    EXPECT_FALSE(TextReader::otherProgramLockWarning(doc, doc, QStringLiteral(".~lock.|#/~|.lck")).isEmpty());
    EXPECT_TRUE(TextReader::otherProgramLockWarning(doc, doc, QStringLiteral(".~lock.|#")).isEmpty());
    EXPECT_TRUE(TextReader::otherProgramLockWarning(doc, doc, QString()).isEmpty());
}
