// The line-text change: texts, numbers and cuts at the start or end of every line.
#include <gtest/gtest.h>

#include "textops/panels/LineTextChange.h"

namespace {
using Place = LineTextChange::Place;

// The operation is not set here, so the extension cases also rely on a default-constructed change
// being an extension and not a trim.
LineTextChange extend(LineTextChange::Extension kind, Place place = Place::Start)
{
    LineTextChange c;
    c.place = place;
    c.extension = kind;
    return c;
}

// Sets the operation explicitly, since a default change extends; without it the trim kind would
// have no effect.
LineTextChange cut(LineTextChange::Trim kind, Place place = Place::Start)
{
    LineTextChange c;
    c.place = place;
    c.operation = LineTextChange::Operation::Trim;
    c.trim = kind;
    return c;
}
} // namespace

TEST(LineTextChange, ExtendsEveryLineWithTextOrNumbers)
{
    auto text = extend(LineTextChange::Extension::Text, Place::End);
    text.text = QStringLiteral(";");
    auto digits = extend(LineTextChange::Extension::Digits);
    digits.appendText = true;
    digits.text = QStringLiteral(". ");
    auto shifted = extend(LineTextChange::Extension::Digits);
    // The offset is added to the line's own number: the first line gets 1 + 9 = 10, the second 11.
    shifted.offset = 9;
    auto beforeLast = extend(LineTextChange::Extension::Digits, Place::End);
    beforeLast.atPosition = true;
    // With Place::End the position says how many characters stay behind the number: "abc" becomes
    // "ab1c", and "d" becomes "2d".
    beforeLast.position = 1;
    auto afterFirst = extend(LineTextChange::Extension::Digits);
    afterFirst.atPosition = true;
    // With Place::Start the position is the place the number takes, counted from 1: at 2 it
    // follows the first character, so "abc" becomes "a1bc".
    afterFirst.position = 2;
    auto pastTheStart = beforeLast;
    pastTheStart.position = 5; // more characters than the line has: at its very start
    auto noSuffix = digits;
    noSuffix.appendText = false; // the text goes only with the box ticked

    // A final line break does not open another line: "a\n\nb\n" takes the numbers 1 to 3, and no 4
    // follows the last break.
    const struct
    {
        LineTextChange change;
        const char* in;
        const char* out;
    } cases[] = {
        {text, "a\nb", "a;\nb;"},        {digits, "a\nb", "1. a\n2. b"},
        {noSuffix, "a\nb", "1a\n2b"},    {digits, "a\n\nb\n", "1. a\n2. \n3. b\n"}, // empty lines are counted and numbered
        {shifted, "x\ny", "10x\n11y"},   {beforeLast, "abc\nd\n", "ab1c\n2d\n"},
        {afterFirst, "abc\n", "a1bc\n"}, {pastTheStart, "ab", "1ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.change.apply(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in << " -> " << c.out;
}

TEST(LineTextChange, LetterNumbersGoOnPastZ)
{
    auto letters = extend(LineTextChange::Extension::Letters);
    letters.appendText = true;
    letters.text = QStringLiteral(") ");
    // The list form of apply() takes one item per line, so single lines can be checked by index.
    const QStringList out = letters.apply(QStringList(30, QStringLiteral("x")));
    EXPECT_EQ(out.at(0), QStringLiteral("a) x"));
    EXPECT_EQ(out.at(24), QStringLiteral("y) x"));
    EXPECT_EQ(out.at(25), QStringLiteral("z) x"));
    EXPECT_EQ(out.at(26), QStringLiteral("aa) x"));
    EXPECT_EQ(out.at(29), QStringLiteral("ad) x"));
    // letterNumber() counts from 0: 26 one-letter and 26 * 26 = 676 two-letter numbers fill 0 to
    // 701, so 26 * 27 = 702 is the first with three letters.
    EXPECT_EQ(LineTextChange::letterNumber(26 * 27), QStringLiteral("aaa"));

    // The offset moves the first letter ("c" for 2); lines it moves before "a" stay as they are.
    letters.appendText = false;
    letters.offset = 2;
    EXPECT_EQ(letters.apply(QStringList{QStringLiteral("x")}), QStringList{QStringLiteral("cx")});
    // The first line comes to 0 - 1 = -1, which has no letter, so "x" stays; the second comes to 0
    // and gets "a".
    letters.offset = -1;
    EXPECT_EQ(letters.apply(QStringList({QStringLiteral("x"), QStringLiteral("y")})),
              QStringList({QStringLiteral("x"), QStringLiteral("ay")}));
}

TEST(LineTextChange, TrimsTheStartOrEndOfNonEmptyLines)
{
    // Count takes whole characters, not UTF-16 units: the two emoji fill four units and both go. A
    // line shorter than the count becomes empty, but the break before it stays: "abc\nx" gives
    // "c\n".
    auto two = cut(LineTextChange::Trim::Count);
    two.count = 2;
    auto twoAtEnd = cut(LineTextChange::Trim::Count, Place::End);
    twoAtEnd.count = 2;
    auto none = cut(LineTextChange::Trim::Count);
    none.count = 0;
    // From the start, the cut runs to the first "=", which stays unless removeString is set:
    // "a=b=c" then gives "b=c". A line without the string is left whole.
    auto upTo = cut(LineTextChange::Trim::UpToString);
    upTo.upTo = QStringLiteral("=");
    auto upToRemoved = upTo;
    upToRemoved.removeString = true;
    // From the end, the last "=" is the one that counts: "a=b=c" keeps "a=b=", or "a=b" when the
    // string goes too.
    auto fromLast = cut(LineTextChange::Trim::UpToString, Place::End);
    fromLast.upTo = QStringLiteral("=");
    auto fromLastRemoved = fromLast;
    fromLastRemoved.removeString = true;
    // The whole run of the character goes, at the chosen side alone: "--x--" becomes "x--", and
    // "---" becomes empty.
    auto edge = cut(LineTextChange::Trim::EdgeCharacter);
    edge.edgeCharacter = QStringLiteral("-");
    auto edgeAtEnd = cut(LineTextChange::Trim::EdgeCharacter, Place::End);
    edgeAtEnd.edgeCharacter = QStringLiteral("-");

    const struct
    {
        LineTextChange change;
        const char* in;
        const char* out;
    } cases[] = {
        {two, "abc\nx", "c\n"},
        {two, "abc\n\nxyz\n", "c\n\nz\n"},
        {twoAtEnd, "abc\nx", "a\n"},
        {none, "abc", "abc"},
        {two, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80z", "z"}, // two emoji are two characters, never half of one
        {upTo, "key=value\nplain", "=value\nplain"},
        {upToRemoved, "key=value\na=b=c", "value\nb=c"},
        {fromLast, "a=b=c", "a=b="},
        {fromLastRemoved, "a=b=c\nno", "a=b\nno"},
        {edge, "--x--\n---", "x--\n"},
        {edgeAtEnd, "--x--", "--x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.change.apply(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in << " -> " << c.out;
}

TEST(LineTextChange, KeepsEachLineBreakAndTheLastOne)
{
    auto text = extend(LineTextChange::Extension::Text);
    text.text = QStringLiteral("> ");
    // CR LF, a lone CR and a lone LF each end a line and come back unchanged, even mixed in one
    // text. CR LF has to count as one break, or an extra "> " would land between its two
    // characters.
    EXPECT_EQ(text.apply(QStringLiteral("a\r\nb\rc\n")), QStringLiteral("> a\r\n> b\r> c\n"));
    EXPECT_EQ(text.apply(QStringLiteral("a\r\nb")), QStringLiteral("> a\r\n> b"));
    // A lone break is one empty line and gets the text, while an empty text has no line at all and
    // stays empty.
    EXPECT_EQ(text.apply(QStringLiteral("\n")), QStringLiteral("> \n"));
    EXPECT_EQ(text.apply(QString()), QString());
}
