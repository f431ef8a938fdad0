#include <gtest/gtest.h>

#include <QTest>

#include <QListWidget>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QApplication>
#include <QScreen>

#include "utils/ColorNames.h"
#include "editor/completion/CompletionPopup.h"
#include "editor/completion/CompletionProposal.h"
#include "editor/completion/FormattedText.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

TEST(FormattedText, CommandsBecomeRuns)
{
    const auto runs = FormattedText::parse(QStringLiteral("\\style{+B}href ..\\style{-B} \\column{}\\color{Red}link\\color{} a\\\\b"));
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].text, QStringLiteral("href .."));
    EXPECT_EQ(runs[0].fontStyle, 1);
    EXPECT_EQ(runs[0].column, 0);
    EXPECT_EQ(runs[1].text, QStringLiteral(" "));
    EXPECT_EQ(runs[1].fontStyle, 0);
    EXPECT_EQ(runs[2].text, QStringLiteral("link"));
    EXPECT_EQ(runs[2].column, 1);
    // The colour name goes through the shared colour routine (red in the low byte).
    const int red = colorFromName(QStringLiteral("Red"));
    EXPECT_EQ(runs[2].color, QColor(red & 0xff, (red >> 8) & 0xff, (red >> 16) & 0xff));
    EXPECT_EQ(FormattedText::colorOfName(QStringLiteral("Red")), runs[2].color);
    EXPECT_FALSE(runs[3].color.isValid());
    EXPECT_EQ(runs[3].text, QStringLiteral(" a\\b"));

    struct
    {
        const char* in;
        const char* plain;
    } cases[] = {
        {"plain", "plain"},     {"\\style{+B~I}x\\style{-BI}y", "xy"}, {"\\hspace{4}\\image{2}z", "z"}, {"C:\\dir x", "C:\\dir x"},
        {"\\unknown{1}w", "w"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormattedText::plain(QString::fromUtf8(c.in)), QString::fromUtf8(c.plain)) << c.in;
    EXPECT_EQ(FormattedText::parse(QStringLiteral("\\style{+B~I}x")).at(0).fontStyle, 3);
    EXPECT_EQ(FormattedText::columnText(QStringLiteral("a\\column{}b\\column{}c"), 1), QStringLiteral("b"));
}

TEST(FormattedText, ColorFromNameOfTheSharedRoutine)
{
    // Sum of c*(c+100) over at most three characters, never past the first blank.
    EXPECT_EQ(colorFromName(QString()), 0);
    EXPECT_EQ(colorFromName(QStringLiteral("a b")), 97 * 197);
    EXPECT_EQ(colorFromName(QStringLiteral("abcd")), 97 * 197 + 98 * 198 + 99 * 199);
}

// In the dark skin the tag list's navy and black runs stood on a near-black base (about 1.1:1):
// a run's own colour is kept only where it reads on the base.
TEST(FormattedText, RunColoursThatDoNotReadOnTheBaseGiveWayToTheText)
{
    const QColor dark(0x1e, 0x1e, 0x1e), light(Qt::white), text(0xdd, 0xdd, 0xdd);
    EXPECT_EQ(FormattedText::readableOn(QColor(Qt::black), dark, text), text);
    EXPECT_EQ(FormattedText::readableOn(QColor(0, 0, 0x80), dark, text), text);
    EXPECT_EQ(FormattedText::readableOn(QColor(0, 0, 0x80), light, Qt::black), QColor(0, 0, 0x80));
    EXPECT_EQ(FormattedText::readableOn(QColor(Qt::yellow), dark, text), QColor(Qt::yellow));
    EXPECT_EQ(FormattedText::readableOn(QColor(), light, Qt::black), QColor(Qt::black));
}

namespace {

// Key presses as the window system delivers them to the focused editor.
void keyClick(QWidget* w, int key, const QString& text = QString())
{
    while (w->focusProxy()) // keys reach the widget that takes the focus
        w = w->focusProxy();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

void keyClick(QWidget* w, char c)
{
    const QChar ch = QLatin1Char(c);
    const int key = ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode());
    keyClick(w, key, QString(ch));
}

// Records what the list asks; `refuse` keeps it closed, `clearValue` inserts nothing.
struct Handler : CompletionProposal::Handler
{
    QStringList* events = nullptr;
    QString input;
    bool refuse = false;
    bool clearValue = false;
    bool prepareList(QString& in, int, int) override
    {
        input = in;
        return !refuse;
    }
    void adjustInsert(QString& v, QChar, int i) override
    {
        *events << QStringLiteral("code %1 %2").arg(v).arg(i);
        if (clearValue)
            v.clear();
    }
    bool keyDown(QKeyEvent*) override { return false; }
};

struct Fixture
{
    DocEditor ed;
    CompletionProposal cp;
    QStringList events;
    Handler handler;
    Fixture()
    {
        ed.resize(400, 200);
        ed.show();
        cp.addEditor(&ed);
        cp.addItem(QStringLiteral("\\style{+B}f\\style{-B}(x) \\column{}first"), QStringLiteral("f(x)"));
        cp.addItem(QStringLiteral("f(y)"), QStringLiteral("f(y)"));
        cp.addItem(QStringLiteral("go"), QStringLiteral("go"));
        handler.events = &events;
        cp.setHandler(&handler);
        QObject::connect(&cp, &CompletionProposal::shown, [this] { events << QStringLiteral("show"); });
        QObject::connect(&cp, &CompletionProposal::closed, [this] { events << QStringLiteral("close"); });
        QObject::connect(&cp, &CompletionProposal::cancelled, [this] { events << QStringLiteral("cancel"); });
        QObject::connect(&cp, &CompletionProposal::completed,
                         [this](const QString& v, QChar, int) { events << QStringLiteral("after ") + v; });
    }
};

} // namespace

TEST(CompletionProposal, TypedCharactersNarrowBlankCancelsTabCompletes)
{
    Fixture t;
    t.ed.buffer().setText(QStringLiteral("a f"));
    t.ed.setSelStart(3);
    ASSERT_TRUE(t.cp.activate(&t.ed));
    EXPECT_TRUE(t.cp.isVisible());
    EXPECT_EQ(t.cp.currentString(), QStringLiteral("f"));
    EXPECT_EQ(t.cp.visibleEntries(), (QList<int>{0, 1}));

    keyClick(&t.ed, '(');
    EXPECT_TRUE(t.cp.isVisible()); // "(" never completes
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("a f("));
    EXPECT_EQ(t.cp.currentString(), QStringLiteral("f("));
    EXPECT_EQ(t.cp.visibleEntries(), (QList<int>{0, 1}));
    keyClick(&t.ed, 'y');
    EXPECT_EQ(t.cp.visibleEntries(), (QList<int>{1}));
    keyClick(&t.ed, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("a f("));
    EXPECT_EQ(t.cp.visibleEntries(), (QList<int>{0, 1}));

    keyClick(&t.ed, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_FALSE(t.cp.isVisible());
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("a f(x)"));
    EXPECT_EQ(t.events, (QStringList{"show", "code f(x) 0", "close", "after f(x)"}));

    // A blank closes the list, runs its cancel event and is typed.
    t.events.clear();
    t.ed.buffer().setText(QStringLiteral("g"));
    t.ed.setSelStart(1);
    ASSERT_TRUE(t.cp.activate(&t.ed));
    keyClick(&t.ed, ' ');
    EXPECT_FALSE(t.cp.isVisible());
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("g "));
    EXPECT_EQ(t.events, (QStringList{"show", "close", "cancel"}));
}

// A tab closed while its list is open: the editor lets go of the list while it is still an
// editor, so the list neither watches a half-destroyed widget nor keeps it as its current editor.
TEST(CompletionProposal, EditorDestroyedWhileTheListIsOpenLeavesTheListUsable)
{
    CompletionProposal cp;
    cp.addItem(QStringLiteral("go"), QStringLiteral("go"));
    auto* gone = new DocEditor;
    gone->resize(400, 200);
    gone->show();
    cp.addEditor(gone);
    gone->buffer().setText(QStringLiteral("g"));
    gone->setSelStart(1);
    ASSERT_TRUE(cp.activate(gone));
    delete gone;
    EXPECT_FALSE(cp.isVisible());
    EXPECT_EQ(cp.editor(), nullptr);

    DocEditor next;
    next.resize(400, 200);
    next.show();
    cp.addEditor(&next);
    next.buffer().setText(QStringLiteral("g"));
    next.setSelStart(1);
    EXPECT_TRUE(cp.activate(&next));
    EXPECT_EQ(cp.editor(), &next);
}

TEST(CompletionProposal, EnterArrowsEscAndEndOfTokenCharacters)
{
    Fixture t;
    t.cp.endOfTokenChars = QStringLiteral("();");
    t.ed.buffer().setText(QString());
    ASSERT_TRUE(t.cp.activate(&t.ed));
    EXPECT_EQ(t.cp.visibleEntries().size(), 3);
    keyClick(&t.ed, Qt::Key_Down);
    keyClick(&t.ed, Qt::Key_Down);
    keyClick(&t.ed, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("go"));

    // ";" ends the token and completes, typed after the entry.
    t.ed.buffer().setText(QStringLiteral("G"));
    t.ed.setSelStart(1);
    ASSERT_TRUE(t.cp.activate(&t.ed));
    keyClick(&t.ed, ';');
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("go;"));
    EXPECT_FALSE(t.cp.isVisible());

    t.ed.buffer().setText(QString());
    ASSERT_TRUE(t.cp.activate(&t.ed));
    keyClick(&t.ed, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(t.cp.isVisible());
    EXPECT_EQ(t.ed.buffer().text(), QString());

    // A handler that empties the value inserts nothing.
    t.handler.clearValue = true;
    t.ed.buffer().setText(QStringLiteral("g"));
    t.ed.setSelStart(1);
    ASSERT_TRUE(t.cp.activate(&t.ed));
    keyClick(&t.ed, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.ed.buffer().text(), QStringLiteral("g"));
}

TEST(CompletionProposal, TriggerCharacterOpensAfterTheTimerAndExecuteMayRefuse)
{
    Fixture t;
    t.cp.triggerChars = QStringLiteral("<");
    t.cp.timerInterval = 10;
    t.cp.title = QStringLiteral("Címkék");
    t.cp.linesInWindow = 3;
    t.ed.buffer().setText(QString());
    keyClick(&t.ed, '<');
    EXPECT_TRUE(t.cp.timerActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.cp.isVisible(); }, 2000));
    EXPECT_EQ(t.cp.popup()->title(), QStringLiteral("Címkék"));
    EXPECT_EQ(t.cp.popup()->width(), t.cp.width);
    const int threeLines = t.cp.popup()->height();
    t.cp.linesInWindow = 9;
    t.cp.title.clear();
    ASSERT_TRUE(t.cp.activate(&t.ed));
    EXPECT_GT(t.cp.popup()->height(), threeLines);
    EXPECT_EQ(t.cp.popup()->title(), QString());
    EXPECT_EQ(t.handler.input, QStringLiteral("<")); // not an end-of-token character: part of the input
    t.cp.close();

    // Another key before the timer fires stops it.
    keyClick(&t.ed, '<');
    keyClick(&t.ed, 'x');
    EXPECT_FALSE(t.cp.timerActive());

    // The list goes with its editor.
    ASSERT_TRUE(t.cp.activate(&t.ed));
    t.ed.hide();
    EXPECT_FALSE(t.cp.isVisible());
    t.ed.show();

    t.handler.refuse = true;
    EXPECT_FALSE(t.cp.activate(&t.ed));
    EXPECT_FALSE(t.cp.isVisible());
}

// The list is as wide as asked at least; a longer row widens it so that its description shows
// whole, but never past two thirds of the screen.
TEST(CompletionPopup, WidensToItsWidestRowWithinTheScreen)
{
    CompletionPopup popup;
    QFont font;
    const QString description = QStringLiteral("Stílusosztály(ok), szóközzel elválasztva");
    popup.setRows({QStringLiteral("\\style{+B}CLASS\\style{-B}\\column{}") + description}, {80});
    popup.setGeometryFor(QPoint(0, 0), 100, 5, font);
    EXPECT_GE(popup.width(), 80 + QFontMetrics(font).horizontalAdvance(description));

    popup.setRows({QStringLiteral("A")}, {80});
    popup.setGeometryFor(QPoint(0, 0), 350, 5, font);
    EXPECT_EQ(popup.width(), 350);

    popup.setRows({QString(2000, QLatin1Char('W'))}, {});
    popup.setGeometryFor(QPoint(0, 0), 350, 5, font);
    if (QScreen* s = QApplication::screenAt(QPoint(0, 0))) {
        EXPECT_LE(popup.width(), s->availableGeometry().width() * 2 / 3);
    }
}
