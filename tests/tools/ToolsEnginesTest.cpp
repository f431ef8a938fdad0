// The tools' engines: the plug-in scaffold, the user-command table, folder variables.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>
#include <QUrlQuery>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/capabilities/ProgramOptions.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/TextTables.h"
#include "../editor/WindowHostTestSupport.h"
#include "tools/ToolsFeature.h"
#include "tools/plugins/PluginScaffold.h"
#include "tools/userprograms/UserCommandTable.h"
#include "tools/userprograms/UserProgramsPanel.h"

// Calls the tools' engines directly, without panels, and compares what they return, the rows they
// store or the files they write with fixed expectations. The scaffold test works in a temporary
// program folder, and its steps run in order: each create call meets the folders the earlier calls
// and mkpath left. The user-command test likewise builds on the rows stored before. Only the last
// test goes through a command, which it triggers in a fake window host.
TEST(PluginScaffoldTest, CreatesTheDescriptionScriptAndReadMeOnce)
{
    TempProgramFolder folder;
    const QString root = folder.path();
    writeFileBytes(root + QStringLiteral("/Patterns/newplugin.ptr"), "// skeleton\n");
    writeFileBytes(root + QStringLiteral("/Patterns/newplugin_readme.ptr"), "read me\n");
    // The values are positional. The first and third form the script's name, teszt.js, the second
    // becomes the caption and the fourth the interpreter in the description file.
    PluginRequest s{QStringLiteral("teszt"),
                    QStringLiteral("Árvíztűrő ∑ bővítmény"),
                    QStringLiteral("js"),
                    QStringLiteral("node"),
                    QStringLiteral("--encoding=utf16le"),
                    QStringLiteral("/filebuffer:nrvbuffer"),
                    QStringLiteral("REPLACE_TEXT"),
                    true};
    QString dir, error;
    // No plug-in root yet: one level only is created.
    EXPECT_EQ(PluginScaffold::create(root, s, &dir, &error), PluginScaffold::Result::CreateFailed);
    EXPECT_FALSE(QFileInfo::exists(dir));

    // mkpath makes both missing levels, so the next create has only the plug-in's own folder to
    // add.
    QDir(root).mkpath(QStringLiteral("Modules/Plugin"));
    ASSERT_EQ(PluginScaffold::create(root, s, &dir, &error), PluginScaffold::Result::Created);
    const QByteArray ini = readFileBytes(dir + QStringLiteral("/nrvconfig.ini"));
    const QStringList lines = QString::fromUtf8(ini).split(QStringLiteral("\r\n"));
    // The split leaves an empty string after the last CR LF, so eight ended lines give nine parts;
    // without the final line end there would be eight.
    ASSERT_EQ(lines.size(), 9); // eight lines, each CR LF ended
    EXPECT_EQ(lines[0], QStringLiteral("[Settings]"));
    // Characters outside any 8-bit page survive.
    EXPECT_EQ(lines[1], QStringLiteral("Caption=Árvíztűrő ∑ bővítmény"));
    EXPECT_EQ(lines[2], QStringLiteral("File=teszt.js"));
    EXPECT_EQ(lines[5], QStringLiteral("Interpreter=node"));
    EXPECT_EQ(lines[7], QStringLiteral("HideSelection=1"));
    // Checked on the raw bytes, because decoding to a QString can drop a byte order mark
    // unnoticed.
    EXPECT_FALSE(ini.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(readFileBytes(dir + QStringLiteral("/teszt.js")), QByteArray("// skeleton\n"));
    EXPECT_EQ(readFileBytes(dir + QStringLiteral("/readme.txt")), QByteArray("read me\n"));

    // The same request again finds its folder there and is refused.
    EXPECT_EQ(PluginScaffold::create(root, s, &dir, &error), PluginScaffold::Result::Exists);
    // The copy gets a new name so that the existing folder cannot be the reason for the refusal;
    // only the cleared parameters are left to make it invalid.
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
    // This kind has no interpreter but still gets its parameters, and the note is filled in.
    const PluginDefaults vbs = PluginScaffold::defaultsFor(QStringLiteral("vbs"));
    EXPECT_TRUE(vbs.interpreter.isEmpty());
    EXPECT_EQ(vbs.params, QStringLiteral("//NOLOGO //U"));
    EXPECT_FALSE(vbs.note.isEmpty());
}

TEST(UserCommandTableTest, StoreRenameAndTakenNames)
{
    UserCommandTable t;
    // Makes a row of full width with the name and program set; the other columns stay empty.
    auto row = [](const char* name, const char* program) {
        QStringList r(UserCommandTable::ColumnCount);
        r[UserCommandTable::Name] = QString::fromLatin1(name);
        r[UserCommandTable::Program] = QString::fromLatin1(program);
        return r;
    };
    // An empty return value means the row was stored, any other is the error text. Here 1 goes
    // with a new command and 2 with a change to the command named last.
    EXPECT_TRUE(t.store(row("A", "a"), 1, QString()).isEmpty());
    EXPECT_TRUE(t.store(row("C", "c"), 1, QString()).isEmpty());
    EXPECT_FALSE(t.store(row("A", "x"), 1, QString()).isEmpty());
    // Renaming A to B keeps A's row.
    EXPECT_TRUE(t.store(row("B", "b"), 2, QStringLiteral("A")).isEmpty());
    // A was row 0 and C row 1, so finding B at 0 shows the row was replaced in place, not removed
    // and appended.
    EXPECT_EQ(t.find(QStringLiteral("B")), 0);
    EXPECT_EQ(t.find(QStringLiteral("A")), -1);
    // Renaming to another command's name is refused with m[173].
    const QString err = t.store(row("C", "b"), 2, QStringLiteral("B"));
    // Only the first ten characters are compared, since the finished message also holds the name
    // that was filled in.
    EXPECT_TRUE(err.startsWith(nrv::texts().message(173).left(10)));
    EXPECT_EQ(t.row(0)[UserCommandTable::Program], QStringLiteral("b"));
}

TEST(UserProgramsTest, FolderVariablesExpandFromTheEnvironment)
{
    qputenv("NRV_TEST_DIR", "/opt/tools");
    EXPECT_EQ(expandWindowsFolderVariables(QStringLiteral("%NRV_TEST_DIR%/run.sh")), QStringLiteral("/opt/tools/run.sh"));
    // Windows ignores case in variable names but the environment here may not, so the lower-case
    // spelling has to find the upper-case variable.
    EXPECT_EQ(expandWindowsFolderVariables(QStringLiteral("%nrv_test_dir%/run.sh")), QStringLiteral("/opt/tools/run.sh"));
    // An unknown variable stays as written; replacing it with nothing would turn the path into
    // "/a".
    EXPECT_EQ(expandWindowsFolderVariables(QStringLiteral("%NO_SUCH_VAR_X%/a")), QStringLiteral("%NO_SUCH_VAR_X%/a"));
    EXPECT_EQ(expandWindowsFolderVariables(QStringLiteral("~/bin/a")), QDir::homePath() + QStringLiteral("/bin/a"));
    // Only "%" + a name + "%" is a variable; the scan goes on after a "%" that starts none.
    EXPECT_EQ(expandWindowsFolderVariables(QStringLiteral("50% %NRV_TEST_DIR%% %1x% %% %_NRV_UNSET_9%")),
              QStringLiteral("50% /opt/tools% %1x% %% %_NRV_UNSET_9%"));
}

// The support mail names the program in its subject, never the document the window shows, and
// keeps accented text of its body intact.
TEST(SupportMailTest, SubjectNamesTheProgramNotTheDocument)
{
    const QUrl mail = ToolsFeature::supportMail(QStringLiteral("Hibabejelentés & kérdés"));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION));
    // The "&" has to be encoded in the address: left bare, it would end the body after
    // "Hibabejelentés " and start another query item.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Hibabejelentés & kérdés"));
}

// The notes panel's options command is the tools' own and opens the options at the notes'
// category through the options capability.
TEST(ToolsFeatureTest, NotesOptionsOpenTheOptionsAtTheNotesCategory)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeWindowHost host;
    // Declared after the host and the fakes, so it is destroyed before them.
    ToolsFeature tools(host);
    QAction* command = host.actions().actionToPlace(cmd::mi_memoptions);
    ASSERT_TRUE(command);
    command->trigger();
    // The whole list is compared, so opening the options twice fails as well.
    EXPECT_EQ(host.optionCategories, QList<int>{177});
}
