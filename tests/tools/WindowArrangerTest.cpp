// Tiling other programs' windows needs an X11 window manager; without one the command says so.
#include <gtest/gtest.h>

#include <QWidget>

#include "TestSupport.h"
#include "core/capabilities/Help.h"
#include "platform/X11Windows.h"
#include "tools/windows/WindowArranger.h"

namespace {
struct FakeHelp : Help
{
    QString key;
    QString topic() const override { return key; }
    void setTopic(const QString& k, const QString&) override { key = k; }
    void openTopic() override {}
    void openPage(const QString&) override {}
    QString commandCaption() const override { return {}; }
};
} // namespace

TEST(WindowArranger, WithoutX11TheCommandSaysWhyAndTouchesNothing)
{
    if (X11Windows::available())
        GTEST_SKIP() << "an X11 window manager is running";
    FakeMessages messages;
    FakeHelp help;
    WindowArranger arranger(help);
    QWidget owner;
    arranger.run(&owner, QStringLiteral("Ablakok átméretezése"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].level, 2);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Ablakok átméretezése")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("X11")));
    EXPECT_TRUE(help.key.isEmpty());
    EXPECT_FALSE(arranger.canRestore());
}
