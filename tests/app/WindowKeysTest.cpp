// A key pressed in a tool window or dialog of the main window reaches that window first, although
// the main window holds the same key: Esc closes the About box, Ctrl+O opens the text of the popup
// window's log page, Ctrl+Enter and Ctrl+Space run the developer window's line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "TestSupport.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "app/SecondaryWindows.h"
#include "app/frame/AboutBox.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/DeveloperWindow.h"
#include "app/frame/OperationsPanel.h"
#include "core/commands/CommandIds.h"
#include "core/widgets/OwnWindowKeys.h"
#include "core/windows/PopupWindows.h"
#include "editor/lang/LangDefinitions.h"

namespace {
struct WindowKeys : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    bool composed = (Composition::makeWindowFeatures(w), true);
    FakeMessages messages;

    void SetUp() override
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // The main window holds the key too, so Qt alone would find it ambiguous in a tool window.
    bool mainHolds(const QKeySequence& key)
    {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->isEnabled() && a->shortcuts().contains(key) && a->shortcutContext() != Qt::WidgetShortcut)
                return true;
        return false;
    }
    static void activate(QWidget* window, QWidget* focus)
    {
        window->show();
        window->raise();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        focus->setFocus();
    }
};
} // namespace

TEST_F(WindowKeys, EscClosesTheAboutBox)
{
    ASSERT_TRUE(mainHolds(QKeySequence(Qt::Key_Escape)));
    AboutBox about(w.capabilities());
    activate(&about, about.findChild<QPushButton*>(QStringLiteral("btnclose")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(WindowKeys, CtrlOOpensTheLogPageText)
{
    ASSERT_TRUE(mainHolds(QKeySequence(Qt::CTRL | Qt::Key_O)));
    PopupWindows& popups = w.secondaryWindows().popups();
    QString opened;
    OperationsPanel::showLog(popups, QStringLiteral("Napló"), QStringLiteral("első sor"),
                             [&opened](const QString& text) { opened = text; });
    ASSERT_NE(popups.window(), nullptr);
    auto* memo = popups.window()->findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    activate(popups.window(), memo);
    QTest::keyClick(memo, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringLiteral("Napló\r\n\r\nelső sor"));
}

TEST_F(WindowKeys, DeveloperWindowRunsItsLineOnItsKeys)
{
    ASSERT_TRUE(mainHolds(QKeySequence(Qt::CTRL | Qt::Key_Return)));
    ASSERT_TRUE(mainHolds(QKeySequence(Qt::CTRL | Qt::Key_Space)));
    auto* target = new QLineEdit(&w);
    target->setObjectName(QStringLiteral("edtTarget"));
    DeveloperWindow debug(w.secondaryWindows().windows());
    activate(&debug, debug.memo());
    const QString mainName = w.objectName();
    ASSERT_FALSE(mainName.isEmpty());

    debug.memo()->setPlainText(mainName + QStringLiteral(".edtTarget.text:=fut"));
    QTest::keyClick(debug.memo(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(target->text(), QStringLiteral("fut"));
    EXPECT_EQ(debug.memo()->toPlainText().count(QLatin1Char('\n')), 0); // the key made no new line

    debug.memo()->setPlainText(mainName + QStringLiteral(".edtTarget.text:=tulajdonság"));
    debug.grid()->setRowCount(0);
    QTest::keyClick(debug.memo(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(target->text(), QStringLiteral("tulajdonság"));
    EXPECT_GT(debug.grid()->rowCount(), 0);

    // The keypad's Enter is Enter too; Esc closes the window.
    debug.memo()->setPlainText(mainName + QStringLiteral(".edtTarget.text:=számbillentyű"));
    QTest::keyClick(debug.memo(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(target->text(), QStringLiteral("számbillentyű"));
    QTest::keyClick(debug.memo(), Qt::Key_Escape);
    EXPECT_FALSE(debug.isVisible());
}

// The window's own command is found only in the window the focus is in, and a control that uses
// the key itself (a text field's copy) keeps it.
TEST_F(WindowKeys, OwnCommandIsTheFocusedWindowsAndFieldsKeepTheirKeys)
{
    QWidget tool(&w, Qt::Tool);
    auto* field = new QLineEdit(&tool);
    auto* copy = new QAction(&tool);
    copy->setShortcut(QKeySequence::Copy);
    tool.addAction(copy);
    auto* run = new QAction(&tool);
    run->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    tool.addAction(run);
    activate(&tool, field);
    EXPECT_EQ(OwnWindowKeys::ownCommand(field, QKeySequence(Qt::CTRL | Qt::Key_Return)), run);
    EXPECT_EQ(OwnWindowKeys::ownCommand(field, QKeySequence(Qt::CTRL | Qt::Key_Q)), nullptr);
    EXPECT_EQ(OwnWindowKeys::ownCommand(w.centralWidget(), QKeySequence(Qt::CTRL | Qt::Key_Return)), nullptr);
    int copies = 0;
    QObject::connect(copy, &QAction::triggered, [&copies] { ++copies; });
    field->setText(QStringLiteral("szöveg"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 0);
    run->setEnabled(false);
    EXPECT_EQ(OwnWindowKeys::ownCommand(field, QKeySequence(Qt::CTRL | Qt::Key_Return)), nullptr);
}
