#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "utils/TextSearch.h"

namespace {
// As a QString it also lets a plain literal be joined with +, as in "a" + crlf.
const QString crlf = QStringLiteral("\r\n");

// Holds the text in memory and applies replacements to it directly, so a test can read the outcome
// from the fields. The line numbers given by selectionLines are set by hand and do not follow the
// text or the selection.
struct FakeEditor : IReplaceEditor
{
    QString text;
    // The selection counts from 0 and leaves out selEnd, so equal values mean an empty selection,
    // and replacing it inserts at that point.
    qsizetype selStart = 0, selEnd = 0;
    // updates is a depth that must be back at 0 after a call. The on and off calls are counted
    // apart, so a missing or doubled one shows up.
    int updates = 0, plainOn = 0, plainOff = 0;
    int startLine = 0, endLine = 0, endColumn = 0;
    void beginUpdate() override { ++updates; }
    void endUpdate() override { --updates; }
    void setPlainSelectionPaint(bool on) override { (on ? plainOn : plainOff)++; }
    void selectAll() override
    {
        selStart = 0;
        selEnd = text.size();
    }
    QString selectedText() const override { return text.mid(selStart, selEnd - selStart); }
    // The selection then covers the new text. With "one one one" and 4 to 11 selected, putting in
    // "1 1" gives "one 1 1" and selEnd becomes 4 + 3 = 7.
    void replaceSelectedText(const QString& t) override
    {
        text.replace(selStart, selEnd - selStart, t);
        selEnd = selStart + t.size();
    }
    void selectionLines(int& s, int& e, int& c) const override
    {
        s = startLine;
        e = endLine;
        c = endColumn;
    }
};
} // namespace

TEST(TextSearch, PosFromPositionsAndDirections)
{
    struct Case
    {
        const char* what;
        const char* text;
        int start;
        int backward;
        int expected;
    };
    // In "abcb" the letter b stands at 2 and 4, so a search from 3 finds 4 going forward and 2
    // going backward. A start beyond the text gives 0 going forward.
    const Case cases[] = {
        {"b", "abcb", 3, 0, 4},   {"b", "abcb", 3, 1, 2}, {"b", "abcb", 1, 1, 2}, // start 1 always searches forward
        {"b", "ab", 2, 0, 2},                                                     // the last position is tried
        {"b", "abcb", 4, 1, 4},                                                   // an occurrence starting at the start counts backward
        {"bc", "abcb", 4, 1, 2},                                                  // backward from past the last fitting position
        {"b", "abcb", 5, 0, 0},   {"", "abc", 1, 0, 0},                           // an empty text is never found
        {"", "abc", 2, 0, 0},     {"", "abc", 2, 1, 0},   {"b", "abcb", 2, 2, 0}, // other direction values find nothing
        {"B", "abcb", 1, 0, 0},                                                   // case-sensitive
        {"abcd", "abc", 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findFrom(QString::fromUtf8(c.what), QString::fromUtf8(c.text), c.start, c.backward), c.expected)
            << c.what << " in " << c.text << " from " << c.start << " dir " << c.backward;
}

TEST(TextSearch, ReplaceAllIsLiteralAndFollowsTheCaseFlag)
{
    struct Case
    {
        const char* text;
        const char* what;
        const char* with;
        int flag;
        const char* expected;
    };
    // Flag 1 compares letter case exactly and 0 ignores it, also for accented letters. In "aaa"
    // the first "aa" is taken and the search goes on behind it, where a single "a" is left, hence
    // "ba".
    const Case cases[] = {
        {"Alma alma", "alma", "x", 0, "x x"},
        {"Alma alma", "alma", "x", 1, "Alma x"},
        {"ALMA", "alma", "x", 0, "x"}, // no same-case occurrence needed
        {"ALMA", "alma", "x", 1, "ALMA"},
        {"a.b", ".", "-", 1, "a-b"}, // no wildcard
        {"axb", ".", "-", 0, "axb"},
        {"a(b)*c", "(b)*", "$1", 1, "a$1c"}, // replacement inserted as it stands
        {"ab", "b", "$&$$\\0", 1, "a$&$$\\0"},
        {"aaa", "aa", "b", 1, "ba"}, // hits do not overlap
        {"xyz", "", "q", 1, "xyz"},
        {"árvíztűrő", "ÍZ", "iz", 0, "árviztűrő"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAllText(QString::fromUtf8(c.text), QString::fromUtf8(c.what), QString::fromUtf8(c.with), c.flag),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.what;

    // The older form takes the opposite flag.
    EXPECT_EQ(replaceLiteral(QStringLiteral("Ab"), QStringLiteral("a"), QStringLiteral("x"), 1), QStringLiteral("xb"));
    // With 0 this function compares case exactly, where replaceAllText ignores it, so a flag can't
    // be passed from one to the other unchanged.
    EXPECT_EQ(replaceLiteral(QStringLiteral("Ab"), QStringLiteral("a"), QStringLiteral("x"), 0), QStringLiteral("Ab"));
    // Only the first hit is replaced. The dot is taken literally: as a pattern it would have hit
    // the leading "a".
    EXPECT_EQ(replaceLiteralRegex(QStringLiteral("a.a.a"), QStringLiteral("."), QStringLiteral("$"), 0), QStringLiteral("a$a.a"));
}

TEST(TextSearch, WholeWordCountsAccentedLettersAsLetters)
{
    // Starts at a number that no call here should produce, so the 1 below must have been written
    // by the call.
    int count = 7;
    // Whole-word and count-first are both switched on. count is captured by reference and
    // overwritten by a call that finds something, so it has to be checked before the next one.
    auto word = [&](const char* text, const char* what, int cs) {
        return regexReplaceLiteral(QString::fromUtf8(text), QString::fromUtf8(what), QStringLiteral("X"), count, cs, 1, 1, nullptr, 1);
    };
    EXPECT_EQ(word("al alma", "al", 1), QStringLiteral("X alma"));
    EXPECT_EQ(count, 1);
    // The "al" inside "álalma" has letters on both sides, so only the free-standing word is
    // replaced.
    EXPECT_EQ(word("álalma al", "al", 1), QString::fromUtf8("álalma X"));
    // A comma and a full stop bound a word just as a space does.
    EXPECT_EQ(word("Al, al.", "al", 0), QStringLiteral("X, X."));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(word("a.b a.b", "a.b", 1), QStringLiteral("X X"));

    count = 7; // nothing found: the count is left alone
    word("xyz", "al", 1);
    EXPECT_EQ(count, 7);
    // Without count-first the count reads -1 once something matched.
    regexReplaceLiteral(QStringLiteral("al"), QStringLiteral("al"), QStringLiteral("x"), count, 1, 0, 0, nullptr, 1);
    // -1 says that something was replaced but not counted, so callers must not take the value as a
    // number of hits.
    EXPECT_EQ(count, -1);
}

TEST(TextSearch, EditorFormReplacesTheSelectionAndReleasesTheEditor)
{
    FakeEditor ed;
    ed.text = QStringLiteral("one two one");
    int count = 0;
    // With an editor the result goes into the editor and the returned text is empty. The last
    // argument 1 asks for the whole text: nothing is selected yet, so without selecting all first
    // the fake would insert the result in front of the old text.
    const QString r = regexReplaceLiteral(ed.text, QStringLiteral("one"), QStringLiteral("1"), count, 1, 0, 1, &ed, 1);
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(ed.text, QStringLiteral("1 two 1"));
    EXPECT_EQ(count, 2);
    // Depth 0 and one call each way show that the editor is left as it was found, with updating
    // and normal selection painting back on.
    EXPECT_EQ(ed.updates, 0);
    EXPECT_EQ(ed.plainOn, 1);
    EXPECT_EQ(ed.plainOff, 1);

    // Selection only: the rest of the text stays.
    ed.text = QStringLiteral("one one one");
    // 4 to 11 covers the last two words. The caller passes the selected text itself, and the last
    // argument 0 keeps the selection as it is; selecting all here would lose the first "one".
    ed.selStart = 4;
    ed.selEnd = 11;
    regexReplaceLiteral(ed.selectedText(), QStringLiteral("one"), QStringLiteral("1"), count, 1, 0, 1, &ed, 0);
    EXPECT_EQ(ed.text, QStringLiteral("one 1 1"));
}

TEST(TextSearch, CapitalizeAndLineBreaks)
{
    EXPECT_EQ(capitalizeWords(QString::fromUtf8("árvíztűrő tükörfúrógép.új")), QString::fromUtf8("Árvíztűrő Tükörfúrógép.Új"));
    EXPECT_EQ(capitalizeWords(QString::fromUtf8("őz ű(ó)x")), QString::fromUtf8("Őz Ű(Ó)X"));
    // U+0120 has 0x20, the code of a space, as its low byte. The "b" after it must stay small,
    // which fails if characters are cut to one byte before the comparison.
    EXPECT_EQ(capitalizeWords(QStringLiteral("a") + QChar(0x120) + QStringLiteral("b")),
              QStringLiteral("A") + QChar(0x120) + QStringLiteral("b"));
    EXPECT_EQ(capitalizeWords(QStringLiteral("aBC dEF")), QStringLiteral("ABC DEF")); // nothing lower-cased

    struct Case
    {
        QString text;
        int mode;
        QString expected;
    };
    // Mode 0 takes off one break at the end, with CR LF as a single break, and leaves inner ones.
    // Mode 1 puts the last argument in place of every break: "a\r\n\nb" holds two, CR LF and a
    // lone LF, so two marks come out.
    const Case cases[] = {
        {"a" + crlf + "b" + crlf, 0, "a" + crlf + "b"},
        {QStringLiteral("a\n"), 0, QStringLiteral("a")},
        {QStringLiteral("a\n\n"), 0, QStringLiteral("a\n")},
        {QStringLiteral("ab"), 0, QStringLiteral("ab")},
        {"a" + crlf + "b", 1, QStringLiteral("a<br>b")},
        {QStringLiteral("a\r\n\nb"), 1, QStringLiteral("a<br><br>b")},
        {QStringLiteral("a\rb\n"), 1, QStringLiteral("a<br>b<br>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertLineBreaks(c.text, c.mode, nullptr, QStringLiteral("<br>")), c.expected);

    FakeEditor ed;
    ed.startLine = 0, ed.endLine = 2, ed.endColumn = 0; // ends at the start of a line: break kept
    EXPECT_EQ(convertLineBreaks("a" + crlf, 0, &ed, QString()), "a" + crlf);
    // The selection now ends inside a line, so the closing break is dropped as in the calls
    // without an editor.
    ed.endColumn = 3;
    EXPECT_EQ(convertLineBreaks("a" + crlf, 0, &ed, QString()), QStringLiteral("a"));
}

TEST(TextSearch, CollectBetweenOptions)
{
    const QString b = QStringLiteral("[");
    const QString e = QStringLiteral("]");
    // Every part found is closed by CR LF, the last one too. The four flags are, in order: leave
    // out repeats, put the line number in front, skip blank parts, trim each part.
    EXPECT_EQ(collectBetween(QStringLiteral("x[a]y[b]"), b, e, 0, 0, 0, 0), "a" + crlf + "b" + crlf);
    EXPECT_EQ(collectBetween(QStringLiteral("[a][b][a]"), b, e, 1, 0, 0, 0), "a" + crlf + "b" + crlf);
    EXPECT_EQ(collectBetween(QStringLiteral("[a][a]"), b, e, 0, 0, 0, 0), "a" + crlf + "a" + crlf);
    EXPECT_EQ(collectBetween(QStringLiteral("[ ]"), b, e, 0, 0, 1, 0), QString());
    // A part that holds only a line break counts as blank too.
    EXPECT_EQ(collectBetween("[" + crlf + "]", b, e, 0, 0, 1, 0), QString());
    EXPECT_EQ(collectBetween("l1" + crlf + "l2" + crlf + "x[text]", b, e, 0, 1, 0, 0), "3:text" + crlf);
    // Lines count from 1, and a lone LF ends a line, so the empty line makes "b" the third.
    EXPECT_EQ(collectBetween(QStringLiteral("a\n\nb[t]"), b, e, 0, 1, 0, 0), "3:t" + crlf);
    EXPECT_EQ(collectBetween(QStringLiteral("[ a\t]"), b, e, 0, 0, 0, 1), "a" + crlf);
    EXPECT_EQ(collectBetween(QStringLiteral("<!--c1--> x <!--c2-->"), QStringLiteral("<!--"), QStringLiteral("-->"), 0, 0, 0, 0),
              "c1" + crlf + "c2" + crlf);
    EXPECT_EQ(collectBetween(QStringLiteral("x[a"), b, e, 0, 0, 0, 0), QString()); // no end mark
    EXPECT_EQ(collectBetween(QStringLiteral("x["), b, e, 0, 0, 0, 0), QString());
}

TEST(TextSearch, SmallShapers)
{
    // The cut is at the first bar only: 1 gives the part before it, 0 all the rest with its
    // further bars. Without a bar the whole text belongs to the first part.
    EXPECT_EQ(pipeSeparatedPart(QStringLiteral("a|b|c"), 1), QStringLiteral("a"));
    EXPECT_EQ(pipeSeparatedPart(QStringLiteral("a|b|c"), 0), QStringLiteral("b|c"));
    EXPECT_EQ(pipeSeparatedPart(QStringLiteral("abc"), 1), QStringLiteral("abc"));
    EXPECT_EQ(pipeSeparatedPart(QStringLiteral("abc"), 0), QString());

    EXPECT_EQ(cleanCaption(QStringLiteral("&Mentés másként...")), QString::fromUtf8("Mentés másként"));
    // Both ampersands go, so a doubled one does not survive as a literal sign and the two spaces
    // around it meet.
    EXPECT_EQ(cleanCaption(QStringLiteral("A && B")), QStringLiteral("A  B"));

    struct Label
    {
        const char* in;
        const char* out;
    };
    // A label that ends in a colon loses it together with a bracketed unit and the space before
    // that. A closing bracket without a colon is left alone.
    const Label labels[] = {
        {"Width (px): ", "Width (px):"}, // the colon test comes first: only the space goes
        {"Width (px):", "Width"},        {"Name:", "Name"}, {"", ""}, {"odd)", "odd)"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(stripLabelSuffix(QString::fromUtf8(l.in)), QString::fromUtf8(l.out)) << l.in;
    EXPECT_EQ(stripTrailingColon(QStringLiteral("a::")), QStringLiteral("a:"));

    EXPECT_EQ(zeroPadded(7, 3), QStringLiteral("007"));
    EXPECT_EQ(zeroPadded(1234, 3), QStringLiteral("1234"));
    // The minus sign counts towards the width and the zeros go before it: "-5" has two characters,
    // so two zeros are added.
    EXPECT_EQ(zeroPadded(-5, 4), QStringLiteral("00-5"));
    EXPECT_EQ(groupThousands(QStringLiteral("123")), QStringLiteral("123"));
    // Groups are counted from the right, and a length divisible by three, as in the next check,
    // gets no dot in front.
    EXPECT_EQ(groupThousands(QStringLiteral("1234567")), QStringLiteral("1.234.567"));
    EXPECT_EQ(groupThousands(QStringLiteral("123456")), QStringLiteral("123.456"));

    EXPECT_EQ(middleText(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    // The start counts from 1, so 4 is just past "abc" and gives an empty text.
    EXPECT_EQ(middleText(QStringLiteral("abc"), 4, 1), QString());
    EXPECT_EQ(replaceChar(QStringLiteral("a\\b\\c"), u'\\', u'/'), QStringLiteral("a/b/c"));
}

TEST(TextSearch, QuoteValueFollowsTheQuotingSettings)
{
    // A space as the second argument means the mark from these settings; another mark given there
    // wins over it. A value already in quotes is not quoted twice, and an empty one stays empty.
    ValueQuoting quoting{true, QStringLiteral("\"")};
    EXPECT_EQ(quoteValue(QStringLiteral("x"), QStringLiteral(" "), quoting), QStringLiteral("\"x\""));
    EXPECT_EQ(quoteValue(QStringLiteral("\"x\""), QStringLiteral(" "), quoting), QStringLiteral("\"x\""));
    EXPECT_EQ(quoteValue(QStringLiteral("x"), QStringLiteral("'"), quoting), QStringLiteral("'x'"));
    EXPECT_EQ(quoteValue(QString(), QStringLiteral(" "), quoting), QString());
    // Switched off, the setting also overrules a mark given in the call.
    quoting.on = false;
    EXPECT_EQ(quoteValue(QStringLiteral("x"), QStringLiteral("'"), quoting), QStringLiteral("x"));
}
