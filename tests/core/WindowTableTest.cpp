// The window table: windows made on first use from their factories, in table order, never a
// stand-in for a window that is not built.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>
#include <stdexcept>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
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
    EXPECT_TRUE(table.create(QStringLiteral("frmkeres")));
    EXPECT_EQ(made, QStringList{QStringLiteral("frmkeres")});
    EXPECT_EQ(created.size(), 1);
    QWidget* find = table.window(QStringLiteral("frmkeres"));
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(find->parentWidget(), &owner);
    EXPECT_EQ(find->objectName(), QStringLiteral("frmkeres"));
    EXPECT_EQ(find->property("className").toString(), QStringLiteral("TfrmKeres"));
    EXPECT_TRUE(messages.shown.first().text.startsWith(nrv::texts().message(25).section(QStringLiteral("%s"), 0, 0)));

    made.clear();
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
    table.setFactory(QStringLiteral("frmtab"), [] { return new QWidget; });
    EXPECT_FALSE(table.create(QStringLiteral("frmkeres"))); // in the table, not built
    EXPECT_EQ(table.window(QStringLiteral("frmkeres")), nullptr);
    EXPECT_FALSE(table.create(QStringLiteral("nosuchwindow")));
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
    table.setFactory(QStringLiteral("frmspeed"), []() -> QWidget* { throw std::runtime_error("no memory"); });
    EXPECT_FALSE(table.create(QStringLiteral("frmspeed")));
    ASSERT_FALSE(messages.shown.isEmpty());
    const auto& last = messages.shown.last();
    EXPECT_EQ(last.level, 3);
    EXPECT_TRUE(last.text.startsWith(nrv::texts().message(2) + QStringLiteral(" (") + frame::cleanCaption(nrv::texts().word(115))
                                     + QLatin1Char(')')));
    EXPECT_TRUE(last.text.contains(QStringLiteral("Create frmspeed: no memory")));
    EXPECT_EQ(table.window(QStringLiteral("frmspeed")), nullptr);
}
