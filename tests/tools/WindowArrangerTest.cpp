// Tiling other programs' windows needs an X11 window manager; without one the command says so.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "TestSupport.h"
#include "core/capabilities/Help.h"
#include "platform/X11Windows.h"
#include "tools/windows/WindowArranger.h"

namespace {
// Remembers only the topic key, so a test can see whether the arranger set a help topic; the other
// calls do nothing.
struct FakeHelp : Help
{
    QString key;
    QString topic() const override { return key; }
    void setTopic(const QString& k, const QString&) override { key = k; }
    void openTopic() override {}
    void openPage(const QString&) override {}
    QString commandCaption() const override { return {}; }
};
} // namespace

TEST(WindowArranger, WithoutX11TheCommandSaysWhyAndTouchesNothing)
{
    // The refusal can only be seen where no window manager answers, so elsewhere the test is
    // skipped, not failed.
    if (X11Windows::available())
        GTEST_SKIP() << "an X11 window manager is running";
    FakeMessages messages;
    FakeHelp help;
    WindowArranger arranger(help);
    QWidget owner;
    arranger.run(&owner, QStringLiteral("Ablakok átméretezése"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].level, 2);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Ablakok átméretezése")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("X11")));
    // A key still empty shows that the command gave up before it set its help topic, and with
    // nothing arranged there is nothing to restore.
    EXPECT_TRUE(help.key.isEmpty());
    EXPECT_FALSE(arranger.canRestore());
}

// The panel: the windows with the program's own ticked, the two tilings and the restore, which
// is offered only while an arrangement is kept; each button closes it with its choice.
TEST(WindowArranger, PanelOffersTheTilingsAndTheRestoreOfTheLastArrangement)
{
    FakeMessages messages;
    FakeHelp help;
    WindowArranger arranger(help);
    // Made-up ids and titles, so the panel can be built without X11. Passing 11 as the program's
    // own window is what ticks the first entry and leaves 12 unticked.
    const QList<X11Windows::Info> windows{{11, QStringLiteral("Norvane"), {}}, {12, QStringLiteral("Terminál"), {}}};
    // The buttons write their choice through the pointer given to makeDialog, so this variable has
    // to outlive the dialog.
    int choice = 0;
    // Made without a parent, so the test owns the dialog and deletes it.
    std::unique_ptr<QDialog> dialog(arranger.makeDialog(nullptr, QStringLiteral("Ablakok átméretezése"), windows, 11, &choice));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("pWindows"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstwin1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    struct Button
    {
        const char* name;
        const char* caption;
        int choice;
    } buttons[] = {{"btn_win1", "Vízszintes", 1},
                   {"btn_win2", "Függőleges", 2},
                   {"btn_win3", "Az előző (alábbi felsorolás) átméretezés visszaállítása:", 3}};
    for (const Button& b : buttons) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        // Only the restore, choice 3, is disabled, as this arranger has not arranged anything. It
        // is not clicked below, since click() does nothing on a disabled button.
        EXPECT_EQ(button->isEnabled(), b.choice != 3) << b.name; // nothing kept yet
        if (button->isEnabled()) {
            button->click();
            EXPECT_EQ(choice, b.choice);
        }
    }
    auto* previous = dialog->findChild<QLineEdit*>(QStringLiteral("edtwin"));
    ASSERT_NE(previous, nullptr);
    // The field for the previous arrangement is there but empty, in step with the disabled restore
    // button.
    EXPECT_TRUE(previous->text().isEmpty());
}
