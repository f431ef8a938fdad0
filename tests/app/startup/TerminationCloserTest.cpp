// A termination that arrives while the shutdown shows a box: the box had nobody to read it and
// waited for OK, ignoring every further SIGTERM. The same for a question or a file dialog that is
// open when the termination comes.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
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

namespace {
// Asks the save question at close, as the main window does: Cancel keeps it open, No closes it
// without writing.
class AskingWindow : public QWidget
{
public:
    QList<int> answers;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Norvane"), QStringLiteral("Mented a változásokat?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        answers << box.exec();
        if (answers.last() == QMessageBox::Cancel)
            e->ignore();
        else
            e->accept();
    }
};

bool waitUntilHidden(const QWidget& window)
{
    QElapsedTimer t;
    t.start();
    while (window.isVisible() && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return !window.isVisible();
}
} // namespace

// A termination while the save question of a close is open: the question is answered No and the
// program ends, instead of waiting for an answer for ever.
TEST(TerminationCloser, OpenQuestionIsAnsweredNoAndTheProgramEnds)
{
    for (bool userClosing : {true, false}) {
        SCOPED_TRACE(userClosing);
        AskingWindow window;
        window.show();
        TerminationCloser closer(
            &window, [] { return true; }, nullptr, 0);
        if (userClosing) { // the question is already open when the signal comes
            QTimer::singleShot(0, &window, [&window] { window.close(); });
            QTimer::singleShot(300, &closer, [&closer] { closer.request(); });
        } else {
            closer.request();
        }
        EXPECT_TRUE(waitUntilHidden(window));
        EXPECT_EQ(window.answers, QList<int>{QMessageBox::No});
    }
}

// A termination while a command waits in a file dialog: the dialog is cancelled, the command
// ends choosing nothing, and only then does the window close.
TEST(TerminationCloser, OpenFileDialogIsCancelledAndTheWindowClosesAfterTheCommand)
{
    struct Window : QWidget
    {
        QStringList events;
        void closeEvent(QCloseEvent* e) override
        {
            events << QStringLiteral("close");
            e->accept();
        }
    } window;
    window.show();
    TerminationCloser closer(
        &window, [] { return true; }, nullptr, 0);
    QTimer::singleShot(0, &window, [&window] {
        QFileDialog dialog(&window);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const int result = dialog.exec();
        window.events << (result == QDialog::Rejected ? QStringLiteral("cancelled") : QStringLiteral("chosen"));
    });
    QTimer::singleShot(300, &closer, [&closer] {
        ASSERT_NE(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), nullptr);
        closer.request();
    });
    EXPECT_TRUE(waitUntilHidden(window));
    EXPECT_EQ(window.events, (QStringList{QStringLiteral("cancelled"), QStringLiteral("close")}));
}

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
