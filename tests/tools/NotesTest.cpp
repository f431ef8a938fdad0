// The notes: a document's note found by its heading, a note deleted at the caret, the file
// written as UTF-16 and deleted for an empty memo, and the memo's typing and section jumps.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "Unprivileged.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "tools/notes/NotesPanel.h"
#include "tools/notes/NotesText.h"

TEST(notes, KeyLineTellsDocumentsOfOneNameApart)
{
    const QStringList lines = {QStringLiteral("general"), QStringLiteral("[x.html /a/x.html]"), QStringLiteral("text")};
    EXPECT_EQ(NotesText::keyLine(QStringLiteral("/a/x.html")), QStringLiteral("[x.html /a/x.html]"));
    EXPECT_EQ(NotesText::findLine(lines, NotesText::keyLine(QStringLiteral("/a/x.html"))), 1);
    EXPECT_EQ(NotesText::findLine(lines, NotesText::keyLine(QStringLiteral("/b/x.html"))), -1);
    EXPECT_EQ(NotesText::filePath(QStringLiteral("notes.ini"), QStringLiteral("/data")), QStringLiteral("/data/notes.ini"));
    EXPECT_EQ(NotesText::filePath(QStringLiteral("/elsewhere/n.ini"), QStringLiteral("/data")), QStringLiteral("/elsewhere/n.ini"));
}

TEST(notes, NoteAtTheCaretRunsToTheNextBoundaryOrTheEnd)
{
    const QStringList lines = {QStringLiteral("above"), QStringLiteral("[one]"), QStringLiteral("a"), QStringLiteral(""),
                               QStringLiteral("[two]"), QStringLiteral("b"),     QStringLiteral("c")};
    struct Case
    {
        int caret, first, end;
    } cases[] = {
        {0, -1, -1}, // above the first heading: nothing
        {2, 1, 4},   // a middle note ends before the next heading
        {3, 1, 4},   // from an empty line the heading above counts
        {6, 4, 7},   // the last note runs to the end
    };
    for (const Case& c : cases) {
        const NotesText::Range r = NotesText::noteAt(lines, c.caret);
        EXPECT_EQ(r.first, c.first) << c.caret;
        EXPECT_EQ(r.end, c.end) << c.caret;
    }
    // A line that only ends with "]" bounds a note but is no heading.
    EXPECT_EQ(NotesText::noteAt({QStringLiteral("x]"), QStringLiteral("y")}, 1).first, -1);
    EXPECT_EQ(NotesText::sectionNames(lines), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST(notes, SavingWritesUtf16AndAnEmptyMemoDeletesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.ini"));
    QString error;
    ASSERT_TRUE(NotesText::save(path, QStringLiteral("[á]\nő"), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\xFF\xFE"));
    f.close();
    QString text;
    ASSERT_TRUE(NotesText::load(path, &text));
    EXPECT_EQ(text, QStringLiteral("[á]\nő"));
    ASSERT_TRUE(NotesText::save(path, QString(), &error));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(NotesText::save(path, QString(), &error)); // none made
    EXPECT_FALSE(QFile::exists(path));
}

// Notes their file could not take go into a new file of their own, named after it, in the
// first folder that takes one; only the user may read it (one folder may be everybody's).
TEST(notes, AKeptCopyGoesToTheFirstFolderThatTakesIt)
{
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("blocked")); // a file where a folder should be
    QFile(blocked).open(QIODevice::WriteOnly);
    const QString text = QStringLiteral("[á]\nő");
    const QString copy = NotesText::keepCopy(text, QStringLiteral("/x/notes.ini"), {blocked, dir.filePath(QStringLiteral("kept"))});
    ASSERT_TRUE(copy.startsWith(dir.filePath(QStringLiteral("kept/notes.ini.")))) << copy.toStdString();
    EXPECT_EQ(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QString read;
    ASSERT_TRUE(NotesText::load(copy, &read));
    EXPECT_EQ(read, text);
    // A second copy never replaces the first.
    EXPECT_NE(NotesText::keepCopy(text, QStringLiteral("/x/notes.ini"), {dir.filePath(QStringLiteral("kept"))}), copy);
    EXPECT_TRUE(NotesText::keepCopy(text, QStringLiteral("/x/notes.ini"), {blocked}).isEmpty());
}

TEST(notes, PanelFindsMakesAndDeletesNotes)
{
    FakeMessages messages;
    QTemporaryDir dir;
    DocEditor editor;
    FakeDocument document;
    document.editorWidget = &editor;
    QString& file = document.file;
    file = QStringLiteral("/a/x.html");
    NotesPanel panel(dir.filePath(QStringLiteral("notes.ini")), document, nullptr);
    ASSERT_TRUE(panel.load());
    QPlainTextEdit* memo = panel.memo();

    // No note yet: a search without creating finds nothing; as a command the heading is made.
    EXPECT_FALSE(panel.searchNote(false));
    EXPECT_TRUE(panel.searchNote(true));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[x.html /a/x.html]\n"));
    EXPECT_TRUE(panel.hasNoteFor(file));
    EXPECT_FALSE(panel.hasNoteFor(QStringLiteral("/b/x.html")));

    // Typing "<" pairs it, the caret between.
    QTest::keyClicks(memo, QStringLiteral("see <"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[x.html /a/x.html]\nsee <>"));
    EXPECT_EQ(memo->textCursor().positionInBlock(), 5);

    // A new note from the selection goes to the end, after a line break.
    editor.buffer().setText(QStringLiteral("Topic"));
    editor.selectAll();
    panel.newNote();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[x.html /a/x.html]\nsee <>\n[Topic]"));
    EXPECT_EQ(panel.sections()->count(), 2);

    // A section chosen: the caret goes below its heading.
    panel.jumpToSection(QStringLiteral("x.html /a/x.html"));
    EXPECT_EQ(memo->textCursor().blockNumber(), 1);

    // Deleting the last note takes it to the end; the first keeps its text.
    QTextCursor c(memo->document()->lastBlock());
    memo->setTextCursor(c);
    panel.deleteNote();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[x.html /a/x.html]\nsee <>\n"));

    // Saved and read again; an emptied memo deletes the file.
    EXPECT_TRUE(panel.save(false).isEmpty());
    EXPECT_TRUE(QFile::exists(panel.filePath()));
    memo->clear();
    EXPECT_TRUE(panel.save(false).isEmpty());
    EXPECT_FALSE(QFile::exists(panel.filePath()));
}

// A notes file that cannot be read is never written over.
TEST(notes, AnUnreadableFileIsKept)
{
    if (!unprivileged::runHere())
        return;
    FakeMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[kept]\n");
    f.close();
    f.setPermissions(QFileDevice::Permissions());
    FakeDocument document;
    NotesPanel panel(path, document, nullptr);
    EXPECT_FALSE(panel.load());
    panel.memo()->setPlainText(QStringLiteral("new"));
    EXPECT_FALSE(panel.save(false).isEmpty());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[kept]\n"));
}

TEST(notes, PopupListsOnlyWhatCanBeDone)
{
    QTemporaryDir dir;
    FakeDocument document;
    NotesPanel panel(dir.filePath(QStringLiteral("notes.ini")), document, nullptr);
    auto shown = [&panel] {
        QStringList out;
        for (QAction* a : panel.makePopup()->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Min&det kijelöli")});

    panel.memo()->insertPlainText(QStringLiteral("abc"));
    panel.memo()->selectAll();
    EXPECT_EQ(shown(),
              (QStringList{QStringLiteral("&Visszavonás"), QStringLiteral("-"), QStringLiteral("&Kivágás"), QStringLiteral("&Másolás"),
                           QStringLiteral("-"), QStringLiteral("Min&det kijelöli")}));
}
