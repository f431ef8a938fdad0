#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

#include "app/startup/ProgramIdentity.h"
#include "platform/X11Connection.h"

namespace {
// The cardinals of the window's _NET_WM_ICON: width, height and the pixels of each picture.
QList<quint32> iconProperty(QWidget& window)
{
    xcb_connection_t* c = x11::connection();
    const QByteArray name = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.constData()), nullptr);
    if (!atom || atom->atom == XCB_NONE) {
        free(atom);
        return {};
    }
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(window.winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr);
    free(atom);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            values << data[i];
    }
    free(reply);
    return values;
}
} // namespace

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
        const QList<quint32> property = iconProperty(window);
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
