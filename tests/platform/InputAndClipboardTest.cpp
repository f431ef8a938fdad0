/*
 * Checks the text question and the clipboard helpers. The question holds its caller until it is
 * answered, so each answer is queued before the question is asked and is given from the event loop
 * that runs meanwhile. The clipboard tests fill the clipboard through a helper or through Qt and
 * read it back through the helpers. The clipboard is shared by the whole process, so each of these
 * tests sets or clears it before it reads.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "TestFiles.h"
#include "platform/InputAndClipboard.h"

namespace {
// Answers the next modal input box once it is shown.
void answerNextInputBox(const QString& text, bool accept)
{
    // The text and the choice are captured by value, because this function has returned by the
    // time the timer fires. If no input box is the active modal window yet, the call queues itself
    // again, so it keeps trying as long as events are processed.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box)
            return answerNextInputBox(text, accept);
        if (accept) {
            box->setTextValue(text);
            box->accept();
        } else {
            box->reject();
        }
    });
}
} // namespace

TEST(InputAndClipboard, InputTextOkAndCancel)
{
    bool ok = false;
    answerNextInputBox(QStringLiteral("új érték"), true);
    EXPECT_EQ(askForText(QStringLiteral("Cím"), QStringLiteral("Kérdés"), QStringLiteral("régi"), ok, 5000, 5000),
              QString::fromUtf8("új érték"));
    EXPECT_TRUE(ok);

    answerNextInputBox(QStringLiteral("eldobva"), false);
    // Cancelling gives back the text the box was opened with. The flag is still true from the
    // first question, so false here shows that the call itself cleared it.
    EXPECT_EQ(askForText(QStringLiteral("Cím"), QStringLiteral("Kérdés"), QStringLiteral("régi"), ok, -1, -1), QString::fromUtf8("régi"));
    EXPECT_FALSE(ok);
}

TEST(InputAndClipboard, TextAndFileLists)
{
    setClipboardText(QString::fromUtf8("őszi alma"));
    EXPECT_TRUE(clipboardHasText());
    EXPECT_FALSE(clipboardHasPicture());
    EXPECT_EQ(clipboardPlainText(), QString::fromUtf8("őszi alma"));
    EXPECT_EQ(clipboardFileNames(0), QString()); // no file list

    // The clipboard takes ownership of this object, so the test must not delete it.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.html")), QUrl(QStringLiteral("https://x.hu/")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/c.css"))});
    QGuiApplication::clipboard()->setMimeData(data);
    // Index 0 gives all local files, joined by CR LF, and index 1 the first one alone. The web
    // address between them is left out.
    EXPECT_EQ(clipboardFileNames(0), QStringLiteral("/tmp/a b.html\r\n/tmp/c.css"));
    EXPECT_EQ(clipboardFileNames(1), QStringLiteral("/tmp/a b.html"));
}

TEST(InputAndClipboard, ClipboardPictureByExtension)
{
    QTemporaryDir dir;
    QGuiApplication::clipboard()->clear();
    // An empty clipboard is reported as such, and no file is created for it.
    EXPECT_EQ(writeClipboardPicture(dir.filePath(QStringLiteral("none.png"))), ClipboardImageSave::NoPicture);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.png"))));

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    if (QGuiApplication::clipboard()->image().isNull())
        GTEST_SKIP() << "this platform keeps no clipboard";
    struct Case
    {
        const char* name;
        QByteArray magic;
    };
    // The extension picks the format whatever its case: "a.PNG" is written as PNG. The first bytes
    // show what was really written: "e.tif" begins like a bitmap and "f.gif" like a PNG.
    const Case cases[] = {{"a.PNG", "\x89PNG"}, {"b.JPG", "\xFF\xD8"}, {"c.jpeg", "\xFF\xD8"},
                          {"d.bmp", "BM"},      {"e.tif", "BM"},       {"f.gif", "\x89PNG"}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        EXPECT_EQ(writeClipboardPicture(path), ClipboardImageSave::Saved) << c.name;
        EXPECT_TRUE(readFileBytes(path).startsWith(c.magic)) << c.name;
    }
    // The picture is still on the clipboard, so a folder that does not exist gives Failed and not
    // NoPicture.
    EXPECT_EQ(writeClipboardPicture(QStringLiteral("/nonexistent/dir/x.png")), ClipboardImageSave::Failed);
}
