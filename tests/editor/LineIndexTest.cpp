// The editor's positions counted from the text's start need Scintilla's UTF-16 line index, which
// slows every insertion while it is kept: it is made only when such a position is first asked.
// Line and column positions never need it, and every answer is the same before and after it is made.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "ScintillaOf.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

namespace {

// What every position of a text must map to, worked out from the QString alone: for each UTF-16
// index its byte (UTF-8) and its line and column. Lines end at CR LF, LF or a lone CR; the index
// between CR and LF stands on the first line, after the CR.
struct Reference
{
    QString text;
    std::vector<int> byte;
    std::vector<BufferCoord> coord;
    std::vector<int> lineEnd; // per index: the index where its line's text ends (before the line end)

    explicit Reference(const QString& t) : text(t)
    {
        int line = 1, lineStart = 0, b = 0;
        for (int i = 0; i <= t.size(); ++i) {
            byte.push_back(b);
            coord.push_back({i - lineStart + 1, line});
            if (i == t.size())
                break;
            const QChar c = t.at(i);
            b += c.isSurrogate() ? 2 : c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
            const bool crBeforeLf = c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n');
            if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && !crBeforeLf) {
                ++line;
                lineStart = i + 1;
            }
        }
        for (int i = 0; i <= t.size(); ++i) {
            int end = i - (coord[size_t(i)].Char - 1);
            while (end < t.size() && t.at(end) != QLatin1Char('\n') && t.at(end) != QLatin1Char('\r'))
                ++end;
            lineEnd.push_back(end);
        }
    }
    bool insidePair(int i) const { return i > 0 && i < text.size() && text.at(i).isLowSurrogate(); }
    bool betweenCrAndLf(int i) const
    {
        return i > 0 && text.at(i - 1) == QLatin1Char('\r') && i < text.size() && text.at(i) == QLatin1Char('\n');
    }
};

// Line and column to byte and back, as the editor answers them without the index.
void expectLinePositions(const DocEditor& ed, const Reference& r, const char* name)
{
    for (int i = 0; i <= r.text.size(); ++i) {
        if (r.insidePair(i))
            continue;
        const BufferCoord c = r.coord[size_t(i)];
        EXPECT_EQ(ed.buffer().coordFromByte(r.byte[size_t(i)]), c) << name << " index " << i;
        // A column is clamped to its line's text: the place between CR and LF is not one.
        const int expectedByte = r.byte[size_t(r.betweenCrAndLf(i) ? i - 1 : i)];
        EXPECT_EQ(ed.buffer().byteFromCoord(c), expectedByte) << name << " index " << i;
        // A column inside a surrogate pair maps to the pair's start; one past the line's end to its end.
        if (i + 1 < r.text.size() && r.insidePair(i + 1)) {
            EXPECT_EQ(ed.buffer().byteFromCoord({c.Char + 1, c.Line}), r.byte[size_t(i)]) << name << " index " << i;
        }
        EXPECT_EQ(ed.buffer().byteFromCoord({c.Char + 1000, c.Line}), r.byte[size_t(r.lineEnd[size_t(i)])]) << name << " index " << i;
    }
}

// The positions counted from the text's start.
void expectTextPositions(const DocEditor& ed, const Reference& r, const char* name)
{
    EXPECT_EQ(ed.buffer().textLength(), r.text.size()) << name;
    for (int i = 0; i <= r.text.size(); ++i) {
        const int at = r.insidePair(i) ? i - 1 : i; // an index inside a pair maps to its start
        EXPECT_EQ(ed.buffer().byteFromIndex(i), r.byte[size_t(at)]) << name << " index " << i;
        EXPECT_EQ(ed.buffer().indexFromByte(r.byte[size_t(at)]), at) << name << " index " << i;
        EXPECT_EQ(ed.buffer().coordFromIndex(i), r.coord[size_t(at)]) << name << " index " << i;
        if (!r.betweenCrAndLf(at)) {
            EXPECT_EQ(ed.buffer().indexFromCoord(r.coord[size_t(at)]), at) << name << " index " << i;
        }
    }
}

const struct
{
    const char* name;
    const char* text;
} kTexts[] = {
    {"ASCII", "abc\ndefg\nh"},
    {"accented", "árvíz\ntűrő tükör\nfúrógép"},
    {"four-byte", "a😀b\n😀😀\nx😀"},
    {"CR LF and lone CR", "ő\r\nab\rc\r\n😀"},
    {"empty last line", "első\nmásodik\n"},
    {"one line", "ő😀xyz"},
};

} // namespace

TEST(LineIndex, PositionsAreTheSameBeforeAndAfterTheIndexIsMadeAndAfterEdits)
{
    for (const auto& t : kTexts) {
        DocEditor ed;
        ed.buffer().load(QString::fromUtf8(t.text).toUtf8());
        Reference r(QString::fromUtf8(t.text));
        expectLinePositions(ed, r, t.name);
        EXPECT_FALSE(hasUtf16Index(ed)) << t.name << ": line positions made the index";
        expectTextPositions(ed, r, t.name);
        EXPECT_EQ(hasUtf16Index(ed), ed.buffer().lineCount() > 1) << t.name; // a single line needs none
        // Edits that move the lines after them, kept in the index from now on.
        ed.setSelStart(ed.buffer().indexFromCoord({2, 1}));
        ed.insert(QStringLiteral("😀é\n"));
        ed.setCaretXY({1, ed.buffer().lineCount()});
        ed.insert(QStringLiteral("ű\r\n"));
        r = Reference(ed.buffer().text());
        expectTextPositions(ed, r, t.name);
        expectLinePositions(ed, r, t.name);
    }
}

// The index belongs to the document: views that share one answer alike, whichever asked first, and
// a view moved to another document makes that document's index when asked there.
TEST(LineIndex, SharedDocumentsAndViewsMovedToAnotherDocument)
{
    TextBuffer first, second;
    first.load(QByteArray("árvíz\n😀x\r\ntűrő"));
    second.load(QByteArray("első\nmás😀odik\nharmadik"));
    DocEditor a, b;
    a.setBuffer(first);
    b.setBuffer(first);
    EXPECT_FALSE(hasUtf16Index(a)); // shown, not indexed
    const Reference r1(QString::fromUtf8(first.bytes()));
    expectLinePositions(b, r1, "second view");
    expectTextPositions(b, r1, "second view");
    EXPECT_TRUE(hasUtf16Index(a));
    expectTextPositions(a, r1, "first view");

    b.setBuffer(second);
    EXPECT_FALSE(hasUtf16Index(b));
    const Reference r2(QString::fromUtf8(second.bytes()));
    expectTextPositions(b, r2, "moved view");
    // An edit in one view of the first text is seen in the index of the other.
    a.setCaretXY({1, 2});
    a.insert(QStringLiteral("ő\n"));
    b.setBuffer(first);
    expectTextPositions(b, Reference(a.buffer().text()), "first text edited");
}
