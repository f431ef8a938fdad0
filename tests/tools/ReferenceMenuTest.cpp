// The reference-file menu: which files of the help folder it lists, and what a chosen file does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "FakeLauncher.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/capabilities/ProgramOptions.h"
#include "tools/references/ReferenceMenu.h"

namespace {

// Makes an empty file, creating its parent folders first because opening a file for writing
// doesn't create them. The ASSERT ends only this helper, so a test goes on even if the file
// couldn't be made.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Stands in for the options window: it keeps the category numbers it is asked for, so the test can
// check the request without opening a window.
class RecordingOptions : public ProgramOptions
{
public:
    void openOptions(int category) override { opened << category; }
    QList<int> opened;
};

TEST(ReferenceMenu, ListsHelpFilesBySubFolder)
{
    TempProgramFolder program;
    FakeSettings settings;
    EXPECT_TRUE(ReferenceMenu::scan(ReferenceMenu::folder()).isEmpty()); // no folder yet
    const QString docs = program.file(QStringLiteral("Modules/Docs"));
    touch(docs + QStringLiteral("/PHP/php.chm"));
    // The upper-case ending must be accepted just like ".chm".
    touch(docs + QStringLiteral("/PHP/old.HLP"));
    touch(docs + QStringLiteral("/PHP/readme.txt"));
    touch(docs + QStringLiteral("/Empty/notes.txt"));
    touch(docs + QStringLiteral("/top.chm")); // outside any group
    EXPECT_EQ(ReferenceMenu::folder(), QDir::cleanPath(docs));

    const QList<ReferenceMenu::Group> groups = ReferenceMenu::scan(ReferenceMenu::folder());
    // Only PHP makes a group: Empty holds nothing but a text file, and top.chm lies outside a
    // sub-folder.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].name, QStringLiteral("PHP"));
    // Paths come back in full and in name order, old.HLP before php.chm, although php.chm was
    // created first; readme.txt is left out.
    EXPECT_EQ(groups[0].files, (QStringList{docs + QStringLiteral("/PHP/old.HLP"), docs + QStringLiteral("/PHP/php.chm")}));

    // The menu: the group's submenu, a separator and the settings item.
    QMenu menu;
    RecordingOptions options;
    ReferenceMenu references(&menu, options);
    ASSERT_EQ(references.groups().size(), 1);
    EXPECT_EQ(references.groups()[0].files, groups[0].files);
    // Opening the menu reads the folder again and hands the groups on.
    touch(docs + QStringLiteral("/JS/js.chm"));
    QList<ReferenceMenu::Group> handed;
    QObject::connect(&references, &ReferenceMenu::rebuilt, [&](const QList<ReferenceMenu::Group>& g) { handed = g; });
    emit menu.aboutToShow();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].name, QStringLiteral("JS"));
    // With its only help file gone, JS drops out at the next opening, although its folder still
    // exists.
    QFile::remove(docs + QStringLiteral("/JS/js.chm"));
    emit menu.aboutToShow();
    const QList<QAction*> items = menu.actions();
    // Each opening has to replace the old items. If it added to them, there would be more than
    // three here.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("PHP  "));
    ASSERT_NE(items[0]->menu(), nullptr);
    EXPECT_EQ(items[0]->menu()->actions().size(), 2);
    EXPECT_TRUE(items[1]->isSeparator());
    items[2]->trigger();
    // The settings item asks for category 152, and one trigger makes one request.
    EXPECT_EQ(options.opened, QList<int>{152});
}

TEST(ReferenceMenu, OpeningSaysWhatCannotBeShown)
{
    TempProgramFolder program;
    FakeMessages messages;
    FakeLauncher launcher;
    const QString chm = program.file(QStringLiteral("Modules/Docs/A/a.chm"));
    const QString hlp = program.file(QStringLiteral("Modules/Docs/A/a.hlp"));
    touch(chm);
    touch(hlp);

    ReferenceMenu::open(program.file(QStringLiteral("gone.chm")));
    ReferenceMenu::open(hlp);
    // Neither the missing file nor the .hlp file reaches the launcher; each gives one message
    // instead, in the order of the calls.
    EXPECT_TRUE(launcher.opened.isEmpty());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[0].text.startsWith(nrv::texts().message(26)));
    EXPECT_TRUE(messages.shown[1].text.endsWith(hlp));

    // From here the launcher reports failure but still records the address, so both the attempt
    // and the warning that follows it can be checked.
    launcher.pageFails = true;
    ReferenceMenu::open(chm);
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(chm)});
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[2].kind, QStringLiteral("warn"));
}

} // namespace
