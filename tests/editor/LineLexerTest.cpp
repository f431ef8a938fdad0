#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "ScintillaOf.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/WebScanner.h"

namespace {

using B = QsciScintillaBase;

// A page whose comment opens on the first line and closes far below, with a tag after it: the
// last lines' looks depend on every line above them.
struct LongPage
{
    static constexpr int kLines = 200000; // more than the editor styles before one paint
    DocEditor ed;
    ScannerLexer* lexer = new ScannerLexer(std::make_shared<WebScanner>(), &ed);

    LongPage()
    {
        QByteArray text("<!-- open\n");
        for (int i = 0; i < kLines; ++i)
            text += "<b>x</b>\n";
        text += "--> <b>tail</b>\n";
        ed.look().setLexer(lexer);
        ed.buffer().load(text);
        ed.resize(500, 300);
        ed.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ed));
        paint();
    }
    long at(int line, int index) const { return sci(ed).positionFromLineIndex(line, index); }
    int styleAt(long position) const { return int(sci(ed).SendScintilla(B::SCI_GETSTYLEAT, position)); }
    long styledEnd() const { return sci(ed).SendScintilla(B::SCI_GETENDSTYLED); }
    void paint() { sci(ed).viewport()->repaint(); }
    int comment() const { return lexer->styleForAttr(WebScanner::HtmlComment); }
    int tag() const { return lexer->styleForAttr(WebScanner::Tag); }
    int lastLine() const { return kLines + 1; }
};

} // namespace

TEST(LineLexer, AJumpFarDownPaintsWithoutStylingTheTextAboveAndCatchesUpBetweenEvents)
{
    LongPage page;
    ASSERT_EQ(page.styleAt(page.at(0, 1)), page.comment());
    sci(page.ed).SendScintilla(B::SCI_DOCUMENTEND);
    page.paint();
    // The paint styled what it shows, not the 200,000 lines above it.
    EXPECT_LT(page.styledEnd(), page.at(page.kLines / 2, 0));
    EXPECT_NE(page.styleAt(page.at(page.lastLine(), 5)), 0);

    // Between events the true styling reaches what is shown: the comment runs on to its end.
    QElapsedTimer t;
    t.start();
    while (page.styledEnd() < page.at(page.lastLine(), 0) && t.elapsed() < 20000)
        QApplication::processEvents();
    EXPECT_GE(page.styledEnd(), page.at(page.lastLine(), 0));
    EXPECT_EQ(page.styleAt(page.at(page.lastLine() - 1, 1)), page.comment());
    EXPECT_EQ(page.styleAt(page.at(page.lastLine(), 1)), page.comment());
    EXPECT_EQ(page.styleAt(page.at(page.lastLine(), 5)), page.tag());
}

TEST(LineLexer, StylesTheEditorReadsAreTrueWhileThePaintIsAhead)
{
    LongPage page;
    sci(page.ed).SendScintilla(B::SCI_DOCUMENTEND);
    page.paint();
    // Reading a look far below the styled text styles up to it, whatever was painted.
    const TokenAttribute middle = page.ed.look().attributeAt(page.kLines / 2, 2);
    ASSERT_TRUE(middle.valid);
    EXPECT_EQ(middle.style, page.comment());
    const TokenAttribute tail = page.ed.look().attributeAt(page.lastLine() + 1, 6);
    ASSERT_TRUE(tail.valid);
    EXPECT_EQ(tail.style, page.tag());
    // A later paint from where the true styling stands keeps it true.
    page.paint();
    EXPECT_EQ(page.styleAt(page.at(page.lastLine(), 1)), page.comment());
}
