// The table of contents' divider rules: the built-in ones, rules made from a selection, the
// filter text.
#include <gtest/gtest.h>

#include "core/settings/StartupChecks.h"
#include "tools/contents/ContentRules.h"

namespace {
QStringList headings(const QStringList& lines, const QString& rule, const QString& filter = QString(), bool fold = false)
{
    QStringList out;
    for (const ContentRules::Entry& e : ContentRules::build(lines, rule, filter, fold))
        out << e.text();
    return out;
}

const QStringList kText = {QStringLiteral("Title"),      QStringLiteral("====="),       QStringLiteral(""),
                           QStringLiteral("First para"), QStringLiteral("more"),        QStringLiteral(""),
                           QStringLiteral(""),           QStringLiteral("Second para"), QStringLiteral("Chapter two")};
} // namespace

TEST(content_rules, BuiltinRulesFindParagraphsAndUnderlinedHeadings)
{
    const QStringList formats = StartupChecks::builtinContentFormats(QStringLiteral("hu"));
    ASSERT_EQ(formats.size(), 5);
    EXPECT_TRUE(formats[0].startsWith(QStringLiteral("Üres sor;")));
    // "Üres sor": the first line of each paragraph after an empty line; a run of empty lines
    // gives its paragraph once.
    EXPECT_EQ(headings(kText, ContentRules::ruleOfFormat(formats[0])),
              (QStringList{QStringLiteral("First para 4"), QStringLiteral("Second para 8")}));
    EXPECT_EQ(headings(kText, ContentRules::ruleOfFormat(formats[1])), QStringList{QStringLiteral("Second para 8")});
    // Underlined with "=" (the rule's twelve characters are longer than this underline).
    QStringList underlined = kText;
    underlined[1] = QString(12, QLatin1Char('='));
    EXPECT_EQ(headings(underlined, ContentRules::ruleOfFormat(formats[2])), QStringList{QStringLiteral("Title 1")});
    // A filter that no heading holds empties the table; letter case folds when told.
    EXPECT_TRUE(headings(kText, ContentRules::ruleOfFormat(formats[0]), QStringLiteral("zzz")).isEmpty());
    EXPECT_EQ(headings(kText, ContentRules::ruleOfFormat(formats[0]), QStringLiteral("SECOND"), true),
              QStringList{QStringLiteral("Second para 8")});
    EXPECT_EQ(ContentRules::ruleOfFormat(QStringLiteral("empty")), QStringLiteral("0;1;00;\\n"));
}

TEST(content_rules, SelectionMakesTheRuleOfItsPlace)
{
    const QString line = QStringLiteral("Chapter two");
    struct Case
    {
        QString selected;
        int column;
        QChar mode;
    } cases[] = {
        {line, 12, QLatin1Char('0')},                  // the whole line, caret at its end
        {line, 1, QLatin1Char('0')},                   // the whole line, caret at its start
        {QStringLiteral("two"), 12, QLatin1Char('3')}, // up to the line end
        {QStringLiteral("apt"), 3, QLatin1Char('2')},  // in the middle
        {QStringLiteral("Chap"), 5, QLatin1Char('0')}, // from the line start
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::fromSelection(c.selected, c.column, line),
                  QStringLiteral("0;") + c.mode + QStringLiteral(";;") + c.selected)
            << c.selected.toStdString() << " " << c.column;
    // A mode-2 rule lists every line holding the word; a ";" in the selection stays in it.
    EXPECT_EQ(headings(kText, ContentRules::fromSelection(QStringLiteral("para"), 4, QStringLiteral("First para"))),
              (QStringList{QStringLiteral("First para 4"), QStringLiteral("Second para 8")}));
    EXPECT_EQ(ContentRules::parse(QStringLiteral("0;2;;a;b")).pattern, QStringLiteral("a;b"));
    // A mode-0 rule lists the lines that begin with the text, the selected one included.
    EXPECT_EQ(headings(kText, ContentRules::fromSelection(QStringLiteral("Chapter two"), 12, QStringLiteral("Chapter two"))),
              QStringList{QStringLiteral("Chapter two 9")});
}
