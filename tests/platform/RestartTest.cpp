/*
 * Covers the restart handshake and the clean-up of leftover restart scripts. Closing a window for
 * a restart leaves a pending mark only if the window accepts the close; free functions then read,
 * run or cancel that mark, so it is state outside the window.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "TestFiles.h"
#include "platform/Restart.h"

namespace {
// Refuses every close until `accept` is set, so one window can give both answers in turn.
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
    EXPECT_EQ(closeForRestart(nullptr), 0);
    EXPECT_EQ(closeForRestart(&window), 0);
    EXPECT_FALSE(isRestartPending());
    EXPECT_FALSE(runPendingRestart());
    window.accept = true;
    EXPECT_EQ(closeForRestart(&window), 1);
    EXPECT_TRUE(isRestartPending());
    // The pending mark does not go away by itself, so it is cancelled before the test ends.
    cancelRestart();
    EXPECT_FALSE(isRestartPending());
}

TEST(Restart, StaleScriptsAreRemoved)
{
    QTemporaryDir program, data;
    const QString scripts[] = {writeFileBytes(program.filePath(QStringLiteral("restart.bat")), "x"),
                               writeFileBytes(program.filePath(QStringLiteral("restart.sh")), "x"),
                               writeFileBytes(data.filePath(QStringLiteral("Data/restart.bat")), "x")};
    const QString kept = writeFileBytes(data.filePath(QStringLiteral("restart.bat")), "x");
    removeStaleRestartScripts(program.path(), data.path());
    for (const QString& s : scripts)
        EXPECT_FALSE(QFile::exists(s)) << s.toStdString();
    EXPECT_TRUE(QFile::exists(kept)); // the data folder's own top level is not the program's
}
