// A termination that arrives while the shutdown shows a box: the box had nobody to read it and
// waited for OK, ignoring every further SIGTERM.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/startup/TerminationCloser.h"

namespace {
// Shows the failed-saves box as the main window's close does.
class ClosingWindow : public QWidget
{
public:
    int boxesShown = 0;
    bool refuse = false; // as after a question answered Cancel

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuse) {
            e->ignore();
            return;
        }
        for (int i = 0; i < 2; ++i) {
            QMessageBox box(QMessageBox::Information, QStringLiteral("Norvane"),
                            QStringLiteral("A következő állományok mentése nem sikerült"), QMessageBox::Ok, this);
            ++boxesShown;
            box.exec();
        }
        e->accept();
    }
};
} // namespace

TEST(TerminationCloser, ShutdownBoxBlocksTermination)
{
    ClosingWindow window;
    window.show();
    TerminationCloser closer(&window, [] { return true; });
    closer.request();
    QElapsedTimer t;
    t.start();
    while (window.isVisible() && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.boxesShown, 2);
}

TEST(TerminationCloser, RefusedCloseLeavesLaterBoxesAlone)
{
    ClosingWindow window;
    window.refuse = true;
    window.show();
    TerminationCloser closer(&window, [] { return true; });
    closer.request();
    EXPECT_TRUE(window.isVisible());
    // The program goes on: a box it shows now waits for its reader.
    QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("x"), QMessageBox::Ok);
    QTimer::singleShot(400, &box, [&box] { box.accept(); });
    QElapsedTimer t;
    t.start();
    box.exec();
    EXPECT_GE(t.elapsed(), 350);
}

TEST(TerminationCloser, OnlyBoxesWithoutAChoiceAreClosed)
{
    QMessageBox info(QMessageBox::Warning, QString(), QStringLiteral("x"), QMessageBox::Ok);
    QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("x"), QMessageBox::Yes | QMessageBox::No);
    QWidget plain;
    EXPECT_TRUE(TerminationCloser::isInformationBox(&info));
    EXPECT_FALSE(TerminationCloser::isInformationBox(&question));
    EXPECT_FALSE(TerminationCloser::isInformationBox(&plain));
}
