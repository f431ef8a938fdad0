/*
 * Pins the conversions between colour numbers, HTML hex and typed text, then the style sheets,
 * font bits, integer parsing, row sorting and small list helpers. Colour numbers keep red in the
 * lowest byte, so 33023 is 255 + 128 * 256 and reads FF8000. The table-driven tests print the
 * input text beside a mismatch, and output arguments are preset so that a function which forgets
 * to write them on failure is caught.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QAction>
#include <QGuiApplication>
#include <QPalette>
#include <QStandardItemModel>

#include "utils/ColorTexts.h"

TEST(ColorTexts, HexAndParsedColours)
{
    EXPECT_EQ(colorToHtmlHex(255), QStringLiteral("FF0000"));
    EXPECT_EQ(colorToHtmlHex(33023), QStringLiteral("FF8000"));
    // A negative number stands for a palette colour, so the expected hex comes from the running
    // palette, not from a fixed value.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    EXPECT_EQ(colorToHtmlHex(-16777201), face.name().mid(1).toUpper()); // button face

    struct Hex
    {
        const char* text;
        int color;
    };
    // Too few digits or a wrong digit gives 0, the same number as black; text after the sixth
    // digit is ignored.
    const Hex hexes[] = {{"#FF8000", 33023}, {"FF8000", 33023}, {"#FFF", 0}, {"#GG8000", 0}, {"ff8000x", 33023}, {"", 0}};
    for (const Hex& h : hexes)
        EXPECT_EQ(htmlHexToColor(QString::fromUtf8(h.text)), h.color) << h.text;

    struct Parsed
    {
        const char* text;
        int color;
        int kind;
    };
    const Parsed parsed[] = {
        {"#ff8000", 33023, 1},   {"#FF80:0", -1, 1},      {"#FF80", -1, 1},       {"255", 255, 2}, {"abc", 0, 2},
        {"255,128,0", 33023, 3}, {"255.128;0", 33023, 3}, {"255, 128, 0", -1, 3}, // blank after the comma leaves a group empty
        {"511,0,0", 255, 3},                                                      // each part modulo 256
        {"1,2", -1, 3},
    };
    for (const Parsed& p : parsed) {
        // Starts outside the kinds 1 to 3, so even a failed parse must set it.
        quint8 kind = 0;
        EXPECT_EQ(parseColorText(QString::fromUtf8(p.text), kind), p.color) << p.text;
        EXPECT_EQ(kind, p.kind) << p.text;
    }
    EXPECT_EQ(invertColor(0), 0xFFFFFF);
    EXPECT_EQ(invertColor(33023), 0xFF7F00);
}

TEST(ColorTexts, StylesAndFontBits)
{
    const QString green = htmlStyleSheet(0);
    EXPECT_TRUE(green.startsWith(QStringLiteral("body {background-color:#D6E8D2;}\r\ntable {background-color:#C8E0C2;")));
    EXPECT_EQ(green.count(QStringLiteral("\r\n")), 4);
    // replace edits in place, so it works on a copy of green; just these two colours may differ.
    EXPECT_EQ(htmlStyleSheet(1),
              QString(green)
                  .replace(QStringLiteral("#D6E8D2"), QStringLiteral("#E0E1F8"))
                  .replace(QStringLiteral("#C8E0C2"), QStringLiteral("#BCC9E7")));
    EXPECT_EQ(htmlStyleSheet(2), QString());

    EXPECT_EQ(intToFontStyles(5), FontStyles(FontStyle::Bold | FontStyle::Underline));
    // 16 matches no style and is dropped, which leaves 8.
    EXPECT_EQ(intToFontStyles(16 + 8), FontStyles(FontStyle::StrikeOut));
    EXPECT_EQ(fontStylesToInt(FontStyle::Italic | FontStyle::StrikeOut), 10);
}

TEST(ColorTexts, CheckedIntegers)
{
    // The 99 shows that a failed parse writes 0 instead of leaving the old value.
    qint32 v = 99;
    EXPECT_FALSE(parseIntegerText(QStringLiteral("12a"), v));
    EXPECT_EQ(v, 0);

    struct Case
    {
        const char* text;
        bool ok;
        qint32 value;
    };
    const Case cases[] = {{"42", true, 42}, {"-7", true, -7}, {"+3", true, 3},          {"$1F", true, 31}, {"0x10", true, 16},
                          {"", false, 0},   {"-", false, 0},  {"2147483648", false, 0}, {" 1", false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(parseIntegerText(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    qint64 big = 0;
    // One past the qint32 maximum, refused in the table above, fits the 64-bit overload.
    EXPECT_TRUE(parseIntegerText(QStringLiteral("2147483648"), big));
    EXPECT_EQ(big, 2147483648LL);
}

TEST(ColorTexts, GridSortAndSmallHelpers)
{
    QList<QStringList> rows = {{"head"}, {"b", "1"}, {"a", "2"}, {"B", "3"}, {"a", "4"}};
    sortRowsByColumn(rows, 0, 0);
    // Row 0 is a header and stays put. Capitals sort before small letters, and the two "a" rows
    // keep their order, in the descending sort below as well.
    EXPECT_EQ(rows, (QList<QStringList>{{"head"}, {"B", "3"}, {"a", "2"}, {"a", "4"}, {"b", "1"}}));
    sortRowsByColumn(rows, 0, 1);
    EXPECT_EQ(rows, (QList<QStringList>{{"head"}, {"b", "1"}, {"a", "2"}, {"a", "4"}, {"B", "3"}}));
    const auto before = rows;
    sortRowsByColumn(rows, 0, 2);
    EXPECT_EQ(rows, before);

    QStandardItemModel grid(2, 2);
    grid.setItem(1, 0, new QStandardItem(QStringLiteral("Build")));
    EXPECT_FALSE(isNotInColumn(QStringLiteral("Build"), &grid, 0));
    EXPECT_TRUE(isNotInColumn(QStringLiteral("build"), &grid, 0));
    EXPECT_TRUE(isNotInColumn(QStringLiteral("Build"), &grid, 1));
    // Without a model nothing can be found, so the answer is true.
    EXPECT_TRUE(isNotInColumn(QStringLiteral("Build"), nullptr, 0));

    QList<QAction*> actions;
    for (int i = 0; i < 5; ++i)
        actions << new QAction();
    EXPECT_TRUE(deleteActionsFrom(&actions, 3));
    EXPECT_EQ(actions.size(), 3);
    // The three actions left in the list still belong to the test.
    qDeleteAll(actions);
    EXPECT_TRUE(deleteActionsFrom(nullptr, 0));
    EXPECT_EQ(spaceLineText(), QStringLiteral(" \r\n"));
}
