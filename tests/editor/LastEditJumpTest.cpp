// The jump to the last edit (mi_lstedt): back to the place in the active document, in the tab
// of another document brought in front, or a message when that document is no longer open.
#include <gtest/gtest.h>

#include <QHash>
#include <QMainWindow>

#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/events/LastEditJump.h"

namespace {
// The tabs of open files: showing one makes its document the active one.
class TabsOpener : public FakeOpener
{
public:
    explicit TabsOpener(FakeDocument& active) : m_active(active) {}
    bool showIfOpen(const QString& path) override
    {
        shownTabs << path;
        DocEditor* e = tabs.value(path);
        if (!e)
            return false;
        m_active.file = path;
        m_active.editorWidget = e;
        return true;
    }
    QHash<QString, DocEditor*> tabs;
    QStringList shownTabs;

private:
    FakeDocument& m_active;
};

struct LastEditFixture
{
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
    TabsOpener opener{document};
    DocEditor first, second;
    std::unique_ptr<LastEditJump> lastEdit;

    LastEditFixture()
    {
        actions.build(&window, ActionRegistry::defaultTable());
        lastEdit = std::make_unique<LastEditJump>(actions, document, opener);
        first.buffer().setText(QStringLiteral("1\n2\n3\n4\nfifth line\n6\n"));
        second.buffer().setText(QStringLiteral("other\n"));
        opener.tabs = {{QStringLiteral("/site/a.html"), &first}, {QStringLiteral("/site/b.html"), &second}};
        document.documents = 2;
        activate(QStringLiteral("/site/a.html"), &first);
    }
    void activate(const QString& file, DocEditor* editor)
    {
        document.file = file;
        document.editorWidget = editor;
    }
    void jump() { actions.trigger(cmd::mi_lstedt); }
};
} // namespace

TEST(LastEditJump, ReturnsToThePlaceInItsOwnTabOrSaysTheDocumentIsGone)
{
    LastEditFixture f;
    // Nothing edited yet: the failure says why.
    f.jump();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.first().text, QStringLiteral("Még nincs hová visszaugrani: az indítás óta nem szerkesztettél szöveget."));

    f.first.setCaretXY({3, 5});
    f.lastEdit->record(&f.first);
    // In the active document: the caret goes back, no tab is looked for.
    f.first.setCaretXY({1, 1});
    f.jump();
    EXPECT_EQ(f.first.caretX(), 3);
    EXPECT_EQ(f.first.caretY(), 5);
    EXPECT_TRUE(f.opener.shownTabs.isEmpty());

    // In another tab: that tab comes in front with the caret at the place.
    f.first.setCaretXY({1, 1});
    f.activate(QStringLiteral("/site/b.html"), &f.second);
    f.jump();
    EXPECT_EQ(f.opener.shownTabs, QStringList{QStringLiteral("/site/a.html")});
    EXPECT_EQ(f.document.editor(), &f.first);
    EXPECT_EQ(f.first.caretX(), 3);
    EXPECT_EQ(f.first.caretY(), 5);

    // Its document closed: the message names the file and the command is disabled.
    f.opener.tabs.remove(QStringLiteral("/site/a.html"));
    f.activate(QStringLiteral("/site/b.html"), &f.second);
    f.messages.shown.clear();
    f.jump();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown.first().text.endsWith(QStringLiteral("\r\n/site/a.html")));
    EXPECT_FALSE(f.actions.isEnabled(cmd::mi_lstedt));
}

TEST(LastEditJump, RecordsOnlyWhileRecording)
{
    LastEditFixture f;
    f.first.setCaretXY({1, 2});
    f.lastEdit->record(&f.first);
    f.lastEdit->place().recording = false;
    f.first.setCaretXY({1, 5});
    f.lastEdit->record(&f.first);
    EXPECT_EQ(f.lastEdit->place().fileName, QStringLiteral("/site/a.html"));
    EXPECT_EQ(f.lastEdit->place().column, 1);
    EXPECT_EQ(f.lastEdit->place().line, 2);
}
