// Saving and closing through the main window's own commands: the bytes written keep the
// encoding and each line's end the file was read with, save-as carries them to the new name,
// and the close question keeps or lets go of the document as answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/workspace/DocumentDialogs.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "core/commands/CommandIds.h"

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

void trigger(MainWindow& w, ActionId action)
{
    ASSERT_TRUE(w.actionRegistry().contains(action)) << action.name;
    w.actionRegistry().trigger(action);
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
    MainWindow w{definitions};
    FakeMessages msgs; // after the window, which makes itself the messages service
    ASSERT_NE(w.documents(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        writeAll(file, c.before);
        w.openDocument(file);
        DocEditor* e = w.editorAt(-1);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(w.activeFileName(), file);
        e->setSelStart(0);
        e->setSelText(QStringLiteral("é"));
        ASSERT_TRUE(e->modified());
        trigger(w, cmd::mi_save);
        EXPECT_EQ(readAll(file), c.after);
        EXPECT_FALSE(e->modified());
    }
}

TEST_F(Saving, ChosenLineEndAndSaveAsCarryOver)
{
    const QString file = path("mixed.txt");
    writeAll(file, "a\r\nb\nc\n");
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages msgs; // after the window, which makes itself the messages service
    w.openDocument(file);
    // The line-end menu rewrites every break of the document.
    trigger(w, cmd::miendchar1);
    trigger(w, cmd::mi_save);
    EXPECT_EQ(readAll(file), QByteArray("a\r\nb\r\nc\r\n"));

    // Save as: the new name gets the text, its encoding and line ends; the old file stays.
    const QString copy = path("copy.txt");
    SaveAsAnswer dialogs;
    dialogs.saveAs = copy;
    w.documents()->setDialogs(dialogs);
    w.editorAt(-1)->setSelStart(0);
    w.editorAt(-1)->setSelText(QStringLiteral("ő"));
    trigger(w, cmd::mi_saveas);
    EXPECT_EQ(w.activeFileName(), copy);
    EXPECT_EQ(w.tabWidget()->tabText(w.tabWidget()->currentIndex()), QStringLiteral("copy.txt"));
    EXPECT_EQ(readAll(copy),
              QByteArray("\xF5"
                         "a\r\nb\r\nc\r\n")); // an ASCII file is read in the legacy page
    EXPECT_EQ(readAll(file), QByteArray("a\r\nb\r\nc\r\n"));

    // A cancelled save-as changes nothing.
    w.editorAt(-1)->setSelText(QStringLiteral("x"));
    dialogs.saveAs.clear();
    trigger(w, cmd::mi_saveas);
    EXPECT_EQ(w.activeFileName(), copy);
    EXPECT_TRUE(w.editorAt(-1)->modified());

    // Save as onto the document's own name is a save, asked nothing.
    dialogs.saveAs = copy;
    const qsizetype asked = msgs.shown.size();
    trigger(w, cmd::mi_saveas);
    EXPECT_FALSE(w.editorAt(-1)->modified());
    EXPECT_TRUE(readAll(copy).contains('x'));
    for (qsizetype i = asked; i < msgs.shown.size(); ++i)
        EXPECT_FALSE(msgs.shown.at(i).text.contains(QStringLiteral("meg van nyitva"))) << msgs.shown.at(i).text.toStdString();
}

TEST_F(Saving, CloseQuestionKeepsOrLetsGo)
{
    const QString file = path("c.txt");
    writeAll(file, "old\n");
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages msgs; // after the window, which makes itself the messages service
    w.openDocument(file);
    const int tabs = w.tabWidget()->count();
    w.editorAt(-1)->setText(QStringLiteral("new\n"));

    msgs.answer = Answer::Cancel; // Cancel: the tab stays, modified
    trigger(w, cmd::mi_closefile);
    ASSERT_EQ(w.tabWidget()->count(), tabs);
    ASSERT_EQ(w.activeFileName(), file);
    EXPECT_TRUE(w.editorAt(-1)->modified());
    EXPECT_TRUE(msgs.shown.last().text.contains(file));

    msgs.answer = Answer::No; // No: the tab goes, the file stays as it was
    trigger(w, cmd::mi_closefile);
    EXPECT_EQ(w.documents()->tabs().tabOfFile(file), -1);
    EXPECT_EQ(readAll(file), QByteArray("old\n"));

    w.openDocument(file);
    w.editorAt(-1)->setText(QStringLiteral("new\n"));
    msgs.answer = Answer::Yes; // Yes: saved, then closed
    trigger(w, cmd::mi_closefile);
    EXPECT_EQ(w.documents()->tabs().tabOfFile(file), -1);
    EXPECT_EQ(readAll(file), QByteArray("new\n"));
}

TEST_F(Saving, NewDocumentGoesToSaveAsAndIsWrittenAsUtf8WithoutMark)
{
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages msgs;
    ASSERT_NE(w.editorAt(-1), nullptr);
    ASSERT_TRUE(w.activeFileName().isEmpty());
    const QString file = path("new.txt");
    SaveAsAnswer dialogs;
    dialogs.saveAs = file;
    w.documents()->setDialogs(dialogs);
    w.editorAt(-1)->setText(QStringLiteral("ő\nx"));
    trigger(w, cmd::mi_save);
    EXPECT_EQ(readAll(file), QByteArray("\xC5\x91\nx"));
    EXPECT_EQ(w.activeFileName(), file);
    EXPECT_FALSE(w.editorAt(-1)->modified());
}
