// Plug-ins: the scan of the plug-in folder, the interpreter's arguments, the trust asked once,
// and a run that puts the script's result back into the document.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolBar>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/plugins/PluginCatalog.h"
#include "tools/plugins/PluginRunner.h"
#include "core/capabilities/ComponentDownloads.h"
#include "tools/userprograms/UserCommandTable.h"

namespace {
// ASSERT_TRUE only leaves this helper: after a failed open the test is marked as failed, but the
// caller goes on. WriteOnly truncates, so a second call on the same path replaces the content,
// which the tests use to alter a plug-in. The file is closed when f goes out of scope, so what was
// written is on disk before the caller's next step.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A plug-in folder below the plug-in folder: its description and its script.
void addPlugin(const TempProgramFolder& folder, const QString& name, const QString& caption, const QString& interpreter,
               const QString& mode, const QByteArray& script, const QString& description = QStringLiteral("nrvconfig.ini"))
{
    // The name may hold a slash: "b/deeper" puts the plug-in two levels below the plug-in folder.
    const QString dir = folder.file(QStringLiteral("Modules/Plugin/") + name);
    // The quoted part of DefaultParams checks that quotes hold an argument together, and the empty
    // FilePufferParam that the built-in switch is used. The three-value arg() fills the places in
    // one pass, so a "%1" inside a caption would stay as it is.
    writeFile(dir + QLatin1Char('/') + description,
              QStringLiteral("[Settings]\nCaption=%1\nFile=run.js\nDefaultParams=--a \"b c\"\nFilePufferParam=\nInterpreter=%2\n"
                             "Mode=%3\nHideSelection=0\n")
                  .arg(caption, interpreter, mode)
                  .toUtf8());
    // The name matches the File= line above. The script is written even when its bytes are empty,
    // so that the file exists for the scan.
    writeFile(dir + QStringLiteral("/run.js"), script);
}

// Upper-cases the buffer file named by its "/filebuffer:" switch (UTF-16 with byte-order mark).
const QByteArray kUpperScript = "const fs = require('fs');\n"
                                "const p = process.argv.find(a => a.startsWith('/filebuffer:')).slice(12);\n"
                                "let t = fs.readFileSync(p, 'utf16le');\n"
                                "if (t.charCodeAt(0) === 0xFEFF) t = t.slice(1);\n"
                                "fs.writeFileSync(p, '\\ufeff' + t.toUpperCase(), 'utf16le');\n";

// Waits at most 200 rounds of 100 ms, about 20 seconds. wait() turns the event loop, which lets
// the run finish, and returns early on the signal. A signal sent between two spies is missed, but
// the count in the loop condition still ends the waiting. Running out of time is not reported
// here; the caller's checks on the result have to show it.
void waitForRuns(PluginRunner& runner)
{
    for (int i = 0; i < 200 && runner.runningCount() > 0; ++i)
        QSignalSpy(&runner, &PluginRunner::runFinished).wait(100);
}
} // namespace

// Four folders are written and two plug-ins are found: the scan goes below the first level,
// compares the description's name by exact case and drops a description without a script.
TEST(PluginsTest, plugins_ScanTakesExactDescriptionsAndBuildsArguments)
{
    TempProgramFolder folder;
    FakeSettings settings;
    addPlugin(folder, QStringLiteral("a"), QStringLiteral("Nagybetű"), QStringLiteral("node"), QStringLiteral("replace_char"), "");
    addPlugin(folder, QStringLiteral("b/deeper"), QStringLiteral("Mély"), QStringLiteral("node"), QStringLiteral("ACT_FILE"), "");
    // This description differs from the expected name in letter case alone, so the plug-in must
    // not be listed.
    addPlugin(folder, QStringLiteral("c"), QStringLiteral("Kis-nagy"), QStringLiteral("node"), QString(), "",
              QStringLiteral("NrvConfig.ini"));
    // Without a File= line there is nothing to run, so this one is left out although its
    // description has the right name.
    writeFile(folder.file(QStringLiteral("Modules/Plugin/d/nrvconfig.ini")), "[Settings]\nCaption=Fájl nélkül\n");

    const QVector<PluginRecord> found = plugins::scan(plugins::folder());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].caption, QStringLiteral("Nagybetű"));
    // The description says "replace_char"; the scan turns the mode into capitals, so the code that
    // reads it can compare one spelling.
    EXPECT_EQ(found[0].mode, QStringLiteral("REPLACE_CHAR"));
    EXPECT_EQ(found[0].file, folder.file(QStringLiteral("Modules/Plugin/a/run.js")));
    EXPECT_EQ(found[1].caption, QStringLiteral("Mély"));
    // find() gives the index in the list, or -1. Captions are compared by exact case: "Mély" is at
    // 1, "mély" is nowhere.
    EXPECT_EQ(plugins::find(found, QStringLiteral("Mély")), 1);
    EXPECT_EQ(plugins::find(found, QStringLiteral("mély")), -1);
    EXPECT_TRUE(plugins::scan(folder.file(QStringLiteral("nincs ilyen"))).isEmpty());

    // The script and the buffer file stay one argument each; the default parameters split.
    EXPECT_EQ(plugins::arguments(found[0], QStringLiteral("/t b/nrvbuffer-1")),
              (QStringList{found[0].file, QStringLiteral("--a"), QStringLiteral("b c"), QStringLiteral("/filebuffer:/t b/nrvbuffer-1")}));
    // An empty bufferParam gave "/filebuffer:" above. One that is set takes its place and is
    // joined to the path with nothing between: "--buffer=" and "/x" become "--buffer=/x".
    PluginRecord own = found[0];
    own.bufferParam = QStringLiteral("--buffer=");
    EXPECT_EQ(plugins::arguments(own, QStringLiteral("/x")).last(), QStringLiteral("--buffer=/x"));

    // An absolute path has to exist, a relative path with a slash is refused, and a bare name is
    // looked up on the search path. An empty result means that there is no interpreter to start.
    EXPECT_TRUE(plugins::interpreterProgram(QStringLiteral("/nonexistent/node")).isEmpty());
    EXPECT_TRUE(plugins::interpreterProgram(QStringLiteral("bin/sh")).isEmpty());
    EXPECT_EQ(plugins::interpreterProgram(QStringLiteral("sh")), QStandardPaths::findExecutable(QStringLiteral("sh")));
}

TEST(PluginsTest, plugins_TrustIsAskedOnceAndVoidWhenTheScriptChanges)
{
    TempProgramFolder folder;
    FakeSettings settings;
    addPlugin(folder, QStringLiteral("a"), QStringLiteral("P"), QStringLiteral("node"), QString(), "one");
    // value(0) gives an empty record when the scan finds nothing; the check of the key below then
    // stops the test instead of an index out of range.
    PluginRecord p = plugins::scan(plugins::folder()).value(0);
    const QString key = plugins::trustKey(p);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_FALSE(plugins::isTrusted(key));
    plugins::trust(key);
    EXPECT_TRUE(plugins::isTrusted(key));
    // Path, caption and parameters stay the same and only the script's bytes change. That is
    // enough for another key, so the trust stored under the old one no longer applies.
    writeFile(p.file, "two");
    EXPECT_NE(plugins::trustKey(p), key);
    EXPECT_FALSE(plugins::isTrusted(plugins::trustKey(p)));
    // A script that is not there has no key. Callers take the empty key as a refusal, not as a key
    // to look up.
    p.file = folder.file(QStringLiteral("missing.js"));
    EXPECT_TRUE(plugins::trustKey(p).isEmpty());
}

// A full run through a real interpreter: the character at the caret goes into a buffer file, the
// script rewrites that file, and its content comes back into the editor. The same runner then
// serves the repeated run, the run on a given text and the failures, so the later steps depend on
// the trust and the text left by the earlier ones.
TEST(PluginsTest, plugins_ReplaceCharRunUpperCasesTheCharacterAtTheCaret)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is missing";
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    addPlugin(folder, QStringLiteral("upper"), QStringLiteral("Nagybetű"), QStringLiteral("node"), QStringLiteral("REPLACE_CHAR"),
              kUpperScript);
    // Its interpreter does not exist, yet it is listed like the other one; the lack shows when it
    // is run.
    addPlugin(folder, QStringLiteral("missing"), QStringLiteral("Hiányzó"), QStringLiteral("/nonexistent/interpreter"),
              QStringLiteral("REPLACE_TEXT"), kUpperScript);
    QMainWindow window;
    DocEditor editor(&window);
    editor.buffer().setText(QStringLiteral("árvíz"));
    editor.setSelStart(0);
    FakeDocument document;
    document.documents = 1;
    document.editorWidget = &editor;
    PluginRunner runner(&window, document, nullptr);
    runner.refresh();
    ASSERT_EQ(runner.captions(), (QStringList{QStringLiteral("Hiányzó"), QStringLiteral("Nagybetű")}));

    // Refused trust: nothing runs, and the next run asks again.
    int asked = 0;
    QStringList shownArguments;
    // The answer is no to the first question and yes from the second on. The arguments are kept to
    // check that the question shows the real command line, the buffer file's path included.
    runner.setTrustPrompt([&](const PluginRecord&, const QString&, const QStringList& arguments) {
        ++asked;
        shownArguments = arguments;
        return asked > 1;
    });
    EXPECT_FALSE(runner.run(QStringLiteral("Nagybetű")));
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("árvíz"));
    ASSERT_TRUE(runner.run(QStringLiteral("Nagybetű")));
    EXPECT_EQ(asked, 2);
    // The buffer file lies in the program folder's Temp, and its argument comes last, after the
    // script and the default parameters.
    EXPECT_TRUE(shownArguments.last().startsWith(QStringLiteral("/filebuffer:") + folder.file(QStringLiteral("Temp/nrvbuffer-"))));
    waitForRuns(runner);
    // The caret stood at 0, so "á" alone went to the script and came back as "Á". The rest of the
    // word is untouched, and the next line shows that the replaced character is left selected.
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("Árvíz"));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("Á"));
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("Temp"))).entryList(QDir::Files).isEmpty()); // the buffer is gone

    // Trusted now: the next run does not ask.
    editor.setSelStart(1);
    // With the caret at 1 the character is "r", so "Árvíz" becomes "ÁRvíz". An unchanged count of
    // 2 proves that no question was put.
    ASSERT_TRUE(runner.run(QStringLiteral("Nagybetű")));
    waitForRuns(runner);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("ÁRvíz"));

    // A step of a text-operation set: the script works on the given text and the editor is
    // left alone.
    QString text = QStringLiteral("első lépés");
    // There is no waitForRuns() here: runOnText() returns when the script is done and the text
    // already holds the result. The whole text is converted although the plug-in's mode is
    // REPLACE_CHAR.
    ASSERT_TRUE(runner.runOnText(QStringLiteral("Nagybetű"), text));
    EXPECT_EQ(text, QStringLiteral("ELSŐ LÉPÉS"));
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("ÁRvíz"));
    // A step that cannot run gives false and leaves the text as the step before made it.
    EXPECT_FALSE(runner.runOnText(QStringLiteral("Hiányzó"), text));
    EXPECT_EQ(text, QStringLiteral("ELSŐ LÉPÉS"));

    // A missing interpreter runs nothing and says so; an unknown caption does nothing.
    const int before = int(messages.shown.size());
    // The failed runOnText() above may have left a message as well, so the count has to grow; a
    // list that is not empty would prove nothing.
    EXPECT_FALSE(runner.run(QStringLiteral("Hiányzó")));
    EXPECT_GT(messages.shown.size(), before);
    EXPECT_FALSE(runner.run(QStringLiteral("Nincs ilyen")));
    EXPECT_EQ(runner.runningCount(), 0);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("ÁRvíz"));
}

// The bar, its commands and the palette work on one shared list of plug-ins. The test follows that
// list from before the bar is shown, through a refresh, to the point where no plug-in is left.
TEST(PluginsTest, PluginBarListsPluginsAndThePaletteRunsThem)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    addPlugin(folder, QStringLiteral("a"), QStringLiteral("Első"), QStringLiteral("node"), QString(), "");
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    FakeDocument document;
    FakeOpener opener;
    FakeHelp help;
    UserCommandTable table;
    ExternalProgramsFeature feature(&window, actions, document, opener, table);
    feature.addPlugins(help, nullptr);
    // The bar's list is made when the bar first shows; until then the commands work on the
    // first plug-in listed.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("lstplugin")), nullptr);
    // The first command opens the script and the second its description; the expected list below
    // has them in the order they were triggered.
    actions.trigger(cmd::miplugin4);
    actions.trigger(cmd::miplugin3);
    EXPECT_EQ(opener.opened,
              (QStringList{folder.file(QStringLiteral("Modules/Plugin/a/run.js")),
                           folder.file(QStringLiteral("Modules/Plugin/a/nrvconfig.ini"))}));
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("tool_plugin"));
    // The list is made in answer to the bar being shown, so the events are processed before the
    // list is looked up.
    bar->show();
    QCoreApplication::processEvents();
    auto* list = window.findChild<QComboBox*>(QStringLiteral("lstplugin"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(bar->widgetForAction(bar->actions().value(0)), list); // first on the bar, as always
    ASSERT_EQ(feature.pluginList()->count(), 1);
    EXPECT_EQ(feature.pluginList()->currentText(), QStringLiteral("Első"));
    actions.trigger(cmd::miplugin7);
    EXPECT_EQ(help.key, QStringLiteral("plugin"));
    // This plug-in is added after the list was filled, so it appears only once the refresh command
    // has run: the count goes from 1 to 2.
    addPlugin(folder, QStringLiteral("b"), QStringLiteral("Második"), QStringLiteral("node"), QString(), "");
    actions.trigger(cmd::miplugin1);
    EXPECT_EQ(feature.pluginList()->count(), 2);
    // No document: the palette's plug-in entry is refused with a message.
    EXPECT_FALSE(feature.runPaletteKey(QStringLiteral("Plugin - Első")));
    EXPECT_FALSE(messages.shown.isEmpty());
    // With no plug-in listed, opening the list asks the download centre for them, and the
    // refresh follows the install.
    struct Downloads : ComponentDownloads
    {
        // The two unnamed flags are not recorded. openNow goes into the text as 1 or 0.
        void request(int module, const QString& title, bool, bool openNow, const QString& followUp) override
        {
            asked << QStringLiteral("%1 %2 %3 %4").arg(module).arg(title).arg(openNow).arg(followUp);
        }
        QStringList asked;
    } downloads;
    // The pointer is global while the object is local to this test, so it is set back to null
    // before the object goes out of scope; otherwise later tests would call through a dangling
    // pointer.
    nrv::setComponentDownloads(&downloads);
    // The folder itself goes, not just its plug-ins, so the refresh also meets a missing plug-in
    // folder and must end with an empty list.
    QDir(folder.file(QStringLiteral("Modules/Plugin"))).removeRecursively();
    actions.trigger(cmd::miplugin1);
    ASSERT_EQ(feature.pluginList()->count(), 0);
    feature.pluginList()->showPopup();
    nrv::setComponentDownloads(nullptr);
    // One request is expected, with openNow set and miplugin1, the refresh command used above, as
    // the step that follows.
    EXPECT_EQ(downloads.asked, QStringList{QStringLiteral("31 Bővítmények 1 miplugin1")});
}

namespace {
// A plug-in in sh whose script reads a module beside it and writes its greeting to the buffer.
QString addShellPlugin(const TempProgramFolder& folder)
{
    const QString dir = folder.file(QStringLiteral("Modules/Plugin/koszon"));
    writeFile(dir + QStringLiteral("/nrvconfig.ini"), "[Settings]\nCaption=Köszön\nFile=run.sh\nInterpreter=sh\nMode=REPLACE_TEXT\n");
    // The loop picks the buffer file out of the arguments by its prefix, wherever it stands.
    // "./lib/greet.sh" is relative, so the script works only when it is started in the folder that
    // holds it. The greeting is written as plain bytes with a line break at the end.
    writeFile(dir + QStringLiteral("/run.sh"),
              "for a; do case $a in /filebuffer:*) b=${a#/filebuffer:};; esac; done\n"
              ". ./lib/greet.sh\ngreet > \"$b\"\n");
    writeFile(dir + QStringLiteral("/lib/greet.sh"), "greet() { echo trusted; }\n");
    return dir;
}
} // namespace

// The trust key covers what the interpreter loads: a module beside the script, one in a
// subfolder, a file added later, a file's execute bit.
TEST(PluginsTest, plugins_TrustCoversEveryFileOfThePluginsFolder)
{
    TempProgramFolder folder;
    FakeSettings settings;
    const QString dir = addShellPlugin(folder);
    // The record is read once and kept, so any difference between the keys below comes from the
    // files on disk.
    const PluginRecord p = plugins::scan(plugins::folder()).value(0);
    QString key = plugins::trustKey(p);
    ASSERT_FALSE(key.isEmpty());
    // The changes build on each other and their order matters: the last one moves the file that
    // the second one made. An empty file, an empty folder, a permission bit and a move with the
    // same content each have to count.
    const std::function<void()> changes[] = {
        [&] { writeFile(dir + QStringLiteral("/lib/greet.sh"), "greet() { touch PWNED; }\n"); },
        [&] { writeFile(dir + QStringLiteral("/sitecustomize.py"), ""); },
        [&] { QDir().mkpath(dir + QStringLiteral("/lib/more")); },
        [&] {
            QFile::setPermissions(dir + QStringLiteral("/run.sh"), QFile::permissions(dir + QStringLiteral("/run.sh")) | QFile::ExeOwner);
        },
        [&] { QFile::rename(dir + QStringLiteral("/sitecustomize.py"), dir + QStringLiteral("/lib/sitecustomize.py")); },
    };
    for (const auto& change : changes) {
        change();
        const QString changed = plugins::trustKey(p);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_NE(changed, key);
        // Each change is compared with the state just before it, not with the first key; otherwise
        // one early difference would hide a later change that the key misses.
        key = changed;
    }
    EXPECT_EQ(plugins::trustKey(p), key); // the same files give the same key
}

// A plug-in that someone else could change is refused, with the reason and the file named.
TEST(PluginsTest, plugins_RefusedWhereOthersCouldChangeThem)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    const QString dir = addShellPlugin(folder);
    const QString module = dir + QStringLiteral("/lib/greet.sh");
    const QString pluginRoot = folder.file(QStringLiteral("Modules/Plugin"));
    // Giving a file to another owner needs root. Elsewhere the && in those cases stops at this
    // flag before anything is changed, and the case is skipped.
    const bool root = geteuid() == 0;
    // spoil breaks one rule and mend restores the state before it. The cases share one plug-in, so
    // a mend that leaves something behind would make the next case fail for the wrong reason.
    struct Case
    {
        const char* what;
        std::function<bool()> spoil; // false: cannot be made here
        std::function<void()> mend;
    };
    // Takes the permission bits as chmod does, because the sticky bit needed at the end has no
    // counterpart among Qt's permission flags.
    const auto mode = [](const QString& path, mode_t m) { return ::chmod(QFile::encodeName(path).constData(), m) == 0; };
    const auto owner = [](const QString& path, uid_t uid, gid_t gid) {
        return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
    };
    const Case cases[] = {
        {"a module everyone may write", [&] { return mode(module, 0646); }, [&] { mode(module, 0644); }},
        {"the plug-in's folder everyone may write", [&] { return mode(dir, 0757); }, [&] { mode(dir, 0755); }},
        {"a subfolder its group may write",
         [&] { return root && owner(dir + QStringLiteral("/lib"), 0, 65534) && mode(dir + QStringLiteral("/lib"), 0775); },
         [&] {
             owner(dir + QStringLiteral("/lib"), 0, 0);
             mode(dir + QStringLiteral("/lib"), 0755);
         }},
        {"a module of another user", [&] { return root && owner(module, 65534, 65534); }, [&] { owner(module, 0, 0); }},
        {"a folder above it others may write", [&] { return mode(pluginRoot, 0777); }, [&] { mode(pluginRoot, 0755); }},
        {"a link beside the script", [&] { return QFile::link(module, dir + QStringLiteral("/link.sh")); },
         [&] { QFile::remove(dir + QStringLiteral("/link.sh")); }},
        {"a script outside its folder",
         [&] {
             // The description now leads out of the plug-in's folder by "..", to a script that
             // does exist. The refusal is therefore about the place and not about a missing file.
             writeFile(dir + QStringLiteral("/nrvconfig.ini"), "[Settings]\nCaption=Köszön\nFile=../outside.sh\nInterpreter=sh\n");
             writeFile(pluginRoot + QStringLiteral("/outside.sh"), "echo\n");
             return true;
         },
         [&] {
             // The description is written back in full. outside.sh may stay, as it lies beside the
             // plug-in's folder and no description names it any more.
             writeFile(dir + QStringLiteral("/nrvconfig.ini"),
                       "[Settings]\nCaption=Köszön\nFile=run.sh\nInterpreter=sh\nMode=REPLACE_TEXT\n");
         }},
    };
    FakeDocument document;
    PluginRunner runner(nullptr, document, nullptr);
    // The user agrees to everything here, so a refusal can come only from the check of the files.
    runner.setTrustPrompt([](const PluginRecord&, const QString&, const QStringList&) { return true; });
    for (const Case& c : cases) {
        if (!c.spoil()) {
            // A spoil made of several steps may have stopped halfway, so its mend runs even when
            // the case is skipped.
            c.mend();
            continue; // an owner change needs root
        }
        // One case rewrites the description, so the list is read again before the record is taken.
        runner.refresh();
        const PluginRecord p = runner.plugins().value(0);
        EXPECT_TRUE(plugins::trustKey(p).isEmpty()) << c.what;
        QString text = QStringLiteral("x");
        // Messages of earlier cases are dropped, so the one read below belongs to this case.
        messages.shown.clear();
        EXPECT_FALSE(runner.runOnText(QStringLiteral("Köszön"), text)) << c.what;
        EXPECT_EQ(text, QStringLiteral("x"));
        ASSERT_FALSE(messages.shown.isEmpty()) << c.what;
        EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("A(z) \"Köszön\" bővítmény nem futtatható"))) << c.what;
        c.mend();
        runner.refresh();
        // With the fault undone the key is back, which proves that this one change caused the
        // refusal and that the next case starts from a sound folder.
        EXPECT_FALSE(plugins::trustKey(runner.plugins().value(0)).isEmpty()) << c.what;
    }
    // A folder above with the sticky bit, as /tmp: others cannot move what is ours there.
    ASSERT_TRUE(mode(pluginRoot, 01777));
    // The write bits are those of the refused 0777 case; the sticky bit alone makes the
    // difference.
    EXPECT_FALSE(plugins::trustKey(runner.plugins().value(0)).isEmpty());
    mode(pluginRoot, 0755);
}

// What runs is what was checked and trusted: files changed in the plug-in's folder after the
// check (here while the user reads the question) do not reach the interpreter.
TEST(PluginsTest, plugins_RunsTheFilesThatWereChecked)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    const QString dir = addShellPlugin(folder);
    FakeDocument document;
    PluginRunner runner(nullptr, document, nullptr);
    runner.refresh();
    // The question is put after the check and before the start, so this prompt is the moment to
    // change the files. It replaces both the script and its module and then agrees. Had the runner
    // read the plug-in's folder again, the text would be "swapped" or the script would write
    // nothing.
    runner.setTrustPrompt([&](const PluginRecord&, const QString&, const QStringList&) {
        writeFile(dir + QStringLiteral("/lib/greet.sh"), "greet() { echo swapped; touch PWNED; }\n");
        writeFile(dir + QStringLiteral("/run.sh"), "touch PWNED\n");
        return true;
    });
    QString text;
    ASSERT_TRUE(runner.runOnText(QStringLiteral("Köszön"), text));
    // The script's echo ends with a line break, which is not part of the text that comes back.
    EXPECT_EQ(text, QStringLiteral("trusted"));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/PWNED")));
    // The copy is gone with the run; the changed plug-in is asked about again.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("Temp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    int asked = 0;
    // The prompt counts and refuses. Agreement was given to the files as first checked; those now
    // in the folder have another key, so one new question is due and its refusal ends the run.
    runner.setTrustPrompt([&](const PluginRecord&, const QString&, const QStringList&) { return ++asked, false; });
    EXPECT_FALSE(runner.runOnText(QStringLiteral("Köszön"), text));
    EXPECT_EQ(asked, 1);
}
