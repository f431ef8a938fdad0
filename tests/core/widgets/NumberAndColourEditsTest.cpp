// Number fields step with the arrow and page keys and take digits only; colour buttons fill
// the field beside them from the colour dialog, which gives the text back upper-cased on cancel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TestSupport.h"
#include "core/widgets/ColourChoice.h"
#include "core/widgets/NumberEdit.h"

TEST(NumberEdit, StepsStopShortOfZeroAndIgnoreWhatIsNoNumber)
{
    const struct
    {
        const char* text;
        int step;
        int expected;
    } cases[] = {{"5", -10, 5}, {"11", -10, 1}, {"1", -1, 1}, {"7", 10, 17}, {"", 3, 0}, {"x", 1, 0}, {"x", -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberEdit::stepped(QString::fromLatin1(c.text), c.step), c.expected) << c.text << " " << c.step;
}

TEST(NumberEdit, KeysStepTypeDigitsAndEmptyOnBlank)
{
    NumberEdit edit;
    int steps = 0;
    QObject::connect(&edit, &NumberEdit::stepKeyPressed, [&] { ++steps; });
    edit.setText(QStringLiteral("1"));
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    QTest::keyClick(&edit, Qt::Key_PageUp);
    EXPECT_EQ(edit.text(), QStringLiteral("11"));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    EXPECT_EQ(steps, 3);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_3);
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    QTest::keyClick(&edit, Qt::Key_Space);
    EXPECT_TRUE(edit.text().isEmpty());
    // A text that is no number becomes "0" on a step key.
    edit.setText(QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
}

TEST(ColourChoice, DialogResultCancelAndPartnerField)
{
    std::optional<QColor> answer;
    QColor started;
    colourChoice::setChooser([&](const QColor& initial) {
        started = initial;
        return answer;
    });
    // Cancelled: the text comes back upper-cased.
    EXPECT_EQ(colourChoice::choose(nullptr, QStringLiteral("ff0000")), QStringLiteral("FF0000"));
    EXPECT_EQ(started, QColor(Qt::red));
    // A short text starts at black unless any length is allowed.
    colourChoice::choose(nullptr, QStringLiteral("FF00"));
    EXPECT_EQ(started, QColor(Qt::black));
    answer = QColor(0x12, 0xAB, 0x34);
    EXPECT_EQ(colourChoice::choose(nullptr, QString()), QStringLiteral("12ab34"));

    QWidget parent;
    auto* button = new QPushButton(&parent);
    button->setObjectName(QStringLiteral("btncolor7"));
    // Without its partner field the button does nothing.
    EXPECT_FALSE(colourChoice::runButton(button, false));
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(QStringLiteral("edtcolor7"));
    EXPECT_TRUE(colourChoice::runButton(button, false));
    EXPECT_EQ(edit->text(), QStringLiteral("12ab34"));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0x12, 0xAB, 0x34));
    // The right button picks from the screen: upper case.
    EXPECT_TRUE(colourChoice::runButton(button, true));
    EXPECT_EQ(edit->text(), QStringLiteral("12AB34"));
    colourChoice::setChooser({});
}
