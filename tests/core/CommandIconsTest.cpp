// Without an icon theme a command's icon is the style's own picture, made only when it is first
// drawn: building the command table at start makes none of them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

namespace {
class CountingStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The count is mutable because the overridden method is const.
        ++calls;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int calls = 0;
};
} // namespace

TEST(CommandIcons, StylePicturesAreMadeWhenFirstDrawn)
{
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    // Even under an unknown theme name a fallback may supply the icon. The style would then not be
    // asked, so the test restores the name and skips.
    if (!QIcon::fromTheme(QStringLiteral("document-open")).isNull()) {
        QIcon::setThemeName(theme);
        GTEST_SKIP() << "an icon theme answers for document-open";
    }
    const QString ownStyle = QApplication::style()->name();
    auto* counting = new CountingStyle; // the application owns the style it is given
    QApplication::setStyle(counting);
    {
        // The inner scope destroys the window and the actions before the style is replaced.
        QMainWindow window;
        // The menu bar is made before the first count, so that style calls from its creation are
        // not charged to build.
        window.menuBar();
        const int before = counting->calls;
        ActionRegistry registry;
        registry.build(&window, QStringLiteral("M\tmi_file\tFájl\nA\tmi_open\tMegnyitás\t\t\t\tdocument-open\nA\tmi_plain\tSima\nE\n"));
        const int atBuild = counting->calls;
        EXPECT_EQ(atBuild, before) << "no style picture is made before it is drawn";
        QAction* open = registry.actionToPlace(cmd::mi_open);
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(open->icon().isNull());
        EXPECT_TRUE(registry.actionToPlace(ActionId{"mi_plain"})->icon().isNull());
        // Asking for a pixmap is what makes the icon draw itself.
        const QImage drawn = open->icon().pixmap(16, 16).toImage();
        EXPECT_GT(counting->calls, atBuild);
        // This comparison calls standardIcon itself and raises the count, so it has to follow the
        // check above.
        EXPECT_EQ(drawn, counting->standardIcon(QStyle::SP_DialogOpenButton, nullptr, nullptr).pixmap(16, 16).toImage());
    }
    // Replacing the style deletes the counting one; its count must not be read after this.
    QApplication::setStyle(ownStyle);
    QIcon::setThemeName(theme);
}
