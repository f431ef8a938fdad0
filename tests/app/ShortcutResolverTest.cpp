// Shortcut holders, assignment and the listing.
#include <gtest/gtest.h>

#include "app/frame/ShortcutResolver.h"

namespace {
class TableHolders : public IShortcutHolders
{
public:
    QList<Action> acts = {
        {QStringLiteral("mi_save"), QStringLiteral("&Mentés"), QStringLiteral("Mentés"), QStringLiteral("Ctrl+S")},
        {QStringLiteral("mi_find"), QStringLiteral("Keresés..."), QStringLiteral("Keres"), QStringLiteral("Ctrl+F")},
        {QStringLiteral("mi_plain"), QStringLiteral("Plain"), QString(), QString()},
        {QStringLiteral("aNoUnderscore"), QStringLiteral("Hidden"), QString(), QStringLiteral("Ctrl+K")},
        {QStringLiteral("mi_videocreate"), QStringLiteral("Felvétel készítése..."), QString(), QString()},
    };
    QList<Action> group = {{QStringLiteral("txt1"), QStringLiteral("Group op"), QString(), QStringLiteral("Alt+G")}};
    QList<UserCommand> users = {{QStringLiteral("Notepad"), QStringLiteral("Ctrl+Alt+N")}};
    QList<Action> actions() const override { return acts; }
    void setActionShortcut(const QString& name, const QString& sc) override
    {
        for (auto& a : acts)
            if (a.name == name)
                a.shortcut = sc;
    }
    QList<Action> userGroupActions() const override { return group; }
    QList<UserCommand> userCommands() const override { return users; }
    QString userPanelCaption() const override { return QStringLiteral("Felhasználói"); }
    QString videoHotKey() const override { return QStringLiteral("Ctrl+Shift+1"); }
    QString videoCaption() const override { return acts.at(4).caption; }
};
} // namespace

TEST(ShortcutResolver, HolderLookUp)
{
    TableHolders h;
    ShortcutResolver r(h);
    const struct
    {
        const char* sc;
        const char* holder;
    } cases[] = {
        {"Ctrl+F", "Keresés"}, // caption cleaned
        {"Alt+G", "Group op"},
        {"Ctrl+Alt+N", "Notepad"}, // the command's name alone
        {"Ctrl+Shift+1", "Felvétel készítése"},
        {"Ctrl+K", ""}, // not a listed command
        {"F12", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.queryShortcuts(QString::fromUtf8(c.sc), false, {}, {}), QString::fromUtf8(c.holder)) << c.sc;
}

TEST(ShortcutResolver, CheckAndAssign)
{
    TableHolders h;
    ShortcutResolver r(h);
    // Held by a user command: its panel and name, nothing changes.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("Ctrl+Alt+N"), false, QStringLiteral("mi_save"), QStringLiteral("Ctrl+Alt+N")),
              QStringLiteral("[Felhasználói] > Notepad"));
    EXPECT_EQ(h.acts.at(0).shortcut, QStringLiteral("Ctrl+S"));
    // Held by another action: its caption.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("Ctrl+F"), false, QStringLiteral("mi_save"), QStringLiteral("Ctrl+F")),
              QStringLiteral("Keresés..."));
    // Only the action itself holds it: given again.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("Ctrl+S"), false, QStringLiteral("mi_save"), QStringLiteral("Ctrl+S")), QStringLiteral("1"));
    // A free shortcut moves to the command.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("F7"), false, QStringLiteral("mi_save"), QStringLiteral("F7")), QStringLiteral("1"));
    EXPECT_EQ(h.acts.at(0).shortcut, QStringLiteral("F7"));
    // A command without a shortcut is not listed and cannot take one.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("F8"), false, QStringLiteral("mi_plain"), QStringLiteral("F8")), QStringLiteral("1"));
    EXPECT_TRUE(h.acts.at(2).shortcut.isEmpty());
    // The user-command editor's check with a name no action has assigns nothing.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("F9"), false, QStringLiteral("mindegy"), QStringLiteral("F9")), QStringLiteral("1"));
}

TEST(ShortcutResolver, Listing)
{
    TableHolders h;
    ShortcutResolver r(h);
    const QStringList with = r.queryShortcuts({}, true, {}, {}).split(QStringLiteral("\r\n"));
    ASSERT_EQ(with.size(), 2);
    EXPECT_EQ(with.at(0), QStringLiteral("mi_save%&Mentés%Mentés%Ctrl+S"));
    for (const QString& line : with)
        EXPECT_EQ(line.count(QLatin1Char('%')), 3) << line.toStdString(); // four fields
    const QStringList without = r.queryShortcuts({}, false, {}, {}).split(QStringLiteral("\r\n"));
    EXPECT_EQ(without, (QStringList{QStringLiteral("mi_save%Ctrl+S"), QStringLiteral("mi_find%Ctrl+F")}));
}

TEST(ShortcutResolver, StoredShortcutsAndUserGroupKeys)
{
    TableHolders h;
    ShortcutResolver r(h);
    // A key of a text-operation set, a line insert or a replacement pair is taken too.
    EXPECT_EQ(r.queryShortcuts(QStringLiteral("Alt+G"), false, QStringLiteral("mi_save"), QStringLiteral("Alt+G")),
              QStringLiteral("Group op"));
    EXPECT_EQ(h.acts.at(0).shortcut, QStringLiteral("Ctrl+S"));
    // The stored lines: known names take their key; unknown names and broken lines are skipped.
    r.applyStored({QStringLiteral("mi_find|Ctrl+Shift+F"), QStringLiteral("mi_gone|F2"), QStringLiteral("no bar"), QStringLiteral("|F3"),
                   QStringLiteral("mi_save|Ctrl+Alt+S")});
    EXPECT_EQ(h.acts.at(0).shortcut, QStringLiteral("Ctrl+Alt+S"));
    EXPECT_EQ(h.acts.at(1).shortcut, QStringLiteral("Ctrl+Shift+F"));
    // What the settings writer stores is the live list.
    EXPECT_EQ(r.queryShortcuts({}, false, {}, {}), QStringLiteral("mi_save%Ctrl+Alt+S\r\nmi_find%Ctrl+Shift+F"));
}
