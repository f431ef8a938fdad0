/*
 * Checks the INI reader and writer and the routines built on it. An IniFile holds its sections in
 * memory: setText or load fills it, the write calls change it, and save or toBytes turns it into
 * bytes again. Several list layouts sit on top of plain keys, and they differ in how they treat
 * gaps, duplicates and empty values. The IniRoutines functions take a file path instead, so what
 * one call does must already be on disk for the next.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "utils/IniFile.h"
#include "utils/IniRoutines.h"

namespace {

// Fills the object from text alone, so tests of the parsing rules involve neither files nor byte
// decoding.
IniFile parse(const char* text)
{
    IniFile ini;
    ini.setText(QString::fromUtf8(text));
    return ini;
}
} // namespace

TEST(IniFile, WritesUtf16WithBomAndCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    IniFile ini(path);
    ini.writeString(QStringLiteral("Program"), QStringLiteral("Name"), QStringLiteral("Árvíztűrő ő"));
    ini.writeString(QStringLiteral("Editor"), QStringLiteral("TabSize"), QStringLiteral("7"));
    ASSERT_TRUE(ini.save());

    const QByteArray bytes = readFileBytes(path);
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark and halves the rest, since a UTF-16 unit takes two bytes.
    // The cast reads units in the byte order of the machine, so it expects a little-endian one.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Program]\r\nName=Árvíztűrő ő\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n[Editor]\r\nTabSize=7\r\n")));
    // Looks for a line feed without a carriage return before it.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));

    const IniFile back(path);
    // Section and key are asked for in another case than they were written in, and must still be
    // found.
    EXPECT_EQ(back.readString(QStringLiteral("program"), QStringLiteral("NAME")), QStringLiteral("Árvíztűrő ő"));
}

TEST(IniFile, ReadsLikeTheSystemProfileFunctions)
{
    // The repeated [main] joins the first section, so More is found under Main. Blanks around a
    // key and its value are dropped, while quotes keep the blanks inside them.
    const IniFile ini = parse("; comment\n[Main]\n Key = value \nEmpty=\nkey=second\nQ=\"  padded  \"\n[main]\nMore=1\n");
    EXPECT_EQ(ini.readString(QStringLiteral("MAIN"), QStringLiteral("key")), QStringLiteral("value")); // first wins
    // A key that is present but empty gives the empty text; the default is for missing keys.
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("Q")), QStringLiteral("  padded  "));
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("More")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Nope"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(IniFile, ValuesSurviveARoundTripWhole)
{
    // Blanks at the ends, quotes and very long values (no length limit).
    const QString longValue(70000, QLatin1Char('x'));
    // These are the values a trimming or unquoting reader could damage, so the writer has to
    // protect them. A lone quote and a text already in quotes must come back with their quotes.
    const QStringList values{QStringLiteral(" =$Result$"), QStringLiteral("\""), QStringLiteral("\"quoted\""), QStringLiteral("a=b;c"),
                             longValue};
    IniFile ini;
    for (int i = 0; i < values.size(); ++i)
        ini.writeString(QStringLiteral("S"), QString::number(i), values[i]);
    IniFile back;
    back.setText(IniFile::decode(ini.toBytes()));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.readString(QStringLiteral("S"), QString::number(i)), values[i]) << i;
}

TEST(IniFile, DecodesEveryEncodingItMayMeet)
{
    EXPECT_EQ(IniFile::decode(QByteArray("\xEF\xBB\xBF\xC3\xA1")), QStringLiteral("á"));
    // The length is given because the text holds a NUL byte, at which the constructor would
    // otherwise stop.
    EXPECT_EQ(IniFile::decode(QByteArray("\xFE\xFF\x00\xE1", 4)), QStringLiteral("á"));
    EXPECT_EQ(IniFile::decode(QByteArray("\xC3\xA1")), QStringLiteral("á"));
    // A lone F5 byte cannot be UTF-8, so decoding falls back to the single-byte code page.
    EXPECT_EQ(IniFile::decode(QByteArray("\xF5")), QStringLiteral("ő")); // windows-1250
}

// A text read, written and read again is the same: a BE mark followed by LE text (U+FFFE first)
// read back differently the second time. Random bytes from an alphabet of marks, surrogate
// halves and NULs, behind every mark.
TEST(IniFile, DecodeIsNotStableOverARoundTrip)
{
    const QByteArray marks[] = {QByteArray(), QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF"), QByteArray("\xEF\xBB\xBF")};
    // An array of single characters, not a string literal, so there is no terminator and sizeof
    // gives exactly the number of choices.
    const char alphabet[] = {'\x00', '\xFF', '\xFE', '\xEF', '\xBB', '\xBF', '\xD8', '\xDC', 'a', '\n', '=', '['};
    // The fixed seed makes each run produce the same inputs, so a failure can be repeated.
    quint32 seed = 76;
    // Unsigned overflow wraps, which this generator depends on. The low bits of such a sequence
    // repeat quickly, so the upper half is used.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = marks[next() % 4];
        const int n = int(next() % 9);
        for (int i = 0; i < n; ++i)
            bytes += alphabet[next() % sizeof alphabet];
        const QString once = IniFile::decode(bytes);
        const QString twice = IniFile::decode(IniFile::encodeUtf16(once));
        // Stops at the first difference and prints the input in hex, ready to be added as a fixed
        // case like the one below.
        ASSERT_EQ(twice, once) << bytes.toHex(' ').constData();
    }
    // The case found first.
    const QByteArray found("\xFE\xFF\xFF\xFEh\0i\0", 8);
    EXPECT_EQ(IniFile::decode(IniFile::encodeUtf16(IniFile::decode(found))), IniFile::decode(found));
}

TEST(IniFile, PrefixedListsKeepEveryEntry)
{
    // Duplicates are skipped and empty values passed over, so nothing after them is lost.
    const IniFile ini = parse("[L]\nF0=a\nF1=b\nF2=a\nF3=\nF4=c\nF6=lost-after-gap\n");
    // Mode 0 drops the second a and the empty F3, then ends at the missing F5, so F6 is not
    // reached.
    EXPECT_EQ(ini.readPrefixedList(QStringLiteral("L"), QStringLiteral("F"), 0), (QStringList{"a", "b", "c"}));
    // Mode 1 reads the same entries but keeps duplicates.
    EXPECT_EQ(ini.readPrefixedList(QStringLiteral("L"), QStringLiteral("F"), 1), (QStringList{"a", "b", "a", "c"}));
    EXPECT_TRUE(ini.readPrefixedList(QStringLiteral("L"), QStringLiteral("F"), 2).isEmpty());
    EXPECT_TRUE(ini.readPrefixedList(QStringLiteral("None"), QStringLiteral("F"), 0).isEmpty());

    IniFile w = parse("[L]\nF0=old\nF9=stale\n");
    w.writePrefixedList(QStringLiteral("L"), QStringLiteral("F"), {"x", "", "y"});
    // Writing replaces the whole list: the old F9 is gone, and the empty entry takes no number, so
    // y becomes F1.
    EXPECT_EQ(w.keys(QStringLiteral("L")), (QStringList{"F0", "F1"}));
    EXPECT_EQ(w.readPrefixedList(QStringLiteral("L"), QStringLiteral("F"), 0), (QStringList{"x", "y"}));
}

TEST(IniFile, CountedListsFillTheFirstGap)
{
    // Number 2 is free, so the new value goes there and not after 3.
    IniFile ini = parse("[C]\n1=a\n3=b\n");
    EXPECT_TRUE(ini.addToCountedList(QStringLiteral("C"), QStringLiteral("x")));
    EXPECT_EQ(ini.readString(QStringLiteral("C"), QStringLiteral("2")), QStringLiteral("x"));
    EXPECT_FALSE(ini.addToCountedList(QStringLiteral("C"), QStringLiteral("a")));
    EXPECT_TRUE(ini.addToCountedList(QStringLiteral("C"), QStringLiteral("A"))); // case-sensitive
    // A section that does not exist yet is created, with numbering from 1.
    EXPECT_TRUE(ini.addToCountedList(QStringLiteral("Empty"), QStringLiteral("first")));
    EXPECT_EQ(ini.readString(QStringLiteral("Empty"), QStringLiteral("1")), QStringLiteral("first"));

    ini.removeFromCountedList(QStringLiteral("C"), QStringLiteral("x"));
    // Taking x out again must not cut off the entries numbered after it.
    EXPECT_EQ(ini.readCountedList(QStringLiteral("C")), (QStringList{"a", "b", "A"}));
    // An empty value removes the whole list together with its section.
    ini.removeFromCountedList(QStringLiteral("C"), QString());
    EXPECT_FALSE(ini.hasSection(QStringLiteral("C")));
}

TEST(IniFile, NumberedLinesKeepEmptyLinesAndShrink)
{
    IniFile ini;
    ini.writeNumberedLines(QStringLiteral("T"), QStringLiteral("L"), {"one", "", "three", "four"});
    EXPECT_EQ(ini.readNumberedLines(QStringLiteral("T"), QStringLiteral("L")), (QStringList{"one", "", "three", "four"}));
    // The shorter text must clear the old numbered keys, or the lines after the first would come
    // back on reading.
    ini.writeNumberedLines(QStringLiteral("T"), QStringLiteral("L"), {"only"});
    EXPECT_EQ(ini.readNumberedLines(QStringLiteral("T"), QStringLiteral("L")), (QStringList{"only"}));
}

TEST(IniFile, RecordsStopAtTheFirstEmptyLeadingField)
{
    const IniFile ini = parse("[R]\nO0=a\nN0=b\nO1=c\nO2=\nO3=never\n");
    // The second list holds the default for each field. E is missing in both records and becomes a
    // semicolon; N1 is missing and becomes empty. O2 is present but empty, which ends the reading
    // before O3.
    const auto recs = ini.readRecords(QStringLiteral("R"), {"O", "N", "E"}, {"", "", ";"});
    ASSERT_EQ(recs.size(), 2);
    EXPECT_EQ(recs[0], (QStringList{"a", "b", ";"}));
    EXPECT_EQ(recs[1], (QStringList{"c", "", ";"}));
}

TEST(IniRoutines, FileRoutinesOpenWorkAndClose)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("n.ini"));
    // The file does not exist yet; the first call creates it.
    EXPECT_TRUE(addToNumberedIniList(f, QStringLiteral("S"), QStringLiteral("a")));
    EXPECT_TRUE(addToNumberedIniList(f, QStringLiteral("S"), QStringLiteral("b")));
    EXPECT_FALSE(addToNumberedIniList(f, QStringLiteral("S"), QStringLiteral("a")));
    // The entries are joined with a line end after each, the last included. The numbered lines
    // further down come back without a final one.
    EXPECT_EQ(readNumberedIniList(f, QStringLiteral("S")), QStringLiteral("a\r\nb\r\n"));
    removeFromNumberedIniList(f, QStringLiteral("S"), QStringLiteral("a"));
    EXPECT_EQ(readNumberedIniList(f, QStringLiteral("S")), QStringLiteral("b\r\n"));

    EXPECT_TRUE(writeNumberedIniLines(f, QStringLiteral("T"), QStringLiteral("p"), QStringLiteral("x\r\n\r\nz")));
    EXPECT_EQ(readNumberedIniLines(f, QStringLiteral("T"), QStringLiteral("p")), QStringLiteral("x\r\n\r\nz"));
    // Missing folders are not created, so the write reports failure.
    EXPECT_FALSE(writeIniFileString(dir.filePath(QStringLiteral("no/such/dir/x.ini")), QStringLiteral("S"), QStringLiteral("k"),
                                    QStringLiteral("v")));
}

TEST(IniRoutines, IntegerTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    // A dollar sign or 0x marks hex. Eight hex digits fill all 32 bits, so $FFFFFFFF is read as
    // -1, while a decimal number too large for an int is refused.
    const Case cases[] = {
        {"42", true, 42}, {"  -7", true, -7}, {"+3", true, 3},   {"$1F", true, 31}, {"0x10", true, 16},        {"$FFFFFFFF", true, -1},
        {"", false, 0},   {"abc", false, 0},  {"1.5", false, 0}, {"$", false, 0},   {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(tryParseInteger(QString::fromLatin1(c.text), v), c.ok) << c.text;
        // The value is compared for accepted texts alone; nothing is required of it after a
        // failure.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(toIntOrDefault(QStringLiteral("x"), 9), 9);
    EXPECT_EQ(boolToDigit(true), QStringLiteral("1"));
}

// A settings file that is a FIFO used to hang the start in the reader.
TEST(IniFile, LoadRefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("config.ini"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so load has
    // to look at the kind of file first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    IniFile ini;
    EXPECT_FALSE(ini.load(fifo)); // returns at once, no writer needed
    EXPECT_TRUE(ini.sectionNames().isEmpty());
    EXPECT_FALSE(ini.load(dir.path()));
    // The same object can still load a proper file after the refusals.
    EXPECT_TRUE(ini.load(writeFileBytes(dir.filePath(QStringLiteral("ok.ini")), "[A]\nk=v\n")));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));
}

TEST(IniFile, TellsAnIniTextFromGarbage)
{
    const QByteArray random = garbageBytes(4096, 12345);
    // Neither a bracketed line nor an equals sign is enough: the page has both and is refused. One
    // stray line among settings is tolerated, a single NUL is not. Empty and blank texts pass, as
    // a settings file without entries.
    const struct
    {
        const char* what;
        QString text;
        bool ini;
    } cases[] = {
        {"empty", QString(), true},
        {"blank lines", QStringLiteral("\r\n\r\n"), true},
        {"settings", QStringLiteral("; comment\r\n[Program]\r\nLeft=10\r\nName=a b\r\n"), true},
        {"a stray line among settings", QStringLiteral("[A]\nx=1\nstray\ny=2\n"), true},
        {"random bytes", IniFile::decode(random), false},
        {"random bytes behind a byte-order mark", IniFile::decode(QByteArray("\xFF\xFE", 2) + random), false},
        {"a NUL", QStringLiteral("[A]\nx=1") + QChar(0) + QStringLiteral("\n"), false},
        {"prose", QStringLiteral("Dear diary,\nToday I wrote a=b.\n"), false},
        {"a page", QStringLiteral("<html>\n<body class=\"x\">\n[link]\n<p>text</p>\n</body>\n</html>\n"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::looksLikeIni(c.text), c.ini) << c.what;
}
