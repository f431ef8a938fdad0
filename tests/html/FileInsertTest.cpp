// A file inserted as Base64 or as its MD5 digest, into the document or onto the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/commands/ActionRegistry.h"
#include "html/insertion/FileInsertPanel.h"

namespace {

struct RecordedInsertion : MarkupInsertion
{
    void insertMarkup(const MarkupRequest& request) override { inserted << request.code; }
    QStringList inserted;
};

struct FileInsertFixture : ::testing::Test
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    QMainWindow window;
    ActionRegistry actions;
    RecordedInsertion markup;
    PanelTestHost host;
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<FileInsertCommand> command;

    FileInsertFixture()
    {
        actions.build(&window, ActionRegistry::defaultTable());
        PanelRegistry registry;
        registerFileInsertPanel(registry);
        host.createFrom(registry);
        // 58 bytes: the Base64 text breaks its line once, after 76 characters.
        file = writeFileBytes(dir.filePath(QStringLiteral("data.bin")), QByteArray(58, '\xAB'));
        command = std::make_unique<FileInsertCommand>(actions, document, markup, host);
        command->setFileChooser([this](const QString&) { return file; });
    }
    // Runs the command, choosing where and then pressing the panel's button (none: cancel).
    void runWith(bool toClipboard, const char* button)
    {
        QTimer::singleShot(0, [this, toClipboard, button] {
            host.findChild<QRadioButton*>(toClipboard ? QStringLiteral("chk_so2") : QStringLiteral("chk_so1"))->setChecked(true);
            if (button)
                host.findChild<QPushButton*>(QLatin1String(button))->click();
            else
                host.findChild<QPushButton*>(QStringLiteral("btncancel01"))->click();
        });
        command->run();
    }
};

} // namespace

TEST_F(FileInsertFixture, Md5GoesToTheClipboardAndBase64IntoTheDocument)
{
    // The button reads as written, accents and all.
    const auto* base64 = host.findChild<QPushButton*>(QStringLiteral("btnso1"));
    ASSERT_TRUE(base64);
    EXPECT_EQ(base64->text(), QStringLiteral("Base64-kódolás"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    runWith(true, "btnso2");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromLatin1(QCryptographicHash::hash(QByteArray(58, '\xAB'), QCryptographicHash::Md5).toHex().toUpper()));
    EXPECT_TRUE(markup.inserted.isEmpty());

    runWith(false, "btnso1");
    const QByteArray b64 = QByteArray(58, '\xAB').toBase64();
    ASSERT_EQ(markup.inserted.size(), 1);
    EXPECT_EQ(markup.inserted.first(), QString::fromLatin1(b64.left(76) + "\r\n" + b64.mid(76)));
}

TEST_F(FileInsertFixture, CancelOrNoFileLeavesClipboardAndDocument)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    runWith(true, nullptr);
    command->setFileChooser([](const QString&) { return QString(); });
    command->run(); // no file: the panel does not even show
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(markup.inserted.isEmpty());
}

TEST_F(FileInsertFixture, AnUnreadableFileIsSaidNotInserted)
{
    file = dir.filePath(QStringLiteral("missing.bin"));
    runWith(false, "btnso2");
    EXPECT_TRUE(markup.inserted.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("missing.bin")));
}

// The Base64 code of a file goes into the document: one whose code the editor could not address
// is refused before it is read (a sparse file of 1 GiB gives 1.37 GB of code), with the reason.
TEST_F(FileInsertFixture, AFileWhoseCodeTheEditorCannotHoldIsSaidNotInserted)
{
    file = dir.filePath(QStringLiteral("huge.bin"));
    QFile huge(file);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    runWith(false, "btnso1");
    EXPECT_TRUE(markup.inserted.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("huge.bin")));
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("legfeljebb"))) << messages.shown.last().text.toStdString();
}
