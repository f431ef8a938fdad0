/*
 * Checks the extension list edits, the quoting of the Exec line, the registering of file types in
 * the desktop's folders, and the parsing of bracket pairs and skin names. Each test that registers
 * a type first builds an XdgFolders, which turns the XDG variables to a temporary folder, and then
 * a FileAssociations whose writes land there. The results are read back through that object, from
 * the files themselves and, where xdg-mime or gio is installed, from those tools run on the same
 * folders. The remaining tests compare strings or list a temporary folder and need no environment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/options/FileAssociations.h"
#include "app/options/OptionsPanel.h"
#include "editor/options/EditorOptionsPages.h"
#include "app/options/SkinsList.h"
#include "core/TextTables.h"
#include "SourcePaths.h"

namespace {
// XDG folders of a test, with a prefix of its own for what is installed; the real home is never
// touched.
class XdgFolders
{
public:
    XdgFolders()
    {
        // The old values are read before the first qputenv below and kept in the order of kVars,
        // since the destructor pairs m_old[i] with kVars[i].
        for (const char* var : kVars)
            m_old << qgetenv(var);
        // These variables belong to the whole process, so code under test and child processes both
        // see them until the destructor runs.
        qputenv("XDG_DATA_HOME", data().toUtf8());
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
        // The system's folder stays for its MIME database.
        qputenv("XDG_DATA_DIRS", (prefix() + QStringLiteral("/share:/usr/share")).toUtf8());
    }
    // Runs before m_dir is destroyed, so the variables no longer point into the folder when it is
    // deleted. A variable that was unset comes back set but empty, which the XDG rules treat as
    // unset.
    ~XdgFolders()
    {
        for (int i = 0; i < 3; ++i)
            qputenv(kVars[i], m_old[i]);
    }
    QString data() const { return m_dir.path() + QStringLiteral("/data"); }
    QString config() const { return m_dir.path() + QStringLiteral("/config"); }
    QString prefix() const { return m_dir.path() + QStringLiteral("/prefix"); }
    QString userEntry() const { return data() + QStringLiteral("/applications/norvane.desktop"); }
    // The shipped entry installed into the prefix, as `make install` puts it there.
    QString installEntry() const
    {
        // The prefix's share folder stands first in XDG_DATA_DIRS, so this copy is found ahead of
        // an entry of the same name in /usr/share.
        const QString to = prefix() + QStringLiteral("/share/applications/norvane.desktop");
        writeFileBytes(to, readFileBytes(QStringLiteral(NORVANE_SOURCE_ROOT "/assets/desktop/norvane.desktop")));
        return to;
    }
    // A program the entries may start: GIO takes no entry whose program is missing.
    QString program() const
    {
        const QString p = prefix() + QStringLiteral("/bin/norvane");
        // Made on the first call only; later calls give the same path and leave the file alone.
        if (!QFileInfo::exists(p)) {
            writeFileBytes(p, "#!/bin/sh\n");
            // Without the execute bit a search along PATH would not count the file as a program.
            QFile::setPermissions(p, QFile::permissions(p) | QFileDevice::ExeOwner);
        }
        return p;
    }
    // What a desktop tool answers in these folders, with the prefix's program on the search path.
    QString ask(const QString& tool, const QStringList& args) const
    {
        QProcess p;
        // Taken at the time of the call, so it carries the XDG values the constructor has set.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), prefix() + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
        // The MIME rules let a desktop named here have its own "<desktop>-mimeapps.list"; without
        // the name the plain "mimeapps.list" decides.
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        p.setProcessEnvironment(env);
        p.start(tool, args);
        // A tool that fails to start or runs past 30 seconds does not hang the test: whatever it
        // has written so far is the answer, perhaps nothing.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

private:
    static constexpr const char* kVars[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"};
    QTemporaryDir m_dir;
    QList<QByteArray> m_old;
};

// The [Desktop Entry] keys of an entry and their values.
QMap<QString, QString> entryKeys(const QString& path)
{
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(readFileBytes(path)).split(QLatin1Char('\n'))) {
        // Cuts at the first "=", so a value may hold more of them: "MimeType=text/html;" gives the
        // key "MimeType" and the value "text/html;". Group headers without "=" fall out, and a
        // repeated key keeps its last value.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}
} // namespace

TEST(AssocListTest, ItemsAndTheEditsOfTheExtensionList)
{
    // The closing bar adds no empty item: seven names with seven bars give 7.
    EXPECT_EQ(AssocList::items(QStringLiteral("htm|html|php|js|css|txt|xml|")).size(), 7);
    EXPECT_EQ(AssocList::items(QStringLiteral("|htm|php")), (QStringList{QStringLiteral("htm"), QStringLiteral("php")}));
    EXPECT_TRUE(AssocList::items(QStringLiteral("|")).isEmpty());
    // "-" on htm touches neither html nor the rest, and leaves the leading bar.
    EXPECT_EQ(AssocList::removed(QStringLiteral("htm|html|php|"), QStringLiteral("htm")), QStringLiteral("|html|php|"));
    // A leading bar already present is not doubled, while the next line shows it being added even
    // when no item matches: "html|" becomes "|html|", because names are compared whole.
    EXPECT_EQ(AssocList::removed(QStringLiteral("|html|htm|"), QStringLiteral("htm")), QStringLiteral("|html|"));
    EXPECT_EQ(AssocList::removed(QStringLiteral("html|"), QStringLiteral("htm")), QStringLiteral("|html|"));
    EXPECT_FALSE(AssocList::contains(QStringLiteral("|html|"), QStringLiteral("htm")));
    EXPECT_EQ(AssocList::appended(QStringLiteral("php|"), QStringLiteral("htm")), QStringLiteral("php|htm|"));
}

TEST(FileAssociationsTest, ExecQuotingFollowsTheDesktopEntryRules)
{
    // A plain path stays bare. A space, a quote or a shell character puts the whole path in
    // quotes, and inside them a quote, "$", backquote and backslash get a backslash. "%" is
    // doubled, since a single one starts a field code, but needs no quotes by itself.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"/usr/bin/norvane", "/usr/bin/norvane"},
        {"/opt/my apps/norvane", "\"/opt/my apps/norvane\""},
        {"/opt/a\"b/$x`y\\z", "\"/opt/a\\\"b/\\$x\\`y\\\\z\""},
        {"/opt/100%/norvane", "/opt/100%%/norvane"},
        {"/opt/a;rm -rf ~/n", "\"/opt/a;rm -rf ~/n\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileAssociations::quoteExecArgument(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // "%F" stays outside the quotes, because the desktop rules do not allow field codes inside a
    // quoted argument.
    EXPECT_EQ(FileAssociations::execLine(QStringLiteral("/opt/my apps/norvane")), QStringLiteral("\"/opt/my apps/norvane\" %F"));
}

TEST(FileAssociationsTest, RegisterMakesTheEntryTheDefaultAndRemoveKeepsOtherHandlers)
{
    XdgFolders xdg;
    // Another program's default for another type must survive our edits.
    writeFileBytes(xdg.config() + QStringLiteral("/mimeapps.list"), "[Default Applications]\nimage/png=viewer.desktop\n");
    FileAssociations a(QStringLiteral("/opt/my apps/norvane"));
    EXPECT_FALSE(a.isRegistered(QStringLiteral("htm")));
    ASSERT_TRUE(a.registerType(QStringLiteral("htm")));
    EXPECT_TRUE(a.isRegistered(QStringLiteral("htm")));
    EXPECT_EQ(a.defaultHandler(QStringLiteral("text/html")), QStringLiteral("norvane.desktop"));
    // The bare path is expected, without the quotes its space needs on an Exec line and without
    // "%F".
    EXPECT_EQ(a.openCommand(QStringLiteral("htm")), QStringLiteral("/opt/my apps/norvane"));

    // The all-files association is added but never made a default.
    ASSERT_TRUE(a.registerType(QStringLiteral("*")));
    EXPECT_TRUE(a.isRegistered(QStringLiteral("*")));
    EXPECT_TRUE(a.defaultHandler(QStringLiteral("application/octet-stream")).isEmpty());

    ASSERT_TRUE(a.unregisterType(QStringLiteral("htm")));
    EXPECT_FALSE(a.isRegistered(QStringLiteral("htm")));
    EXPECT_TRUE(a.defaultHandler(QStringLiteral("text/html")).isEmpty());
    EXPECT_EQ(a.defaultHandler(QStringLiteral("image/png")), QStringLiteral("viewer.desktop"));
    // Removing what is not there succeeds.
    EXPECT_TRUE(a.unregisterType(QStringLiteral("php")));
    // Taking away htm and php must leave the all-files association in place.
    EXPECT_TRUE(a.isRegistered(QStringLiteral("*")));
}

// With no entry installed, the user entry is the shipped one, starting the running program.
TEST(FileAssociationsTest, WithoutAnInstalledEntryTheUserEntryIsTheShippedOne)
{
    XdgFolders xdg;
    FileAssociations a(xdg.program());
    ASSERT_TRUE(a.registerType(QStringLiteral("html")));
    const auto shipped = entryKeys(QStringLiteral(NORVANE_SOURCE_ROOT "/assets/desktop/norvane.desktop"));
    const auto written = entryKeys(xdg.userEntry());
    // Walks the shipped keys, so a key lost or changed in the written entry fails, while an
    // additional one would not.
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
        if (it.key() != QLatin1String("Exec")) {
            EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // Expects no quotes, which holds as long as the temporary folder's path has no character that
    // needs them.
    EXPECT_EQ(written.value(QStringLiteral("Exec")), xdg.program() + QStringLiteral(" %F"));
    // Quotes in the program's path stay escaped as the Desktop Entry rules say.
    FileAssociations(QStringLiteral("/opt/my apps/norvane")).registerType(QStringLiteral("html"));
    EXPECT_EQ(entryKeys(xdg.userEntry()).value(QStringLiteral("Exec")), QStringLiteral("\"/opt/my apps/norvane\" %F"));
    // Points Exec back to the program that exists, since gio would pass over an entry starting the
    // missing one in /opt.
    a.registerType(QStringLiteral("html"));
    // Asked only where the tool is installed. The match starts at the colon because the words
    // before it are translated.
    if (!QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) {
        EXPECT_TRUE(xdg.ask(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("text/html")})
                        .contains(QStringLiteral(": norvane.desktop")));
    }
}

// An installed entry is what the desktop shows: ticking a type writes "mimeapps.list" alone,
// takes away a user entry of an earlier version that hid it, and never touches one of the user's.
TEST(FileAssociationsTest, AnInstalledEntryStaysVisible)
{
    const QByteArray earlier = "[Desktop Entry]\nType=Application\nName=Norvane\nComment=Szöveg- és HTML-szerkesztő\n"
                               "Exec=/old/norvane %F\nTerminal=false\nCategories=Development;TextEditor;\nMimeType=text/html;\n";
    // The shipped text placed in the user's folder counts as the user's own and must stay byte for
    // byte, unlike the one above.
    const QByteArray usersOwn = readFileBytes(QStringLiteral(NORVANE_SOURCE_ROOT "/assets/desktop/norvane.desktop"));
    const struct
    {
        const char* name;
        QByteArray userEntry; // what the user folder holds first
        bool systemEntry;     // the prefix holds the shipped entry
        // Tells whether the user's file is there both after registering and after unregistering.
        bool userEntryStays;
    } cases[] = {
        {"installed", {}, true, false},
        {"earlier version's entry over the installed one", earlier, true, false},
        {"installed into the user's folder", usersOwn, false, true},
    };
    for (const auto& c : cases) {
        // A new set of folders for each case, so no case sees the files of the one before.
        XdgFolders xdg;
        // Called for the file it creates: gio needs the entry's program to be on the search path.
        xdg.program();
        if (c.systemEntry)
            xdg.installEntry();
        if (!c.userEntry.isEmpty())
            writeFileBytes(xdg.userEntry(), c.userEntry);
        // A path other than the installed program's, as when a build is run beside an installed
        // copy.
        FileAssociations a(QStringLiteral("/build/norvane"));
        EXPECT_FALSE(a.installedEntryPath().isEmpty()) << c.name;
        ASSERT_TRUE(a.registerType(QStringLiteral("html"))) << c.name;
        EXPECT_TRUE(a.isRegistered(QStringLiteral("html"))) << c.name;
        if (c.userEntryStays) {
            EXPECT_EQ(readFileBytes(xdg.userEntry()), c.userEntry) << c.name;
        } else {
            EXPECT_FALSE(QFileInfo::exists(xdg.userEntry())) << c.name;
        }
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
            EXPECT_EQ(
                xdg.ask(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")}),
                QStringLiteral("norvane.desktop"))
                << c.name;
        }
        if (!QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) {
            EXPECT_TRUE(xdg.ask(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("text/html")})
                            .contains(QStringLiteral(": norvane.desktop")))
                << c.name;
        }
        ASSERT_TRUE(a.unregisterType(QStringLiteral("html"))) << c.name;
        EXPECT_FALSE(a.isRegistered(QStringLiteral("html"))) << c.name;
        // Unregistering must neither bring back the removed user entry nor delete the one that
        // belongs to the user.
        EXPECT_EQ(QFileInfo::exists(xdg.userEntry()), c.userEntryStays) << c.name;
    }
}

TEST(OptionsSmallTest, BracketPairsAndSkinNames)
{
    // Each pair takes three characters: opening, state, closing. "1" is on and a space is off, so
    // "{ }" is the third pair, switched off, and writing the list gives the same text back.
    const auto pairs = bracketPairsFrom(QStringLiteral("(1)[1]{ }"));
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[2].line, QStringLiteral("{ }"));
    EXPECT_FALSE(pairs[2].on);
    EXPECT_EQ(bracketPairsSetting(pairs), QStringLiteral("(1)[1]{ }"));

    QTemporaryDir dir;
    for (const char* n : {"App_Skins.zip", "Opera_ShadowGuard.zip", "Blue.zip", "notes.txt"})
        writeFileBytes(dir.filePath(QString::fromLatin1(n)), "x");
    // A folder with the right suffix must not be taken for a skin. App_Skins.zip and notes.txt are
    // left out too, and the names come back sorted, without ".zip".
    QDir(dir.path()).mkdir(QStringLiteral("Dark.zip"));
    EXPECT_EQ(SkinsList::skinNames(dir.path()), (QStringList{QStringLiteral("Blue"), QStringLiteral("Opera_ShadowGuard")}));
    // The built-in look is stored as an empty name; other lines are stored as they read.
    EXPECT_EQ(SkinsList::settingFor(SkinsList::builtinLine()), QString());
    EXPECT_EQ(SkinsList::settingFor(QStringLiteral("Blue")), QStringLiteral("Blue"));
}
