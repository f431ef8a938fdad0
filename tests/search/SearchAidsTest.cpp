// The find window's aids: the tips text, the pattern menu's model and the histories' keys.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "search/find/FindHistories.h"
#include "search/find/PatternMenuModel.h"
#include "search/find/TipsText.h"
#include "utils/IniFile.h"

namespace {
// Checks the parts behind the find window that work without a window: pattern lines becoming a
// menu, the numbering of tips, and histories going to and from an ini file. The helper flattens
// the top level of a menu into strings, with groups in square brackets, so one comparison covers
// order and kind; items inside a group are looked at separately.
QStringList captions(const QList<PatternEntry>& entries)
{
    QStringList out;
    for (const PatternEntry& e : entries)
        out << (e.isGroup ? QStringLiteral("[") + e.caption + QStringLiteral("]") : e.caption);
    return out;
}
} // namespace

TEST(pattern_menu, BuiltinListGivesThreeGroupsAndFiveItems)
{
    const QList<PatternEntry> menu = PatternMenuModel::build(PatternMenuModel::builtinLines());
    EXPECT_EQ(captions(menu),
              (QStringList{QStringLiteral("[Web]"), QStringLiteral("[HTML/XML]"), QStringLiteral("[Szövegrész]"), QStringLiteral("Számok"),
                           QStringLiteral("Decimális szám"), QStringLiteral("Minden egyéb a decimális számon kívül"),
                           QStringLiteral("Bármilyen szó"), QStringLiteral("Bármilyen nem szó")}));
    EXPECT_EQ(menu.at(0).items.size(), 2);
    EXPECT_EQ(menu.at(1).items.size(), 4);
    // "(-) között" names the group "-": hidden.
    ASSERT_EQ(menu.at(2).items.size(), 3);
    EXPECT_EQ(menu.at(2).items.at(0).caption, QStringLiteral("\"-\" között"));
    EXPECT_EQ(menu.at(2).items.at(1).caption, QStringLiteral("{-} között"));
    EXPECT_EQ(menu.at(0).items.at(0).expression, QStringLiteral("\\w[-._\\w]*\\w.?@\\w[-._\\w]*\\w\\.\\w{2,4}"));
}

TEST(pattern_menu, FileLinesPairUp)
{
    TempProgramFolder folder;
    // Written as raw UTF-8 bytes, where \xc5\x91 is "ő", so reading has to decode them to give
    // "Kettő" below. Lines go in pairs, a caption with an optional "(group)" and then the
    // expression.
    writeFileBytes(folder.file(QStringLiteral("Patterns/regularexpressions.lst")),
                   "Egy (A)\r\n1\r\nKett\xc5\x91 (A)\r\n2\r\nRejtett (-)\r\n3\r\nMagányos\r\n");
    const QStringList lines = PatternMenuModel::loadLines(PatternMenuModel::fileName());
    ASSERT_EQ(lines.size(), 7);
    const QList<PatternEntry> menu = PatternMenuModel::build(lines);
    // Both "(A)" pairs share one group and the "(-)" pair is hidden, which leaves a single entry.
    ASSERT_EQ(menu.size(), 1); // the seventh line has no expression
    EXPECT_EQ(menu.at(0).caption, QStringLiteral("A"));
    ASSERT_EQ(menu.at(0).items.size(), 2);
    // The "(A)" that named the group is cut from the item's caption, together with the blank
    // before it.
    EXPECT_EQ(menu.at(0).items.at(1).caption, QStringLiteral("Kettő"));
    EXPECT_EQ(menu.at(0).items.at(1).expression, QStringLiteral("2"));

    // A "(" without ")" files its item under a group without a caption.
    const QList<PatternEntry> open = PatternMenuModel::build({QStringLiteral("Nyitott (csoport"), QStringLiteral("x")});
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.at(0).isGroup);
    EXPECT_EQ(open.at(0).caption, QString());
    EXPECT_EQ(open.at(0).items.at(0).caption, QStringLiteral("Nyitott"));

    // Without the file the program's own pairs serve.
    QFile::remove(PatternMenuModel::fileName());
    EXPECT_EQ(PatternMenuModel::loadLines(PatternMenuModel::fileName()), PatternMenuModel::builtinLines());
}

// Tip numbers start at 1 and run in a circle: with 42 tips, 0 becomes 42 and 43 becomes 1. Reading
// a title wraps its number the same way.
TEST(FindTips, NumbersWrapAround)
{
    const TipsText tips = TipsText::builtin();
    ASSERT_EQ(tips.count(), 42);
    EXPECT_EQ(tips.title(1), QStringLiteral("Segítségnyújtás"));
    EXPECT_EQ(tips.title(42), QStringLiteral("A program honlapja"));
    EXPECT_EQ(tips.wrap(0), 42);
    EXPECT_EQ(tips.wrap(43), 1);
    EXPECT_EQ(tips.title(43), tips.title(1));

    // An empty line opens a tip, the next line is its title and the lines after that its body,
    // each ended by a line break. T2 has no lines after its title, hence the empty body.
    const TipsText small({QString(), QStringLiteral("T1"), QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("T2")});
    EXPECT_EQ(small.count(), 2);
    EXPECT_EQ(small.body(1), QStringLiteral("a\nb\n"));
    EXPECT_EQ(small.body(2), QString());
    // Without tips there is no number to wrap to; the title must then be empty.
    EXPECT_EQ(TipsText({}).title(1), QString());
}

TEST(FindHistories, WorkspaceKeys)
{
    IniFile ini;
    // F2 is missing, so reading ends after F1 and never reaches F3.
    ini.setText(QStringLiteral("[Search]\nF0=alma\nF1=körte\nF3=lost\nR0=x\n[Goto]\nG0=12 7\n"));
    FindHistories h;
    h.search = {QStringLiteral("old")};
    h.goTo = {QStringLiteral("3")};
    h.read(ini, true); // kept, added behind; reading stops at the first gap
    EXPECT_EQ(h.search, (QStringList{QStringLiteral("old"), QStringLiteral("alma"), QStringLiteral("körte")}));
    EXPECT_EQ(h.replace, QStringList{QStringLiteral("x")});
    h.read(ini, false); // replaced
    EXPECT_EQ(h.search, (QStringList{QStringLiteral("alma"), QStringLiteral("körte")}));
    // The first read had added "12 7" behind "3"; this one starts from an empty list, so "3" is
    // gone.
    EXPECT_EQ(h.goTo, QStringList{QStringLiteral("12 7")});

    // One entry now replaces the two in the file, so writing must also remove F1, or the next read
    // would bring "körte" back.
    h.search = {QStringLiteral("egy")};
    h.write(ini);
    EXPECT_EQ(ini.readString(QStringLiteral("Search"), QStringLiteral("F0")), QStringLiteral("egy"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Search"), QStringLiteral("F1"))); // no leftovers of the longer list
    EXPECT_EQ(ini.readString(QStringLiteral("Search"), QStringLiteral("R0")), QStringLiteral("x"));
}
