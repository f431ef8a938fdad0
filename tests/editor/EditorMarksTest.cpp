#include <gtest/gtest.h>

#include "LangTestSupport.h"
#include "editor/marks/BracketMatcher.h"
#include "editor/marks/HighlightStyles.h"
#include "editor/marks/TagMatcher.h"

namespace {

TagLanguage htmlTags(const QString& voids = QStringLiteral("br img hr"))
{
    return {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("/"), voids,
            [](const QString& marker) { return marker == QLatin1String("<?php") ? QStringLiteral("?>") : QString(); }};
}

// The caret is where "|" stands; it is taken out of the text.
struct Fixture
{
    QStringList lines;
    int caretLine = 0, caretColumn = 0;
    explicit Fixture(const QString& text)
    {
        lines = text.split(QLatin1Char('\n'));
        for (int l = 0; l < lines.size(); ++l) {
            const qsizetype at = lines[l].indexOf(QLatin1Char('|'));
            if (at >= 0) {
                caretLine = l + 1;
                caretColumn = int(at) + 1;
                lines[l].remove(at, 1);
            }
        }
    }
    std::optional<EnclosingElement> element(const TagLanguage& lang = htmlTags(), TagScanWindow window = {1, 40}) const
    {
        return TagMatcher::enclosingElement(TextLines::of(lines), caretLine, caretColumn, window, lang, QString());
    }
    QString marked(const LineRange& r) const { return lines.at(r.line - 1).mid(r.column - 1, r.length); }
};

} // namespace

TEST(TagMatcher, MarksTheEnclosingElementAndItsEnd)
{
    struct Case
    {
        const char* text;
        const char* open;
        int openColumn;
        int endColumn;
    };
    const Case cases[] = {
        // Nesting is counted: after the inner end tag the outer element holds the caret.
        {"<div><div>x</div>|</div>", "div", 2, 20},
        {"<DIV class=a>x|</Div>", "DIV", 2, 17},
        // A void tag between the caret and the element is passed over.
        {"<p>a<br>b<img src=x>|c</p>", "p", 2, 24},
        {"<ul>\n <li>a\n  <b>x</b>|\n </li>\n</ul>", "li", 3, 4},
    };
    for (const Case& c : cases) {
        const Fixture f(QString::fromUtf8(c.text));
        const auto e = f.element();
        ASSERT_TRUE(e && e->endFound) << c.text;
        EXPECT_EQ(f.marked(e->openMark), QString::fromUtf8(c.open)) << c.text;
        EXPECT_EQ(e->openMark.column, c.openColumn) << c.text;
        EXPECT_EQ(f.marked(e->endMark).toLower(), QString::fromUtf8(c.open).toLower()) << c.text;
        EXPECT_EQ(e->endMark.column, c.endColumn) << c.text;
    }
}

TEST(TagMatcher, LanguageBlocksVoidsAndTheWindow)
{
    // Inside a PHP block its begin and end markers are the marks.
    const Fixture php(QStringLiteral("<div><?php echo| 1; ?></div>"));
    auto e = php.element();
    ASSERT_TRUE(e && e->endFound);
    EXPECT_EQ(php.marked(e->openMark), QStringLiteral("<?php"));
    EXPECT_EQ(php.marked(e->endMark), QStringLiteral("?>"));

    // A block closed before the caret holds no caret: the div does.
    const Fixture closed(QStringLiteral("<div><?php echo 1; ?> x|</div>"));
    e = closed.element();
    ASSERT_TRUE(e && e->endFound);
    EXPECT_EQ(closed.marked(e->openMark), QStringLiteral("div"));

    // In XML mode (no void list) every open tag counts.
    const Fixture xml(QStringLiteral("<a><br>|</br></a>"));
    e = xml.element(htmlTags(QString()));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, QStringLiteral("br"));
    e = xml.element();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, QStringLiteral("a"));

    // The open tag lies above the line above the window: nothing is found; on that line it is.
    const Fixture far(QStringLiteral("<div>\n\n\n\nx|\n</div>"));
    EXPECT_FALSE(far.element(htmlTags(), {4, 3}));
    EXPECT_TRUE(far.element(htmlTags(), {2, 3}));

    // The label's text is the open tag up to its end; an open tag without end is still found.
    const Fixture label(QStringLiteral("<a href=\"x\">te|xt"));
    e = label.element();
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->endFound);
    EXPECT_EQ(e->tagText, QStringLiteral("<a href=\"x\">"));
}

TEST(BracketMatcher, PartnerOfTheBracketRightOfTheCaret)
{
    struct Case
    {
        const char* text;
        bool found;
        int partnerLine;
        int partnerColumn;
    };
    const Case cases[] = {
        {"|(a(b)c)", true, 1, 7},  // the outermost closing one
        {"(a(b)c)|", false, 0, 0}, // only the character right of the caret counts
        {"f(x[1]|)", true, 1, 2},  {"{\n  x;\n|}", true, 1, 1}, {"|( never closed", false, 0, 0},
    };
    for (const Case& c : cases) {
        const Fixture f(QString::fromUtf8(c.text));
        const auto pair = BracketMatcher::pairAtCaret(TextLines::of(f.lines), f.caretLine, f.caretColumn, 100);
        ASSERT_EQ(pair.has_value(), c.found) << c.text;
        if (pair) {
            EXPECT_EQ(pair->partner.line, c.partnerLine) << c.text;
            EXPECT_EQ(pair->partner.column, c.partnerColumn) << c.text;
        }
    }
}

TEST(HighlightStyles, BuiltInsActiveStyleAndFontFlags)
{
    HighlightStyles styles;
    QStringList added;
    QObject::connect(&styles, &HighlightStyles::styleAdded, [&](const QString& n) { added << n; });
    styles.load({}, 0x123456);
    EXPECT_EQ(styles.names(), (QStringList{"SilverGreen", "BlueWhite", "YellowBlack"}));
    EXPECT_EQ(added, styles.names());
    EXPECT_EQ(styles.activeName(), QStringLiteral("SilverGreen"));
    EXPECT_EQ(styles.value(QStringLiteral("yellowblack"), HighlightStyles::Foreground), QString::number(0x123456));
    EXPECT_EQ(styles.value(QStringLiteral("BlueWhite"), HighlightStyles::FontStyle), QStringLiteral("0000"));

    ASSERT_TRUE(styles.store({"Mine", "", "1", "2", "1010"}));
    EXPECT_EQ(styles.fontStyle(QStringLiteral("Mine")), 1 | 4); // bold and underline
    EXPECT_EQ(styles.fontStyle(QStringLiteral("none")), 0);
    EXPECT_EQ(styles.activate(QStringLiteral("MINE")), 4);
    EXPECT_EQ(styles.activeName(), QStringLiteral("Mine"));
    EXPECT_TRUE(styles.value(QStringLiteral("SilverGreen"), HighlightStyles::Active).isEmpty());
    EXPECT_FALSE(styles.store({"Short", "", ""}));

    // A rename keeps the colours; a rename onto another style's name is refused.
    QStringList renamed;
    QObject::connect(&styles, &HighlightStyles::styleRenamed,
                     [&](const QString& a, const QString& b) { renamed << a + QLatin1Char('>') + b; });
    ASSERT_TRUE(styles.store({"Mine", "1", "1", "2", "1010"}, QStringLiteral("Ours")));
    EXPECT_EQ(renamed, QStringList{"Mine>Ours"});
    EXPECT_EQ(styles.value(QStringLiteral("Ours"), HighlightStyles::Foreground), QStringLiteral("2"));
    EXPECT_FALSE(styles.store({"Ours", "", "1", "2", ""}, QStringLiteral("bluewhite")));

    // Without an active style the placeholder name answers.
    for (const QString& n : styles.names())
        styles.setValue(n, HighlightStyles::Active, QString());
    EXPECT_EQ(styles.activeName(), QStringLiteral("Beepitett_1"));
}

TEST(HighlightStyles, ResetKeepsBlankRowsAndStoredRecordsRoundTrip)
{
    HighlightStyles styles;
    styles.load({{"A", "", "1", "2", ""}, {"B", "1", "3", "4", "0100"}}, 0);
    EXPECT_EQ(styles.names(), (QStringList{"A", "B"}));
    EXPECT_EQ(styles.activeName(), QStringLiteral("B"));
    EXPECT_EQ(styles.records().value(1), (QStringList{"B", "1", "3", "4", "0100"}));

    QStringList removed;
    QObject::connect(&styles, &HighlightStyles::styleRemoved, [&](const QString& n) { removed << n; });
    const int rowsBefore = styles.rowCount();
    styles.reset(0);
    EXPECT_EQ(removed, (QStringList{"A", "B"}));
    EXPECT_EQ(styles.rowCount(), rowsBefore + 3); // the old rows stay blank
    EXPECT_EQ(styles.names(), (QStringList{"SilverGreen", "BlueWhite", "YellowBlack"}));
    EXPECT_FALSE(styles.remove(QStringLiteral("A")));
}
