// Every reason the close refuses: the window stays, the settings file is back under its own
// name, the closing flag is down, and the user is told why.
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <memory>

#include "FakeSecretStore.h"
#include "TestSupport.h"
#include "app/TfrmMain.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/ProcessFlags.h"
#include "core/legacy/IFiles.h"
#include "core/legacy/IHtmlTools.h"
#include "core/legacy/ISearchOps.h"
#include "core/legacy/IToolWindows.h"
#include "core/legacy/FilesLeast.h"
#include "core/legacy/HtmlToolsLeast.h"
#include "core/legacy/SearchOpsLeast.h"
#include "core/legacy/ToolWindowsLeast.h"
#include "utils/IniFile.h"
#include "core/TextTables.h"

namespace {

struct Files : FilesLeast {
    QStringList connections;
    QMap<QString, QString> copies;
    int remoteOps = 0;
    QStringList openConnections() const override { return connections; }
    QString remoteCheckFiles(const QString& c) const override { return copies.value(c); }
    bool remoteCreateCloseConnection(const QString& c) override
    {
        connections.removeAll(c);
        return true;
    }
    int remoteOperationsCount() const override { return remoteOps; }
};
struct Html : HtmlToolsLeast {
    bool busy = false, modified = false;
    int saved = 0;
    bool styleManagerBusy() const override { return busy; }
    QString styleManagerCaption() const override { return QStringLiteral("Stíluskezelő"); }
    bool tableModified() const override { return modified; }
    QString tableFileName() const override { return QStringLiteral("/x/t.csv"); }
    bool saveTable() override { return ++saved; }
};
struct Tools : ToolWindowsLeast {
    bool running = false;
    int stopped = 0;
    QString notesError;
    bool userCommandsRunning() const override { return running; }
    void stopUserCommands() override { ++stopped; }
    QString SaveNotesFile() override { return notesError; }
};
struct Search : SearchOpsLeast {
    bool running = false;
    bool IsSearchRunning(int) const override { return running; }
};

struct Close : ::testing::Test {
    TempProgramFolder folder;
    FakeSecretStore secrets;
    std::unique_ptr<SettingsLifecycle> life;
    QString oldCwd = QDir::currentPath();
    Files files;
    Html html;
    Tools tools;
    Search search;
    std::unique_ptr<TfrmMain> frm;
    std::unique_ptr<FakeMessages> msgs;

    void SetUp() override
    {
        nrv::closingFlag = false;
        nrv::startingUp = true;
        nrv::setFiles(&files);
        nrv::setHtmlTools(&html);
        nrv::setToolWindows(&tools);
        nrv::setSearchOps(&search);
        {
            IniFile ini(prog(QStringLiteral("config.ini")));
            ini.writeString(QStringLiteral("Program"), QStringLiteral("Tips"), QStringLiteral("1"));
            ASSERT_TRUE(ini.saveAs(prog(QStringLiteral("config.ini"))));
        }
        life = std::make_unique<SettingsLifecycle>(&secrets);
        frm = std::make_unique<TfrmMain>();
        frm->FormCreate();
        frm->show();
        msgs = std::make_unique<FakeMessages>();
        // A value changed during the run: written only when the close goes ahead.
        frm->OBS(22, QStringLiteral("0"));
    }
    void TearDown() override
    {
        msgs->answer = 7;
        files = Files();
        html = Html();
        tools.running = false;
        search.running = false;
        frm.reset();
        msgs.reset();
        life.reset();
        nrv::setFiles(nullptr);
        nrv::setHtmlTools(nullptr);
        nrv::setToolWindows(nullptr);
        nrv::setSearchOps(nullptr);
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

TEST_F(Close, RemoteOperationsRunningRefuseBeforeAnythingIsSaved)
{
    files.remoteOps = 2;
    expectRefused("remote operations");
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Jelenleg 2 távoli művelet fut")));
    EXPECT_EQ(IniFile(prog(QStringLiteral("config.ini"))).readString(QStringLiteral("Program"), QStringLiteral("Tips")),
              QStringLiteral("1"));
}

TEST_F(Close, OpenConnectionsAreClosedFirstAndTheProgramStaysOpen)
{
    files.connections = {QStringLiteral("ftp1")};
    files.copies[QStringLiteral("ftp1")] = QStringLiteral("/www/index.html");
    msgs->answer = 1;
    expectRefused("modified copy");
    EXPECT_TRUE(lastText().contains(QStringLiteral("ftp1")));
    EXPECT_TRUE(lastText().contains(QStringLiteral("/www/index.html")));

    files.copies.clear();
    msgs->answer = 0;   // No: keep the connection
    expectRefused("declined");
    EXPECT_EQ(files.connections.size(), 1);

    msgs->answer = 1;   // Yes: it closes, the window stays
    expectRefused("closed now");
    EXPECT_TRUE(files.connections.isEmpty());
    msgs->answer = 7;
    EXPECT_TRUE(frm->close());
}

TEST_F(Close, RunningWorkAndAnUnsavedTableAskAndCancelKeepsTheWindow)
{
    tools.running = true;
    msgs->answer = 0;
    expectRefused("user commands");
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Egy vagy több felhasználói esemény még fut.")));
    tools.running = false;

    search.running = true;
    expectRefused("search");
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Folyamatban van a következő művelet:")));
    search.running = false;

    html.busy = true;
    expectRefused("style manager");
    EXPECT_TRUE(lastText().endsWith(QStringLiteral("\"Stíluskezelő\"")));
    html.busy = false;

    html.modified = true;
    msgs->answer = 2;   // Cancel
    expectRefused("table");
    EXPECT_TRUE(lastText().endsWith(QStringLiteral("/x/t.csv")));
    msgs->answer = 6;   // Yes saves the table and the close goes on
    EXPECT_TRUE(frm->close());
    EXPECT_EQ(html.saved, 1);
}

TEST_F(Close, FailedSavesAreReportedOnceWhenAlertsAreOn)
{
    tools.notesError = QStringLiteral("jegyzet.txt: Permission denied");
    frm->OBS(6, QStringLiteral("1"));
    msgs->answer = 7;
    EXPECT_TRUE(frm->close());
    EXPECT_TRUE(frm->FailedSaves().join(QString()).contains(QStringLiteral("Permission denied")));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("A következő állományok mentése nem sikerült:")));
    EXPECT_TRUE(lastText().contains(QStringLiteral("Permission denied")));
}
