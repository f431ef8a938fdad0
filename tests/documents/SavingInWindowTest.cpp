// Saving and closing through the documents' commands in a window: the bytes written keep the
// encoding and each line's end the file was read with, save-as carries them to the new name,
// and the close question keeps or lets go of the document as answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include "DocumentsHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/CommandIds.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "editor/control/TextBuffer.h"

namespace {
QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void trigger(DocumentsWindowHost& host, ActionId action)
{
    ASSERT_TRUE(host.registry.contains(action)) << action.name;
    host.registry.trigger(action);
}

// The save-as dialog answers with `saveAs`; empty cancels.
struct SaveAsAnswer : DocumentDialogs
{
    QString saveAs;
    QStringList chooseFilesToOpen(const QString&) override { return {}; }
    QString chooseSaveName(const QString&, const QString&, const QString&, int&) override { return saveAs; }
    bool askKey(const QString&, QString&) override { return false; }
};

struct Saving : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};
} // namespace

TEST_F(Saving, CtrlSKeepsTheEncodingAndEveryLinesEnd)
{
    struct Case
    {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        // windows-1250, mixed breaks, no final break: "é" is E9 in the legacy page.
        {"ansi.txt", QByteArray("\xF5 a\r\nb\nc"), QByteArray("\xE9\xF5 a\r\nb\nc")},
        // UTF-16 BE with its mark and CR LF.
        {"be.html", QByteArray("\xFE\xFF\x00<\x00\r\x00\n\x00>\x00\r\x00\n", 14),
         QByteArray("\xFE\xFF\x00\xE9\x00<\x00\r\x00\n\x00>\x00\r\x00\n", 16)},
        // UTF-8 with its mark and old Mac breaks.
        {"mac.txt", QByteArray("\xEF\xBB\xBFq\rw\r"), QByteArray("\xEF\xBB\xBF\xC3\xA9q\rw\r")},
    };
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages msgs; // after the host: what its start said is no test's concern
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        writeAll(file, c.before);
        host.openTab(file);
        DocEditor* e = host.editorAt(-1);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(host.activeFileName(), file);
        e->setSelStart(0);
        e->replaceSelectedText(QStringLiteral("é"));
        ASSERT_TRUE(e->modified());
        trigger(host, cmd::mi_save);
        EXPECT_EQ(readAll(file), c.after);
        EXPECT_FALSE(e->modified());
    }
}

TEST_F(Saving, ChosenLineEndAndSaveAsCarryOver)
{
    const QString file = path("mixed.txt");
    writeAll(file, "a\r\nb\nc\n");
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages msgs; // after the host: what its start said is no test's concern
    host.openTab(file);
    // The line-end menu rewrites every break of the document.
    trigger(host, cmd::miendchar1);
    trigger(host, cmd::mi_save);
    EXPECT_EQ(readAll(file), QByteArray("a\r\nb\r\nc\r\n"));

    // Save as: the new name gets the text, its encoding and line ends; the old file stays.
    const QString copy = path("copy.txt");
    SaveAsAnswer dialogs;
    dialogs.saveAs = copy;
    host.documents().setDialogs(dialogs);
    host.editorAt(-1)->setSelStart(0);
    host.editorAt(-1)->replaceSelectedText(QStringLiteral("ő"));
    trigger(host, cmd::mi_saveas);
    EXPECT_EQ(host.activeFileName(), copy);
    EXPECT_EQ(host.tabWidget()->tabText(host.tabWidget()->currentIndex()), QStringLiteral("copy.txt"));
    EXPECT_EQ(readAll(copy),
              QByteArray("\xF5"
                         "a\r\nb\r\nc\r\n")); // an ASCII file is read in the legacy page
    EXPECT_EQ(readAll(file), QByteArray("a\r\nb\r\nc\r\n"));

    // A cancelled save-as changes nothing.
    host.editorAt(-1)->replaceSelectedText(QStringLiteral("x"));
    dialogs.saveAs.clear();
    trigger(host, cmd::mi_saveas);
    EXPECT_EQ(host.activeFileName(), copy);
    EXPECT_TRUE(host.editorAt(-1)->modified());

    // Save as onto the document's own name is a save, asked nothing.
    dialogs.saveAs = copy;
    const qsizetype asked = msgs.shown.size();
    trigger(host, cmd::mi_saveas);
    EXPECT_FALSE(host.editorAt(-1)->modified());
    EXPECT_TRUE(readAll(copy).contains('x'));
    for (qsizetype i = asked; i < msgs.shown.size(); ++i)
        EXPECT_FALSE(msgs.shown.at(i).text.contains(QStringLiteral("meg van nyitva"))) << msgs.shown.at(i).text.toStdString();
}

TEST_F(Saving, CloseQuestionKeepsOrLetsGo)
{
    const QString file = path("c.txt");
    writeAll(file, "old\n");
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages msgs; // after the host: what its start said is no test's concern
    host.openTab(file);
    const int tabs = host.tabWidget()->count();
    host.editorAt(-1)->buffer().setText(QStringLiteral("new\n"));

    msgs.answer = Answer::Cancel; // Cancel: the tab stays, modified
    trigger(host, cmd::mi_closefile);
    ASSERT_EQ(host.tabWidget()->count(), tabs);
    ASSERT_EQ(host.activeFileName(), file);
    EXPECT_TRUE(host.editorAt(-1)->modified());
    EXPECT_TRUE(msgs.shown.last().text.contains(file));

    msgs.answer = Answer::No; // No: the tab goes, the file stays as it was
    trigger(host, cmd::mi_closefile);
    EXPECT_EQ(host.documents().tabs().tabOfFile(file), -1);
    EXPECT_EQ(readAll(file), QByteArray("old\n"));

    host.openTab(file);
    host.editorAt(-1)->buffer().setText(QStringLiteral("new\n"));
    msgs.answer = Answer::Yes; // Yes: saved, then closed
    trigger(host, cmd::mi_closefile);
    EXPECT_EQ(host.documents().tabs().tabOfFile(file), -1);
    EXPECT_EQ(readAll(file), QByteArray("new\n"));
}

TEST_F(Saving, NewDocumentGoesToSaveAsAndIsWrittenAsUtf8WithoutMark)
{
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages msgs;
    ASSERT_NE(host.editorAt(-1), nullptr);
    ASSERT_TRUE(host.activeFileName().isEmpty());
    const QString file = path("new.txt");
    SaveAsAnswer dialogs;
    dialogs.saveAs = file;
    host.documents().setDialogs(dialogs);
    host.editorAt(-1)->buffer().setText(QStringLiteral("ő\nx"));
    trigger(host, cmd::mi_save);
    EXPECT_EQ(readAll(file), QByteArray("\xC5\x91\nx"));
    EXPECT_EQ(host.activeFileName(), file);
    EXPECT_FALSE(host.editorAt(-1)->modified());
}
