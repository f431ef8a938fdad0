// A big highlighted text opened again at its end: putting the view back styles what it shows,
// not the text above it, and the true looks catch up between events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "documents/view/ViewState.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/WebScanner.h"

namespace {

// The page highlighter, counting the characters it is given to style.
struct CountingScanner : WebScanner
{
    mutable qint64 scanned = 0;
    int scanLine(QStringView line, int state, QVector<StyleRun>& runs) const override
    {
        scanned += line.size();
        return WebScanner::scanLine(line, state, runs);
    }
};

} // namespace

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
        const auto scanner = std::make_shared<CountingScanner>();
        auto* lexer = new ScannerLexer(scanner, e);
        e->look().setLexer(lexer);
        e->look().setWordWrap(wrap);
        QByteArray text("<!-- open\n");
        for (int i = 0; i < kLines; ++i)
            text += "<p>x <b>y</b></p>\n";
        text += "--> <b>tail</b>\n";
        e->buffer().load(text);
        e->hide();
        scanner->scanned = 0;
        ViewState v;
        v.caretLine = kLines + 2;
        v.caretColumn = 6;
        v.topLine = kLines - 10;
        v.applyTo(*e);
        e->show();
        EXPECT_EQ(e->caretY(), kLines + 2);
        EXPECT_LT(scanner->scanned, text.size() / 10);

        // Between events the true styling runs on to the shown lines: the comment opened on the
        // first line reaches the last one, and the tag after it is one.
        const int tail = text.size() - int(qstrlen("--> <b>tail</b>\n"));
        QElapsedTimer t;
        t.start();
        while (scanner->scanned < tail && t.elapsed() < 20000)
            QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(e->buffer().styleAt(tail + 1), lexer->styleForAttr(WebScanner::HtmlComment));
        EXPECT_EQ(e->buffer().styleAt(tail + 5), lexer->styleForAttr(WebScanner::Tag));
    }
}
