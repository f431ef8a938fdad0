// The clips panel and the completion lists in the main window offscreen, with the libraries
// and the tag reference the program ships.
#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "documents/completion/CompletionFeature.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "core/ProgramFolders.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/clips/ClipsPanel.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/control/DocEditor.h"

namespace {

void typeText(QWidget* w, const QString& text)
{
    while (w->focusProxy()) // keys reach the widget that takes the focus
        w = w->focusProxy();
    for (QChar c : text) {
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

} // namespace

TEST(CompletionFeature, TypingABlankAfterAnAnchorOffersItsAttributes)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    settings.values[Setting::ProgramAutoReplace] = QStringLiteral("1");
    settings.values[Setting::EdithelpAutoCompletionParamDelimiter] = QStringLiteral("\"");
    ProgramFolders::installShippedFiles();
    ASSERT_TRUE(QFile::exists(CompletionCommand::referenceFile()));
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    std::unique_ptr<CompletionFeature> made(Composition::makeCompletion(w, nullptr));
    CompletionFeature& wiring = *made;
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.loader().loadedName() == QLatin1String("html"); }));
    EXPECT_GT(wiring.panel()->grid()->rowCount(), 10);
    EXPECT_EQ(wiring.panel()->grid()->item(0, 0)->text(), QStringLiteral("<"));

    // The commands of the feature work now.
    for (ActionId name : std::initializer_list<ActionId>{cmd::micompletion, cmd::mi_jokers, cmd::mi_clip1, cmd::mi_clip2, cmd::mi_clippanel,
                                                         cmd::midefault1}) {
        QAction* a = w.actionRegistry().actionToPlace(name);
        ASSERT_NE(a, nullptr) << name.name;
        EXPECT_FALSE(ActionRegistry::isComingLater(a)) << name.name;
    }
    EXPECT_EQ(w.actionRegistry().actionToPlace(cmd::micompletion)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Space));
    EXPECT_TRUE(w.actionRegistry().isChecked(cmd::mi_clip2));
    w.actionRegistry().trigger(cmd::mi_clippanel);
    EXPECT_TRUE(wiring.panel()->isVisible());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>\n");
    f.close();
    w.openDocument(file);
    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->setSelStart(e->textLength());
    wiring.command().tagList()->timerInterval = 1;
    typeText(e, QStringLiteral("<a "));
    CompletionProposal* list = wiring.command().tagList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    for (const char* attribute : {"href=", "target=", "rel=", "id="})
        EXPECT_TRUE(list->insertList.contains(QString::fromLatin1(attribute))) << attribute;
    EXPECT_TRUE(list->title.startsWith(QStringLiteral("A - ")));
    EXPECT_FALSE(w.actionRegistry().isEnabled(cmd::miglobal3)); // Esc is the list's now
    list->cancel();
    EXPECT_TRUE(w.actionRegistry().isEnabled(cmd::miglobal3));

    // A shipped clip by its name, the way automatic insertion calls it.
    e->setText(QStringLiteral("word"));
    e->setSelStart(0);
    e->setSelLength(4);
    ASSERT_TRUE(wiring.command().insertClipByName(QStringLiteral("strong_sel")));
    EXPECT_EQ(e->text(), QStringLiteral("<strong>word</strong>"));
    EXPECT_EQ(wiring.panel()->currentEntry(), wiring.loader().library().find(QStringLiteral("strong_sel")));
}

TEST(CompletionFeature, F2WithNothingToActOnSaysWhereItWorks)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages; // after the window, which presents messages itself
    w.show();
    std::unique_ptr<CompletionFeature> made(Composition::makeCompletion(w, nullptr));
    // No file panel focus, no floating preview, no tag list: an answer on the information bar.
    w.actionRegistry().trigger(cmd::midefault1);
    const auto answer = std::find_if(messages.shown.cbegin(), messages.shown.cend(), [](const FakeMessages::Entry& m) {
        return m.text.startsWith(QStringLiteral("Az F2 itt nem végez műveletet"));
    });
    ASSERT_NE(answer, messages.shown.cend());
    EXPECT_EQ(answer->level, int(MessageLevel::Information));
    EXPECT_TRUE(answer->kind.isEmpty()); // a line, not a box
}

// The clips panel holds nothing until it is first shown; its command shows it filled with the
// library loaded meanwhile, and a change of document that only asks which library it shows
// makes nothing.
TEST(CompletionFeature, ClipsPanelIsFilledWhenItsCommandFirstShowsIt)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    ProgramFolders::installShippedFiles();
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    std::unique_ptr<CompletionFeature> made(Composition::makeCompletion(w, nullptr));
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->loader().loadedName() == QLatin1String("html"); }));
    w.newDocumentTab();
    QCoreApplication::processEvents();
    ClipsPanel* panel = made->panel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->widget(), nullptr);
    EXPECT_EQ(panel->currentLibrary(), QStringLiteral("html"));

    w.actionRegistry().trigger(cmd::mi_clippanel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(w.actionRegistry().isChecked(cmd::mi_clippanel));
    ASSERT_NE(panel->widget(), nullptr);
    EXPECT_GT(panel->grid()->rowCount(), 10);
    EXPECT_EQ(panel->libraries()->currentText(), QStringLiteral("html"));
}
