#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QTest>

#include "ScintillaOf.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/ScintillaView.h"
#include "editor/control/TextBuffer.h"

// A loaded text leaves the editor's insertion room where the caret starts, so the first key at
// the top does not move the whole text first; the load itself stays out of the undo history.
TEST(LoadedText, TheFirstKeyAtTheTopMovesNothing)
{
    DocEditor ed;
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 line\n";
    ed.buffer().load(text);
    using B = QsciScintillaBase;
    EXPECT_EQ(sci(ed).SendScintilla(B::SCI_GETGAPPOSITION), 0);
    EXPECT_EQ(ed.buffer().bytes(), text);
    EXPECT_FALSE(ed.modified());
    EXPECT_FALSE(sci(ed).SendScintilla(B::SCI_CANUNDO));
    EXPECT_EQ(sci(ed).SendScintilla(B::SCI_GETCURRENTPOS), 0);
}

namespace {
// Counts the paints a widget gets and what they cover.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget& w) { w.installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->rect();
        }
        return false;
    }
};
} // namespace

// An indicator's look given again as it stands neither repaints nor lays out the shown lines
// (a line of thousands of characters costs Qt's text engine a tenth of a second each time);
// a changed look repaints.
TEST(LoadedText, AnIndicatorLookGivenAgainRepaintsNothing)
{
    DocEditor ed;
    ed.buffer().load(QByteArray(20000, 'a') + "\n<p>text</p>\n");
    ed.resize(400, 300);
    ed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    using Look = EditorLook::IndicatorLook;
    ed.look().setIndicatorLook(20, Look::Box, 0x0000FF, true, 255);
    ed.look().setIndicatorLook(21, Look::TextColour, 0x00FF00, false);
    QCoreApplication::processEvents();
    PaintCount count(*sci(ed).viewport());
    ed.look().setIndicatorLook(20, Look::Box, 0x0000FF, true, 255);
    ed.look().setIndicatorLook(21, Look::TextColour, 0x00FF00, false);
    ed.look().setIndicatorColour(20, 0x0000FF);
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 0);
    ed.look().setIndicatorColour(20, 0xFF0000);
    QTRY_VERIFY(count.paints > 0);
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_INDICGETFORE, 20ul), 0xFF0000);
}

// A page of long lines is painted in bands on the screen; a grab of the editor still gets every
// line at once: the last shown line looks like the first.
TEST(LoadedText, AGrabOfLongLinesShowsEveryLine)
{
    DocEditor ed;
    QByteArray line(20000, 'a');
    line += '\n';
    ed.buffer().load(line.repeated(60));
    ed.resize(600, 400);
    QsciScintilla& view = sci(ed);
    using B = QsciScintillaBase;
    for (unsigned long m = 0; m < 5; ++m)
        view.SendScintilla(B::SCI_SETMARGINWIDTHN, m, 0L);
    view.SendScintilla(B::SCI_SETCARETSTYLE, long(B::CARETSTYLE_INVISIBLE));
    // Grabbed unshown: no line has been laid out before, all are laid out in this paint.
    const QImage shot = view.viewport()->grab().toImage();
    const int h = int(view.SendScintilla(B::SCI_TEXTHEIGHT, 0ul));
    const int last = int(view.SendScintilla(B::SCI_LINESONSCREEN)) - 1;
    ASSERT_GT(last, 5);
    EXPECT_EQ(shot.copy(0, last * h, shot.width(), h), shot.copy(0, 0, shot.width(), h));
    QImage blank(shot.width(), h, shot.format());
    blank.fill(shot.pixel(shot.width() - 1, 0));
    EXPECT_NE(shot.copy(0, 0, shot.width(), h), blank) << "the first line is drawn";
}

// On the screen, a paint with no time to spare paints one band of long lines and leaves the rest
// to the window's next turns, which cover the whole page between them.
TEST(LoadedText, LongLinesOnTheScreenArePaintedABandAtATime)
{
    DocEditor ed;
    ed.buffer().load(QByteArray(20000, 'a').append('\n').repeated(60));
    ed.resize(600, 400);
    ed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    QWidget& viewport = *sci(ed).viewport();
    QTest::qWait(50);
    const QScopedValueRollback noTime(ScintillaView::paintBudgetMs, 0);
    PaintCount count(viewport);
    viewport.update();
    // Each deferred band comes back as a paint of its own: waits until the paints stop.
    for (int seen = -1; seen != count.paints;) {
        seen = count.paints;
        QTest::qWait(100);
    }
    EXPECT_EQ(count.painted, QRegion(viewport.rect()));
    const int lines = int(sci(ed).SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    ASSERT_GT(lines, 5);
    EXPECT_GE(count.paints, lines);
}
