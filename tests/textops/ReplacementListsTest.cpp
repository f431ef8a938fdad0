// The replacement lists over a text: the pairs of a row or of a caption, their separators and
// the "<#n>" codes of their items resolved by the program's one resolver.
#include <gtest/gtest.h>

#include "editor/commands/TextChangeTable.h"
#include "utils/SpecialCodes.h"

namespace {

TextChangeTable::ItemResolver resolverWith(const SpecialCodeSources& sources)
{
    return [&sources](const QString& item, const QString& context) { return resolveSpecialCodes(item, context, sources); };
}

TEST(ReplacementLists, RowsSplitResolveAndApplyInOrder)
{
    SpecialCodeSources sources;
    sources.lineEnd = QStringLiteral("\r\n");
    sources.clipboardText = [] { return QStringLiteral("CLIP"); };
    QStringList bad;
    sources.badCode = [&](const QString& item) { bad << item; };
    struct Case
    {
        const char *find, *to, *separator, *in, *out;
        bool valid;
    };
    const Case cases[] = {
        {"a;b;c", "x", ";", "abcd", "xd", true},              // missing replacements delete
        {"a", "x;y", ";", "a", "a", false},                   // more replacements than finds: nothing
        {"a;;b", "x;;y", ";", "ab", "xy", true},              // empty items dropped from both lists
        {"a||b", "1||2", "||", "a|b", "1|2", true},           // a separator of several characters
        {"a;b", "b;c", ";", "a", "c", true},                  // later pairs see the earlier results
        {"<#65>x", "y", ";", "Axb", "yb", true},              // a code inside an item
        {"<#abc>", "z", ";", "<#abc>!", "z!", true},          // not a number: said, and searched for as it is
        {"<#13>", "<#59>", ";", "a\r\nb\nc", "a;b\nc", true}, // 13 is CR LF, not a lone CR
        {"x", "<#-4>", ";", "x", "CLIP", true},               // the clipboard
        {"", "x", ";", "abc", "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        TextChangeTable table;
        const int row = table.add({QString::fromUtf8(c.find), QString::fromUtf8(c.to), QStringLiteral("0"), QString(), QStringLiteral("1"),
                                   QString::fromUtf8(c.separator)});
        bool valid = !c.valid;
        EXPECT_EQ(table.apply(row, QString::fromUtf8(c.in), &valid, 4, resolverWith(sources)), QString::fromUtf8(c.out));
        EXPECT_EQ(valid, c.valid);
    }
    EXPECT_EQ(bad, QStringList{"<#abc>"});
}

TEST(ReplacementLists, CaptionsRunFixedPairsAndTakeTheSeparatorOfTheirRow)
{
    TextChangeTable table;
    table.load({TextChangeTable::builtinPair()});
    EXPECT_EQ(table.apply(1, QStringLiteral("<b>")), QStringLiteral("&lt;b&gt;"));
    const QStringList fixed = TextChangeTable::fixedPairs();
    ASSERT_EQ(fixed.size(), 14);
    struct Case
    {
        QString caption, in, out;
    };
    const Case cases[] = {
        {fixed[0], "'a'", "\"a\""}, {fixed[3], "'", "\\\""},
        {fixed[9], "\"", "\"\""},   {fixed[12], "\ta", "   a"},              // the tab size given
        {fixed[13], "   a", "\ta"}, {">|< > &gt;|&lt;", "<a>", "&lt;a&gt;"}, // the separator of the row with that find list
        {"X > y", "xX", "yy"},                                               // case ignored
        {"no pair", "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(table.applyCaption(c.caption, c.in, nullptr, 3), c.out);
    }
}

} // namespace
