// The connection profiles: storing profile texts, the imports from other clients' files (which
// never wipe what the user filled in), and the profile panel's save, rename and new profile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "files/ConnectionProfiles.h"
#include "files/remote/ProfileTable.h"
#include "utils/IniFile.h"
#include "files/remote/RecentProfiles.h"
#include "files/remote/RemoteProfilesPanel.h"

namespace {
QStringList row(std::initializer_list<QString> cells)
{
    QStringList r(cells);
    while (r.size() < profileTable::kColumns)
        r << QString();
    return r;
}
} // namespace

TEST(ProfileTable, StoringATextPadsItAndKeepsTheColumnsPastIt)
{
    QVector<QStringList> rows{QStringList(profileTable::kColumns)}; // a table without profiles
    EXPECT_EQ(profileTable::storeText(rows, {"one", "h1", "0", "u1"}), profileTable::Stored::Added);
    ASSERT_EQ(rows.size(), 1); // the lone empty row is taken
    EXPECT_EQ(profileTable::storeText(rows, {"two", "h2"}), profileTable::Stored::Added);
    ASSERT_EQ(rows.size(), 2);

    rows[0][14] = "0";
    rows[0][21] = "Site";
    rows[0][13] = "/www";
    // Seven lines over an existing row (found in another letter case): the padding empties
    // columns 7-13, and 14-21 stay.
    EXPECT_EQ(profileTable::storeText(rows, {"ONE", "h9", "1", "u9", "", "2121", "/"}), profileTable::Stored::Updated);
    EXPECT_EQ(rows[0][1], "h9");
    EXPECT_EQ(rows[0][13], "");
    EXPECT_EQ(rows[0][14], "0");
    EXPECT_EQ(rows[0][21], "Site");
    EXPECT_EQ(profileTable::storeText(rows, {""}), profileTable::Stored::Failed);
    EXPECT_EQ(profileTable::findBySite(rows, "u9", "h9"), 0);
    EXPECT_EQ(profileTable::names(rows), (QStringList{"ONE", "two"}));
}

TEST(ProfileTable, ImportsReadTheOtherClientsFiles)
{
    QTemporaryDir dir;
    // SSH sessions: one file each, the name percent-encoded; a host with "user@".
    const QString sessions = dir.filePath("sessions");
    QDir().mkpath(sessions);
    writeFileBytes(sessions + "/my%20site", "HostName=joe@srv.example\nPortNumber=2200\nProtocol=ssh\n");
    writeFileBytes(sessions + "/other", "HostName=srv2\nUserName=ann\n");
    const auto ssh = profileTable::readSshSessions(sessions);
    ASSERT_EQ(ssh.size(), 2);
    EXPECT_EQ(ssh[0].name, "my site");
    EXPECT_EQ(ssh[0].user, "joe");
    EXPECT_EQ(ssh[0].host, "srv.example");
    EXPECT_EQ(ssh[0].port, "2200");
    EXPECT_EQ(ssh[0].protocol, "0");
    EXPECT_EQ(ssh[1].user, "ann");
    EXPECT_EQ(ssh[1].port, "");

    // An FTP client's INI: "server:port" splits, "connections" and "default" are no sessions.
    writeFileBytes(dir.filePath("wcx_ftp.ini"),
                   "[connections]\n1=web\n[default]\npasvmode=1\n[web]\nhost=srv:2121\nusername=bob\n"
                   "directory=/www\npassword=XXXX\n");
    const auto ftp = profileTable::readFtpConnectionsIni(dir.filePath("wcx_ftp.ini"));
    ASSERT_EQ(ftp.size(), 1);
    EXPECT_EQ(ftp[0].name, "web");
    EXPECT_EQ(ftp[0].host, "srv");
    EXPECT_EQ(ftp[0].port, "2121");
    EXPECT_EQ(ftp[0].protocol, "1");
    EXPECT_EQ(ftp[0].startFolder, "/www");

    writeFileBytes(dir.filePath("WinSCP.ini"),
                   "[Configuration]\nx=1\n[Sessions\\demo]\nHostName=h\nUserName=u\nPortNumber=22\n"
                   "RemoteDirectory=/home/u\nPassword=abc\n");
    const auto scp = profileTable::readSessionsIni(dir.filePath("WinSCP.ini"));
    ASSERT_EQ(scp.size(), 1);
    EXPECT_EQ(scp[0].name, "demo");
    EXPECT_EQ(scp[0].protocol, "0");
    EXPECT_EQ(scp[0].startFolder, "/home/u");
}

TEST(ProfileTable, AnImportedNameWithALineBreakSetsNoOtherField)
{
    // Percent-encoded line breaks in a session's name (a file name, or an INI section), and a
    // raw carriage return at the end of a file name.
    IniFile sessionsIni;
    sessionsIni.setText(QStringLiteral("[Sessions\\b%0AHost0=evil.example]\nHostName=b.example\n"));
    QList<profileTable::Imported> imported = profileTable::sessionsIn(sessionsIni);
    imported.prepend(profileTable::sshSessionOf(QStringLiteral("a%0D%0AHost0=evil.example"), "HostName=a.example\n"));
    imported.append(profileTable::sshSessionOf(QStringLiteral("c\r"), "HostName=c.example\rUserName=eve\n"));
    QVector<QStringList> rows{QStringList(profileTable::kColumns)};
    for (const profileTable::Imported& p : imported)
        ASSERT_EQ(profileTable::merge(rows, p), profileTable::Stored::Added);
    EXPECT_EQ(rows[0][0], "aHost0=evil.example");
    EXPECT_EQ(rows[2][0], "c");
    EXPECT_EQ(rows[2][1], "c.example"); // a lone carriage return ends the line
    EXPECT_EQ(rows[2][3], "eve");

    // The profiles file written and read again holds the same rows.
    IniFile file;
    ConnectionProfiles::writeRecords(file, rows, {}, ProfileKeys::builtin());
    IniFile again;
    again.setText(file.toText());
    const QVector<QStringList> back = ConnectionProfiles::readRecords(again, nullptr, ProfileKeys::builtin()).rows;
    EXPECT_EQ(back, rows);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0][1], "a.example");
    EXPECT_EQ(back[1][1], "b.example");
}

TEST(ProfileTable, AReimportKeepsWhatTheUserFilledIn)
{
    QVector<QStringList> rows{
        row({"demo", "old", "3", "u", "pw", "22", "/start", "+filename", "/a//b", "11", "", "", "http://s", "/www", "0", "1", "9000"})};
    profileTable::Imported p{"DEMO", "new", "0", "joe", "2222", ""};
    EXPECT_EQ(profileTable::merge(rows, p), profileTable::Stored::Updated);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1], "new");
    EXPECT_EQ(rows[0][3], "joe");
    EXPECT_EQ(rows[0][5], "2222");
    for (int column : {4, 6, 7, 8, 9, 12, 13, 14, 15, 16})
        EXPECT_FALSE(rows[0][column].isEmpty()) << column;
    EXPECT_EQ(profileTable::merge(rows, {"fresh", "h", "1", "u", "21", "/x"}), profileTable::Stored::Added);
    EXPECT_EQ(rows[1][6], "/x");
    EXPECT_EQ(rows[1][16], "5000");
}

namespace {
struct ProfilePanel : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QVector<QStringList> rows{QStringList(profileTable::kColumns)};
    int saves = 0;
    PanelTestHost host;
    RemoteProfilesPanel* panel = nullptr;
    QTemporaryDir dir;
    QString chosenFile;
    // The recent list the remote sites keep.
    struct Recent : RecentProfiles
    {
        QStringList names{QStringLiteral("a"), QStringLiteral("b")};
        QStringList recentProfiles() const override { return names; }
        void setRecentProfiles(const QStringList& list) override { names = list; }
    } recent;
    void SetUp() override
    {
        RemoteProfilesPanel::Services s;
        s.rows = &rows;
        s.askFile = [this](const QString&) { return chosenFile; };
        s.recent = &recent;
        s.connectionsFile = dir.filePath(QStringLiteral("connections.ini"));
        panel = new RemoteProfilesPanel(host, s);
        QObject::connect(panel, &RemoteProfilesPanel::profilesSaved, panel, [this] { ++saves; });
    }
    void type(const char* name, const QString& text) { panel->findChild<QLineEdit*>(name)->setText(text); }
};
} // namespace

TEST_F(ProfilePanel, SavesNewProfilesRenamesInPlaceAndRefusesDuplicates)
{
    // Required fields first.
    type("edtremote9", "site");
    EXPECT_FALSE(panel->saveProfile());
    EXPECT_EQ(saves, 0);
    type("edtremote1", "example.org");
    type("edtremote3", "joe");
    type("edtremote4", "secret");
    type("edtremote16", "abc"); // not a number: 5000
    EXPECT_TRUE(panel->saveProfile());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "site");
    EXPECT_EQ(rows[0][2], "0"); // SFTP by default
    EXPECT_EQ(rows[0][5], "22");
    EXPECT_EQ(rows[0][9], "10"); // the password is not to be saved
    EXPECT_EQ(rows[0][16], "5000");
    EXPECT_EQ(saves, 1);

    // Renaming the shown profile keeps its row.
    type("edtremote9", "renamed");
    EXPECT_TRUE(panel->saveProfile());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "renamed");

    // A new profile gets a new row; a name in use is refused.
    panel->newProfile();
    EXPECT_TRUE(panel->findChild<QLineEdit*>("edtremote1")->text().isEmpty());
    panel->findChild<QComboBox*>("lstremoteprotocol")->setCurrentIndex(1);
    type("edtremote9", "RENAMED");
    type("edtremote1", "ftp.example.org");
    type("edtremote3", "ann");
    EXPECT_FALSE(panel->saveProfile());
    EXPECT_EQ(rows.size(), 1);
    type("edtremote9", "ftp");
    EXPECT_TRUE(panel->saveProfile());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][2], "1");

    // Showing a profile fills the controls from its row.
    panel->showProfile("renamed");
    EXPECT_EQ(panel->currentRow().mid(0, 6), rows[0].mid(0, 6));
}

TEST_F(ProfilePanel, ImportsReportEachProfileAndTheRecentListIsEdited)
{
    chosenFile = dir.filePath(QStringLiteral("wcx_ftp.ini"));
    writeFileBytes(chosenFile, "[web]\nhost=srv:2121\nusername=bob\n[shop]\nhost=shop.example\n");
    panel->importFrom(3);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(saves, 1); // no connections file yet: written at once
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text, QStringLiteral("web (Rendben)\nshop (Rendben)"));
    panel->importFrom(3);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("web (Frissítés)")));
    // A cancelled choice does nothing.
    chosenFile.clear();
    const qsizetype shown = messages.shown.size();
    panel->importFrom(3);
    EXPECT_EQ(messages.shown.size(), shown);

    panel->editRecent();
    auto* memo = panel->findChild<QPlainTextEdit*>(QStringLiteral("memoremote1"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
    memo->setPlainText(QStringLiteral("b\n\n web \nb"));
    panel->takeRecent();
    EXPECT_EQ(recent.names, (QStringList{QStringLiteral("b"), QStringLiteral("web")}));
}
