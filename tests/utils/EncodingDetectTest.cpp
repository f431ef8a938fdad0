/*
 * Checks how a file's encoding is named from its byte order mark, its declaration or its content,
 * and tests the UTF-8 scan separately on plain buffers. The detection tests write small files to a
 * temporary folder and compare the returned name, which carries a suffix when the encoding was
 * found without a mark. The scan tests move whole and broken sequences over many offsets, because
 * the scan works in steps and, on big buffers, in parts, and neither kind of border may change the
 * result.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstring>

#include "utils/EncodingDetect.h"
#include "utils/ParallelParts.h"

namespace {
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    return writeFileBytes(dir.filePath(name), bytes);
}

// Gives bare code units: the encoder writes a byte order mark just when asked to, and the
// nobom16.txt case depends on its absence.
QByteArray utf16le(const QString& s)
{
    return QStringEncoder(QStringEncoder::Utf16LE).encode(s);
}
} // namespace

TEST(EncodingDetect, NamesByMarkAndContent)
{
    QTemporaryDir dir;
    // A detector that looked at the first 16 KB alone would see pure ASCII here and answer ansi.
    QByteArray late(20000, 'a');
    late += "\xC3\xA9 end"; // the first UTF-8 character lies past 16 KB
    // The first letter becomes the byte 0xC1, which valid UTF-8 never contains, so the text has to
    // fall back to ansi.
    const QByteArray ansiHu = QStringEncoder("windows-1250").encode(QStringLiteral("Árvíztűrő tükörfúrógép\r\n"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    // Marks with NUL bytes need the explicit length 4, or the array would end at the first NUL. FF
    // FE 00 00 also begins with the UTF-16 mark FF FE, so the longer mark has to win. A lone FF is
    // half a mark and counts as ansi, as do empty and pure ASCII files.
    const Case cases[] = {
        {"bom8.txt", QByteArray("\xEF\xBB\xBF"), QStringLiteral("utf-8")},
        {"u32.txt", QByteArray("\xFF\xFE\x00\x00", 4), QStringLiteral("utf-32")},
        {"u32be.txt", QByteArray("\x00\x00\xFE\xFF", 4), QStringLiteral("utf-32")},
        {"u16.txt", QByteArray("\xFF\xFE\x41\x00", 4), QStringLiteral("unicode")},
        {"u16be.txt", QByteArray("\xFE\xFF\x00\x41", 4), QStringLiteral("big-edian")},
        {"u7.txt", QByteArray("+/v8"), QStringLiteral("utf-7")},
        {"ff.txt", QByteArray("\xFF"), QStringLiteral("ansi")},
        {"empty.txt", QByteArray(), QStringLiteral("ansi")},
        {"ascii.txt", QByteArray("plain text\n"), QStringLiteral("ansi")},
        {"late.txt", late, QStringLiteral("utf-8") + EncodingSuffixNoBom},
        {"hu1250.txt", ansiHu, QStringLiteral("ansi")},
        // One valid-looking pair inside 8-bit text must not make it UTF-8.
        {"mixed.txt", QByteArray("caf\xC3\xA9 and na\xEFve"), QStringLiteral("ansi")},
        {"nobom16.txt", utf16le(QStringLiteral("Hello world\r\nSecond line\r\n")), QStringLiteral("unicode") + EncodingSuffixNoBom},
        {"nobom16be.txt", QStringEncoder(QStringEncoder::Utf16BE).encode(QStringLiteral("Hello world\r\nSecond line\r\n")),
         QStringLiteral("big-edian") + EncodingSuffixNoBom},
        {"page.html", QByteArray("<html><head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n</head>"),
         QStringLiteral("utf-8") + EncodingSuffixNoBom},
        {"data.xml", QByteArray("<?xml version=\"1.0\" encoding='utf-8'?>\n<a/>"), QStringLiteral("utf-8") + EncodingSuffixNoBom},
        // The first declaration decides, even when a later one names UTF-8.
        {"latin2.htm",
         QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">\n"
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"),
         QStringLiteral("ansi")},
        // The short meta form is no declaration; declarations count only in pages and XML.
        {"short.html", QByteArray("<meta charset=\"utf-8\">\n"), QStringLiteral("ansi")},
        {"notpage.txt", QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"), QStringLiteral("ansi")},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(detectFileEncoding(path), c.expected) << c.name;
    }
    // A file that cannot be found gives an empty name, which keeps it apart from the ansi of an
    // empty file.
    EXPECT_EQ(detectFileEncoding(dir.filePath(QStringLiteral("missing.txt"))), QString());
}

TEST(EncodingDetect, ReadOnlyFileStaysReadOnly)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("ro.html"), QByteArray("<p>x</p>"));
    const QFile::Permissions ro = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, ro));
    // Read back instead of reusing ro, since Qt may report further bits, such as those of the
    // current user, beside the ones set.
    const QFile::Permissions perms = QFile::permissions(path);
    const QDateTime before = QFileInfo(path).lastModified();
    EXPECT_EQ(detectFileEncoding(path), QStringLiteral("ansi"));
    EXPECT_EQ(QFile::permissions(path), perms);
    EXPECT_FALSE(QFile::permissions(path) & QFile::WriteOwner);
    // Detection just reads: an unchanged time shows that the file was not rewritten on the way.
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
}

TEST(EncodingDetect, Utf8ScanRejectsMalformedSequences)
{
    using EncodingScan::Utf8Result;
    struct Case
    {
        QByteArray bytes;
        Utf8Result expected;
    };
    const Case cases[] = {
        {QByteArray("abc"), Utf8Result::Ascii},
        {QByteArray("\xC5\x91"), Utf8Result::Utf8},                                     // ő
        {QByteArray("\xF0\x9F\x98\x80"), Utf8Result::Utf8},                             // 4-byte
        {QByteArray("\xC0\xAF"), Utf8Result::Invalid},                                  // overlong
        {QByteArray("\xED\xA0\x80"), Utf8Result::Invalid},                              // surrogate
        {QByteArray("\xF4\x90\x80\x80"), Utf8Result::Invalid},                          // above U+10FFFF
        {QByteArray("ok \xC5"), Utf8Result::Invalid},                                   // cut at the end
        {QByteArray(40, 'x') + "\xE2\x82\xAC" + QByteArray(40, 'y'), Utf8Result::Utf8}, // across blocks
        {QByteArray(31, 'x') + "\xE2\x82\xAC", Utf8Result::Utf8},                       // sequence crossing a block edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodingScan::scanUtf8(c.bytes.constData(), std::size_t(c.bytes.size())), c.expected) << c.bytes.toHex().constData();
    // ASCII is passed over in steps: a sequence, whole or broken, is seen wherever it stands.
    for (int at = 0; at < 40; ++at)
        for (const auto& [sequence, expected] :
             {std::pair{QByteArray("\xC5\x91"), Utf8Result::Utf8}, std::pair{QByteArray("\xC5x"), Utf8Result::Invalid},
              std::pair{QByteArray("\xE2\x82"), Utf8Result::Invalid}}) {
            // The tail is 0 to 8 letters long, so a sequence is tried both at the very end of the
            // buffer, as at offsets 0, 9 and 18, and with text after it.
            const QByteArray bytes = QByteArray(at, 'a') + sequence + QByteArray(at % 9, 'b');
            EXPECT_EQ(EncodingScan::scanUtf8(bytes.constData(), std::size_t(bytes.size())), expected) << bytes.toHex().constData();
        }
}

// A big buffer is scanned in parts side by side: a sequence, whole or broken, reads the same
// wherever the parts are cut, for any number of parts.
TEST(EncodingDetect, Utf8ScanInPartsSeesSequencesAcrossTheCuts)
{
    using EncodingScan::Utf8Result;
    // The extra 5 bytes keep the size from dividing evenly into 2, 4 or 8 parts.
    const std::size_t size = (std::size_t(3) << 20) + 5;
    QByteArray bytes(qsizetype(size), 'a');
    EXPECT_EQ(EncodingScan::scanUtf8(bytes.constData(), size), Utf8Result::Ascii);
    // The runs of bare 0x80 matter at a cut: a part that begins with continuation bytes may accept
    // them just when the part before it ends in a fitting lead byte.
    const std::pair<QByteArray, Utf8Result> sequences[] = {
        {QByteArray("\xC5\x91"), Utf8Result::Utf8},    {QByteArray("\xF0\x9F\x98\x80"), Utf8Result::Utf8},
        {QByteArray("\xE2\x82"), Utf8Result::Invalid}, {QByteArray("\x80\x80\x80\x80"), Utf8Result::Invalid},
        {QByteArray("\x80"), Utf8Result::Invalid},
    };
    // The scan is not told how many parts to use, so the cuts of 2 to 8 parts are all tried. Part
    // 0 is left out because it starts at offset 0, where a negative shift would leave the buffer.
    // Shifts from -4 to 4 put a 4-byte sequence wholly before the cut, across it at every inner
    // byte, and after it.
    for (int parts = 2; parts <= 8; ++parts)
        for (int part = 1; part < parts; ++part)
            for (int shift = -4; shift <= 4; ++shift)
                for (const auto& [sequence, expected] : sequences) {
                    const auto at = qsizetype(ParallelParts::start(size, parts, part)) + shift;
                    std::memcpy(bytes.data() + at, sequence.constData(), std::size_t(sequence.size()));
                    EXPECT_EQ(EncodingScan::scanUtf8(bytes.constData(), size), expected) << sequence.toHex().constData() << " at " << at;
                    // Back to plain ASCII, so the next round holds one sequence and an earlier
                    // broken one cannot decide its result.
                    std::memset(bytes.data() + at, 'a', std::size_t(sequence.size()));
                }
}

TEST(EncodingDetect, Utf8Names)
{
    EXPECT_TRUE(isUtf8Name(QStringLiteral("utf-8")));
    // A blank may stand in place of the hyphen.
    EXPECT_TRUE(isUtf8Name(QStringLiteral("utf 8")));
    EXPECT_FALSE(isUtf8Name(QStringLiteral("utf-16")));
    EXPECT_FALSE(isUtf8Name(QString()));
}
