// The completion lists over a window host that holds the documents, with the libraries and the
// tag reference the program ships.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../documents/DocumentsHostTestSupport.h"
#include "core/ProgramFolders.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/completion/CompletionFeature.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/clips/ClipsPanel.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/completion/CompletionProposal.h"
#include "editor/lang/LangActions.h"
#include "html/insertion/MarkupInserter.h"
#include "html/reference/TagReference.h"

namespace {

// Each character goes out as a press and a release through sendEvent, which calls the handlers
// directly, so the widget has dealt with the whole text when this returns. Only what hangs on a
// timer or a posted event still needs a running event loop.
void typeText(QWidget* w, const QString& text)
{
    while (w->focusProxy()) // keys reach the widget that takes the focus
        w = w->focusProxy();
    for (QChar c : text) {
        // Qt's codes for letters are those of the capitals, so 'a' is sent as 0x41, Qt::Key_A,
        // while the event's text keeps the small letter that is to be typed. A sign without a
        // capital keeps its code: '<' is 0x3C, Qt::Key_Less.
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
    // The files are installed before the feature is built; without the reference file there would
    // be no attributes to offer, so the test stops here.
    ASSERT_TRUE(QFile::exists(CompletionCommand::referenceFile()));
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    host.window.show();
    CompletionFeature wiring(definitions, host, host.documents(), host.windowDocuments().langActions(), nullptr,
                             std::make_unique<TagReference>());
    // Clips go in through the program's one insertion routine.
    MarkupInserter markup(host.activeDocument());
    wiring.command().setMarkupInsertion(&markup);
    // The library need not be loaded when the constructor returns: qWaitFor runs the event loop
    // until its name is html, and the grid checks below count on its rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.loader().loadedName() == QLatin1String("html"); }));
    EXPECT_GT(wiring.panel()->grid()->rowCount(), 10);
    EXPECT_EQ(wiring.panel()->grid()->item(0, 0)->text(), QStringLiteral("<"));

    // The commands of the feature work now.
    for (ActionId name : {cmd::micompletion, cmd::mi_jokers, cmd::mi_clip1, cmd::mi_clip2, cmd::mi_clippanel, cmd::midefault1}) {
        QAction* a = host.registry.actionToPlace(name);
        ASSERT_NE(a, nullptr) << name.name;
        EXPECT_FALSE(ActionRegistry::isComingLater(a)) << name.name;
    }
    EXPECT_EQ(host.registry.actionToPlace(cmd::micompletion)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Space));
    EXPECT_TRUE(host.registry.actionToPlace(cmd::mi_clip2)->isChecked());
    host.registry.actionToPlace(cmd::mi_clippanel)->trigger();
    EXPECT_TRUE(wiring.panel()->isVisible());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>\n");
    f.close();
    host.openTab(file);
    DocEditor* e = host.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    // The caret goes behind the line break, so the anchor is typed on a line of its own after the
    // open paragraph.
    e->setSelStart(e->buffer().textLength());
    // Set before the typing, since the list need not be open when typeText returns; the wait below
    // lets the event loop run until it is.
    wiring.command().tagList()->timerInterval = 1;
    typeText(e, QStringLiteral("<a "));
    CompletionProposal* list = wiring.command().tagList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    for (const char* attribute : {"href=", "target=", "rel=", "id="})
        EXPECT_TRUE(list->insertList.contains(QString::fromLatin1(attribute))) << attribute;
    EXPECT_TRUE(list->title.startsWith(QStringLiteral("A - ")));
    EXPECT_FALSE(host.registry.actionToPlace(cmd::miglobal3)->isEnabled()); // Esc is the list's now
    list->cancel();
    EXPECT_TRUE(host.registry.actionToPlace(cmd::miglobal3)->isEnabled());

    // A shipped clip by its name, the way automatic insertion calls it.
    e->buffer().setText(QStringLiteral("word"));
    // Characters 0 to 4 are the whole word, so the clip wraps it in its opening and closing tag.
    // The panel then has the same clip as its current entry.
    e->setSelStart(0);
    e->setSelLength(4);
    ASSERT_TRUE(wiring.command().insertClipByName(QStringLiteral("strong_sel")));
    EXPECT_EQ(e->buffer().text(), QStringLiteral("<strong>word</strong>"));
    EXPECT_EQ(wiring.panel()->currentEntry(), wiring.loader().library().find(QStringLiteral("strong_sel")));
}
