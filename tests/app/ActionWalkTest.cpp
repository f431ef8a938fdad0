// Every command of the main window's action table either works or says that it comes later:
// walked over the window as the composition root builds and shows it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMetaMethod>

#include "TestSupport.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "core/ProcessFlags.h"
#include "core/commands/ActionRegistry.h"
#include "platform/SingleInstance.h"

namespace {
// QObject keeps "is anyone connected" protected; the walk only reads it. The member is reached
// through a pointer to QObject's own member, which any QObject may be asked with (a cast of the
// action to a derived type it is not would be undefined).
struct ConnectionPeek : QObject
{
    static bool connected(const QAction* a, const QMetaMethod& signal)
    {
        constexpr auto isConnected = &ConnectionPeek::isSignalConnected;
        return (a->*isConnected)(signal);
    }
};

bool handled(const QAction* a)
{
    // A tick read where it matters (automatic showing) is the whole command.
    if (a->isCheckable() && a->property("nrvStateRead").toBool())
        return true;
    return a->menu() || ConnectionPeek::connected(a, QMetaMethod::fromSignal(&QAction::triggered))
        || ConnectionPeek::connected(a, QMetaMethod::fromSignal(&QAction::toggled));
}
} // namespace

// 94 of the table's commands did nothing when chosen: every enabled command has a handler, and
// one that has none is disabled with the coming-later tip.
TEST(ActionWalk, NoEnabledCommandIsSilent)
{
    TempProgramFolder folder;
    FakeMessages messages;
    messages.answer = Answer::No;
    nrv::firstRun = false;
    SingleInstance server(folder.path());
    {
        Composition program(server, {});
        MainWindow& w = program.mainWindow();
        // The whole start, as the program runs it: some commands are wired after the window is made.
        program.start(false);
        QStringList silent;
        int walked = 0;
        for (QAction* a : w.actionRegistry().actions()) {
            if (a->isSeparator() || a->objectName().isEmpty())
                continue;
            ++walked;
            if (ActionRegistry::isComingLater(a)) {
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
                EXPECT_EQ(a->statusTip(), ActionRegistry::comingLaterText()) << a->objectName().toStdString();
                continue;
            }
            if (a->isEnabled() && !handled(a))
                silent << a->objectName() + QStringLiteral(" (") + a->text().remove(QLatin1Char('&')) + QLatin1Char(')');
        }
        EXPECT_GT(walked, 150);
        EXPECT_TRUE(silent.isEmpty()) << silent.size() << " silent commands:\n  " << silent.join(QStringLiteral("\n  ")).toStdString();
        nrv::closingFlag = true;
        w.close();
        nrv::closingFlag = false;
    }
}
