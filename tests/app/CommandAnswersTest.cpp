// Commands that have to answer where the user looks: a window at once, or a box that says what
// is missing and where to set it; never a line behind a window, an inner setting's name or an
// empty wizard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ComposedWindowTest.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "html/scripts/ScriptLibrary.h"

namespace {

// What the first window a command opened modally showed: its title, its labels and whether an
// edit of that name stood on it. The window is closed at once.
struct ModalSeen
{
    bool opened = false;
    QString title;
    QString labels;
    bool editShown = false;
};

// `waitMs`: how long a window the command opens later (once the menu has closed) is waited for.
ModalSeen runCapturingModal(QAction* command, const char* edit = nullptr, int waitMs = 3000)
{
    ModalSeen seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen.opened)
            return;
        seen.opened = true;
        seen.title = modal->windowTitle();
        for (const QLabel* l : modal->findChildren<QLabel*>())
            if (l->isVisible())
                seen.labels += l->text() + QLatin1Char('\n');
        if (edit)
            if (const auto* e = modal->findChild<QLineEdit*>(QString::fromLatin1(edit)))
                seen.editShown = e->isVisible();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll.start();
    command->trigger();
    if (waitMs > 0)
        (void)QTest::qWaitFor([&] { return seen.opened; }, waitMs);
    return seen;
}

} // namespace

using CommandAnswers = FullyComposedWindowTest;

// The HTML tutorial not installed: the download centre opens at once, offering it (a request
// told on the status bar alone went unseen under the mouse's hints).
TEST_F(CommandAnswers, TutorialNotInstalledOpensTheDownloadCentreAtOnce)
{
    ASSERT_FALSE(QFileInfo::exists(ProgramFolders::dataPath(QStringLiteral("Data/htmlhelp.html"))));
    const ModalSeen seen = runCapturingModal(w.actionRegistry().actionToPlace(cmd::mi_openhtmlhelp));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, QStringLiteral("Letöltőközpont"));
    EXPECT_TRUE(seen.labels.contains(nrv::texts().general(151))) << seen.labels.toStdString();
}

// With no browser window arranged, the three browser-window commands open no (empty) wizard
// and say so in a box that names the command which arranges them.
TEST_F(CommandAnswers, BrowserWindowCommandsWithoutWindowsSaySoInABox)
{
    for (ActionId id : {cmd::mi_testbrowserscrollup, cmd::mi_testbrowserscrolldown, cmd::mi_testbrowsersclosewin}) {
        messages.shown.clear();
        // The wizard used to open modally within the command.
        const ModalSeen seen = runCapturingModal(w.actionRegistry().actionToPlace(id), nullptr, 0);
        EXPECT_FALSE(seen.opened) << id.name << ": " << seen.title.toStdString();
        ASSERT_EQ(messages.shown.size(), 1) << id.name;
        EXPECT_EQ(messages.shown.first().kind, QStringLiteral("info")) << id.name;
        EXPECT_EQ(messages.shown.first().text,
                  QStringLiteral("Nincs megnyitott böngészőablak.\n\nA külső böngészőket ezzel a paranccsal "
                                 "nyithatod meg és rendezheted el: Nézet > Megtekintés külső alkalmazásokban"));
    }
}

// No image editor to start: the box names the program that is missing and the place of its
// field in the options (never the setting's inner name); Yes opens the options at that field.
TEST_F(CommandAnswers, MissingPictureEditorIsNamedWithThePlaceToSetIt)
{
    const QString place = QStringLiteral(
        "A képszerkesztő program a „Beállítások > Program beállítások” ablak „Alkalmazás” lapjának „Képszerkesztő” mezőjében adható meg.");
    const struct
    {
        QString setting, why;
    } cases[] = {
        {QString(), QStringLiteral("Nincs beállítva képszerkesztő program.")},
        {QStringLiteral("nincs-ilyen-kepszerkeszto"),
         QStringLiteral("A beállított képszerkesztő program nem található:\nnincs-ilyen-kepszerkeszto")},
    };
    for (const auto& c : cases) {
        settings.values[Setting::ProgramPicEditor] = c.setting;
        messages.shown.clear();
        messages.answer = Answer::No;
        w.actionRegistry().actionToPlace(cmd::mi_picedit)->trigger();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown.first().kind, QStringLiteral("yes-no"));
        EXPECT_EQ(messages.shown.first().text,
                  c.why + QStringLiteral("\n\n") + place + QStringLiteral("\n\nMegnyitod most a beállításokat?"));
    }
    messages.answer = Answer::Yes;
    const ModalSeen options = runCapturingModal(w.actionRegistry().actionToPlace(cmd::mi_picedit), "edt_opt3");
    ASSERT_TRUE(options.opened);
    EXPECT_TRUE(options.editShown) << options.title.toStdString();
}

// The dictionaries' settings are titled as the command that opens them.
TEST_F(CommandAnswers, SpellingSettingsAreTitledAsTheirCommand)
{
    const ModalSeen seen = runCapturingModal(w.actionRegistry().actionToPlace(cmd::mi_spell2));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, QStringLiteral("Szóellenőrzés beállításai"));
}

// A fresh data folder: the source-code library opens without asking to convert what the
// program ships, and lists the shipped script.
TEST_F(CommandAnswers, ScriptLibraryAsksNothingOfAFreshDataFolder)
{
    ProgramFolders::installShippedFiles();
    const scriptLibrary::Listing shipped = scriptLibrary::list(scriptLibrary::typeFolder(QStringLiteral("JavaScript")));
    EXPECT_TRUE(shipped.foreign.isEmpty()) << shipped.foreign.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(shipped.scripts.size(), 1);
    EXPECT_EQ(shipped.scripts.first().titleHu, QStringLiteral("Pihenés - Tetris játék"));
    messages.shown.clear();
    const ModalSeen seen = runCapturingModal(w.actionRegistry().actionToPlace(cmd::mi_scriptopen));
    EXPECT_TRUE(seen.opened);
    for (const FakeMessages::Entry& m : messages.shown)
        EXPECT_NE(m.level, -1) << m.kind.toStdString() << ": " << m.text.toStdString();
}
