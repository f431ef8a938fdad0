// The file preview: what a request shows, read off the main thread one at a time, and where
// the panel goes.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"
#include <QStackedWidget>
#include "editor/control/DocEditor.h"

#include "preview/FilePreviewPanel.h"
#include "preview/FilePreviewWorker.h"
#include "preview/engine/PanelPlacement.h"

namespace {
FilePreviewResult examine(const QString& target, const QString& anchor = QString())
{
    FilePreviewRequest r;
    r.target = target;
    r.anchor = anchor;
    return FilePreviewWorker::examine(r);
}
} // namespace

// An anchor asks for the whole text; a file the view could not hold shows its head instead of
// being read whole (which crashed the view).
TEST(FilePreviewWorkerTest, AnAnchorInAFileTooBigForTheViewShowsItsHead)
{
    FakeSettings settings;
    QTemporaryDir dir;
    QFile huge(dir.filePath(QStringLiteral("huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write("line 0\nline 1\n") > 0 && huge.resize(2'350'000'000LL));
    huge.close();
    const FilePreviewResult at1 = examine(huge.fileName(), QStringLiteral("1"));
    EXPECT_EQ(at1.kind, FilePreviewResult::Text);
    EXPECT_TRUE(at1.text.startsWith(QStringLiteral("line 0\nline 1\n")));
    EXPECT_LE(at1.text.size(), FilePreviewWorker::kHeadBytes);
}

TEST(FilePreviewWorkerTest, KindsHeadAndAnchor)
{
    FakeSettings settings;
    QTemporaryDir dir;
    QByteArray long_text;
    for (int i = 0; i < 200; ++i)
        long_text += "line " + QByteArray::number(i) + " őz\n"; // "ő" straddles byte 1024 somewhere
    const QString text = writeFileBytes(dir.filePath(QStringLiteral("notes.txt")), long_text);
    const QString page = writeFileBytes(dir.filePath(QStringLiteral("a.html")), "<p>x</p>");
    const QString image = writeFileBytes(dir.filePath(QStringLiteral("b.png")), "\x89PNG");

    const FilePreviewResult head = examine(text);
    EXPECT_EQ(head.kind, FilePreviewResult::Text);
    EXPECT_TRUE(head.show);
    EXPECT_LE(head.text.toUtf8().size(), FilePreviewWorker::kHeadBytes);
    EXPECT_GT(head.text.toUtf8().size(), FilePreviewWorker::kHeadBytes - 8); // decoded as UTF-8, not the legacy page
    EXPECT_TRUE(head.text.startsWith(QStringLiteral("line 0 őz")));
    EXPECT_EQ(head.topLine, -1);

    // "#12": the whole file, line index 12 on top; a line's text finds that line.
    const FilePreviewResult at12 = examine(text, QStringLiteral("12"));
    EXPECT_EQ(at12.topLine, 12);
    EXPECT_TRUE(at12.text.contains(QLatin1String("line 199")));
    EXPECT_EQ(examine(text, QStringLiteral("#LINE 40 őz")).topLine, 40);
    const FilePreviewResult col = examine(text, QStringLiteral("3;4"));
    EXPECT_EQ(col.topLine, 3);
    EXPECT_EQ(col.column, 4);
    EXPECT_FALSE(col.highlightLine);
    EXPECT_EQ(examine(text, QStringLiteral("9999")).topLine, 200); // past the end: the last line

    EXPECT_EQ(examine(page).kind, FilePreviewResult::Page);
    EXPECT_EQ(examine(image).kind, FilePreviewResult::Page);
    EXPECT_EQ(examine(QStringLiteral("http://127.0.0.1/x.html")).kind, FilePreviewResult::Page);
    const FilePreviewResult missing = examine(dir.filePath(QStringLiteral("gone.txt")));
    EXPECT_EQ(missing.kind, FilePreviewResult::Nothing);
    EXPECT_FALSE(missing.show);
}

TEST(FilePreviewWorkerTest, OneRequestAtATimeAnsweredOnTheCallersThread)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QString text = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "hello\n");
    FilePreviewWorker worker;
    QSignalSpy ready(&worker, &FilePreviewWorker::ready);
    Qt::HANDLE receivedOn = nullptr;
    QObject::connect(&worker, &FilePreviewWorker::ready, &worker, [&] { receivedOn = QThread::currentThreadId(); });
    FilePreviewRequest r;
    r.target = text;
    ASSERT_TRUE(worker.request(r));
    // The spy hears the signal where it is sent; a receiver of this thread hears it once the
    // event loop hands it over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receivedOn != nullptr; }, 10000));
    EXPECT_EQ(receivedOn, QThread::currentThreadId());
    ASSERT_EQ(ready.size(), 1);
    const auto result = ready.at(0).at(0).value<FilePreviewResult>();
    EXPECT_EQ(result.text, QStringLiteral("hello\n"));
    EXPECT_FALSE(worker.busy());
    // A second request is taken once the first is done; one made while busy is refused.
    ASSERT_TRUE(worker.request(r));
    const bool refused = !worker.request(r);
    ASSERT_TRUE(ready.wait(10000) || ready.size() >= 2);
    EXPECT_TRUE(refused || ready.size() >= 2);
    worker.stop();
    EXPECT_FALSE(worker.request(r));
}

TEST(FilePreviewPanelTest, PlacementStaysOnScreen)
{
    PanelPlacement::Input in;
    in.panel = QSize(267, 200);
    in.screen = QSize(1600, 1000);
    in.workAreaHeight = 960;
    in.lineHeight = 14;
    // Near the right edge: moved to screen width - width - 40.
    in.mouse = QPoint(1590, 500);
    EXPECT_EQ(PanelPlacement::place(in).x(), 1600 - 267 - 40);
    // Above the caret by the panel's height and a line.
    in.atCaret = true;
    in.caret = QPoint(300, 600);
    EXPECT_EQ(PanelPlacement::place(in), QPoint(300, 600 - 200 - 14));
    // At the top of the screen it stays on it; the link checker puts it beside the mouse.
    in.caret = QPoint(300, 50);
    EXPECT_EQ(PanelPlacement::place(in).y(), 0);
    in.atCaret = false;
    in.linkCheck = true;
    in.mouse = QPoint(100, 400);
    EXPECT_EQ(PanelPlacement::place(in), QPoint(110, 400 - 200 - 20));
}

TEST(FilePreviewPanelTest, LinkUnderTheCaret)
{
    struct Case
    {
        const char* line;
        int column;
        const char* link;
    };
    const Case cases[] = {
        {"<a href=\"docs/a.txt#12\">x</a>", 12, "docs/a.txt#12"},
        {"<img src='img/logo.png'>", 10, "img/logo.png"},
        {"see notes.txt here", 6, "notes.txt"},
        {"<a href=\"a.html\" title=\"b\">", 17, "title=\"b\""}, // between two values: the word
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePreviewPanel::linkAtCaret(QString::fromUtf8(c.line), c.column), QString::fromUtf8(c.link)) << c.line;
}

TEST(FilePreviewPanelTest, TextFileShowsAtItsAnchorLine)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    QByteArray lines;
    for (int i = 0; i < 60; ++i)
        lines += "row " + QByteArray::number(i) + "\n";
    writeFileBytes(dir.filePath(QStringLiteral("docs/a.txt")), lines);
    FilePreviewPanel panel(QStringLiteral("Előnézet"));
    DocEditor editor;
    editor.setText(QStringLiteral("<a href=\"docs/a.txt#12\">x</a>"));
    editor.setCaretXY({13, 1});
    QSignalSpy shown(&panel, &FilePreviewPanel::shown);
    ASSERT_TRUE(panel.showFile(&editor, QString(), dir.path()));
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(panel.pages()->currentIndex(), 1);
    EXPECT_EQ(panel.textView()->firstVisibleLine(), 12);
    EXPECT_EQ(panel.textView()->caretY(), 13);
    EXPECT_TRUE(panel.isVisible());
    // A missing file hides the panel.
    ASSERT_TRUE(panel.showFile(&editor, dir.filePath(QStringLiteral("gone.txt")), dir.path()));
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_FALSE(panel.isVisible());
}
