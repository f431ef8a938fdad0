// The developer panel's window preview on a small window: which widgets are panels, and how one
// is shown (its page turned to, the window sized and modal until it closes).
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/frame/WindowPreview.h"
#include "core/windows/WindowTable.h"

namespace {

// A panel class of ours, derived straight from a plain widget.
class OwnPanel : public QWidget
{
public:
    using QWidget::QWidget;
};

struct Preview : ::testing::Test
{
    QWidget window;
    QTabWidget* tabs = new QTabWidget(&window);
    QStackedWidget* stack = new QStackedWidget(&window);

    static QWidget* named(QWidget* w, const char* name)
    {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    void SetUp() override
    {
        window.setObjectName(QStringLiteral("frmproba"));
        tabs->setObjectName(QStringLiteral("pgtabs"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        layout->addWidget(stack);
        tabs->addTab(named(new QWidget, "tsFirst"), QStringLiteral("1"));
        tabs->addTab(named(new QWidget, "tssecond"), QStringLiteral("2"));
        auto* frame = named(new QFrame(&window), "pFrame");
        new QPushButton(QStringLiteral("OK"), frame);
        layout->addWidget(frame);
        auto* group = named(new QGroupBox(&window), "gbBox");
        new QLabel(QStringLiteral("x"), group);
        layout->addWidget(group);
        auto* own = named(new OwnPanel(&window), "pOwn");
        new QLabel(QStringLiteral("y"), own);
        layout->addWidget(own);
        // Not panels: a control, an empty frame (a separator line), an unnamed container.
        layout->addWidget(named(new QLabel(QStringLiteral("címke"), &window), "lblCaption"));
        layout->addWidget(named(new QFrame(&window), "line1"));
        auto* unnamed = new QWidget(&window);
        new QLabel(QStringLiteral("z"), unnamed);
        // A page of a stack nested inside a hidden container.
        auto* holder = named(new QWidget, "pHolder");
        auto* inner = new QStackedWidget(holder);
        inner->addWidget(named(new QWidget, "pInnerA"));
        inner->addWidget(named(new QWidget(), "pInnerB"));
        inner->widget(1)->resize(700, 560);
        stack->addWidget(named(new QWidget, "pOther"));
        stack->addWidget(holder);
    }
};

// Closes the modal window once it shows, noting what it looked like.
struct ModalSeen
{
    QWidget* window = nullptr;
    QSize size;
    void closeWhenShown()
    {
        QTimer::singleShot(20, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                window = w;
                size = w->size();
                w->close();
            } else
                closeWhenShown();
        });
    }
};

} // namespace

TEST_F(Preview, PanelsAreNamedContainersAndPagesSortedWithoutCase)
{
    EXPECT_EQ(WindowPreview::panelNames(&window),
              (QStringList{"gbBox", "pFrame", "pHolder", "pInnerA", "pInnerB", "pOther", "pOwn", "tsFirst", "tssecond"}));
    EXPECT_TRUE(WindowPreview::panelNames(nullptr).isEmpty());
    // Every window the table knows, sorted.
    const QStringList names = WindowPreview::windowNames();
    EXPECT_EQ(names.size(), WindowTable::rows().size());
    EXPECT_EQ(names.first(), QStringLiteral("fbeker"));
    EXPECT_TRUE(names.contains(QStringLiteral("frmpopupwindows")) && names.contains(QStringLiteral("frmtab")));
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
}

TEST_F(Preview, APanelShowsInItsModalWindowAtItsSize)
{
    // A page two stacks down: both stacks turn to it, and the window takes its size.
    ModalSeen seen;
    seen.closeWhenShown();
    ASSERT_TRUE(WindowPreview::showPanel(&window, QStringLiteral("pInnerB")));
    EXPECT_EQ(seen.window, &window);
    EXPECT_EQ(seen.size, QSize(700, 560));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pHolder"));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("pHolder"))->findChild<QStackedWidget*>()->currentWidget()->objectName(),
              QStringLiteral("pInnerB"));
    // The window is modal only while it previews.
    EXPECT_EQ(window.windowModality(), Qt::NonModal);

    // A tab page turns its tab widget, bar and all.
    seen.closeWhenShown();
    ASSERT_TRUE(WindowPreview::showPanel(&window, QStringLiteral("tssecond")));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(WindowPreview::showPanel(&window, QStringLiteral("lblCaption")));
    EXPECT_FALSE(WindowPreview::showPanel(&window, QStringLiteral("nincsilyen")));
}
