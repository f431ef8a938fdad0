// Texts compared line by line without widgets: rows, markers, counts, trimming, the lines a
// take-over writes and the sources' line splitting.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "documents/compare/ComparisonSources.h"
#include "documents/compare/ComparisonState.h"
#include "documents/compare/TextComparison.h"
#include "documents/text/TextReader.h"
#include "utils/LegacyCodePage.h"

namespace {

const ComparisonMarkers kMarks;
const QString B = kMarks.begin;
const QString E = kMarks.end;

ComparisonState compared(const QStringList& left, const QStringList& right, bool trim = false)
{
    TextComparison c;
    TextComparison::Options o;
    o.trim = trim;
    EXPECT_TRUE(c.run(TextLines::of(left), TextLines::of(right), o));
    ComparisonState s;
    s.setLines(ComparisonSide::Left, TextLines::of(left), false);
    s.setLines(ComparisonSide::Right, TextLines::of(right), false);
    s.setResult(c.takeRows(), c.counts(), trim);
    return s;
}

QString kinds(const ComparisonState& s)
{
    QString k;
    for (const ComparisonRow& r : s.rows())
        k += QLatin1Char("UADM"[int(r.kind)]);
    return k;
}

} // namespace

TEST(TextComparison, RowsMarkersAndSummary)
{
    const ComparisonState s = compared({"a", "b", "c"}, {"a", "x", "c"});
    ASSERT_EQ(s.rowCount(), 3);
    EXPECT_EQ(kinds(s), QStringLiteral("UMU"));
    EXPECT_EQ(s.rowText(1, ComparisonSide::Left), B + QStringLiteral("b"));
    EXPECT_EQ(s.rowText(1, ComparisonSide::Right), B + QStringLiteral("x"));
    EXPECT_EQ(s.rowText(0, ComparisonSide::Left), QStringLiteral("a"));
    EXPECT_EQ(s.summary(nrv::texts().general(232)), QStringLiteral("Egyezés: 2. Eltérés: 1. Új: 0. Törölt: 0"));

    // Each side shows its own characters, a begin marker before each run of its changed ones and
    // an end marker after it; the runs of changes are listed where they stand on each side.
    const ComparisonState chars = compared({"abcd", "keep"}, {"abXYd", "keep"});
    EXPECT_EQ(chars.rowText(0, ComparisonSide::Left), QStringLiteral("ab") + B + QStringLiteral("c") + E + QStringLiteral("d"));
    EXPECT_EQ(chars.rowText(0, ComparisonSide::Right), QStringLiteral("ab") + B + QStringLiteral("XY") + E + QStringLiteral("d"));
    ASSERT_EQ(chars.changedSpans(0).size(), 1u);
    EXPECT_EQ(chars.changedSpans(0)[0].leftStart, 2);
    EXPECT_EQ(chars.changedSpans(0)[0].leftLength, 1);
    EXPECT_EQ(chars.changedSpans(0)[0].rightLength, 2);

    // Added words stand after the text both lines share, not inside its last word; the side
    // without them shows its line as it is.
    for (const auto& [left, right] : {std::pair{"line five", "line five and more"}, std::pair{"aXa", "aXaYa"}}) {
        const ComparisonState added = compared({left}, {right});
        const QString extra = QString::fromUtf8(right).mid(qsizetype(strlen(left)));
        EXPECT_EQ(added.rowText(0, ComparisonSide::Right), QString::fromUtf8(left) + B + extra) << right;
        EXPECT_EQ(added.rowText(0, ComparisonSide::Left), QString::fromUtf8(left)) << right;
        const ComparisonState removed = compared({right}, {left});
        EXPECT_EQ(removed.rowText(0, ComparisonSide::Left), QString::fromUtf8(left) + B + extra) << right;
    }

    // A right text with an extra first line: that row holds only the right line, and every
    // record keeps its own row.
    const ComparisonState extra = compared({"a", "b"}, {"new", "a", "b"});
    EXPECT_EQ(kinds(extra), QStringLiteral("AUU"));
    EXPECT_EQ(extra.rows()[0].left, -1);
    EXPECT_EQ(extra.rows()[0].right, 0);
    EXPECT_EQ(extra.rows()[1].left, 0);
    EXPECT_EQ(extra.summary(nrv::texts().general(232)), QStringLiteral("Egyezés: 2. Eltérés: 0. Új: 1. Törölt: 0"));
}

// A changed line shows as it stands in its text: no blank stands in for what the other side has,
// and lines that share little are changed as wholes, not broken up at letters they share.
TEST(TextComparison, ChangedLinesShowTheirOwnText)
{
    const QString head = QStringLiteral("<head>");
    const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    const struct
    {
        QString left, right;
        bool whole;
    } cases[] = {
        {head, meta, true},
        {head, QStringLiteral("<head lang=\"hu\">"), false},
        {QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html\">"), meta, false},
        {QStringLiteral("Content-Type"), QStringLiteral("Conten-Type"), false},
        {QStringLiteral("<title>Régi cím</title>"), QStringLiteral("<title>Új cím</title>"), false},
        {QStringLiteral("abc"), QStringLiteral("xyz"), true},
    };
    for (const auto& c : cases) {
        const ComparisonState s = compared({c.left, QStringLiteral("same")}, {c.right, QStringLiteral("same")});
        ASSERT_EQ(kinds(s), QStringLiteral("MU")) << c.left.toStdString();
        EXPECT_EQ(TextComparison::withoutMarkers(s.rowText(0, ComparisonSide::Left), kMarks), c.left);
        EXPECT_EQ(TextComparison::withoutMarkers(s.rowText(0, ComparisonSide::Right), kMarks), c.right);
        EXPECT_EQ(s.rowText(0, ComparisonSide::Left) == B + c.left, c.whole) << c.left.toStdString();
        EXPECT_EQ(s.rowText(0, ComparisonSide::Right) == B + c.right, c.whole) << c.right.toStdString();
    }
}

// Lines that only a narrower code page would merge, and lines whose checksums collide, are
// still told apart.
TEST(TextComparison, DifferentLinesNeverCompareEqual)
{
    EXPECT_EQ(kinds(compared({"tűrő", "x"}, {"tűrõ", "x"})), QStringLiteral("MU"));
    EXPECT_EQ(kinds(compared({"ő"}, {"õ"})), QStringLiteral("M"));
    // Two texts with the same CRC-32.
    const ComparisonState collision = compared({"plumless"}, {"buckeroo"});
    EXPECT_EQ(kinds(collision), QStringLiteral("M"));
    EXPECT_TRUE(collision.counts().hasDifferences());
}

TEST(TextComparison, TrimmingComparesAndShowsTrimmedLines)
{
    const QStringList left{"  a", "b  ", "c"};
    const QStringList right{"a", "\tb", "c "};
    const ComparisonState trimmed = compared(left, right, true);
    EXPECT_EQ(kinds(trimmed), QStringLiteral("UUU"));
    EXPECT_EQ(trimmed.rowText(0, ComparisonSide::Left), QStringLiteral("a"));
    EXPECT_EQ(trimmed.rowText(1, ComparisonSide::Right), QStringLiteral("b"));
    EXPECT_EQ(kinds(compared(left, right, false)), QStringLiteral("MMM"));
}

TEST(TextComparison, CopyAndLineNumbersFollowTheRows)
{
    const ComparisonState s = compared({"a", "b", "c"}, {"a", "new", "b", "c"});
    ASSERT_EQ(kinds(s), QStringLiteral("UAUU"));
    // Three rows of which one has no left line: two lines, CR LF between.
    EXPECT_EQ(s.copyText({2, 0, 1}, ComparisonSide::Left), QStringLiteral("a\r\nb"));
    EXPECT_EQ(s.copyText({1}, ComparisonSide::Right), QStringLiteral("new"));
    // A row without a left line takes the number of the left line above it.
    EXPECT_EQ(s.lineNumberAt(1, ComparisonSide::Left), 1);
    EXPECT_EQ(s.lineNumberAt(1, ComparisonSide::Right), 2);
    EXPECT_EQ(compared({"a"}, {"x", "a"}).lineNumberAt(0, ComparisonSide::Left), -1);
    EXPECT_EQ(s.nextDifference(-1, true), 1);
    EXPECT_EQ(s.nextDifference(1, true), -1);
    EXPECT_EQ(s.nextDifference(3, false), 1);
}

TEST(TextComparison, TakeOverWritesTheOtherSidesLine)
{
    using Kind = LineEdit::Kind;
    struct Case
    {
        const char* what;
        QStringList left, right;
        bool trim;
        int row;
        ComparisonSide target;
        Kind kind;
        int line;
        QString text;
    };
    const Case cases[] = {
        {"whole line", {"a", "old", "c"}, {"a", "new", "c"}, false, 1, ComparisonSide::Left, Kind::Replace, 2, "new"},
        {"into the right", {"a", "old", "c"}, {"a", "new", "c"}, false, 1, ComparisonSide::Right, Kind::Replace, 2, "old"},
        // With trimming the document keeps its own indentation; the original lines go over.
        {"keeps indentation", {"    f(1);  "}, {"f(2);"}, true, 0, ComparisonSide::Left, Kind::Replace, 1, "    f(2);  "},
        {"untrimmed source", {"f(1);"}, {"\tf(2);"}, true, 0, ComparisonSide::Left, Kind::Replace, 1, "f(2);"},
        {"without trimming", {"    f(1);"}, {"f(2);"}, false, 0, ComparisonSide::Left, Kind::Replace, 1, "f(2);"},
        // A line only the left has: taking the right over removes it, taking it into the right
        // inserts it after the right's line above.
        {"remove", {"a", "gone", "c"}, {"a", "c"}, false, 1, ComparisonSide::Left, Kind::Remove, 2, ""},
        {"insert", {"a", "gone", "c"}, {"a", "c"}, false, 1, ComparisonSide::Right, Kind::InsertAfter, 1, "gone"},
        {"insert first", {"x", "a"}, {"a"}, false, 0, ComparisonSide::Right, Kind::InsertAfter, 0, "x"},
    };
    for (const Case& c : cases) {
        const ComparisonState s = compared(c.left, c.right, c.trim);
        const LineEdit e = s.takeOver(c.row, c.target);
        EXPECT_EQ(e.kind, c.kind) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.text, c.text) << c.what;
    }
}

// In the detail view a selection of the other side's line takes over only that part.
TEST(TextComparison, TakeOverOfASelectedPart)
{
    const ComparisonState s = compared({"color: red; x"}, {"color: blue; x"});
    const QString rebuilt = TextComparison::withoutMarkers(s.rowText(0, ComparisonSide::Right), kMarks);
    // Everything between "color: " and "; x" of the right line, as the detail view shows it.
    const int from = 7, length = int(rebuilt.size()) - 3 - from;
    const LineEdit into = s.takeOver(0, ComparisonSide::Left, from, length);
    EXPECT_EQ(into.kind, LineEdit::Kind::Replace);
    EXPECT_EQ(into.text, QStringLiteral("color: blue; x"));
    // Only the first changed position.
    const LineEdit part = s.takeOver(0, ComparisonSide::Right, from, 1);
    // What only the target has next to the selection goes with it.
    EXPECT_EQ(compared({"abXc"}, {"abc"}).takeOver(0, ComparisonSide::Left, 1, 1).text, QStringLiteral("abc"));
    EXPECT_FALSE(part.text.isEmpty());
    EXPECT_NE(part.text, QStringLiteral("color: blue; x"));
    EXPECT_NE(part.text, QStringLiteral("color: red; x"));
    EXPECT_TRUE(part.text.startsWith(QStringLiteral("color: ")));
    EXPECT_TRUE(part.text.endsWith(QStringLiteral("; x")));
}

TEST(TextComparison, SourcesSplitLinesAsTheyAre)
{
    EXPECT_EQ(TextLines::split(QStringLiteral("a\r\nb\nc\rd")).toList(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TextLines::split(QStringLiteral("a\n")).toList(), QStringList{"a"});
    EXPECT_EQ(TextLines::split(QStringLiteral("a\n\n")).toList(), (QStringList{"a", ""}));
    EXPECT_EQ(TextLines::split(QStringLiteral("\r\r\nb")).toList(), (QStringList{"", "", "b"}));
    EXPECT_TRUE(TextLines::split(QString()).isEmpty());

    QTemporaryDir dir;
    const QString utf16 = dir.filePath(QStringLiteral("u16.txt"));
    {
        QFile f(utf16);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xFF\xFE", 2));
        const QString text = QStringLiteral("első\r\nmásodik\r\n");
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    const LoadedSideText read = ComparisonSources::readFile(utf16);
    EXPECT_TRUE(read.loaded);
    EXPECT_EQ(read.lines.toList(), (QStringList{"első", "második"}));
    EXPECT_TRUE(read.endsWithLineEnd);
    const LoadedSideText missing = ComparisonSources::readFile(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_FALSE(missing.loaded);
    EXPECT_TRUE(missing.error.isEmpty());

    ComparisonState s;
    s.setLines(ComparisonSide::Left, read.lines, read.endsWithLineEnd);
    EXPECT_EQ(s.wholeText(ComparisonSide::Left, QStringLiteral("\n")), QStringLiteral("első\nmásodik\n"));
    EXPECT_EQ(s.lineCounts(), QStringLiteral("2|"));
    // Before a comparison the grid shows the loaded lines.
    EXPECT_EQ(s.rowText(1, ComparisonSide::Left), QStringLiteral("második"));
    EXPECT_TRUE(s.rowText(1, ComparisonSide::Right).isEmpty());
}

// Texts that mix CR LF and LF use the same kinds whether or not they stand in the same places:
// a line whose end differs is told, line by line.
TEST(TextComparison, MixedLineEndsCompareWhereTheyStand)
{
    const TextLines split = TextLines::split(QStringLiteral("a\r\nb\nc\rd"));
    EXPECT_EQ(split.lineEnd(0), QStringLiteral("\r\n"));
    EXPECT_EQ(split.lineEnd(1), QStringLiteral("\n"));
    EXPECT_EQ(split.lineEnd(2), QStringLiteral("\r"));
    EXPECT_TRUE(split.lineEnd(3).isEmpty());

    QString mixed, swapped;
    for (int i = 0; i < 1000; ++i) {
        mixed += QStringLiteral("line") + (i % 2 ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        swapped += QStringLiteral("line") + (i % 2 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }
    const auto difference = [](const QString& left, const QString& right) {
        ComparisonState s;
        for (const auto& [side, text] : {std::pair(ComparisonSide::Left, left), std::pair(ComparisonSide::Right, right)}) {
            const LoadedSideText loaded = ComparisonSources::fromText(text);
            s.setLines(side, loaded.lines, loaded.endsWithLineEnd, loaded.lineEnds);
        }
        return s.lineEndDifference();
    };
    EXPECT_EQ(difference(mixed, swapped),
              QStringLiteral("bal: CRLF+LF, záró sorvéggel; jobb: CRLF+LF, záró sorvéggel; "
                             "eltérő sorvég 1000 sorban: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10…"));
    EXPECT_EQ(difference(mixed, mixed), QString());
    QString oneMoved = mixed;
    oneMoved.replace(oneMoved.lastIndexOf(QStringLiteral("\r\n")), 2, QStringLiteral("\n"));
    EXPECT_EQ(difference(mixed, oneMoved),
              QStringLiteral("bal: CRLF+LF, záró sorvéggel; jobb: CRLF+LF, záró sorvéggel; eltérő sorvég 1 sorban: 999"));
    // One kind on each side: told as ever, without naming every line.
    EXPECT_EQ(difference(QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n")),
              QStringLiteral("bal: CRLF, záró sorvéggel; jobb: LF, záró sorvéggel"));
}

// A file compared on its own bytes gives what its decoded text gives: the same rows, the same
// marked characters, the same lines and line ends, whatever the encodings of the two sides.
TEST(TextComparison, FilesCompareOnTheirBytesAsOnTheirTexts)
{
    const auto utf16 = [](const QString& text) {
        return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    const auto page = [](const QString& text) { return LegacyCodePage::fromUnicode(text); };
    const QByteArray mark("\xEF\xBB\xBF");
    const QString text = QStringLiteral("első sor\nmásodik\n  harmadik  \nŐ és õ\nvége\n");
    const QString edited = QStringLiteral("első sor\nmásodik sor\nharmadik\nŐ és ő\nVÉGE\n");
    struct Case
    {
        const char* what;
        QByteArray left, right;
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8(), edited.toUtf8()},
        {"UTF-8 against the legacy page", text.toUtf8(), page(edited)},
        {"legacy page on both sides", page(text), page(edited)},
        {"UTF-16 against UTF-8", utf16(text), edited.toUtf8()},
        {"marked UTF-8 against unmarked", mark + text.toUtf8(), edited.toUtf8()},
        {"a second mark is text", mark + mark + "a\nb\n", mark + "a\nb\n"},
        {"ASCII against UTF-8", "masodik\nharmadik\n", edited.toUtf8()},
        {"invalid UTF-8 reads as the page", "\xC3 x\nok\n", QStringLiteral("Ă x\nok\n").toUtf8()},
        {"CR LF against LF", "a\r\nb\r\nc\r\n", "a\nb\nc\n"},
        {"mixed line ends", "a\r\nb\nc\rd\r\n", "a\nb\r\nc\nd\r"},
        {"empty lines", "\n\na\n\n", "\na\n\n\n\n"},
        {"no final line end", "a\nb", "a\nb\n"},
        {"an empty file", "", "x\n"},
        {"blanks and case", "  Alma \n\tkörte\nSZILVA\n", "alma\nkör te  \nszilva\n"},
        {"lines whose checksums collide", "plumless\nx\n", "buckeroo\nx\n"},
    };
    const auto rowsOf = [](const LoadedSideText& left, const LoadedSideText& right, const TextComparison::Options& o) {
        TextComparison c;
        EXPECT_TRUE(c.run(left.lines, right.lines, o));
        ComparisonState s;
        s.setLines(ComparisonSide::Left, left.lines, left.endsWithLineEnd, left.lineEnds);
        s.setLines(ComparisonSide::Right, right.lines, right.endsWithLineEnd, right.lineEnds);
        QStringList out{s.lineEndDifference(), left.lines.toList().join(u'|'), right.lines.toList().join(u'|')};
        s.setResult(c.takeRows(), c.counts(), o.trim);
        out << s.summary(QStringLiteral("%s %s %s %s"));
        for (int r = 0; r < s.rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3: ")
                        .arg(int(s.rows()[std::size_t(r)].kind))
                        .arg(s.rows()[std::size_t(r)].left)
                        .arg(s.rows()[std::size_t(r)].right)
                    + s.rowText(r, ComparisonSide::Left) + u'|' + s.rowText(r, ComparisonSide::Right);
        return out.join(u'\n').toStdString();
    };
    TextComparison::Options trim, folded;
    trim.trim = true;
    folded.lowerCase = folded.removeBlanks = true;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("side.html");
        const LoadedSideText bytes[2] = {ComparisonSources::fromBytes(c.left, name), ComparisonSources::fromBytes(c.right, name)};
        const LoadedSideText texts[2] = {ComparisonSources::fromText(TextReader::decode(c.left, name).text),
                                         ComparisonSources::fromText(TextReader::decode(c.right, name).text)};
        for (const TextComparison::Options& o : {TextComparison::Options{}, trim, folded})
            EXPECT_EQ(rowsOf(bytes[0], bytes[1], o), rowsOf(texts[0], texts[1], o)) << c.what << " trim " << o.trim;
    }
    // The texts themselves are as the reader decodes them.
    EXPECT_EQ(ComparisonSources::fromBytes(page(edited), QString()).lines.toList(), edited.split(u'\n', Qt::SkipEmptyParts));
    EXPECT_EQ(ComparisonSources::fromBytes(mark + mark + "a", QString()).lines.value(0), QStringLiteral("\uFEFFa"));
}

// Texts big enough to be split, hashed and compared in parts side by side: the lines and line
// ends are those of the text read whole, and the rows around the places where parts meet are
// those of single changes (a checksum collision among them, found by the texts).
TEST(TextComparison, BigTextsSplitAndCompareInParts)
{
    constexpr int kLines = 60000;
    QStringList left;
    for (int i = 0; i < kLines; ++i)
        left << QStringLiteral("sor %1 árvíztűrő tükörfúrógép").arg(i);
    left[50000] = QStringLiteral("plumless");
    QStringList right = left;
    for (const int at : {0, 9999, 10000, 30001, 59999})
        right[at] += QStringLiteral(" más");
    right[50000] = QStringLiteral("buckeroo");
    right.insert(40001, QStringLiteral("új sor"));
    right.removeAt(20000);
    const auto bytesOf = [](const QStringList& lines, bool finalEnd) {
        QString text;
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += lines[i] + (i + 1 == lines.size() && !finalEnd ? QString() : QStringList{"\r\n", "\n", "\r"}[i % 3]);
        return text.toUtf8();
    };
    const QString name = QStringLiteral("big.html");
    for (const bool finalEnd : {true, false}) {
        const QByteArray bytes = bytesOf(left, finalEnd);
        const LoadedSideText read = ComparisonSources::fromBytes(bytes, name);
        const LoadedSideText whole = ComparisonSources::fromText(QString::fromUtf8(bytes));
        ASSERT_EQ(read.lines.toList(), left);
        EXPECT_EQ(read.endsWithLineEnd, finalEnd);
        EXPECT_EQ(read.lineEnds, QStringLiteral("CRLF+LF+CR"));
        for (qsizetype i = 0; i < kLines; ++i)
            ASSERT_EQ(read.lines.lineEnd(i), whole.lines.lineEnd(i)) << i;
    }

    TextComparison c;
    ASSERT_TRUE(c.run(ComparisonSources::fromBytes(bytesOf(left, true), name).lines,
                      ComparisonSources::fromBytes(bytesOf(right, true), name).lines, {}));
    QStringList changed;
    for (const ComparisonRow& row : c.rows())
        if (row.kind != DiffKind::Unchanged) {
            changed << QStringLiteral("%1 %2 %3").arg(QLatin1Char("UADM"[int(row.kind)])).arg(row.left).arg(row.right);
            EXPECT_EQ(row.marked != nullptr, row.kind == DiffKind::Modified) << changed.last().toStdString();
        }
    EXPECT_EQ(changed,
              (QStringList{"M 0 0", "M 9999 9999", "M 10000 10000", "D 20000 -1", "M 30001 30000", "A -1 40000", "M 50000 50000",
                           "M 59999 59999"}));
    EXPECT_EQ(c.rows().size(), std::size_t(kLines + 1));
    EXPECT_EQ(c.counts().unchanged, kLines - 7);

    // Identical texts, and texts with no line in common (fewer lines: that costs the engine most).
    ASSERT_TRUE(c.run(TextLines::of(left), TextLines::of(left), {}));
    EXPECT_FALSE(c.counts().hasDifferences());
    const QStringList few = left.mid(0, 2000);
    QStringList other = few;
    for (QString& line : other)
        line.prepend(u'x');
    ASSERT_TRUE(c.run(TextLines::of(few), TextLines::of(other), {}));
    EXPECT_EQ(c.counts().modified, few.size());
    EXPECT_TRUE(std::all_of(c.rows().begin(), c.rows().end(), [](const ComparisonRow& row) { return row.marked != nullptr; }));
}
