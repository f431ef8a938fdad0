#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "TestFiles.h"
#include "platform/Restart.h"

namespace {
class Window : public QWidget
{
public:
    bool accept = false;

protected:
    void closeEvent(QCloseEvent* e) override { e->setAccepted(accept); }
};
} // namespace

TEST(Restart, OnlyAfterAnAcceptedClose)
{
    Window window;
    EXPECT_EQ(RestartViaBatch(nullptr), 0);
    EXPECT_EQ(RestartViaBatch(&window), 0);
    EXPECT_FALSE(RestartPending());
    EXPECT_FALSE(RunPendingRestart());
    window.accept = true;
    EXPECT_EQ(RestartViaBatch(&window), 1);
    EXPECT_TRUE(RestartPending());
    CancelRestart();
    EXPECT_FALSE(RestartPending());
}

TEST(Restart, StaleScriptsAreRemoved)
{
    QTemporaryDir program, data;
    const QString scripts[] = {writeFileBytes(program.filePath(QStringLiteral("restart.bat")), "x"),
                               writeFileBytes(program.filePath(QStringLiteral("restart.sh")), "x"),
                               writeFileBytes(data.filePath(QStringLiteral("Data/restart.bat")), "x")};
    const QString kept = writeFileBytes(data.filePath(QStringLiteral("restart.bat")), "x");
    RemoveStaleRestartScripts(program.path(), data.path());
    for (const QString& s : scripts)
        EXPECT_FALSE(QFile::exists(s)) << s.toStdString();
    EXPECT_TRUE(QFile::exists(kept)); // the data folder's own top level is not the program's
}
