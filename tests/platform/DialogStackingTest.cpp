#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "X11Property.h"
#include "platform/DialogStacking.h"
#include "platform/X11Connection.h"

namespace {
// The windows the window manager manages, bottom first: Qt's windows are the clients themselves.
QList<quint32> managedWindows()
{
    return x11Property32(x11::rootWindow(x11::connection()), "_NET_CLIENT_LIST_STACKING");
}

// Shows the window and waits until the window manager manages it. A manager that has just named
// itself may still miss a window mapped then, so the window is shown again while it waits.
bool showManaged(QWidget& w)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        w.show();
        if (QTest::qWaitFor([&] { return managedWindows().contains(quint32(w.winId())); }, 2000))
            return true;
        w.hide();
    }
    return false;
}

// The window manager of the ".xcb." run, started on its display and stopped after the test.
class WindowManager
{
public:
    bool start()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty() || !x11::connection())
            return false;
        m_process.start(openbox, {});
        // It runs once it names itself on the root window.
        return m_process.waitForStarted()
            && QTest::qWaitFor([] { return !x11Property32(x11::rootWindow(x11::connection()), "_NET_SUPPORTING_WM_CHECK").isEmpty(); },
                               30000);
    }
    ~WindowManager()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};
} // namespace

// A modal dialog that shows while a window of the program stays on top goes on top too; without
// such a window, for a dialog that is not modal and beside a passing popup, it does not.
TEST(DialogStacking, ModalDialogsJoinTheStayOnTopWindows)
{
    QWidget main;
    main.show();
    const struct
    {
        const char* what;
        Qt::WindowFlags other; // a second window shown beside, if any
        Qt::WindowModality modality;
        bool onTop;
    } cases[] = {
        {"modal, a window on top", Qt::Window | Qt::WindowStaysOnTopHint, Qt::ApplicationModal, true},
        {"window-modal, a tool window on top", Qt::Tool | Qt::WindowStaysOnTopHint, Qt::WindowModal, true},
        {"not modal, a window on top", Qt::Window | Qt::WindowStaysOnTopHint, Qt::NonModal, false},
        {"modal, a plain window", Qt::Window, Qt::ApplicationModal, false},
        {"modal, a popup", Qt::Popup, Qt::ApplicationModal, false},
    };
    for (const auto& c : cases) {
        QWidget other(nullptr, c.other);
        other.show();
        QDialog dialog(&main);
        dialog.setWindowModality(c.modality);
        EXPECT_EQ(dialogStacking::needsStayOnTop(&dialog), c.onTop) << c.what;
        other.hide();
        EXPECT_FALSE(dialogStacking::needsStayOnTop(&dialog)) << c.what;
    }
}

// On an X display with a window manager (the ".xcb." run), the main window's dialog opens above
// the window that stays on top, where it was hidden under it.
TEST(DialogStacking, DialogOpensAboveTheStayOnTopWindowOnX11)
{
    WindowManager wm;
    if (!wm.start())
        GTEST_SKIP() << "needs an X display and openbox";
    dialogStacking::keepModalDialogsAboveStayOnTopWindows();
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.setGeometry(0, 0, 800, 600);
    ASSERT_TRUE(showManaged(main));
    QWidget batch(&main, Qt::Window | Qt::WindowStaysOnTopHint);
    batch.setWindowTitle(QStringLiteral("Csoportos állományműveletek"));
    batch.setGeometry(100, 100, 500, 400);
    ASSERT_TRUE(showManaged(batch));
    // The user works in the main window again and opens its dialog.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 30000));
    QDialog dialog(&main);
    dialog.setWindowTitle(QStringLiteral("Megnyitás"));
    dialog.setGeometry(150, 150, 400, 300);
    dialog.setModal(true);
    ASSERT_TRUE(showManaged(dialog));
    // The manager keeps the dialog in the layer of the windows on top (it writes the states it
    // took), where it goes above the window on top as the window the user works in; in the
    // layer below it would open under it.
    const quint32 aboveState = x11::atom(x11::connection(), "_NET_WM_STATE_ABOVE");
    EXPECT_TRUE(x11Property32(quint32(batch.winId()), "_NET_WM_STATE").contains(aboveState));
    EXPECT_TRUE(x11Property32(quint32(dialog.winId()), "_NET_WM_STATE").contains(aboveState));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 30000));
    // Qt's own idea of the dialog stays as it was: its window is the one the manager stacks.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}
