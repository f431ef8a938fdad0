// The window table: windows made on first use from their factories, in table order, never a
// stand-in for a window that is not built.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QShortcut>
#include <QWidget>
#include <stdexcept>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "core/windows/PopupWindows.h"
#include "core/windows/WindowTable.h"

TEST(WindowTable, WindowsAreCreatedOnceInTableOrder)
{
    FakeMessages messages;
    QWidget owner;
    WindowTable table(&owner);
    QStringList made;
    for (const WindowRow& row : WindowTable::rows())
        table.setFactory(row.name, [&made, name = row.name] {
            made.append(name);
            return new QWidget(nullptr, Qt::Window);
        });
    QSignalSpy created(&table, &WindowTable::created);
    EXPECT_TRUE(table.create(QStringLiteral("frmkeres")));
    // The second call succeeds without running the factory again, so there is still one entry in
    // the list and one signal.
    EXPECT_TRUE(table.create(QStringLiteral("frmkeres")));
    EXPECT_EQ(made, QStringList{QStringLiteral("frmkeres")});
    EXPECT_EQ(created.size(), 1);
    QWidget* find = table.window(QStringLiteral("frmkeres"));
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->isVisible());
    // The factory made the window without a parent or a name; the table adds the owner, the object
    // name and the class name afterwards, and leaves the window hidden.
    EXPECT_EQ(find->parentWidget(), &owner);
    EXPECT_EQ(find->objectName(), QStringLiteral("frmkeres"));
    EXPECT_EQ(find->property("className").toString(), QStringLiteral("TfrmKeres"));
    // Only the part of message 25 before its "%s" is compared, since the rest depends on what is
    // filled in.
    EXPECT_TRUE(messages.shown.first().text.startsWith(nrv::texts().message(25).section(QStringLiteral("%s"), 0, 0)));

    made.clear();
    // An empty name asks for all windows. The one that already exists is skipped, so the factories
    // run for the other rows in table order.
    EXPECT_TRUE(table.create(QString()));
    QStringList expected;
    for (const WindowRow& row : WindowTable::rows())
        if (row.name != QLatin1String("frmkeres"))
            expected.append(row.name);
    EXPECT_EQ(made, expected);
    EXPECT_EQ(WindowTable::rows().size(), 22);
}

TEST(WindowTable, AWindowNotBuiltGetsNoStandIn)
{
    FakeMessages messages;
    QWidget owner;
    WindowTable table(&owner);
    // This is the only factory set at first, so every other row of the table counts as not built.
    table.setFactory(QStringLiteral("frmtab"), [] { return new QWidget; });
    EXPECT_FALSE(table.create(QStringLiteral("frmkeres"))); // in the table, not built
    EXPECT_EQ(table.window(QStringLiteral("frmkeres")), nullptr);
    EXPECT_FALSE(table.create(QStringLiteral("nosuchwindow")));
    // Neither failed call, for a known or an unknown name, may leave a widget behind under the
    // owner.
    EXPECT_EQ(owner.findChildren<QWidget*>().size(), 0);
    // All at once makes only what is built.
    EXPECT_TRUE(table.create(QString()));
    EXPECT_EQ(owner.findChildren<QWidget*>().size(), 1);
    EXPECT_NE(table.window(QStringLiteral("frmtab")), nullptr);
    // A factory that makes nothing fails the same way.
    table.setFactory(QStringLiteral("frmhelp"), []() -> QWidget* { return nullptr; });
    EXPECT_FALSE(table.create(QStringLiteral("frmhelp")));
}

TEST(WindowTable, FailedCreationReportsAndReturnsFalse)
{
    FakeMessages messages;
    QWidget owner;
    WindowTable table(&owner);
    // The exception must not leave create(): it is turned into a false result and a message.
    table.setFactory(QStringLiteral("frmspeed"), []() -> QWidget* { throw std::runtime_error("no memory"); });
    EXPECT_FALSE(table.create(QStringLiteral("frmspeed")));
    ASSERT_FALSE(messages.shown.isEmpty());
    const auto& last = messages.shown.last();
    EXPECT_EQ(last.level, 3);
    // The message starts with the general failure text and the cleaned caption in brackets; the
    // window's name and the exception's own text come after it.
    EXPECT_TRUE(last.text.startsWith(nrv::texts().message(2) + QStringLiteral(" (") + frame::cleanCaption(nrv::texts().word(115))
                                     + QLatin1Char(')')));
    EXPECT_TRUE(last.text.contains(QStringLiteral("Create frmspeed: no memory")));
    EXPECT_EQ(table.window(QStringLiteral("frmspeed")), nullptr);
}

// The popup window: made through the table on first use; pages belong to whoever registers them.
TEST(PopupWindows, PagesShowPlainlyOrModallyWithTheirSaveButtons)
{
    FakeMessages messages;
    QWidget owner;
    WindowTable table(&owner);
    PopupWindows popups(table);
    // A page that is not registered is turned down before the window is made, so window() is still
    // null.
    EXPECT_FALSE(popups.show(2, QStringLiteral("x"))); // nobody registered page 2
    EXPECT_EQ(popups.window(), nullptr);

    int saved = 0;
    // This page has no save function, and that is what hides the button "btnok1" further down.
    PopupWindows::Page plain;
    plain.make = [](QWidget* parent) { return new QLabel(QStringLiteral("napló"), parent); };
    plain.size = QSize(450, 300);
    popups.setPage(3, plain);
    PopupWindows::Page options;
    options.make = [](QWidget* parent) { return new QWidget(parent); };
    options.save = [&saved](QWidget*) { ++saved; };
    popups.setPage(6, options);

    ASSERT_TRUE(popups.show(3, QStringLiteral("Keresés")));
    QDialog* w = popups.window();
    // The popup is the table's own window under kWindowName, not a second one.
    ASSERT_EQ(w, table.window(PopupWindows::kWindowName));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Keresés"));
    // isVisibleTo asks whether the button would show if its window did, so the result does not
    // depend on the window being on the screen.
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnok1"))->isVisibleTo(w));
    w->close();

    // Modal: "Rendben" saves and reports it; "Mégse" does neither.
    QTimer::singleShot(0, w, [w] { w->findChild<QPushButton*>(QStringLiteral("btnok1"))->click(); });
    EXPECT_TRUE(popups.exec(6, QStringLiteral("Beállítások")));
    EXPECT_EQ(saved, 1);
    QTimer::singleShot(0, w, [w] { w->findChild<QPushButton*>(QStringLiteral("btncancel1"))->click(); });
    EXPECT_FALSE(popups.exec(6, QStringLiteral("Beállítások")));
    // The count is still 1, so leaving by the other button did not run the save function.
    EXPECT_EQ(saved, 1);
    // The page number is kept after the dialog has closed.
    EXPECT_EQ(popups.currentPage(), 6);
}

// F1 on the window asks for the help page of the page in front; a page without one asks nothing.
TEST(PopupWindows, F1AsksForTheHelpOfThePageInFront)
{
    QWidget owner;
    WindowTable table(&owner);
    PopupWindows popups(table);
    PopupWindows::Page withHelp;
    withHelp.make = [](QWidget* parent) { return new QWidget(parent); };
    withHelp.helpKey = QStringLiteral("backup");
    popups.setPage(1, withHelp);
    PopupWindows::Page without;
    without.make = [](QWidget* parent) { return new QWidget(parent); };
    popups.setPage(2, without);
    QSignalSpy asked(&popups, &PopupWindows::helpRequested);

    ASSERT_TRUE(popups.show(1, QStringLiteral("Mentések")));
    // The shortcut belongs to the window and not to a page, so the same pointer still serves after
    // the second page is shown.
    auto* f1 = popups.window()->findChild<QShortcut*>();
    ASSERT_NE(f1, nullptr);
    // The signal is emitted directly, so the test needs no key press and no keyboard focus.
    emit f1->activated();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().first().toString(), QStringLiteral("backup"));
    ASSERT_TRUE(popups.show(2, QStringLiteral("Más")));
    emit f1->activated();
    // The second page leaves helpKey empty, so the count stays at the one request made before.
    EXPECT_EQ(asked.size(), 1);
    popups.window()->close();
}
