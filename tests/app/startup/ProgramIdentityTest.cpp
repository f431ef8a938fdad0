#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/startup/ProgramIdentity.h"
#include "X11Property.h"
#include "platform/X11Connection.h"

// Task bars match the windows to the desktop entry by its id and show the program's own icon;
// on an X display (the ".xcb." run) the window carries it in _NET_WM_ICON, from 16 to 128 pixels.
TEST(ProgramIdentity, WindowsCarryTheProgramIcon)
{
    const QIcon before = QApplication::windowIcon();
    programIdentity::apply();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("norvane"));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(QSize(32, 32)).isNull());
    if (x11::connection()) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Norvane"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QList<quint32> property = x11Property32(quint32(window.winId()), "_NET_WM_ICON");
        QList<quint32> sizes;
        for (qsizetype at = 0; at + 2 <= property.size(); at += 2 + qsizetype(property[at]) * property[at + 1])
            sizes << property[at];
        EXPECT_TRUE(sizes.contains(16u) && sizes.contains(128u)) << property.size();
        // A picture, not an empty square: some pixels are opaque.
        EXPECT_TRUE(std::any_of(property.cbegin() + 2, property.cbegin() + 2 + 16 * 16, [](quint32 argb) { return (argb >> 24) == 0xff; }));
    } else {
        EXPECT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    QApplication::setWindowIcon(before);
}
