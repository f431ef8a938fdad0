#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ShellRoutines.h"

TEST(ShellRoutines, KeysFileTypesAndFlash)
{
    EXPECT_FALSE(IsKeyDown(17));
    ShellFileInfoRecord info;
    EXPECT_TRUE(ShellFileInfo(QStringLiteral("/nowhere/page.html"), info, false));
    EXPECT_FALSE(info.typeName.isEmpty());
    EXPECT_FALSE(ShellFileInfo(QString(), info, false));
    FlashIfInactive(nullptr); // no window: nothing to flash
    QWidget window;
    FlashIfInactive(&window);
}
