// The tools' panels: the user programs page keeps names and keys apart, the plug-in panel says
// what is wrong before it creates a plug-in.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "tools/ToolsPanels.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserCommandTable.h"
#include "tools/userprograms/UserProgramsPanel.h"

namespace {
// Drives the user programs and plug-in panels through their widgets, found by object name, with
// fakes around them. SetUp registers the panels with the table and the fakes, then the host
// creates them from the registry. The tests fill fields, call saveCommand or create, and read the
// outcome from the table, the temporary folder, the opener or the last message shown. Each test
// has its own fixture and so starts with fresh objects, while the steps inside a test build on one
// another.
class ToolsPanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before createFrom, which makes its panels from what the registry holds by
        // then.
        registerToolsPanels(registry, table, commands, document, opener, {});
        host.createFrom(registry);
    }
    template <typename T> T* c(const char* name) { return controls::findNamedAs<T>(&host, QString::fromLatin1(name)); }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    UserCommandTable table;
    FakeCommandNames commands;
    FakeDocument document;
    FakeOpener opener;
    PanelRegistry registry;
    // Declared last, so it is destroyed first, while the table, the fakes and the registry handed
    // to the panels still exist.
    PanelTestHost host;
};
} // namespace

TEST_F(ToolsPanelsTest, UserProgramsSaveChecksAndKeepsNames)
{
    auto page = qobject_cast<UserProgramsPanel*>(host.panel(QStringLiteral("pUser")));
    ASSERT_NE(page, nullptr);
    int saved = 0;
    QObject::connect(page, &UserProgramsPanel::commandSaved, [&] { ++saved; });
    // Repeated after each successful save, because saving hides the host.
    page->showCommands(false);
    auto name = c<QLineEdit>("edtusername");
    auto pars = c<QLineEdit>("edtuserpars");
    auto list = c<QComboBox>("cusers");
    name->setText(QStringLiteral("A"));
    c<QRadioButton>("chk_userprogram")->setChecked(true);
    c<QLineEdit>("edtuserprog")->setText(QStringLiteral("/bin/echo"));
    pars->setText(QStringLiteral("$n"));
    // Ticking the box appends its placeholder to the parameters, "$n" becoming "$n$Pufferfile$",
    // and ticks and locks the thread box.
    c<QCheckBox>("chk_userbufferfile")->setChecked(true);
    EXPECT_EQ(pars->text(), QStringLiteral("$n$Pufferfile$"));
    EXPECT_TRUE(c<QCheckBox>("chk_userthread")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("chk_userthread")->isEnabled());
    // Unticking unlocks the thread box but leaves the placeholder in the text.
    c<QCheckBox>("chk_userbufferfile")->setChecked(false);
    EXPECT_EQ(pars->text(), QStringLiteral("$n$Pufferfile$"));
    EXPECT_TRUE(c<QCheckBox>("chk_userthread")->isEnabled());

    // A hot key held by another command: m[12], the dialog stays.
    commands.holders.insert(QStringLiteral("ctrl+k"), QStringLiteral("Mentés"));
    // The fake holds the key in lower case while the field has "Ctrl+K", so the save has to look
    // it up in lower case to find the holder.
    c<QKeySequenceEdit>("hkuser")->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_FALSE(page->saveCommand());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("\"Mentés\"")));
    EXPECT_TRUE(host.isVisible());
    // The signal is sent only for a stored command; a refused save must not count.
    EXPECT_EQ(saved, 0);
    // With the key still set, the next save would meet the same holder and fail again.
    c<QKeySequenceEdit>("hkuser")->clear();
    ASSERT_TRUE(page->saveCommand());
    EXPECT_EQ(table.find(QStringLiteral("A")), 0);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(host.isVisible());

    // A new command after A was loaded: A keeps its entry.
    page->showCommands(false);
    list->setCurrentIndex(list->findText(QStringLiteral("A")));
    EXPECT_EQ(name->text(), QStringLiteral("A"));
    // Entry 0 stands for a new command. Choosing it clears the name and ends the link to A, so the
    // save below adds C and does not rename A.
    list->setCurrentIndex(0);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(c<QLineEdit>("edtuserprog")->text(), QStringLiteral("/bin/echo")); // other fields stay
    name->setText(QStringLiteral("C"));
    ASSERT_TRUE(page->saveCommand());
    EXPECT_NE(list->findText(QStringLiteral("A")), -1);
    EXPECT_NE(list->findText(QStringLiteral("C")), -1);

    // Renaming A to B keeps A's row and takes A out of the list.
    page->showCommands(false);
    list->setCurrentIndex(list->findText(QStringLiteral("A")));
    // A is still the loaded entry, so a changed name means a rename here, unlike the save of C
    // above.
    name->setText(QStringLiteral("B"));
    ASSERT_TRUE(page->saveCommand());
    EXPECT_EQ(table.find(QStringLiteral("B")), 0);
    EXPECT_EQ(list->findText(QStringLiteral("A")), -1);
    // Renaming to another command's name fails with m[173]; a recorded operation's name too.
    page->showCommands(false);
    list->setCurrentIndex(list->findText(QStringLiteral("B")));
    name->setText(QStringLiteral("C"));
    EXPECT_FALSE(page->saveCommand());
    // Compares the text before the first "%s", because the shown message has the name in that
    // place.
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(173).section(QStringLiteral("%s"), 0, 0)));
    commands.operations = {QStringLiteral("Makró")};
    // Back to the new entry, so the refusal comes from the recorded operation's name and not from
    // renaming B.
    list->setCurrentIndex(0);
    name->setText(QStringLiteral("Makró"));
    EXPECT_FALSE(page->saveCommand());
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(5).section(QStringLiteral("%s"), 0, 0)));
}

TEST_F(ToolsPanelsTest, PlaceholdersGoToTheFieldThatHadTheFocusLast)
{
    auto page = qobject_cast<UserProgramsPanel*>(host.panel(QStringLiteral("pUser")));
    page->showCommands(false);
    auto pars = c<QLineEdit>("edtuserpars");
    auto content = c<QLineEdit>("edtuserbufferfilecontent");
    // Sends just the button release straight to the label, so the window need not be shown and the
    // click moves no focus by itself.
    auto click = [&](const char* label) {
        QWidget* l = c<QWidget>(label);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(l, &release);
    };
    // No field has had the focus yet, and the placeholder goes to the parameters.
    click("lbl_userpar1");
    EXPECT_EQ(pars->text(), QStringLiteral("$n"));
    // A made-up focus event is enough for the panel to note the field; real focus would need an
    // active window.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(content, &in);
    click("lbl_userpar15");
    EXPECT_EQ(content->text(), QStringLiteral("$T"));
    QApplication::sendEvent(pars, &in);
    click("lbl_userpar2");
    // The placeholder is added to what the first click left: "$n" and "$f" give "$n$f".
    EXPECT_EQ(pars->text(), QStringLiteral("$n$f"));
}

TEST_F(ToolsPanelsTest, PluginPanelMessages)
{
    auto plugin = qobject_cast<PluginPanel*>(host.panel(QStringLiteral("pPlugin")));
    ASSERT_NE(plugin, nullptr);
    plugin->showPanel(false);
    c<QLineEdit>("edtplugin1")->setText(QStringLiteral("teszt"));
    // Changing the kind refills the interpreter and parameter fields with that kind's defaults.
    c<QComboBox>("lstplugin1")->setCurrentIndex(1); // vbs: no interpreter here
    EXPECT_TRUE(c<QLineEdit>("edtplugin3")->text().isEmpty());
    EXPECT_EQ(c<QLineEdit>("edtplugin4")->text(), QStringLiteral("//NOLOGO //U"));
    EXPECT_FALSE(plugin->create());
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(92)));

    // Back to the first kind, which brings "node" again and gets create past the interpreter
    // check.
    c<QComboBox>("lstplugin1")->setCurrentIndex(0);
    EXPECT_EQ(c<QLineEdit>("edtplugin3")->text(), QStringLiteral("node"));
    EXPECT_FALSE(plugin->create()); // no Modules/Plugin yet
    // The reason for the failed folder creation reaches the user in the message.
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("CreateDir: ")));
    EXPECT_EQ(messages.shown.last().level, 3);

    QDir(folder.path()).mkpath(QStringLiteral("Modules/Plugin"));
    c<QCheckBox>("chkplugin3")->setChecked(true);
    EXPECT_TRUE(plugin->create());
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Modules/Plugin/teszt/nrvconfig.ini"))));
    EXPECT_EQ(opener.opened.size(), 3); // the script, the read-me and the description
    // The fields are unchanged, so the second call meets the folder the first one made and is
    // refused.
    EXPECT_FALSE(plugin->create());
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(15).section(QStringLiteral("%s"), 0, 0)));
}

// The placeholder labels ("$S - Aktuális szövegstílus", "$T - Teljes dokumentum") were cut: the
// panel at its least size gives each its whole text.
TEST_F(ToolsPanelsTest, UserProgramsPlaceholdersWereCut)
{
    auto page = qobject_cast<UserProgramsPanel*>(host.panel(QStringLiteral("pUser")));
    ASSERT_NE(page, nullptr);
    // Size hints depend on style and font, so the panel is polished and its pending layout
    // requests are delivered before the least size is read.
    page->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_NE(page->layout(), nullptr);
    page->layout()->activate();
    page->resize(page->minimumSizeHint());
    page->show();
    // The host takes the panel's size, so the labels are measured at that least width and not in a
    // roomier window.
    host.resize(page->size());
    host.show();
    QCoreApplication::processEvents();
    for (int i = 1; i <= 15; ++i) {
        auto* label = c<QLabel>(QStringLiteral("lbl_userpar%1").arg(i).toLatin1().constData());
        ASSERT_NE(label, nullptr) << i;
        // Both checks are needed: a label can be wide enough for its text and still stick out of
        // the panel. One that starts at 200 and is 120 wide ends at 320, which must not exceed the
        // panel's width.
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        EXPECT_LE(label->mapTo(page, QPoint(label->width(), 0)).x(), page->width()) << label->text().toStdString();
    }
}
