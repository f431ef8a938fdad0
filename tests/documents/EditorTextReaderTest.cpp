// Reading files into the editor's bytes: the same encodings and texts as the text reader, every
// byte kept, no copy of a UTF-8 or ASCII file, long lines broken for display.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "documents/text/TextReader.h"
#include "documents/load/EditorTextReader.h"
#include "documents/load/LongLines.h"

namespace {
const QByteArray kAccents("\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p");
} // namespace

// Whatever the file, the editor gets what the text reader decodes, under the same name and line end.
TEST(EditorTextReader, DecodesEveryKindOfFileAsTheTextReaderDoes)
{
    const QByteArray cp1250Page("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n\xE1rv\xEDz\n");
    const QByteArray undeclared("<html>\n<meta name=\"x\">\n\xE1rv\xEDz\n<?xml version=\"1.0\" encoding=\"latin2\"?>\n");
    struct Case
    {
        const char* file;
        QByteArray bytes;
        QString forced;
    };
    const Case cases[] = {
        {"plain8.txt", kAccents + "\r\nsor\r\n", {}},
        {"bom8.txt", "\xEF\xBB\xBF" + kAccents + "\n", {}},
        {"ascii.html", "<p>only ASCII</p>\n<p>x</p>", {}},
        {"cp.txt", "\xE1rv\xEDz\rt\xFBr\xF5\r", {}},
        {"page.html", cp1250Page, {}},
        {"page.txt", cp1250Page, {}},
        {"undeclared.html", undeclared, {}},
        {"le.txt",
         QByteArray("\xFF\xFE"
                    "a\x00\n\x00\x51\x01",
                    8),
         {}},
        {"be.txt",
         QByteArray("\xFE\xFF\x00"
                    "a\x00\n",
                    6),
         {}},
        {"le-nomark.txt",
         QByteArray("a\x00"
                    "b\x00\r\x00\n\x00",
                    8),
         {}},
        {"badle.txt",
         QByteArray("\xFF\xFE\x00\xD8"
                    "a\x00",
                    6),
         {}},
        {"seven.txt", "+/v8-ab", {}},
        {"bomonly.txt", "\xEF\xBB\xBF", {}},
        {"empty.txt", QByteArray(), {}},
        {"badbom8.txt",
         "\xEF\xBB\xBF"
         "a\xE1"
         "b",
         {}},
        {"u32.txt",
         QByteArray("\xFF\xFE\x00\x00"
                    "A\x00\x00\x00"
                    "\x51\x01\x00\x00",
                    12),
         {}},
        {"u32be.txt",
         QByteArray("\x00\x00\xFE\xFF"
                    "\x00\x00\x00"
                    "A",
                    8),
         {}},
        {"forced.txt",
         QByteArray("a\x00"
                    "b\x00",
                    4),
         QStringLiteral("UNICODE")},
        {"forcedansi.txt", "\xEF\xBB\xBF" + kAccents, QStringLiteral("ANSI")},
        {"forcedbad8.txt", "a\xE1", QStringLiteral("utf-8")},
        {"binary.bin", QByteArray("abc\0def\nline2\n", 14), {}},
        {"u32nomark.txt",
         QByteArray("A\x00\x00\x00"
                    "\n\x00\x00\x00",
                    8),
         {}},
        {"u32surrogate.txt",
         QByteArray("\xFF\xFE\x00\x00"
                    "\x00\xD8\x00\x00",
                    8),
         {}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.file);
        const ReadResult expected = TextReader::decode(c.bytes, name, c.forced);
        const EditorText got = EditorTextReader::decode(c.bytes, name, c.forced);
        EXPECT_EQ(got.utf8, expected.text.toUtf8()) << c.file;
        EXPECT_EQ(got.encoding, expected.encoding) << c.file;
        EXPECT_EQ(got.lineEnd, expected.lineEnd) << c.file;
        EXPECT_EQ(got.layout.finalEol, expected.finalLineEnd) << c.file;
        EXPECT_EQ(got.note, expected.note) << c.file;
        EXPECT_EQ(got.looksBinary, expected.looksBinary) << c.file;
    }
}

// NUL bytes are text like any other: none is lost in any encoding that can hold them.
TEST(EditorTextReader, KeepsNulBytes)
{
    const QByteArray withNul("abc\0def\nline2\n", 14);
    EXPECT_EQ(EditorTextReader::decode(withNul, QStringLiteral("a.txt")).utf8, withNul);
    EXPECT_EQ(EditorTextReader::decode(withNul, QStringLiteral("a.txt"), QStringLiteral("ANSI")).utf8, withNul);
    const QByteArray accented = kAccents + QByteArray("\0x", 2);
    EXPECT_EQ(EditorTextReader::decode(accented, QStringLiteral("a.txt"), QStringLiteral("UTF-8")).utf8, accented);
    EXPECT_EQ(EditorTextReader::decode(QByteArray("\xE1\0\xE9", 3), QStringLiteral("a.txt"), QStringLiteral("ANSI")).utf8,
              QByteArray("\xC3\xA1\0\xC3\xA9", 5));
    // A second mark after the first is text, not dropped.
    EXPECT_EQ(EditorTextReader::decode("\xEF\xBB\xBF\xEF\xBB\xBF"
                                       "a",
                                       QStringLiteral("a.txt"))
                  .utf8,
              QByteArray("\xEF\xBB\xBF"
                         "a"));
}

// A valid UTF-8 or ASCII file is handed to the editor as it was read: no copy, no conversion.
TEST(EditorTextReader, Utf8AndAsciiFilesAreNotCopied)
{
    for (const QByteArray& text : {QByteArray(kAccents + "\n").repeated(1000), QByteArray("<p>x</p>\n").repeated(1000)}) {
        QByteArray bytes = text;
        bytes.detach();
        const char* data = bytes.constData();
        const EditorText t = EditorTextReader::decode(std::move(bytes), QStringLiteral("page.html"));
        EXPECT_EQ(t.utf8.constData(), data);
        EXPECT_EQ(t.utf8, text);
    }
}

TEST(EditorTextReader, ReadsFilesAndStopsWhenAsked)
{
    QTemporaryDir dir;
    const QString path = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), kAccents + "\n");
    ReadControl control;
    const EditorText t = EditorTextReader::read(path, QString(), 0, &control);
    EXPECT_TRUE(t.ok());
    EXPECT_EQ(t.utf8, kAccents + "\n");
    EXPECT_EQ(control.percent.load(), 100);
    EXPECT_FALSE(EditorTextReader::read(dir.filePath(QStringLiteral("gone.txt"))).error.isEmpty());
    control.stop = true;
    const EditorText stopped = EditorTextReader::read(path, QString(), 0, &control);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.utf8.isEmpty());
}

// Lines longer than the limit are broken into pieces of the limit, never inside a character,
// with the file's own line end; shorter lines and the text's end stay as they were.
TEST(LongLines, BreaksOnlyTheLinesAboveTheLimit)
{
    const QByteArray a2("\xC3\xA1", 2); // one character, two bytes
    struct Case
    {
        QByteArray text;
        int limit;
        LineEnd kind;
        QByteArray expected;
        int lines;
    };
    const Case cases[] = {
        {"abcdefghij\nxy", 4, LineEnd::LF, "abcd\nefgh\nij\nxy", 1},
        {"abcd\r\nefgh", 4, LineEnd::CRLF, "abcd\r\nefgh", 0},     // exactly the limit
        {"abcdefgh\r\n", 4, LineEnd::CRLF, "abcd\r\nefgh\r\n", 1}, // no break before the end
        {a2.repeated(5) + "\rx", 2, LineEnd::CR, a2.repeated(2) + "\r" + a2.repeated(2) + "\r" + a2 + "\rx", 1},
        {a2.repeated(4), 4, LineEnd::LF, a2.repeated(4), 0}, // 8 bytes, 4 characters
        {"abcdef\nghijkl", 3, LineEnd::LF, "abc\ndef\nghi\njkl", 2},
        {"abcdef", 0, LineEnd::LF, "abcdef", 0}, // no limit
        // Short lines of every end before a long one, and lines that fill the limit exactly.
        {"ab\ncd\ref\r\ngh\nabcde", 4, LineEnd::LF, "ab\ncd\ref\r\ngh\nabcd\ne", 1},
        {a2.repeated(4) + "\nabcde\n", 4, LineEnd::LF, a2.repeated(4) + "\nabcd\ne\n", 1},
        {"abcd\r\nabcd\r\nabcd\rabcd", 4, LineEnd::CRLF, "abcd\r\nabcd\r\nabcd\rabcd", 0},
    };
    for (const Case& c : cases) {
        QByteArray text = c.text;
        EXPECT_EQ(LongLines::any(text, c.limit), c.lines > 0) << c.text.constData();
        EXPECT_EQ(LongLines::split(text, c.limit, c.kind), c.lines) << c.text.constData();
        EXPECT_EQ(text, c.expected) << c.text.constData();
    }
}

// A text held in two parts gets the same answer wherever it is cut, also inside the long line.
TEST(LongLines, AnyAnswersAlikeForATextInTwoParts)
{
    const QByteArray a2("\xC3\xA1", 2);
    const std::pair<QByteArray, int> cases[] = {
        {"abcdefghij\nxy", 4},
        {"abcd\r\nefgh", 4},
        {"ab\ncd\ref\r\ngh\nabcde", 4},
        {a2.repeated(4) + "\nab", 4},
        {a2.repeated(5) + "\rx", 4},
        {"abc\rdef", 5},
        {"", 3},
    };
    for (const auto& [text, limit] : cases)
        for (qsizetype cut = 0; cut <= text.size(); ++cut)
            EXPECT_EQ(LongLines::any(QByteArrayView(text).first(cut), QByteArrayView(text).sliced(cut), limit), LongLines::any(text, limit))
                << text.constData() << " cut at " << cut;
}

// The reader breaks the lines and describes the text the editor holds afterwards.
TEST(LongLines, ReaderBreaksAndTheLayoutFollows)
{
    const EditorText t = EditorTextReader::decode(QByteArray(25, 'x') + "\r\nend\r\n", QStringLiteral("min.js"), {}, 10);
    EXPECT_EQ(t.splitLines, 1);
    EXPECT_EQ(t.utf8, QByteArray(10, 'x') + "\r\n" + QByteArray(10, 'x') + "\r\n" + QByteArray(5, 'x') + "\r\nend\r\n");
    EXPECT_EQ(t.layout.size(), 4);
    EXPECT_FALSE(t.layout.mixed());
    EXPECT_EQ(t.lineEnd, LineEnd::CRLF);
}
