// The remote page's rules that need no server: web addresses from the site's public folder and
// the mark-all toggle, and the connection log.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/settings/Settings.h"
#include "files/remote/RemoteLogView.h"
#include "files/remote/RemotePage.h"

#include <QTableWidgetItem>

namespace {

TEST(RemotePageWebAddress, PathsBelowThePublicFolderBecomeAddresses)
{
    const QString site = QStringLiteral("https://example.org/");
    EXPECT_EQ(RemotePage::webAddressOf(QStringLiteral("/var/www/a/b.html"), site, QStringLiteral("/var/www")),
              QStringLiteral("https://example.org/a/b.html"));
    EXPECT_EQ(
        RemotePage::webAddressOf(QStringLiteral("/var/www/a.html"), QStringLiteral("https://example.org"), QStringLiteral("/var/www/")),
        QStringLiteral("https://example.org/a.html"));
    // "/var/wwwx" is not below "/var/www"; without a profile address the path stays.
    EXPECT_EQ(RemotePage::webAddressOf(QStringLiteral("/var/wwwx/a.html"), site, QStringLiteral("/var/www")),
              QStringLiteral("/var/wwwx/a.html"));
    EXPECT_EQ(RemotePage::webAddressOf(QStringLiteral("/var/www/a.html"), QString(), QStringLiteral("/var/www")),
              QStringLiteral("/var/www/a.html"));
}

TEST(RemotePageMarks, MarkAllMarksFilesThenClearsThemWhenAllAreMarked)
{
    const QVector<RemoteEntry> entries = {
        {QStringLiteral(".."), true}, {QStringLiteral("sub"), true}, {QStringLiteral("a.txt")}, {QStringLiteral("b.txt")}};
    // Files are marked, folders keep their marks.
    const QVector<bool> first = RemotePage::marksAfterMarkAll(entries, {false, false, false, true});
    EXPECT_EQ(first, (QVector<bool>{false, false, true, true}));
    // An unmarked folder: a second mark-all keeps the files marked.
    EXPECT_EQ(RemotePage::marksAfterMarkAll(entries, first), first);
    // Everything but ".." marked: the files lose their marks, the folder keeps its own.
    EXPECT_EQ(RemotePage::marksAfterMarkAll(entries, {false, true, true, true}), (QVector<bool>{false, true, false, false}));
}

TEST(RemotePageColumns, TheTemplateChoosesAndOrdersTheCells)
{
    EXPECT_EQ(RemotePage::visibleColumns(RemotePage::defaultColumns(true)),
              (QStringList{"filename", "mtime", "size", "filetype", "groupname", "ownerpermissions"}));
    // The name comes first even when the template leaves it out; case does not matter.
    const QStringList columns = RemotePage::visibleColumns(QStringLiteral("/+Size/ownername/+UserPermissions/+GroupName/"));
    EXPECT_EQ(columns, (QStringList{"filename", "size", "userpermissions", "groupname"}));
    RemoteEntry entry{QStringLiteral("a/b.txt"), false, 12, 0, QStringLiteral("-rwxr-x---"), QStringLiteral("anna"), QStringLiteral("web")};
    // A value holding "/" stays one cell.
    EXPECT_EQ(RemotePage::rowTexts(entry, columns), (QStringList{"a/b.txt", "12", "rwx", "web"}));
    entry.folder = true;
    EXPECT_EQ(RemotePage::rowTexts(entry, {QStringLiteral("size"), QStringLiteral("filetype")}), (QStringList{"", "Mappa"}));
}

} // namespace

namespace {

// The connection log: lines in the information bar's colours of their levels (the user's
// settings), the site column hidden until a second site writes.
TEST(RemoteLog, LevelsTakeTheColourSettingsAndASecondSiteShowsTheSiteColumn)
{
    FakeSettings settings;
    settings.values[Setting::ProgramErrorColor] = QStringLiteral("123456");
    settings.values[Setting::ProgramInfoColor] = QStringLiteral("nonsense");
    RemoteLogView log;
    log.append(QStringLiteral("a@h"), QStringLiteral("baj"), 3);
    log.append(QStringLiteral("a@h"), QStringLiteral("kész"), 1);
    log.append(QStringLiteral("a@h"), QStringLiteral("folyamatban"), 0);
    EXPECT_EQ(log.item(0, 2)->foreground().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(log.item(1, 2)->foreground().color(), QColor(0x00, 0xFF, 0x00)); // the default
    EXPECT_EQ(log.item(2, 2)->foreground().style(), Qt::NoBrush);
    EXPECT_TRUE(log.isColumnHidden(1));
    log.append(QStringLiteral("b@h"), QStringLiteral("másik"), 0);
    EXPECT_FALSE(log.isColumnHidden(1));
    EXPECT_EQ(log.currentRow(), 3);
}

} // namespace
