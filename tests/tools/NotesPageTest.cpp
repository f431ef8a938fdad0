// The notes page of the left panel over the window host: Ctrl+F2 brings it forward and closes
// it, and entering a document that has a note says so in a tip.
#include <gtest/gtest.h>

#include <QAction>

#include "TestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "core/ProgramFolders.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "tools/notes/NotesText.h"
#include "tools/notes/Notes.h"

namespace {
class NotesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values[Setting::NotesFile] = QStringLiteral("notes.txt");
        settings.values[Setting::NotesInfo] = QStringLiteral("1");
        notesFile = Notes::resolveFile(QStringLiteral("notes.txt"));
    }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeWindowHost host;
    QString notesFile;
};
} // namespace

TEST_F(NotesPageTest, CommandShowsAndHidesThePageAndADocumentWithANoteGetsATip)
{
    const QString document = folder.file(QStringLiteral("site/index.html"));
    QString error;
    ASSERT_TRUE(NotesText::save(notesFile, NotesText::keyLine(document) + QStringLiteral("\nfix the header\n"), &error))
        << error.toStdString();
    Notes notes(host, nullptr);
    QWidget* page = host.leftPages.value(0);
    ASSERT_NE(page, nullptr);

    QAction* toggle = host.actions().actionToPlace(cmd::mi_leftbar);
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    EXPECT_TRUE(host.leftPageShown(page));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_NE(notes.madePanel(), nullptr); // its memo takes the focus
    toggle->trigger();
    EXPECT_FALSE(host.leftPageShown(page));
    EXPECT_FALSE(toggle->isChecked());

    // Another tab in front: a document with a note says so; one without, or no editor, does not.
    DocEditor editor;
    host.document.editorWidget = &editor;
    host.document.file = folder.file(QStringLiteral("site/other.html"));
    host.changeTab();
    EXPECT_TRUE(messages.tips.isEmpty());
    host.document.file = document;
    host.changeTab();
    ASSERT_EQ(messages.tips.size(), 1);
    EXPECT_EQ(messages.tips.first().number, 13);
    EXPECT_EQ(messages.tips.first().fileName, QStringLiteral("index.html"));
    host.document.editorWidget = nullptr;
    host.changeTab();
    EXPECT_EQ(messages.tips.size(), 1);
}
