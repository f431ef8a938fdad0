// A big highlighted text opened again at its end: putting the view back styles what it shows,
// not the text above it, and the true looks catch up between events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include "documents/view/ViewState.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/WebScanner.h"

TEST(ViewStateStyling, PuttingBackAViewAtTheEndOfABigPageStylesOnlyWhatItNeeds)
{
    constexpr int kLines = 200000; // a comment from the first line to below all of them
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "unwrapped");
        QWidget page;
        page.resize(600, 400);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // As a document is opened: the highlighter on the empty editor, then the text, then the
        // view put back while the editor is hidden.
        auto* e = new DocEditor(&page);
        e->setGeometry(0, 0, 600, 400);
        auto* lexer = new ScannerLexer(std::make_shared<WebScanner>(), e);
        e->setLexer(lexer);
        e->setWordWrap(wrap);
        QByteArray text("<!-- open\n");
        for (int i = 0; i < kLines; ++i)
            text += "<p>x <b>y</b></p>\n";
        text += "--> <b>tail</b>\n";
        e->loadText(text);
        e->hide();
        QsciScintilla& s = *e->findChild<QsciScintilla*>();
        const auto styledEnd = [&] { return s.SendScintilla(QsciScintilla::SCI_GETENDSTYLED); };
        ViewState v;
        v.caretLine = kLines + 2;
        v.caretColumn = 6;
        v.topLine = kLines - 10;
        v.applyTo(*e);
        e->show();
        EXPECT_EQ(e->caretY(), kLines + 2);
        EXPECT_LT(styledEnd(), text.size() / 10);

        QElapsedTimer t;
        t.start();
        while (styledEnd() < text.size() && t.elapsed() < 20000)
            QApplication::processEvents();
        const long tail = s.positionFromLineIndex(kLines + 1, 0);
        EXPECT_EQ(s.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, tail + 1), lexer->styleForAttr(WebScanner::HtmlComment));
        EXPECT_EQ(s.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, tail + 5), lexer->styleForAttr(WebScanner::Tag));
    }
}
