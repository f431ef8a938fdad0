// Esc ("Általános: Leállítása") stops or closes whatever is in front, one thing a press: the
// ruler, the favourite resources' filter, the group-operations window, the table of contents'
// filter, each before the document takes the focus; first of all a running spell check.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "ComposedWindowTest.h"
#include "app/EditCommandWiring.h"
#include "app/SecondaryWindows.h"
#include "app/frame/PanelStatusBar.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "editor/control/DocEditor.h"
#include "editor/spelling/SpellCheckRun.h"
#include "search/SpellingSidePanel.h"

namespace {
// Shows the window and waits until it is active before each test, because a widget can hold the
// keyboard focus only in an active window.
struct EscapeKey : FullyComposedWindowTest
{
    std::unique_ptr<EditCommandWiring> editing{Composition::makeEditing(w, nullptr, nullptr)};

    void SetUp() override
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // One press; a highlighted status line would take it for itself.
    void esc()
    {
        w.panelStatusBar()->highlightBox()->hide();
        w.action(cmd::miglobal3)->trigger();
    }
    // Searches all descendants of the window and gives null when none has both the type and the
    // name, so callers assert the result before using it.
    template <typename T> T* named(const char* name) { return w.findChild<T*>(QString::fromLatin1(name)); }
    // Activation and focus are only requests to the window system, so the result is waited for;
    // false means that the focus did not arrive in time.
    bool focusOn(QWidget* widget)
    {
        widget->activateWindow();
        widget->setFocus();
        return QTest::qWaitFor([widget] { return widget->hasFocus(); });
    }
};
} // namespace

TEST_F(EscapeKey, SwitchesTheRulerOffFirst)
{
    w.action(cmd::mi_ruler)->trigger();
    auto* ruler = named<QWidget>("frmruler");
    ASSERT_NE(ruler, nullptr);
    ASSERT_TRUE(ruler->isVisible());
    esc();
    EXPECT_FALSE(ruler->isVisible());
}

TEST_F(EscapeKey, EmptiesTheFavouriteResourcesFilter)
{
    w.action(cmd::mi_recenttool)->trigger();
    auto* filter = named<QLineEdit>("edtrecentfilter");
    ASSERT_NE(filter, nullptr);
    filter->setText(QStringLiteral("index"));
    // With the focus in the filter one press empties it and leaves the focus there.
    ASSERT_TRUE(focusOn(filter));
    esc();
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_TRUE(filter->hasFocus());
}

TEST_F(EscapeKey, ClosesTheGroupOperationsWindowAndTheDocumentTakesTheFocus)
{
    ASSERT_NE(w.editorAt(-1), nullptr);
    w.action(cmd::mi_groupoperations)->trigger();
    QWidget* groups = w.secondaryWindows().windows().window(QStringLiteral("frmgroupoperations"));
    ASSERT_NE(groups, nullptr);
    ASSERT_TRUE(groups->isVisible());
    esc();
    EXPECT_FALSE(groups->isVisible());
    // The window must be hidden as soon as the command returns, but the focus may reach the editor
    // only after further events, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return w.editorAt(-1)->hasFocus(); }));
}

TEST_F(EscapeKey, EmptiesTheContentsFilterAndItsListHandsTheFocusToIt)
{
    w.editorAt(-1)->setText(QStringLiteral("<h1>Első</h1>\n<h2>Második</h2>\n"));
    w.action(cmd::mi_content)->trigger();
    auto* filter = named<QLineEdit>("edtcontentfilter");
    auto* list = named<QListWidget>("lbcontent");
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(list, nullptr);
    filter->setText(QStringLiteral("Első"));
    // Starts from the list, not the filter, so two presses are needed: the first only moves the
    // focus and keeps "Első", the second empties the filter.
    ASSERT_TRUE(focusOn(list));
    esc();
    EXPECT_TRUE(filter->hasFocus());
    EXPECT_EQ(filter->text(), QStringLiteral("Első"));
    esc();
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_TRUE(filter->hasFocus());
}

TEST_F(EscapeKey, StopsARunningSpellCheck)
{
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        GTEST_SKIP() << "the en_US dictionary (hunspell-en-us) is needed";
    settings.values[Setting::SpellDictonaryPath] = QStringLiteral("/usr/share/hunspell");
    settings.values[Setting::SpellDictonaryName] = QStringLiteral("hunspell::en_US.aff::en_US.dic");
    // The step length is static and shared by every check in the process, so the old value is kept
    // and put back.
    const int stepMs = SpellCheckRun::stepMs;
    SpellCheckRun::stepMs = 0; // a line a step: the check runs on after the command
    // With one line a step, 2000 lines leave plenty of work when Esc comes.
    w.editorAt(-1)->setText(QStringLiteral("all right here\n").repeated(2000));
    w.action(cmd::mi_spell1)->trigger();
    auto* spelling = w.findChild<SpellingSidePanel*>();
    ASSERT_NE(spelling, nullptr);
    // Both states are stored now and asserted after the step length is restored, since a failing
    // ASSERT leaves the test at once.
    const bool running = spelling->checking();
    esc();
    const bool stopped = !spelling->checking();
    SpellCheckRun::stepMs = stepMs;
    // Without this a check that had already finished by itself would pass as stopped.
    ASSERT_TRUE(running);
    EXPECT_TRUE(stopped);
}
