#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/options/FileAssociations.h"
#include "app/options/OptionsPanel.h"
#include "editor/options/EditorOptionsPages.h"
#include "app/options/SkinsList.h"
#include "core/TextTables.h"

namespace {
// XDG folders of a test; the real home is never touched.
class XdgFolders
{
public:
    XdgFolders()
    {
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", data().toUtf8());
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
    }
    ~XdgFolders()
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QString data() const { return m_dir.path() + QStringLiteral("/data"); }
    QString config() const { return m_dir.path() + QStringLiteral("/config"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData, m_oldConfig;
};
} // namespace

TEST(AssocListTest, ItemsAndTheEditsOfTheExtensionList)
{
    EXPECT_EQ(AssocList::items(QStringLiteral("htm|html|php|js|css|txt|xml|")).size(), 7);
    EXPECT_EQ(AssocList::items(QStringLiteral("|htm|php")), (QStringList{QStringLiteral("htm"), QStringLiteral("php")}));
    EXPECT_TRUE(AssocList::items(QStringLiteral("|")).isEmpty());
    // "-" on htm touches neither html nor the rest, and leaves the leading bar.
    EXPECT_EQ(AssocList::removed(QStringLiteral("htm|html|php|"), QStringLiteral("htm")), QStringLiteral("|html|php|"));
    EXPECT_EQ(AssocList::removed(QStringLiteral("|html|htm|"), QStringLiteral("htm")), QStringLiteral("|html|"));
    EXPECT_EQ(AssocList::removed(QStringLiteral("html|"), QStringLiteral("htm")), QStringLiteral("|html|"));
    EXPECT_FALSE(AssocList::contains(QStringLiteral("|html|"), QStringLiteral("htm")));
    EXPECT_EQ(AssocList::appended(QStringLiteral("php|"), QStringLiteral("htm")), QStringLiteral("php|htm|"));
}

TEST(FileAssociationsTest, ExecQuotingFollowsTheDesktopEntryRules)
{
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
    EXPECT_EQ(a.openCommand(QStringLiteral("htm")), QStringLiteral("/opt/my apps/norvane"));

    const QString entry = QString::fromUtf8(readFileBytes(xdg.data() + QStringLiteral("/applications/norvane.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/my apps/norvane\" %F"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=text/html;")));

    // The all-files entry is listed but never made a default.
    ASSERT_TRUE(a.registerType(QStringLiteral("*")));
    EXPECT_TRUE(a.isRegistered(QStringLiteral("*")));
    EXPECT_TRUE(a.defaultHandler(QStringLiteral("application/octet-stream")).isEmpty());

    ASSERT_TRUE(a.unregisterType(QStringLiteral("htm")));
    EXPECT_FALSE(a.isRegistered(QStringLiteral("htm")));
    EXPECT_TRUE(a.defaultHandler(QStringLiteral("text/html")).isEmpty());
    EXPECT_EQ(a.defaultHandler(QStringLiteral("image/png")), QStringLiteral("viewer.desktop"));
    // Removing what is not there succeeds.
    EXPECT_TRUE(a.unregisterType(QStringLiteral("php")));
    EXPECT_TRUE(a.isRegistered(QStringLiteral("*")));
}

TEST(OptionsSmallTest, BracketPairsAndSkinNames)
{
    const auto pairs = bracketPairsFrom(QStringLiteral("(1)[1]{ }"));
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[2].line, QStringLiteral("{ }"));
    EXPECT_FALSE(pairs[2].on);
    EXPECT_EQ(bracketPairsSetting(pairs), QStringLiteral("(1)[1]{ }"));

    QTemporaryDir dir;
    for (const char* n : {"App_Skins.zip", "Opera_ShadowGuard.zip", "Blue.zip", "notes.txt"})
        writeFileBytes(dir.filePath(QString::fromLatin1(n)), "x");
    QDir(dir.path()).mkdir(QStringLiteral("Dark.zip"));
    EXPECT_EQ(SkinsList::skinNames(dir.path()), (QStringList{QStringLiteral("Blue"), QStringLiteral("Opera_ShadowGuard")}));
    EXPECT_EQ(SkinsList::settingFor(SkinsList::builtinLine()), QString());
    EXPECT_EQ(SkinsList::settingFor(QStringLiteral("Blue")), QStringLiteral("Blue"));
}
