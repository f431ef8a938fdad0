// Screen tools: the averaging resize and the resize rule, the saved image files and the
// conversion window's index and automatic saving, the frame files and ffmpeg's arguments, the
// colour codes and the own-colour entries, the picker's code from a selection and its state in
// the workspace; the browser source, the border window, the converter's log and the hot key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/spaces/WorkspaceSections.h"
#include "core/settings/Settings.h"
#include "core/TextTables.h"
#include "core/capabilities/PageSnapshot.h"
#include "platform/GlobalHotKey.h"
#include "tools/screen/CaptureRectangleWindow.h"
#include "tools/screen/ColourCodes.h"
#include "tools/screen/ColourPickerDialog.h"
#include "tools/screen/ImageConvertWindow.h"
#include "tools/screen/ImageOutputs.h"
#include "tools/screen/RulerWindow.h"
#include "tools/screen/ScreenPixels.h"
#include "tools/screen/ScreenToolsFeature.h"
#include "utils/IniFile.h"
#include "tools/screen/ScreenVideo.h"

using namespace imageOutputs;

TEST(ScreenImages, resize_avg_MeansOfSharedBorderBlocks)
{
    QImage source(4, 4, QImage::Format_RGB32);
    // Red is ten times the pixel's running number, 0 to 150, so the mean of a block shows exactly
    // which pixels went into it. Blue is the same everywhere.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgb(10 * (x + 4 * y), 0, 255));
    const QImage small = resizeAveraged(source, 2, 2);
    ASSERT_EQ(small.size(), QSize(2, 2));
    // Blocks: rows/columns 0..2 and 2..3, sharing row and column 2.
    EXPECT_EQ(qRed(small.pixel(0, 0)), 50);
    // Columns 2..3 have a mean x of 2.5 and rows 0..2 a mean y of 1, so red is 10 * (2.5 + 4 * 1)
    // = 65. Blocks without the shared row and column would give other means.
    EXPECT_EQ(qRed(small.pixel(1, 0)), 65);
    EXPECT_EQ(qRed(small.pixel(0, 1)), 110);
    // Both means are 2.5 here: 10 * (2.5 + 4 * 2.5) = 125.
    EXPECT_EQ(qRed(small.pixel(1, 1)), 125);
    EXPECT_EQ(qBlue(small.pixel(1, 1)), 255);
    EXPECT_EQ(resizeAveraged(source, 8, 6).size(), QSize(8, 6)); // enlarging too

    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(2.49), 2);
    EXPECT_EQ(roundHalfUp(0.0), 0);

    const QSize target(100, 100);
    // The last two arguments are "resize" and "only if bigger". A 50 x 40 picture keeps its size
    // while both are on, is enlarged to the target when only the first is on, and with resizing
    // off the target is ignored.
    EXPECT_EQ(savedSize({50, 40}, target, true, true), QSize(50, 40));
    EXPECT_EQ(savedSize({50, 40}, target, true, false), target);
    EXPECT_EQ(savedSize({150, 140}, target, true, true), target);
    EXPECT_EQ(savedSize({150, 40}, target, false, false), QSize(150, 40));
}

TEST(ScreenImages, BoxNumbersAndQuality)
{
    // Values from 1 to 99 are taken as they are. 0, 100, text that is no number and an empty box
    // all fall back to 50.
    const struct
    {
        const char* text;
        int quality;
    } cases[] = {{"0", 50}, {"100", 50}, {"ab", 50}, {"", 50}, {"1", 1}, {"60", 60}, {"99", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(jpegQuality(QString::fromLatin1(c.text)), c.quality) << c.text;
    // The second argument is the fallback for text that is no number; spaces around a number don't
    // matter.
    EXPECT_EQ(numberOr(QStringLiteral("x"), 1), 1);
    EXPECT_EQ(numberOr(QStringLiteral(" 12 "), 1), 12);
    // Backslashes become slashes and a closing slash is added, so a file name can be appended
    // directly.
    EXPECT_EQ(normalisedFolder(QStringLiteral("C:\\a\\b")), QStringLiteral("C:/a/b/"));
}

namespace {
// Builds a picture whose colours change with both x and y. At 120 x 90 it has far more than 256
// colours, so a GIF of it needs a real reduction. Another width or height gives a different
// picture, which the automatic saving test relies on.
QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) % 256));
    return image;
}
} // namespace

TEST(ScreenImages, image_outputs_AllFormatsAndAFailedOne)
{
    QTemporaryDir dir;
    SaveRequest request;
    // The folder carries its closing slash, the form normalisedFolder returns.
    request.folder = dir.path() + QLatin1Char('/');
    request.prefix = QStringLiteral("shot");
    request.index = 7;
    request.gif.on = request.png.on = request.jpg.on = true;
    // "ab" is no number, so the quality becomes 50, the figure read back from the written JPG
    // below.
    request.jpgQuality = jpegQuality(QStringLiteral("ab"));
    const SaveResult result = save(gradient(120, 90), request);
    ASSERT_EQ(result.saved.size(), 3);
    EXPECT_TRUE(result.failed.isEmpty());
    for (const char* name : {"shot7.gif", "shot7.png", "shot7.jpg"}) {
        const QImage read(dir.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(read.size(), QSize(120, 90)) << name;
    }
    QImageReader gif(dir.filePath(QStringLiteral("shot7.gif")));
    EXPECT_LE(gif.read().colorCount(), 256);
    // This check runs only where ImageMagick's identify is installed; %Q prints the JPG quality it
    // finds in the file. Without the tool the rest of the test still counts.
    if (!QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty()) {
        QProcess identify;
        identify.start(QStringLiteral("identify"),
                       {QStringLiteral("-format"), QStringLiteral("%Q"), dir.filePath(QStringLiteral("shot7.jpg"))});
        identify.waitForFinished();
        EXPECT_EQ(identify.readAllStandardOutput().trimmed(), "50");
    }
    EXPECT_GT(result.saved.at(1).bytes, 0);

    // A name taken by a folder fails that format only; the JPG after it is still written.
    QDir(dir.path()).mkdir(QStringLiteral("shot8.png"));
    request.index = 8;
    request.gif.on = false;
    // Only the JPG is resized. 120 x 90 is larger than 30 x 20 in both directions, so "only if
    // bigger" doesn't hold the resize back.
    request.jpg.resize = true;
    request.jpg.size = QSize(30, 20);
    request.onlyIfBigger = true;
    const SaveResult second = save(gradient(120, 90), request);
    // A failed format is reported by its full path and has no entry among the saved ones. The size
    // of a saved entry is that of the written picture, 30 x 20, not that of the source.
    EXPECT_EQ(second.failed, QStringList{dir.filePath(QStringLiteral("shot8.png"))});
    ASSERT_EQ(second.saved.size(), 1);
    EXPECT_EQ(second.saved.at(0).size, QSize(30, 20));
}

TEST(ScreenImages, GifReductionsKeepAPaletteImage)
{
    QTemporaryDir dir;
    // Each reduction number from 0 to 9 must give a file that can be read back at full size. The
    // number goes into the file name, so one pass can't read the file of another.
    for (int reduction = 0; reduction <= 9; ++reduction) {
        const QString path = dir.filePath(QStringLiteral("r%1.gif").arg(reduction));
        QString error;
        ASSERT_TRUE(writeGif(gradient(40, 30), path, reduction, &error)) << reduction << qPrintable(error);
        const QImage read(path);
        EXPECT_EQ(read.size(), QSize(40, 30)) << reduction;
    }
    // Monochrome leaves black and white only.
    const QImage mono = reduceColours(gradient(40, 30), int(Reduction::Monochrome));
    // This looks at the palette rather than the pixels, so even an entry that no pixel uses has to
    // be black or white.
    for (int i = 0; i < mono.colorCount(); ++i)
        EXPECT_TRUE(mono.color(i) == qRgb(0, 0, 0) || mono.color(i) == qRgb(255, 255, 255));
}

namespace {
// Gives each test its own folder, settings, message recorder and window. The settings are filled
// in before the window is built because the window takes its boxes from them; a value set later
// needs a new window, as in the hot key test.
struct ConvertWindowFixture : ::testing::Test
{
    ConvertWindowFixture()
    {
        settings.values[Setting::ImageConvertSavePath] = dir.path();
        settings.values[Setting::ImageConvertFileNamePrefix] = QStringLiteral("kep");
        // Not a number on purpose: the first save must then count from 1, giving kep1.
        settings.values[Setting::ImageConvertFileIndex] = QStringLiteral("x");
        // Only PNG is switched on here. JPG is on without being set, which is why the first save
        // also writes kep1.jpg.
        settings.values[Setting::ImageConvertPNGEnablesave] = QStringLiteral("1");
        window = std::make_unique<ImageConvertWindow>();
    }
    // Finds a control by its object name and type. It returns null if either doesn't match, and
    // most callers use the result unchecked, so renaming a control in the window crashes these
    // tests instead of failing them.
    template <typename T> T* child(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    FakeSettings settings;
    FakeMessages messages;
    // Declared last so that it is destroyed first, while the folder, settings and messages still
    // exist.
    std::unique_ptr<ImageConvertWindow> window;
};
} // namespace

TEST_F(ConvertWindowFixture, IndexRowsAndUnchangedAutomaticSaves)
{
    child<QLineEdit>("edtscreen3")->clear();
    window->saveCapture(gradient(20, 10), false);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kep1.png"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kep1.jpg"))));
    // The index goes up once for each save, not once for each format: PNG and JPG both got number
    // 1.
    EXPECT_EQ(child<QLineEdit>("edt_screen2")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>("edtscreen3")->text(), QStringLiteral("100")); // an empty size box
    auto* grid = child<QTableWidget>("sg");
    ASSERT_EQ(grid->rowCount(), 3); // header, PNG, JPG
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("kep1.png"));
    // Column 1 holds the width, 20 for this 20 x 10 picture.
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("20"));

    // Automatic saving skips a picture equal to the last one, and logs nothing for it.
    const QString log = child<QPlainTextEdit>("mlog")->toPlainText();
    window->saveCapture(gradient(20, 10), true);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kep2.png"))));
    EXPECT_EQ(child<QPlainTextEdit>("mlog")->toPlainText(), log);
    // One pixel wider is enough to count as a new picture. It takes index 2, which the skipped
    // save before it didn't use up.
    window->saveCapture(gradient(21, 10), true);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kep2.png"))));

    // No format: the save is refused with its message.
    child<QGroupBox>("grp_screen4")->setChecked(false);
    child<QGroupBox>("grp_screen12")->setChecked(false);
    messages.shown.clear();
    window->saveCapture(gradient(5, 5), false);
    ASSERT_FALSE(messages.shown.isEmpty());
    // The index still stands at 3, where the save of kep2 left it; a refused save doesn't move it.
    EXPECT_EQ(child<QLineEdit>("edt_screen2")->text(), QStringLiteral("3"));

    // The clear button keeps the header and one empty row, which the next save fills.
    child<QPushButton>("btn_screen4")->click();
    EXPECT_EQ(grid->rowCount(), 2);
}

namespace {
// Stands in for the browser page. It calls back before snapshot returns, so the file is there as
// soon as saveImage is done. The two sizes tell the requests apart: 30 x 90 for the whole page, 12
// x 8 for the visible part.
struct FakePages : PageSnapshot
{
    bool ready = false;
    QList<bool> asked; // wholePage of each snapshot
    bool pageReady() const override { return ready; }
    void snapshot(bool wholePage, std::function<void(const QImage&)> done) override
    {
        asked << wholePage;
        done(gradient(wholePage ? 30 : 12, wholePage ? 90 : 8));
    }
};
} // namespace

// The browser source needs a loaded page: without one the clipboard stays selected; with one the
// question picks the whole page or its visible part, and the picture is saved like any other.
TEST_F(ConvertWindowFixture, BrowserSourcePicturesTheLoadedPage)
{
    FakePages pages;
    window->setPageSnapshot(&pages);
    auto* browser = child<QRadioButton>("chk_screen17");
    ASSERT_TRUE(browser->isEnabled());
    // The button can be clicked although no page is ready. The click has to put the selection back
    // to the clipboard and show message 131, and the direct call below has to return false.
    browser->click();
    EXPECT_TRUE(child<QRadioButton>("chk_screen3")->isChecked());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(131));
    EXPECT_FALSE(window->selectBrowserSource());

    pages.ready = true;
    // Ticked beforehand so that the switching off by selectBrowserSource can be seen.
    child<QCheckBox>("chk_screen1")->setChecked(true);
    ASSERT_TRUE(window->selectBrowserSource());
    EXPECT_TRUE(browser->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chk_screen1")->isChecked()); // automatic saving goes off
    // The answer must be set before saveImage, which asks its question during the call. Yes stands
    // for the whole page, No for the visible part.
    messages.answer = Answer::Yes;
    window->saveImage(false);
    messages.answer = Answer::No;
    window->saveImage(false);
    EXPECT_EQ(pages.asked, (QList<bool>{true, false}));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("kep1.png"))).size(), QSize(30, 90));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("kep2.png"))).size(), QSize(12, 8));
    window->saveImage(true); // automatic saving never pictures the page
    // The count stays at 2 although the browser is still the chosen source and a page is ready.
    EXPECT_EQ(pages.asked.size(), 2);
}

// The border window's rectangle goes into the four boxes and selects "Megadott terület"; Esc
// leaves them as they were.
TEST_F(ConvertWindowFixture, BorderWindowPlacesTheRectangle)
{
    // The four boxes hold left, top, width and height, in that order, and the border window opens
    // with this rectangle.
    child<QLineEdit>("edtscreen5")->setText(QStringLiteral("1"));
    child<QLineEdit>("edtscreen6")->setText(QStringLiteral("2"));
    child<QLineEdit>("edtscreen7")->setText(QStringLiteral("300"));
    child<QLineEdit>("edtscreen8")->setText(QStringLiteral("200"));
    // pickRectangle doesn't return until the border window closes, so the reply has to be queued
    // before the call. The timer then fires inside the window's own event loop, checks where it
    // opened, moves it and presses the key that closes it.
    auto answerWith = [](int key) {
        QTimer::singleShot(0, [key] {
            auto* border = qobject_cast<CaptureRectangleWindow*>(QApplication::activeModalWidget());
            ASSERT_TRUE(border);
            EXPECT_EQ(border->geometry(), QRect(1, 2, 300, 200));
            border->setGeometry(40, 50, 320, 240);
            QTest::keyClick(border, Qt::Key(key));
        });
    };
    // Esc has to come first: it leaves the boxes at 1, 2, 300 and 200, which the queued reply
    // expects to find again on the second run. After Return they hold the new rectangle.
    answerWith(Qt::Key_Escape);
    window->pickRectangle();
    EXPECT_EQ(child<QLineEdit>("edtscreen5")->text(), QStringLiteral("1"));
    answerWith(Qt::Key_Return);
    window->pickRectangle();
    const QString boxes = child<QLineEdit>("edtscreen5")->text() + QLatin1Char(' ') + child<QLineEdit>("edtscreen6")->text()
        + QLatin1Char(' ') + child<QLineEdit>("edtscreen7")->text() + QLatin1Char(' ') + child<QLineEdit>("edtscreen8")->text();
    EXPECT_EQ(boxes, QStringLiteral("40 50 320 240"));
    EXPECT_TRUE(child<QRadioButton>("chk_screen9")->isChecked());
    // Boxes that are not numbers open no border window.
    child<QLineEdit>("edtscreen7")->setText(QStringLiteral("x"));
    messages.shown.clear();
    // No reply is queued this time, because no window may open. If one did, this call would wait
    // for a key that never comes.
    window->pickRectangle();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.endsWith(QStringLiteral("Megadott terület")));
}

// The converter's log shows its output; it closes by itself after a success unless it is to wait
// for the user, and a failure always waits.
TEST_F(ConvertWindowFixture, VideoLogWaitsOnlyWhenAsked)
{
#ifdef Q_OS_UNIX
    const QString fake = dir.filePath(QStringLiteral("fakeffmpeg"));
    {
        // The inner block closes the file before the script is used. Its text is then fully
        // written, and the system doesn't refuse to run a program that is still open for writing.
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes its last argument (the video) unless it is "fail".
        f.write("#!/bin/sh\nfor a; do out=$a; done\necho converting\n[ \"$(basename \"$out\")\" = fail ] && exit 1\n: > \"$out\"\n");
        // Without the execute right the script couldn't be started as a program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The converter's path, the command template and the frames folder are read from these boxes,
    // so makeVideo runs the script in place of ffmpeg. The script takes the last argument as the
    // video's path, so the output must stay last in the template.
    child<QLineEdit>("edtscreen9")->setText(fake);
    child<QLineEdit>("edtcommandline")->setText(QStringLiteral("%FFMPEGEXEPATH% -i %IMAGEFILESPATH% %OUTPUTVIDEOPATH%"));
    child<QLineEdit>("edtpath")->setText(dir.filePath(QStringLiteral("frames")));
    for (const char* off : {"chk_screen12", "chk_screen15", "chk_screen18", "chk_screen13"})
        child<QCheckBox>(off)->setChecked(false);
    child<QCheckBox>("chk_screen14")->setChecked(true);
    // The rows are a success that closes its log, a success told to wait, and a failure. The
    // script ends with code 1 for an output named "fail", and that log stays open although the box
    // is off.
    const struct
    {
        const char* output;
        bool waitBox;
        bool staysOpen;
    } cases[] = {{"a.mp4", false, false}, {"b.mp4", true, true}, {"fail", false, true}};
    for (const auto& c : cases) {
        child<QLineEdit>("edtscreen10")->setText(dir.filePath(QString::fromLatin1(c.output)));
        child<QCheckBox>("chk_screen20")->setChecked(c.waitBox);
        window->makeVideo();
        // The log may be deleted once it closes. The guarded pointer then becomes null, where a
        // plain one would point to freed memory.
        QPointer<QDialog> log = window->videoLog();
        ASSERT_TRUE(log) << c.output;
        auto* text = log->findChild<QPlainTextEdit*>(QStringLiteral("mvideolog"));
        // Waits up to ten seconds for the log to disappear or to show one of its two closing
        // texts. The test for null must stay first in the condition, because the text box dies
        // with its window.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !log || text->toPlainText().contains(nrv::texts().word(117))
                    || text->toPlainText().contains(nrv::texts().message(23));
            },
            10000))
            << c.output;
        QCoreApplication::processEvents();
        // A deleted log and a hidden one both count as closed.
        EXPECT_EQ(!log.isNull() && log->isVisible(), c.staysOpen) << c.output;
        if (log) {
            EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("converting")));
            // Closes a log that waited, so that the next row doesn't start with it still on the
            // screen.
            log->close();
        }
    }
#endif
}

TEST_F(ConvertWindowFixture, HotKeyShowsOnTheStartButtonAndIsKept)
{
    // The fixture's window was built before this value was set, so a second one is made to read
    // it.
    settings.values[Setting::CaptureVideoHotKey] = QStringLiteral("Ctrl+Shift+1");
    window = std::make_unique<ImageConvertWindow>();
    EXPECT_EQ(child<QPushButton>("btn_screen5")->text(), nrv::texts().word(41) + QStringLiteral(" [Ctrl+Shift+1]"));
    child<QKeySequenceEdit>("hotkey")->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+F7")));
    messages.shown.clear();
    child<QPushButton>("btn_saveHotkey")->click();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        // Off X11 the key is not taken, and the user is told why.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown.first().text, GlobalHotKey::unavailableReason());
        EXPECT_FALSE(window->hotKeyActive());
    }
    // The button shows the new key even where it couldn't be taken, and the setting keeps it as
    // well.
    EXPECT_EQ(child<QPushButton>("btn_screen5")->text(), nrv::texts().word(41) + QStringLiteral(" [Ctrl+Alt+F7]"));
    window->close();
    EXPECT_EQ(settings.values.value(Setting::CaptureVideoHotKey), QStringLiteral("Ctrl+Alt+F7"));
}

TEST(GlobalHotKey, KeysymsOfQtKeys)
{
    // Letters give the lower-case code, so Key_A (0x41) becomes 0x61, while digits and space keep
    // theirs. Function keys count up from F1: 0xFFBE + 11 = 0xFFC9 for F12. Key_Eacute keeps its
    // own code 0xC9, and a key without a match gives 0.
    const struct
    {
        int key;
        quint32 keysym;
    } cases[] = {{Qt::Key_A, 0x61},     {Qt::Key_Z, 0x7A},      {Qt::Key_1, 0x31},        {Qt::Key_Space, 0x20},  {Qt::Key_F1, 0xFFBE},
                 {Qt::Key_F12, 0xFFC9}, {Qt::Key_Home, 0xFF50}, {Qt::Key_Delete, 0xFFFF}, {Qt::Key_Eacute, 0xC9}, {Qt::Key_VolumeUp, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GlobalHotKey::keysymOf(c.key), c.keysym) << c.key;
}

// Under X11: a key pressed while another client sends it reaches the grab; after release it
// does not.
TEST(GlobalHotKey, X11GrabReceivesTheKeyFromAnywhere)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no X11 display or no xdotool";
    GlobalHotKey key;
    EXPECT_TRUE(GlobalHotKey::unavailableReason().isEmpty());
    ASSERT_TRUE(key.grab(QKeySequence(QStringLiteral("Ctrl+Shift+1"))));
    QSignalSpy pressed(&key, &GlobalHotKey::pressed);
    // execute returns only when xdotool has ended, so the key has been sent before the wait
    // starts. The signal arrives during that wait, which runs the event loop.
    auto press = [] { QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+1")}); };
    press();
    EXPECT_TRUE(pressed.wait(3000));
    key.release();
    pressed.clear();
    press();
    // This wait is meant to run out: half a second without a signal shows that release gave the
    // key back.
    EXPECT_FALSE(pressed.wait(500));
}

TEST(ScreenVideo, FrameNamesAndNumbering)
{
    // The number is padded with zeros to 15 digits, which matches the %015d in the pattern given
    // to ffmpeg.
    EXPECT_EQ(screenVideo::frameName(1), QStringLiteral("000000000000001.jpg"));
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_FALSE(screenVideo::hasFrames(folder));
    // Opening for writing creates the empty file, and the temporary object closes it at once. Only
    // the names matter here, not the contents.
    for (int n : {1, 2})
        QFile(folder + screenVideo::frameName(n)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(screenVideo::hasFrames(folder));
    EXPECT_EQ(screenVideo::nextFreeFrame(folder), 3); // a second recording continues the numbers
    QFile(folder + QStringLiteral("keep.png")).open(QIODevice::WriteOnly);
    // Only the two numbered frames are counted and deleted; another file in the same folder stays.
    EXPECT_EQ(screenVideo::deleteFrames(folder), 2);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("keep.png")));
}

TEST(ScreenVideo, ffmpeg_argv_PathsStayOneArgument)
{
    // The output placeholder is in lower case and the others in upper case: both spellings have to
    // be recognised. The quoted filter must become one argument without its quotes.
    const QString tmpl =
        QStringLiteral("%FFMPEGEXEPATH% -r 6 -start_number 0 -i %IMAGEFILESPATH% -c:v libx264 -vf \"fps=25,format=yuv420p\" "
                       "%outputvideopath%");
    const QString output = QStringLiteral("/tmp/a & b \"c\".mp4");
    const QStringList args = screenVideo::templateArguments(tmpl, QStringLiteral("/opt/ff mpeg"), QStringLiteral("/f/%015d.jpg"), output);
    // The program path has a space, and the output path has spaces, an ampersand and quotes. Each
    // must arrive whole as a single argument, so the paths can't be put in before the template is
    // split.
    EXPECT_EQ(args.first(), QStringLiteral("/opt/ff mpeg"));
    EXPECT_EQ(args.last(), output);
    EXPECT_TRUE(args.contains(QStringLiteral("fps=25,format=yuv420p")));
    // The %015d has to survive untouched, since ffmpeg itself fills in the frame number.
    EXPECT_TRUE(args.contains(QStringLiteral("/f/%015d.jpg")));

    // The odd size 301 x 201 is cut to 300 x 200, because video in the yuv420p format needs an
    // even width and height. The corner 10,20 stays as given and follows the display name.
    const QStringList grab = screenVideo::x11grabArguments(QStringLiteral(":5"), QRect(10, 20, 301, 201), 3, false, output);
    EXPECT_TRUE(grab.contains(QStringLiteral("300x200")));
    EXPECT_TRUE(grab.contains(QStringLiteral(":5+10,20")));
    EXPECT_EQ(grab.last(), output);
}

TEST(ScreenVideo, ffmpeg_argv_TenFramesBecomeAVideo)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffmpeg.isEmpty() || ffprobe.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString frames = dir.path() + QStringLiteral("/frames/");
    QDir().mkpath(frames);
    for (int n = 1; n <= 10; ++n) {
        QImage frame(64, 48, QImage::Format_RGB32);
        // Hues 30 to 300 stay below the limit of 360 and make each frame a different colour.
        frame.fill(QColor::fromHsv(n * 30, 200, 200));
        ASSERT_TRUE(frame.save(frames + screenVideo::frameName(n), "jpeg", 80));
    }
    const QString output = dir.path() + QStringLiteral("/a & b \"c\".mp4");
    // The template starts at 0 while the first file is number 1. ffmpeg looks for the first
    // picture among a few numbers from the start number on, so it still finds the sequence.
    QStringList args = screenVideo::templateArguments(
        QStringLiteral(
            "%FFMPEGEXEPATH% -r 6 -start_number 0 -i %IMAGEFILESPATH% -c:v libx264 -vf \"fps=25,format=yuv420p\" %OUTPUTVIDEOPATH%"),
        ffmpeg, screenVideo::framePattern(frames), output);
    // The first argument is the program itself. It has to be taken off before the others are
    // passed on, or ffmpeg would read its own path as an option.
    const QString program = args.takeFirst();
    QProcess run;
    // Errors go into the same stream as the output, so the readAll below can show them if the run
    // fails.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, QStringList{QStringLiteral("-loglevel"), QStringLiteral("error")} + args);
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().constData();
    QProcess probe;
    // ffprobe decodes the whole video stream to count its frames, and the csv option leaves the
    // bare number, which toInt can read.
    probe.start(ffprobe,
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"), output});
    ASSERT_TRUE(probe.waitForFinished(60000));
    // 10 frames read at 6 a second last 10/6 s, written at 25 a second.
    const int count = probe.readAllStandardOutput().trimmed().toInt();
    // 10 / 6 * 25 is about 41.7, so 42 is expected; the margin of 2 allows for rounding at the
    // ends.
    EXPECT_NEAR(count, 42, 2);
}

TEST(ColourPicker, CodesOfEveryFormat)
{
    // The four formats are plain hex, hex with #, three decimal numbers and one single number. The
    // last has red in its lowest byte: 255 + 128 * 256 = 33023, and 12 + 34 * 256 + 56 * 65536 =
    // 3678732.
    const struct
    {
        QColor colour;
        const char* codes[4];
    } cases[] = {{QColor(255, 0, 0), {"FF0000", "#FF0000", "255 0 0", "255"}},
                 {QColor(255, 128, 0), {"FF8000", "#FF8000", "255 128 0", "33023"}},
                 {QColor(12, 34, 56), {"0C2238", "#0C2238", "12 34 56", "3678732"}}};
    for (const auto& c : cases)
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(colourCodes::format(c.colour, f), QString::fromLatin1(c.codes[f])) << f;
}

TEST(ColourPicker, OwnColourSlots)
{
    QStringList entries;
    int next = 0;
    EXPECT_TRUE(colourCodes::addOwnColour(entries, QColor(255, 0, 0), next));
    // An entry holds the bytes in the order blue, green, red, so pure red reads 0000FF and not
    // FF0000.
    EXPECT_EQ(entries.at(0), QStringLiteral("ColorA=0000FF"));
    EXPECT_FALSE(colourCodes::addOwnColour(entries, QColor(255, 0, 0), next)); // already there
    // Fifteen more reds fill B to P. The last one, red 15, lands in P as 00000F.
    for (int i = 1; i < 16; ++i)
        colourCodes::addOwnColour(entries, QColor(i, 0, 0), next);
    EXPECT_EQ(entries.at(15), QStringLiteral("ColorP=00000F"));
    EXPECT_EQ(next, 0); // free entries were used first
    // All taken: the entries are overwritten in turn, and the turn wraps after P.
    next = 14;
    colourCodes::addOwnColour(entries, QColor(0, 0, 1), next);
    colourCodes::addOwnColour(entries, QColor(0, 0, 2), next);
    colourCodes::addOwnColour(entries, QColor(0, 0, 3), next);
    EXPECT_EQ(entries.at(14), QStringLiteral("ColorO=010000"));
    EXPECT_EQ(entries.at(15), QStringLiteral("ColorP=020000"));
    EXPECT_EQ(entries.at(0), QStringLiteral("ColorA=030000"));
    EXPECT_EQ(next, 1);
}

// The next slot and the "add" box go with the workspace's colours and come back from it.
TEST(ColourPicker, WorkspaceKeepsTheSlotAndTheAddBox)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    auto* feature = new ScreenToolsFeature(&window, actions, document, nullptr);
    // Slot 7 with the add box off, given as text, the form in which the workspace file keeps them.
    feature->restorePickerState(QStringLiteral("7"), QStringLiteral("0"));

    IniFile saved;
    WorkspaceParts noColours;
    noColours.colours = false;
    // This save has to come first: both saves write to the same file, and the second one adds the
    // keys whose absence is checked here.
    nrv::workspaceSections().saveAll(saved, noColours);
    EXPECT_FALSE(saved.hasKey(QStringLiteral("Colors"), QStringLiteral("Poz")));
    nrv::workspaceSections().saveAll(saved, WorkspaceParts{});
    EXPECT_EQ(saved.readString(QStringLiteral("Colors"), QStringLiteral("Poz")), QStringLiteral("7"));
    EXPECT_EQ(saved.readString(QStringLiteral("Colors"), QStringLiteral("Add")), QStringLiteral("0"));

    // Slots run from 0 to 15, so 12 is taken, while 16, -1 and text that is no number all give 0.
    // The add box is on for "1" and off for "0" or a missing key.
    const struct
    {
        const char* poz;
        const char* add;
        int slot;
        bool adds;
    } loads[] = {{"12", "1", 12, true}, {"16", "1", 0, true}, {"x", "", 0, false}, {"-1", "0", 0, false}};
    for (const auto& l : loads) {
        IniFile file;
        file.writeString(QStringLiteral("Colors"), QStringLiteral("Poz"), QString::fromLatin1(l.poz));
        // An empty value writes no key at all. The row before left the box on, so this row shows
        // that a missing key turns it off when the slot is there.
        if (*l.add)
            file.writeString(QStringLiteral("Colors"), QStringLiteral("Add"), QString::fromLatin1(l.add));
        nrv::workspaceSections().loadAll(file, WorkspaceLoad{});
        EXPECT_EQ(feature->nextColourSlot(), l.slot) << l.poz;
        EXPECT_EQ(feature->addsToOwnColours(), l.adds) << l.poz;
    }
    // A workspace without colours leaves them as they are.
    nrv::workspaceSections().loadAll(IniFile(), WorkspaceLoad{});
    EXPECT_EQ(feature->nextColourSlot(), 0);
    // Deleted by hand while everything it was given still exists. The action registry is declared
    // after the window, so it is gone before the window is destroyed.
    delete feature;
}

TEST(ColourPicker, SelectedCodeInTheChosenFormat)
{
    ColourPickerDialog dialog(QStringLiteral("Színválasztó"));
    dialog.setSelectionText(QStringLiteral("#0C2238"));
    dialog.setFormatIndex(2);
    EXPECT_EQ(dialog.code(), QStringLiteral("0 0 0")); // the selection counts only while ticked
    dialog.setUseSelection(true);
    EXPECT_EQ(dialog.code(), QStringLiteral("12 34 56"));
    // A selection may also be three decimal numbers with commas. It is read anew without ticking
    // the box again.
    dialog.setSelectionText(QStringLiteral("255,128,0"));
    EXPECT_EQ(dialog.code(), QStringLiteral("255 128 0"));
}

TEST(Ruler, ruler_lines_FromEitherOriginAndKeyInsertion)
{
    FakeSettings settings;
    QStringList inserted;
    RulerWindow ruler;
    QObject::connect(&ruler, &RulerWindow::insertRequested, [&inserted](const QString& text) { inserted << text; });
    ruler.setGeometry(100, 200, 300, 80);
    ruler.pointerAt(QPoint(120, 40));
    EXPECT_EQ(ruler.line(0), QStringLiteral("120,40"));
    EXPECT_EQ(ruler.line(3), QStringLiteral("300, 80"));
    QTest::keyClick(&ruler, Qt::Key_1);
    EXPECT_EQ(inserted, QStringList{QStringLiteral("120,40")});
    QTest::keyClick(&ruler, Qt::Key_Tab); // the origin goes to the bottom-right corner
    ruler.pointerAt(QPoint(120, 40));
    // Counted from the bottom-right corner, x is 300 - 120 = 180. y is 80 - 40 = 40, the same as
    // before because the pointer is at half height.
    EXPECT_EQ(ruler.line(0), QStringLiteral("180,40"));
    // This is the new origin on the screen: 100 + 300 and 200 + 80.
    EXPECT_EQ(ruler.line(2), QStringLiteral("400,280"));
    ruler.setMask(QStringLiteral("left: $x$px; top: $y$px"));
    // The origin is still the bottom-right corner, so the bottom-left point is 300 away in x and 0
    // in y. With a mask set, the key sends the mask with these numbers filled in.
    ruler.pointerAt(QPoint(0, 80));
    QTest::keyClick(&ruler, Qt::Key_1);
    EXPECT_EQ(inserted.last(), QStringLiteral("left: 300px; top: 0px"));

    // Shift+Home shrinks a 2 x 2 ruler to 1 x 1 and no further.
    ruler.setMinimumSize(1, 1);
    ruler.resize(2, 2);
    QTest::keyClick(&ruler, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(ruler.size(), QSize(1, 1));
    QTest::keyClick(&ruler, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(ruler.size(), QSize(1, 1));
}

TEST(Ruler, MarksAndNearestCorner)
{
    const QList<rulerGeometry::Mark> marks = rulerGeometry::marks(45);
    ASSERT_EQ(marks.size(), 4); // 10, 20, 30, 40
    // The mark at 10 is a plain one without a number; the one at 20 is labelled and has the longer
    // line.
    EXPECT_FALSE(marks.at(0).labelled);
    EXPECT_EQ(marks.at(0).shortLength, 5);
    EXPECT_TRUE(marks.at(1).labelled);
    EXPECT_EQ(marks.at(1).longLength, 15);
    const QRect frame(100, 100, 200, 100);
    // The frame covers 100..299 across and 100..199 down. The result lies 2 pixels inside the
    // corner: 102,102 at the top left, and 299 - 2 and 199 - 2 at the bottom right.
    EXPECT_EQ(rulerGeometry::nearestCorner({110, 110}, frame), QPoint(102, 102));
    EXPECT_EQ(rulerGeometry::nearestCorner({290, 190}, frame), QPoint(297, 197));
    // x = 200 is exactly half way across, so neither side is nearer and the point comes back
    // unchanged, its y included.
    EXPECT_EQ(rulerGeometry::nearestCorner({200, 110}, frame), QPoint(200, 110)); // on the middle line
}

// Needs a real X display (QT_QPA_PLATFORM=xcb under Xvfb); the offscreen platform has no screen
// to read.
TEST(ScreenPixels, GrabsMatchTheX11Screen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        GTEST_SKIP() << "no X11 display";
    QWidget orange;
    // Without a frame the window's geometry is that of its orange area, with no title bar around
    // it.
    orange.setWindowFlag(Qt::FramelessWindowHint);
    orange.setAutoFillBackground(true);
    QPalette pal = orange.palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    orange.setPalette(pal);
    orange.setGeometry(50, 60, 100, 80);
    orange.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&orange));
    // Being exposed doesn't mean that the colour has reached the screen yet, so the test gives the
    // display a little more time.
    QTest::qWait(200);
    // The middle of the 100 x 80 window, well away from its edges, turned into screen coordinates.
    const QColor picked = screenPixels::pixel(orange.mapToGlobal(QPoint(50, 40)));
    EXPECT_EQ(colourCodes::format(picked, 1), QStringLiteral("#FF8000"));
    EXPECT_EQ(colourCodes::format(picked, 2), QStringLiteral("255 128 0"));
    EXPECT_EQ(colourCodes::format(picked, 3), QStringLiteral("33023"));

    QTemporaryDir dir;
    // The two pictures are taken one after the other, so nothing on the screen may change in
    // between.
    const QImage ours = screenPixels::grab();
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir.filePath(QStringLiteral("root.png"))});
    ASSERT_TRUE(import.waitForFinished(30000));
    const QImage theirs = QImage(dir.filePath(QStringLiteral("root.png"))).convertToFormat(QImage::Format_RGB32);
    // The sizes must match before the loop, which uses the same x and y in both pictures.
    ASSERT_EQ(ours.size(), theirs.size());
    int differing = 0;
    // The mask drops the top byte, which holds no colour, and compares red, green and blue only.
    // Counting the differences tells a few stray pixels from a wholly wrong picture.
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differing += (ours.pixel(x, y) & 0xFFFFFF) != (theirs.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
