/*
 * Calls the shell helpers with little to work on: an absent file, an empty path, no window.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ShellRoutines.h"

TEST(ShellRoutines, KeysFileTypesAndFlash)
{
    EXPECT_FALSE(isKeyDown(17));
    ShellFileInfoRecord info;
    // The file need not exist to get a type name.
    EXPECT_TRUE(readShellFileInfo(QStringLiteral("/nowhere/page.html"), info, false));
    EXPECT_FALSE(info.typeName.isEmpty());
    EXPECT_FALSE(readShellFileInfo(QString(), info, false));
    flashIfInactive(nullptr); // no window: nothing to flash
    QWidget window;
    flashIfInactive(&window);
}
