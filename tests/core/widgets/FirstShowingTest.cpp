// A tool bar's parts made on its first showing: not while it stays hidden, not when the window's
// first showing hides it again, when set visible, and never after their owner is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>
#include <memory>

#include "core/widgets/FirstShowing.h"

namespace {
// Hides its bar in its own first showing, as the window's saved layout does.
class LayoutWindow : public QMainWindow
{
public:
    QToolBar* hideInShow = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Show && hideInShow)
            hideInShow->hide();
        return QMainWindow::event(e);
    }
};
} // namespace

TEST(FirstShowing, MadeWhenTheBarReallyShows)
{
    struct Case
    {
        const char* name;
        bool hiddenByLayout;
        bool madeWithWindow;
    };
    for (const Case c : {Case{"stays shown", false, true}, Case{"hidden by the layout", true, false}}) {
        SCOPED_TRACE(c.name);
        LayoutWindow window;
        auto* bar = window.addToolBar(QStringLiteral("bar"));
        QObject owner;
        int made = 0;
        whenFirstShown(bar, &owner, [&] { ++made; });
        EXPECT_EQ(made, 0);
        if (c.hiddenByLayout)
            window.hideInShow = bar;
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(made, c.madeWithWindow ? 1 : 0);
        // Set visible (the bar's menu command): made then, and only once.
        bar->hide();
        bar->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(made, 1);
        bar->hide();
        bar->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(made, 1);
    }
}

TEST(FirstShowing, SetVisibleInAHiddenWindowMakesAndAGoneOwnerNever)
{
    QMainWindow window;
    auto* bar = window.addToolBar(QStringLiteral("bar"));
    bar->hide();
    int made = 0;
    {
        QObject owner;
        whenFirstShown(bar, &owner, [&] { ++made; });
    }
    auto* other = window.addToolBar(QStringLiteral("other"));
    other->hide();
    QObject owner;
    whenFirstShown(other, &owner, [&] { made += 10; });
    bar->show();
    other->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 10);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 10);
}
