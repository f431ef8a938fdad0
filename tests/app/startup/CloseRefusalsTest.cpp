// Every reason the close refuses: the window stays, the settings file is back under its own
// name, the closing flag is down, and the user is told why.
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>
#include "editor/control/DocEditor.h"
#include <gtest/gtest.h>
#include <memory>

#include "../ComposedWindowTest.h"
#include "FakeSecretStore.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/userprograms/UserCommandRunner.h"
#include "tools/userprograms/UserCommandTable.h"
#include "app/MainWindowCapabilities.h"
#include <QStandardPaths>
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "app/CloseSequence.h"
#include "app/StartupSequence.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/ProcessFlags.h"
#include "core/capabilities/RemoteSites.h"
#include "core/operations/Operations.h"
#include "utils/IniFile.h"
#include "core/TextTables.h"

namespace {

struct Close : ::testing::Test
{
    TempProgramFolder folder;
    FakeSecretStore secrets;
    std::unique_ptr<SettingsLifecycle> life;
    QString oldCwd = QDir::currentPath();
    LangDefinitions definitions; // outlives the window
    std::unique_ptr<MainWindow> frm;
    std::unique_ptr<FakeMessages> msgs;

    void SetUp() override
    {
        nrv::closingFlag = false;
        nrv::startingUp = true;
        {
            IniFile ini(prog(QStringLiteral("config.ini")));
            ini.writeString(QStringLiteral("Program"), QStringLiteral("Tips"), QStringLiteral("1"));
            ASSERT_TRUE(ini.saveAs(prog(QStringLiteral("config.ini"))));
        }
        life = std::make_unique<SettingsLifecycle>(&secrets);
        frm = std::make_unique<MainWindow>(definitions, life.get());
        frm->startup().initialise();
        frm->show();
        msgs = std::make_unique<FakeMessages>();
        // A value changed during the run: written only when the close goes ahead.
        nrv::settings().setText(Setting::ProgramTips, QStringLiteral("0"));
    }
    void TearDown() override
    {
        msgs->answer = Answer::No;
        frm.reset();
        msgs.reset();
        life.reset();
        QDir::setCurrent(oldCwd);
        nrv::startingUp = false;
        nrv::closingFlag = false;
    }
    QString prog(const QString& n) const { return QDir(folder.path()).filePath(n); }
    void expectRefused(const char* why)
    {
        EXPECT_FALSE(frm->close()) << why;
        EXPECT_TRUE(frm->isVisible()) << why;
        EXPECT_FALSE(nrv::closingFlag) << why;
        EXPECT_FALSE(QFileInfo::exists(prog(QStringLiteral("config.bck")))) << why;
        EXPECT_TRUE(QFileInfo::exists(prog(QStringLiteral("config.ini")))) << why;
    }
    QString lastText() const { return msgs->shown.isEmpty() ? QString() : msgs->shown.last().text; }
};

} // namespace

TEST_F(Close, RunningWorkAsksFirstAndNoKeepsTheWindowWithNothingSaved)
{
    RunningOperation upload(QStringLiteral("Feltöltés: index.html"));
    msgs->answer = Answer::No;
    expectRefused("running work");
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Folyamatban van a következő művelet:")));
    EXPECT_TRUE(lastText().contains(QStringLiteral("\"Feltöltés: index.html\"")));
    EXPECT_FALSE(upload.stopRequested());
    EXPECT_EQ(IniFile(prog(QStringLiteral("config.ini"))).readString(QStringLiteral("Program"), QStringLiteral("Tips")),
              QStringLiteral("1"));

    // Yes asks the work to stop and the close goes on.
    msgs->answer = Answer::Yes;
    EXPECT_TRUE(frm->close());
    EXPECT_TRUE(upload.stopRequested());
    EXPECT_EQ(IniFile(prog(QStringLiteral("config.ini"))).readString(QStringLiteral("Program"), QStringLiteral("Tips")),
              QStringLiteral("0"));
}

TEST_F(Close, FailedSavesAreReportedOnceWhenAlertsAreOn)
{
    // The event log's file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Data/events.log"))));
    nrv::settings().setText(Setting::ProgramLogging, QStringLiteral("1"));
    nrv::settings().setText(Setting::ProgramAlert, QStringLiteral("1"));
    msgs->answer = Answer::No;
    EXPECT_TRUE(frm->close());
    EXPECT_TRUE(frm->closeSequence().failedSaves().join(QString()).contains(QStringLiteral("events.log")));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("A következő állományok mentése nem sikerült:")));
    EXPECT_TRUE(lastText().contains(QStringLiteral("events.log")));
}

TEST_F(Close, OpenConnectionsCloseOneByOneAndTheLastOneEndsTheProgram)
{
    // Connections that close in turn; `refuseAt` stays open, as one with modified working copies does.
    struct Sites : RemoteSites
    {
        int open = 2;
        int refuseAt = -1;
        Sites() { nrv::setRemoteSites(this); }
        ~Sites() override { nrv::setRemoteSites(nullptr); }
        bool uploadWorkingCopy(const QString&, const QString&, const QString&) override { return false; }
        void openFolder(const QString&, const QString&, const QString&) override {}
        bool openFile(const QString&) override { return false; }
        int connectionCount() const override { return open; }
        bool closeFirstConnection() override
        {
            if (open == refuseAt)
                return false;
            --open;
            return true;
        }
    } sites;

    msgs->answer = Answer::No;
    expectRefused("connections kept");
    EXPECT_EQ(sites.open, 2);
    EXPECT_TRUE(lastText().startsWith(nrv::texts().message(4).section(QStringLiteral("%s"), 0, 0))) << lastText().toStdString();

    msgs->answer = Answer::Yes;
    sites.refuseAt = 1;
    expectRefused("the second connection may not close");
    EXPECT_EQ(sites.open, 1);

    // Once the last one is gone, the window closes by itself through the normal path.
    sites.refuseAt = -1;
    expectRefused("connections closed first");
    EXPECT_EQ(sites.open, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frm->isVisible(); }, 5000));
}

// A user command running with its output followed: the close asks (also with the
// confirmations switched off) and stops it only on Yes.
struct CloseWhileAUserCommandRuns : FullyComposedWindowTest
{};

TEST_F(CloseWhileAUserCommandRuns, AsksAndStopsTheCommandOnlyOnYes)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        GTEST_SKIP() << "sleep is missing";
    // Started as the program starts its window: only a started window asks before it closes.
    w.startup().initialise();
    ExternalProgramsFeature* programs = w.features().externalPrograms;
    ASSERT_TRUE(programs && programs->runner());
    QStringList row(UserCommandTable::ColumnCount);
    row[UserCommandTable::Name] = QStringLiteral("Várakozás");
    row[UserCommandTable::Program] = sleep;
    row[UserCommandTable::Params] = QStringLiteral("30");
    row[UserCommandTable::Capture] = QStringLiteral("1");
    row[UserCommandTable::Thread] = QStringLiteral("1");
    w.capabilities().userCommandTable().store(row, 1, QString());
    programs->runner()->run(QStringLiteral("Várakozás"));
    ASSERT_EQ(programs->runner()->runningCount(), 1);
    w.show();

    messages.answer = Answer::No;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("Egy vagy több felhasználói esemény még fut.")));
    EXPECT_EQ(programs->runner()->runningCount(), 1);

    messages.answer = Answer::Yes;
    EXPECT_TRUE(w.close());
    for (int i = 0; i < 100 && programs->runner()->runningCount() > 0; ++i)
        QTest::qWait(50);
    EXPECT_EQ(programs->runner()->runningCount(), 0);
}
