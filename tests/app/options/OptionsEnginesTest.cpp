#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/options/FileAssociations.h"
#include "app/options/HighlighterChooser.h"
#include "app/options/OptionsDialog.h"
#include "app/options/PageSmallHandlers.h"
#include "app/options/PluginScaffold.h"
#include "app/options/SkinsList.h"
#include "app/options/TestPrograms.h"
#include "app/options/UserCommandTable.h"
#include "app/options/UserProgramsPage.h"
#include "core/TextTables.h"

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    const struct { const char* in; const char* out; } cases[] = {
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
    writeFile(xdg.config() + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\nimage/png=viewer.desktop\n");
    FileAssociations a(QStringLiteral("/opt/my apps/norvane"));
    EXPECT_FALSE(a.isRegistered(QStringLiteral("htm")));
    ASSERT_TRUE(a.registerType(QStringLiteral("htm")));
    EXPECT_TRUE(a.isRegistered(QStringLiteral("htm")));
    EXPECT_EQ(a.defaultHandler(QStringLiteral("text/html")), QStringLiteral("norvane.desktop"));
    EXPECT_EQ(a.openCommand(QStringLiteral("htm")), QStringLiteral("/opt/my apps/norvane"));

    const QString entry = QString::fromUtf8(readFile(xdg.data() + QStringLiteral("/applications/norvane.desktop")));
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

TEST(PluginScaffoldTest, CreatesTheDescriptionScriptAndReadMeOnce)
{
    TempProgramFolder folder;
    const QString root = folder.path();
    writeFile(root + QStringLiteral("/Patterns/newplugin.ptr"), "// skeleton\n");
    writeFile(root + QStringLiteral("/Patterns/newplugin_readme.ptr"), "read me\n");
    PluginRequest s{QStringLiteral("teszt"), QStringLiteral("Árvíztűrő ∑ bővítmény"), QStringLiteral("js"),
                 QStringLiteral("node"), QStringLiteral("--encoding=utf16le"), QStringLiteral("/filebuffer:nrvbuffer"),
                 QStringLiteral("REPLACE_TEXT"), true};
    QString dir, error;
    // No plug-in root yet: one level only is created.
    EXPECT_EQ(PluginScaffold::create(root, s, &dir, &error), PluginScaffold::Result::CreateFailed);
    EXPECT_FALSE(QFileInfo::exists(dir));

    QDir(root).mkpath(QStringLiteral("Modules/Plugin"));
    ASSERT_EQ(PluginScaffold::create(root, s, &dir, &error), PluginScaffold::Result::Created);
    const QByteArray ini = readFile(dir + QStringLiteral("/nrvconfig.ini"));
    const QStringList lines = QString::fromUtf8(ini).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);   // eight lines, each CR LF ended
    EXPECT_EQ(lines[0], QStringLiteral("[Settings]"));
    // Characters outside any 8-bit page survive.
    EXPECT_EQ(lines[1], QStringLiteral("Caption=Árvíztűrő ∑ bővítmény"));
    EXPECT_EQ(lines[2], QStringLiteral("File=teszt.js"));
    EXPECT_EQ(lines[5], QStringLiteral("Interpreter=node"));
    EXPECT_EQ(lines[7], QStringLiteral("HideSelection=1"));
    EXPECT_FALSE(ini.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(readFile(dir + QStringLiteral("/teszt.js")), QByteArray("// skeleton\n"));
    EXPECT_EQ(readFile(dir + QStringLiteral("/readme.txt")), QByteArray("read me\n"));

    EXPECT_EQ(PluginScaffold::create(root, s, &dir, &error), PluginScaffold::Result::Exists);
    PluginRequest bad = s;
    bad.name = QStringLiteral("masik");
    bad.params.clear();
    EXPECT_EQ(PluginScaffold::create(root, bad, &dir, &error), PluginScaffold::Result::Invalid);
}

TEST(PluginScaffoldTest, KindsNameTheirInterpreterOrSayThereIsNone)
{
    const PluginDefaults js = PluginScaffold::defaultsFor(QStringLiteral("js"));
    EXPECT_EQ(js.interpreter, QStringLiteral("node"));
    EXPECT_EQ(js.bufferParam, QStringLiteral("/filebuffer:nrvbuffer"));
    const PluginDefaults vbs = PluginScaffold::defaultsFor(QStringLiteral("vbs"));
    EXPECT_TRUE(vbs.interpreter.isEmpty());
    EXPECT_EQ(vbs.params, QStringLiteral("//NOLOGO //U"));
    EXPECT_FALSE(vbs.note.isEmpty());
}

TEST(HighlighterChooserTest, InvertedColoursOnlyForIntegerValuesOfTheTwoKeys)
{
    const struct { const char* line; const char* key; const char* out; } cases[] = {
        {"BackgroundColor=16777215", "BackgroundColor", "BackgroundColor=0"},
        {"ForeColor=0", "ForeColor", "ForeColor=16777215"},
        {"ForeColor=255", "ForeColor", "ForeColor=16776960"},
        {"ForeColor=clRed", "ForeColor", "ForeColor=clRed"},
        {"XForeColor=0", "ForeColor", "XForeColor=0"},
        {"BackgroundColor=0", "ForeColor", "BackgroundColor=0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetIniIntValueInverted(QString::fromLatin1(c.line), QString::fromLatin1(c.key)), QString::fromLatin1(c.out)) << c.line;

    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("a.ini"));
    writeFile(src, "[Basic]\r\nFileTypes=htm|html\r\n[Tag]\r\nBackgroundColor=16777215\r\nForeColor=0\r\nStyle=bold\r\n");
    ASSERT_TRUE(copyHighlighterFile(src, dir.filePath(QStringLiteral("b.ini")), true));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("b.ini"))),
              QByteArray("[Basic]\r\nFileTypes=htm|html\r\n[Tag]\r\nBackgroundColor=0\r\nForeColor=16777215\r\nStyle=bold\r\n"));
    // An existing target is never overwritten.
    EXPECT_FALSE(copyHighlighterFile(src, dir.filePath(QStringLiteral("b.ini")), false));
}

TEST(HighlighterChooserTest, ListFilterByTypeSubstringAndLineOfADocumentCode)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("html.ini")), "[Basic]\nFileTypes=html|htm\n");
    writeFile(dir.filePath(QStringLiteral("php.ini")), "[Basic]\nFileTypes=php\n");
    writeFile(dir.filePath(QStringLiteral("ssi.ini")), "[Basic]\nFileTypes=shtml\n");
    const QStringList builtin{QStringLiteral("HTML"), QStringLiteral("CSS"), QStringLiteral("PHP"), QStringLiteral("XML")};

    const HighlighterList all = Highlighters::build(builtin, dir.path(), false, QString());
    EXPECT_EQ(all.lines, (QStringList{QStringLiteral("<HTML>"), QStringLiteral("<CSS>"), QStringLiteral("<PHP>"), QStringLiteral("<XML>"),
                                      QStringLiteral("html.ini"), QStringLiteral("php.ini"), QStringLiteral("ssi.ini")}));
    EXPECT_EQ(all.entries.first(), QStringLiteral("html.ini|html|htm|"));

    const HighlighterList htm = Highlighters::build(builtin, dir.path(), true, QStringLiteral("HTM"));
    EXPECT_EQ(htm.lines.mid(4), (QStringList{QStringLiteral("html.ini"), QStringLiteral("ssi.ini")}));

    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("3")), 3);
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("x")), 0);
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("php.ini")), 5);
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("gone.ini")), 0);
    EXPECT_EQ(Highlighters::fileTypesMask(QStringLiteral("a.ini|htm|html|")), QStringLiteral("*.htm;*.html"));
    EXPECT_EQ(Highlighters::fileTypesMask(QStringLiteral("a.ini||")), QString());
}

TEST(TestProgramsTest, TilingLayoutsAndShareFactor)
{
    EXPECT_EQ(clampShareFactor(1), 2);
    EXPECT_EQ(clampShareFactor(9), 8);
    EXPECT_EQ(clampShareFactor(5), 5);
    // One browser, left: it fills the left part at full height; the main window is on the right.
    auto left = tileWindows(1, 3, 1000, 700, 1);
    EXPECT_EQ(left[0], QRect(700, 0, 300, 700));
    EXPECT_EQ(left[1], QRect(0, 0, 700, 700));
    auto right = tileWindows(3, 1, 1000, 700, 2);   // factor 1 tiles as 2
    EXPECT_EQ(right[0], QRect(0, 0, 200, 700));
    // The browsers fill the rest of the screen beside the main window.
    EXPECT_EQ(right[2], QRect(200, 350, 800, 350));
    auto top = tileWindows(2, 2, 1000, 700, 2);
    EXPECT_EQ(top[0], QRect(0, 560, 1000, 140));
    EXPECT_EQ(top[2], QRect(500, 0, 500, 560));
    auto bottom = tileWindows(4, 9, 1000, 700, 1);
    EXPECT_EQ(bottom[0], QRect(0, 0, 1000, 560));
    EXPECT_EQ(bottom[1], QRect(0, 140, 1000, 140));
}

TEST(TestProgramsTest, DocumentAddressStaysOneArgument)
{
    const QString address = QStringLiteral("/tmp/a \"b\"; rm -rf ~/x.html");
    EXPECT_EQ(testerArguments(QStringLiteral("-new-window \"$file_name$\""), address),
              (QStringList{QStringLiteral("-new-window"), address}));
    EXPECT_EQ(testerArguments(QStringLiteral("--url=$file_name$ --x"), address),
              (QStringList{QStringLiteral("--url=") + address, QStringLiteral("--x")}));
}

TEST(UserCommandTableTest, StoreRenameAndTakenNames)
{
    UserCommandTable t;
    auto row = [](const char* name, const char* program) {
        QStringList r(UserCommandTable::ColumnCount);
        r[UserCommandTable::Name] = QString::fromLatin1(name);
        r[UserCommandTable::Program] = QString::fromLatin1(program);
        return r;
    };
    EXPECT_TRUE(t.store(row("A", "a"), 1, QString()).isEmpty());
    EXPECT_TRUE(t.store(row("C", "c"), 1, QString()).isEmpty());
    EXPECT_FALSE(t.store(row("A", "x"), 1, QString()).isEmpty());
    // Renaming A to B keeps A's row.
    EXPECT_TRUE(t.store(row("B", "b"), 2, QStringLiteral("A")).isEmpty());
    EXPECT_EQ(t.find(QStringLiteral("B")), 0);
    EXPECT_EQ(t.find(QStringLiteral("A")), -1);
    // Renaming to another command's name is refused with m[173].
    const QString err = t.store(row("C", "b"), 2, QStringLiteral("B"));
    EXPECT_TRUE(err.startsWith(LangMes(173).left(10)));
    EXPECT_EQ(t.row(0)[UserCommandTable::Program], QStringLiteral("b"));
}

TEST(UserProgramsTest, FolderVariablesExpandFromTheEnvironment)
{
    qputenv("NRV_TEST_DIR", "/opt/tools");
    EXPECT_EQ(ExpandWindowsFolderVars(QStringLiteral("%NRV_TEST_DIR%/run.sh")), QStringLiteral("/opt/tools/run.sh"));
    EXPECT_EQ(ExpandWindowsFolderVars(QStringLiteral("%nrv_test_dir%/run.sh")), QStringLiteral("/opt/tools/run.sh"));
    EXPECT_EQ(ExpandWindowsFolderVars(QStringLiteral("%NO_SUCH_VAR_X%/a")), QStringLiteral("%NO_SUCH_VAR_X%/a"));
    EXPECT_EQ(ExpandWindowsFolderVars(QStringLiteral("~/bin/a")), QDir::homePath() + QStringLiteral("/bin/a"));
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
        writeFile(dir.filePath(QString::fromLatin1(n)), "x");
    QDir(dir.path()).mkdir(QStringLiteral("Dark.zip"));
    EXPECT_EQ(SkinsList::skinNames(dir.path()), (QStringList{QStringLiteral("Blue"), QStringLiteral("Opera_ShadowGuard")}));
    EXPECT_EQ(SkinsList::settingFor(SkinsList::builtinLine()), QString());
    EXPECT_EQ(SkinsList::settingFor(QStringLiteral("Blue")), QStringLiteral("Blue"));
}

TEST(TestProgramsTest, BrowserSearchRunsOffTheMainThreadAndReportsFinds)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("deep/er/firefox"));
    writeFile(exe, "#!/bin/sh\n");
    QFile(exe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(dir.filePath(QStringLiteral("other/opera")), "not executable");

    BrowserSearch& s = BrowserSearch::instance();
    QStringList finds;
    bool ended = false;
    QObject ctx;
    QObject::connect(&s, &BrowserSearch::found, &ctx, [&](const QString& p) { finds << p; });
    QObject::connect(&s, &BrowserSearch::finished, &ctx, [&](bool) { ended = true; });
    ASSERT_TRUE(s.start(dir.path()));
    EXPECT_TRUE(s.running());
    EXPECT_FALSE(s.start(dir.path()));   // no second search inside the first
    QDeadlineTimer deadline(10000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(s.running());
    EXPECT_EQ(finds, QStringList{QFileInfo(exe).absoluteFilePath()});
    EXPECT_TRUE(s.foundAny());
}

TEST(PageSmallHandlersTest, PrintZoomSpecialCharactersAndWindowHandles)
{
    const struct { int zoom; bool left; bool whole; int out; } zooms[] = {
        {300, true, false, 400}, {30, false, false, 25}, {100, false, false, 50}, {75, true, true, 100}, {51, false, false, 25},
    };
    for (const auto& z : zooms)
        EXPECT_EQ(printPreviewZoom(z.zoom, z.left, z.whole), z.out) << z.zoom;
    EXPECT_TRUE(specialCharWarns(197));
    EXPECT_TRUE(specialCharWarns(255));
    EXPECT_FALSE(specialCharWarns(196));

    bool ok = false;
    EXPECT_EQ(handleOfLine(QStringLiteral("Page [draft] - Firefox [12345]"), &ok), 12345u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(handleOfLine(QStringLiteral("No handle [x]"), &ok), 0u);
    EXPECT_FALSE(ok);
}
