#include <gtest/gtest.h>

#include "editor/typing/TypingAids.h"

namespace {
const TypingAids::TagChars kHtml{QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("/"),
                                 QStringLiteral("area br img hr input meta")};
const QString kMask = QStringLiteral("</$tag$>");
} // namespace

TEST(TypingAids, EndTagAfterClosingBracket)
{
    struct Case
    {
        const char* line;
        int caret;
        bool xml;
        const char* ident;
        const char* endTag;
    };
    const Case cases[] = {
        {"<div class=x", 13, false, "", "</div>"},
        {"  <span", 8, false, "", "</span>"},
        {"<br", 4, false, "", ""},          // void in HTML
        {"<BR", 4, false, "", ""},          // names have no letter case
        {"<br", 4, true, "", "</br>"},      // XML closes every tag
        {"<b>text", 8, false, "", ""},      // a complete tag before the caret
        {"<a href=x|>", 10, false, "", ""}, // a tag end after the caret
        {"plain", 6, false, "", ""},
        {"<", 2, false, "", ""},                                  // no name
        {"<b>x</b", 8, false, "", ""},                            // an end tag being closed
        {"<p class=\"a.b\"", 15, false, ",.:;-+!?<>=\"", "</p>"}, // the highlighter's delimiters
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypingAids::endTagAfterKey(QString::fromUtf8(c.line), c.caret, QLatin1Char('>'), kHtml, QString::fromUtf8(c.ident), c.xml,
                                             kMask),
                  QString::fromUtf8(c.endTag))
            << c.line;
    // A language whose tags end otherwise gets the tag end first.
    const TypingAids::TagChars square{QStringLiteral("["), QStringLiteral("]"), QStringLiteral("/"), QString()};
    EXPECT_EQ(TypingAids::endTagAfterKey(QStringLiteral("[b"), 3, QLatin1Char('>'), square, QString(), false, QStringLiteral("[/$TAG$]")),
              QStringLiteral("][/b]"));
}

// A closing tag typed by hand over the automatic one takes its place instead of doubling it.
TEST(TypingAids, EndTagTypedOverTheAutomaticOne)
{
    struct Case
    {
        const char* line;
        int column;
        QChar key;
        int length;
    };
    const Case cases[] = {
        {"<b>szo</b</b>", 10, '>', 4},           // "</b" typed before the automatic "</b>"
        {"<div>x</DIV</div>", 12, '>', 6},       // letter case does not count
        {"<b>szo</b</i>", 10, '>', 0},           // another tag follows
        {"<b>szo</</b>", 9, '>', 0},             // no name typed yet
        {"<b>szo</b x</b>", 12, '>', 0},         // a blank: no end tag being typed
        {"<b>szo</b</b>", 10, 'x', 0},           // not the tag end
        {"<b>szo</b", 10, '>', 0},               // nothing after the caret
        {"<ul><li>a</li</li></ul>", 14, '>', 5}, // inner of two
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypingAids::endTagTypedOver(QString::fromUtf8(c.line), c.column, c.key, kHtml), c.length) << c.line;
}

TEST(TypingAids, TabPairsAndWords)
{
    auto pair = TypingAids::tagPairFor(QStringLiteral("table"), kHtml, kMask);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->text, QStringLiteral("<table></table>"));
    EXPECT_EQ(pair->tailLength, 8);
    pair = TypingAids::tagPairFor(QStringLiteral("BR"), kHtml, kMask);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->text, QStringLiteral("<BR />"));
    EXPECT_EQ(pair->tailLength, 2);
    EXPECT_FALSE(TypingAids::tagPairFor(QString(), kHtml, kMask));

    auto word = [](QChar c) { return c.isLetterOrNumber(); };
    EXPECT_EQ(TypingAids::wordBeforeCaret(QStringLiteral("  table"), 8, word), QStringLiteral("table"));
    EXPECT_EQ(TypingAids::wordBeforeCaret(QStringLiteral("tab le"), 4, word), QStringLiteral("tab"));
    EXPECT_EQ(TypingAids::wordBeforeCaret(QStringLiteral("a "), 3, word), QString());
}

TEST(TypingAids, CtrlDoubleClickSpansAndPartners)
{
    using Span = TypingAids::DoubleClickSpan;
    const QString line = QStringLiteral("<a title=\"hello world\" href='x'>text");
    Span s = TypingAids::ctrlDoubleClickSpan(line, 16); // after "hello"
    EXPECT_EQ(s.kind, Span::Quoted);
    EXPECT_EQ(line.mid(s.from, s.length), QStringLiteral("hello world"));
    s = TypingAids::ctrlDoubleClickSpan(QStringLiteral("x <b class=y> z"), 6);
    EXPECT_EQ(s.kind, Span::Tag);
    EXPECT_EQ(s.from, 2);
    EXPECT_EQ(s.length, 11);
    EXPECT_EQ(TypingAids::ctrlDoubleClickSpan(QStringLiteral("no marks here"), 5).kind, Span::Word);
    EXPECT_EQ(TypingAids::ctrlDoubleClickSpan(QStringLiteral("<unclosed tag"), 5).kind, Span::Word);

    const QString text = QStringLiteral("f(abc, d) [x]");
    EXPECT_EQ(TypingAids::partnerSelectionLength(text, 2), 6); // "abc, d"
    EXPECT_EQ(TypingAids::partnerSelectionLength(text, 11), 1);
    EXPECT_FALSE(TypingAids::partnerSelectionLength(text, 3)); // no opening character before
    EXPECT_FALSE(TypingAids::partnerSelectionLength(QStringLiteral("(open"), 1));
}

TEST(TypingAids, ClipTriggersAndTokens)
{
    using R = TypingAids::ClipRequest;
    EXPECT_EQ(TypingAids::runAroundCaret(QStringLiteral("a #tab b"), 6), QStringLiteral("#tab"));
    EXPECT_EQ(TypingAids::clipRequest(QStringLiteral("##"), QStringLiteral("#")), R::LibraryMenu);
    EXPECT_EQ(TypingAids::clipRequest(QStringLiteral("#tab"), QStringLiteral("#")), R::ClipByName);
    EXPECT_EQ(TypingAids::clipRequest(QStringLiteral("tab"), QStringLiteral("#")), R::None);
    EXPECT_EQ(TypingAids::clipRequest(QStringLiteral("#tab"), QString()), R::None);

    const QString line = QStringLiteral("<img src=\"a/b.png\" alt=x>");
    int from = 2, to = 2; // inside "img"
    TypingAids::widenToToken(line, from, to);
    EXPECT_EQ(line.mid(from, to - from), QStringLiteral("img"));
}
