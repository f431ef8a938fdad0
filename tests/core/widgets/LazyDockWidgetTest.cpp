// A dock's contents are made once, when it first shows or something asks for them, and the
// callbacks waiting for them run then.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <vector>

#include "core/widgets/LazyDockWidget.h"

namespace {
class CountingDock : public LazyDockWidget
{
public:
    using LazyDockWidget::LazyDockWidget;
    int makes = 0;

protected:
    QWidget* makeContents() override
    {
        ++makes;
        auto* label = new QLabel(QStringLiteral("tartalom"), this);
        setWidget(label);
        return label;
    }
};
} // namespace

TEST(LazyDockWidget, ContentsAreMadeOnceWhenFirstShownAndQueuedCallbacksRunOnceInOrder)
{
    QMainWindow window;
    auto* dock = new CountingDock(QStringLiteral("Próba"), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    std::vector<int> calls;
    dock->whenContentsMade([&] { calls.push_back(1); });
    dock->whenContentsMade([&] { calls.push_back(2); });
    window.show();
    EXPECT_FALSE(dock->contentsMade());
    EXPECT_EQ(dock->makes, 0);
    EXPECT_EQ(dock->widget(), nullptr);
    EXPECT_TRUE(calls.empty());

    dock->show();
    ASSERT_TRUE(dock->contentsMade());
    EXPECT_EQ(dock->makes, 1);
    EXPECT_EQ(dock->widget(), dock->contents());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // Shown again or asked for, the same contents; a callback given now runs at once.
    dock->hide();
    dock->show();
    dock->contents();
    dock->whenContentsMade([&] { calls.push_back(3); });
    EXPECT_EQ(dock->makes, 1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(LazyDockWidget, ContentsAskedForWhileHiddenAreMadeWithoutShowingTheDock)
{
    CountingDock dock;
    bool told = false;
    dock.whenContentsMade([&] { told = true; });
    QWidget* contents = dock.contents();
    ASSERT_NE(contents, nullptr);
    EXPECT_TRUE(told);
    EXPECT_TRUE(dock.contentsMade());
    EXPECT_FALSE(dock.isVisible());
    dock.show();
    EXPECT_EQ(dock.contents(), contents);
    EXPECT_EQ(dock.makes, 1);
}
