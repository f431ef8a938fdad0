#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWheelEvent>
#include <functional>

#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/control/EditorBehaviour.h"
#include "editor/control/LineNumberMargin.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "ScintillaOf.h"

namespace {
using B = QsciScintillaBase;

QString marginText(DocEditor& e, int line)
{
    // The first call passes a null buffer and gets only the length, which sizes the array that the
    // second call fills. A line without margin text gives length 0 and so an empty string.
    const long size = sci(e).SendScintilla(B::SCI_MARGINGETTEXT, line, static_cast<const char*>(nullptr));
    QByteArray text(int(size), '\0');
    sci(e).SendScintilla(B::SCI_MARGINGETTEXT, line, text.data());
    return QString::fromUtf8(text);
}

QColor scintillaColour(long bgr)
{
    // Scintilla keeps red in the lowest byte, the reverse of the usual RRGGBB: 0x332211 becomes
    // QColor(0x11, 0x22, 0x33).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Blanks typed at the end of line 1, then the caret goes to the next line.
QString lineLeftWithBlanks(DocEditor& e)
{
    // The component tells of caret moves when it paints, which a hidden editor never does.
    const auto moveTo = [&e](int line, int index) {
        sci(e).setCursorPosition(line, index);
        emit sci(e).cursorPositionChanged(line, index);
    };
    moveTo(1, 3);
    e.insert(QStringLiteral("  "));
    moveTo(2, 0);
    return sci(e).text(1);
}

// Measures the width that a string of digits takes in a fresh editor, so that the expected values
// need no pixel numbers, which change with font and screen. A comparison holds only if both
// editors draw the margin digits equally wide.
int marginWidthFor(const char* digits)
{
    DocEditor e;
    e.look().setMarginWidth(0, QString::fromLatin1(digits));
    return sci(e).marginWidth(0);
}
} // namespace

TEST(LineNumberMargin, LabelsAndRoomForDigits)
{
    struct Case
    {
        bool fromZero;
        bool zeros;
        int digits;
        int line;
        const char* label;
    };
    const Case cases[] = {
        {false, false, 3, 0, "1"},  {true, false, 3, 0, "0"},       {false, true, 3, 0, "001"},
        {true, true, 4, 9, "0009"}, {false, true, 2, 1234, "1235"}, {false, true, 0, 4, "5"},
    };
    for (const Case& c : cases) {
        LineNumberStyle s;
        s.fromZero = c.fromZero;
        s.leadingZeros = c.zeros;
        s.digits = c.digits;
        EXPECT_EQ(LineNumberMargin::label(c.line, s), QString::fromLatin1(c.label)) << c.line;
    }
    // With numbers switched off the label is empty, whatever line is asked for.
    LineNumberStyle none;
    none.numbers = false;
    EXPECT_TRUE(LineNumberMargin::label(3, none).isEmpty());

    LineNumberStyle s;
    s.digits = 2;
    // The first argument is the number of lines, not a line index. With 100 lines the last label
    // is 100, which needs three places although the style asks for two; counted from zero the last
    // label is 99 and two places are enough.
    EXPECT_EQ(LineNumberMargin::digitsFor(99, s), 2);
    EXPECT_EQ(LineNumberMargin::digitsFor(100, s), 3);
    s.fromZero = true; // lines 0..99
    EXPECT_EQ(LineNumberMargin::digitsFor(100, s), 2);
}

// The margin settings once never reached the editor: every editor setting of the options pages
// is set here alone and its effect read back from the editor.
TEST(EditorSettings, MarginSettingsNeverReachedTheEditor)
{
    FakeSettings settings;
    struct Case
    {
        const char* name;
        QMap<Setting, QString> values;
        std::function<void(DocEditor&)> check;
    };
    // Each case sets only the settings it is about and reads back their effect. For the digit
    // count the margin is one place wider than the setting, so 6 gives the width of seven nines,
    // and a value that is not a number gives the width of three.
    const Case cases[] = {
        {"margin hidden", {{Setting::MarginV, "0"}}, [](DocEditor& e) { EXPECT_EQ(sci(e).marginWidth(0), 0); }},
        {"numbers shown",
         {{Setting::MarginC, "1"}},
         [](DocEditor& e) {
             // Scintilla's own number margin counts from 1 without padding. That is enough here,
             // while the cases with zero start or leading zeros expect a text margin with a label
             // on each line.
             EXPECT_EQ(sci(e).marginType(0), QsciScintilla::NumberMargin);
             EXPECT_TRUE(sci(e).marginLineNumbers(0));
             EXPECT_GT(sci(e).marginWidth(0), 0);
         }},
        {"numbers off",
         {{Setting::MarginC, "0"}},
         [](DocEditor& e) {
             // Both sources of numbers must be silent: the component's own numbering and the texts
             // set line by line.
             EXPECT_FALSE(sci(e).marginLineNumbers(0));
             EXPECT_TRUE(marginText(e, 0).isEmpty());
         }},
        {"from zero",
         {{Setting::MarginZ, "1"}},
         [](DocEditor& e) {
             EXPECT_EQ(marginText(e, 0), QStringLiteral("0"));
             EXPECT_EQ(marginText(e, 1), QStringLiteral("1"));
             // A margin that shows its text (a symbol margin kept the text and showed none).
             EXPECT_EQ(sci(e).marginType(0), QsciScintilla::TextMargin);
         }},
        {"leading zeros",
         {{Setting::MarginL, "1"}, {Setting::MarginD, "4"}},
         [](DocEditor& e) {
             EXPECT_EQ(marginText(e, 1), QStringLiteral("0002"));
             EXPECT_EQ(sci(e).marginType(0), QsciScintilla::TextMargin);
         }},
        {"digit count", {{Setting::MarginD, "6"}}, [](DocEditor& e) { EXPECT_EQ(sci(e).marginWidth(0), marginWidthFor("9999999")); }},
        {"digit count not a number",
         {{Setting::MarginD, "x"}},
         [](DocEditor& e) { EXPECT_EQ(sci(e).marginWidth(0), marginWidthFor("999")); }},
        {"caret kept inside the line",
         {{Setting::EditorScrollPastEol, "1"}},
         [](DocEditor& e) { EXPECT_EQ(sci(e).SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS), long(B::SCVS_NONE)); }},
        {"caret past the line end",
         {{Setting::EditorScrollPastEol, "0"}},
         [](DocEditor& e) { EXPECT_EQ(sci(e).SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS), long(B::SCVS_USERACCESSIBLE)); }},
        {"auto indent off", {{Setting::EditorAutoIndent, "0"}}, [](DocEditor& e) { EXPECT_FALSE(sci(e).autoIndent()); }},
        {"special characters",
         {{Setting::EditorSpecialChars, "1"}},
         [](DocEditor& e) {
             EXPECT_EQ(sci(e).whitespaceVisibility(), QsciScintilla::WsVisible);
             EXPECT_TRUE(sci(e).eolVisibility());
         }},
        {"tabs to spaces", {{Setting::EditorTabsToSpaces, "1"}}, [](DocEditor& e) { EXPECT_FALSE(sci(e).indentationsUseTabs()); }},
        {"tab size", {{Setting::EditorTabSize, "4"}}, [](DocEditor& e) { EXPECT_EQ(sci(e).tabWidth(), 4); }},
        {"active line",
         {{Setting::EditorActiveLineColorEnable, "1"}, {Setting::EditorActiveLineColor, "112233"}},
         [](DocEditor& e) {
             EXPECT_TRUE(sci(e).SendScintilla(B::SCI_GETCARETLINEVISIBLE));
             // The setting holds the colour as hexadecimal RRGGBB, so "112233" has red 0x11 and
             // blue 0x33.
             EXPECT_EQ(scintillaColour(sci(e).SendScintilla(B::SCI_GETCARETLINEBACK)), QColor(0x11, 0x22, 0x33));
         }},
        {"extra line spacing",
         {{Setting::EditorExtraLineSize, "5"}},
         [](DocEditor& e) {
             // An odd number of extra pixels cannot be halved: 5 is split into 2 above and 3 below
             // the text, and the sum stays the value set.
             EXPECT_EQ(sci(e).extraAscent(), 2);
             EXPECT_EQ(sci(e).extraDescent(), 3);
         }},
        {"font size", {{Setting::EditorFontSize, "15"}}, [](DocEditor& e) { EXPECT_EQ(e.look().font().pointSize(), 15); }},
        {"wheel lines", {{Setting::EditorMouseWheel, "4"}}, [](DocEditor& e) { EXPECT_EQ(EditorBehaviour::wheelLines(&e), 4); }},
        {"trailing blanks",
         {{Setting::EditorTrimSpaces, "1"}},
         [](DocEditor& e) { EXPECT_EQ(lineLeftWithBlanks(e), QStringLiteral("one\n")); }},
        {"trailing blanks kept",
         {{Setting::EditorTrimSpaces, "0"}},
         [](DocEditor& e) { EXPECT_EQ(lineLeftWithBlanks(e), QStringLiteral("one  \n")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is replaced and the editor is new for each case, so nothing set by one
        // case carries over to the next.
        settings.values = c.values;
        DocEditor editor;
        editor.buffer().setText(QStringLiteral("<p>\none\ntwo\n</p>"));
        HtmlEditorConfig::configureForHtml(&editor, false);
        c.check(editor);
    }
}

TEST(EditorSettings, MarginFollowsTheLineCountAndTheNextStyle)
{
    DocEditor editor;
    editor.buffer().setText(QString(98, QLatin1Char('\n'))); // 99 lines
    LineNumberStyle s;
    s.digits = 2;
    s.leadingZeros = true;
    LineNumberMargin::apply(&editor, s);
    const int twoDigits = sci(editor).marginWidth(0);
    // Nothing is applied again after this line is added; the margin has to widen by itself when
    // the count goes from 99 to 100.
    sci(editor).append(QStringLiteral("\nlast")); // 100 lines
    EXPECT_GT(sci(editor).marginWidth(0), twoDigits);
    // The padding keeps to the two digits of the style even though the margin now has room for
    // three, so the first label is "01" and not "001".
    EXPECT_EQ(marginText(editor, 0), QStringLiteral("01"));

    // Back to plain numbers: no text of the former style is left behind.
    LineNumberMargin::apply(&editor, LineNumberStyle{});
    EXPECT_EQ(sci(editor).marginType(0), QsciScintilla::NumberMargin);
    EXPECT_TRUE(marginText(editor, 0).isEmpty());
}

TEST(EditorSettings, WheelScrollsTheLinesOfTheSetting)
{
    DocEditor editor;
    editor.buffer().setText(QString(200, QLatin1Char('\n')));
    editor.resize(300, 200);
    editor.show();
    EditorBehaviour::apply(&editor, 4, false);
    // An angle of 120 is one notch of an ordinary wheel, and the minus sign scrolls down. The
    // pixel delta is left empty so that the angle counts.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.viewport(), &down);
    EXPECT_EQ(editor.firstVisibleLine(), 4);
    QApplication::sendEvent(editor.viewport(), &down);
    EXPECT_EQ(editor.firstVisibleLine(), 8);
}

// In the dark theme the light grey of the active line sat under light text.
TEST(EditorSettings, DarkThemeActiveLineWasLightGrey)
{
    FakeSettings settings;
    settings.values = {{Setting::EditorActiveLineColorEnable, "1"}, {Setting::EditorActiveLineColor, "B8B8B8"}};
    HighlighterStore::setDarkLook(true);
    DocEditor editor;
    HtmlEditorConfig::configureForHtml(&editor, false);
    // The colour given again when the editor is entered, from the same setting.
    DocEditor entered;
    entered.look().setActiveLineColor(QColor(0xB8, 0xB8, 0xB8));
    // The dark look is static state shared by all editors, so it is switched back before the
    // checks and for the light editor below. The colours read next are those stored while it was
    // on.
    HighlighterStore::setDarkLook(false);
    // The grey of the setting has a lightness of about 0.72 (184 of 255), so a value below 0.3
    // shows that it was darkened. In the light look the same setting must arrive unchanged.
    EXPECT_LT(scintillaColour(sci(editor).SendScintilla(B::SCI_GETCARETLINEBACK)).lightnessF(), 0.3);
    EXPECT_LT(scintillaColour(sci(entered).SendScintilla(B::SCI_GETCARETLINEBACK)).lightnessF(), 0.3);

    DocEditor light;
    HtmlEditorConfig::configureForHtml(&light, false);
    EXPECT_EQ(scintillaColour(sci(light).SendScintilla(B::SCI_GETCARETLINEBACK)), QColor(0xB8, 0xB8, 0xB8));
}
