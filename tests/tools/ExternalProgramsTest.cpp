// External programs: Tidy's report and runs, the output list's lines, user-command arguments
// and runs, the user menu and the command palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "MadeCommands.h"
#include "FakeLauncher.h"
#include "HostileCommands.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/settings/Setting.h"
#include "core/windows/PopupWindows.h"
#include "core/windows/WindowTable.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/commands/TextChangeMenu.h"
#include "editor/commands/TextChangeTable.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/output/OutputLines.h"
#include "tools/output/OutputListPanel.h"
#include "core/commands/CommandIds.h"
#include "tools/palette/CommandPalettePage.h"
#include "tools/palette/PaletteEntries.h"
#include "tools/tidy/TidyCheckOnlyPage.h"
#include "tools/tidy/TidyReport.h"
#include "tools/tidy/TidyRunner.h"
#include "tools/userprograms/BuiltinUserCommands.h"
#include "tools/userprograms/UserCommandArguments.h"
#include "tools/userprograms/UserCommandBar.h"
#include "tools/userprograms/UserCommandProcess.h"
#include "tools/userprograms/UserCommandRunner.h"
#include "tools/userprograms/UserCommandTable.h"

namespace {
// Tests the way from a command template to a running program and back, then the views around it. A
// UserCommandRunner takes a row from a UserCommandTable by name and fills its placeholders from
// the document. It then either runs the program itself and reports output lines, or hands program
// and arguments to the fake launcher, which records them. Further tests cover Tidy's report and
// runs, the output list and the command palette. The fakes for settings, messages and the program
// folder are not passed to the objects under test, so each test creates them first.
UserCommandContext documentAt(const QString& fileName)
{
    UserCommandContext c;
    c.hasDocument = true;
    c.fileName = fileName;
    c.caretLine = 3;
    c.caretColumn = 7;
    return c;
}

// Gives the full path of python3, or an empty string when it is not on the PATH; the tests that
// really run it check for that and skip themselves.
QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// A user-command row: the 17 cells with the ones given.
QStringList commandRow(const QString& name, const QString& program, const QString& params, bool thread = true)
{
    // The row gets its full width at once, so the cells can be set by column constant in any order
    // and the ones not named here, such as the start folder and the buffer file, stay empty.
    QStringList row(UserCommandTable::ColumnCount);
    row[UserCommandTable::Name] = name;
    row[UserCommandTable::Program] = program;
    row[UserCommandTable::Params] = params;
    row[UserCommandTable::Capture] = QStringLiteral("1");
    row[UserCommandTable::Frame] = QStringLiteral("1");
    // This cell decides where a run can be observed. With "1" the runner starts the program itself
    // and runningCount() and outputLines tell about it; when empty, the program goes to
    // FakeLauncher and nothing real is started.
    row[UserCommandTable::Thread] = thread ? QStringLiteral("1") : QString();
    // The runner turns this black into 808080 before it prints, and runToEnd() picks the program's
    // lines by exactly that prefix. Another colour here would make it return an empty list.
    row[UserCommandTable::Color] = QStringLiteral("000000");
    return row;
}

// Runs `act` once the popup window shows (making it may run events before that).
void whenShown(PopupWindows& popups, std::function<void()> act)
{
    // Each timer fires once and sets up the next one after 10 ms until the window is there. The
    // call that opens the popup returns only after it has closed, so whenShown() has to be called
    // before it. The lambda is mutable because `act` is moved on to the next try, and it holds
    // `popups` by reference, which must outlive the wait.
    QTimer::singleShot(10, [&popups, act = std::move(act)]() mutable {
        if (popups.window() && popups.window()->isVisible())
            act();
        else
            whenShown(popups, std::move(act));
    });
}
} // namespace

// Uses expand(), which gives one string. For "/a b/x.html", $f is "x.html", $F "x", $e ".html"
// with its dot, $p "/a b/" with its closing slash and $n the whole path; the bars are plain text
// between them. The buffer path has a blank, so expand() puts it in quotes.
TEST(UserCommandArgumentsTest, placeholders_FillTheDocumentsParts)
{
    const UserCommandContext doc = documentAt(QStringLiteral("/a b/x.html"));
    struct Case
    {
        const char* templ;
        const char* expected;
    } cases[] = {
        {"$f|$F|$p|$Pufferfile$", "x.html|x|/a b/|\"/t b/buf\""},
        {"$n $e $r:$c", "/a b/x.html .html 3:7"},
        {"  $F  ", "x"},          // trimmed
        {"$s $? $T", "$s $? $T"}, // the callers' placeholders stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(usercommand::expand(QString::fromUtf8(c.templ), doc, QStringLiteral("/t b/buf")), QString::fromUtf8(c.expected))
            << c.templ;
    // Without a document the whole result is empty. The two bars of the template do not survive
    // either, so this is not the same as filling each placeholder with nothing.
    EXPECT_EQ(usercommand::expand(QStringLiteral("$f|$F|$p"), UserCommandContext{}, QStringLiteral("/t b/buf")), QString());
    // A file without an extension has no "$e".
    EXPECT_EQ(usercommand::expand(QStringLiteral("[$e]"), documentAt(QStringLiteral("/a/Makefile")), QString()), QStringLiteral("[]"));
}

// Uses arguments(), which gives the finished list instead of a string, so a blank or quote inside
// a value can neither split an argument nor end a quoted one.
TEST(UserCommandArgumentsTest, placeholders_HostileValuesStayOneArgument)
{
    UserCommandContext doc = documentAt(QStringLiteral("/tmp/a b/it's \"q\" $(touch x).html"));
    doc.selection = QStringLiteral("$(touch /tmp/pwn); rm -rf ~ `id` $n");
    doc.wordAtCaret = QStringLiteral("a;b");
    const QStringList args =
        usercommand::arguments(QStringLiteral("prog"), QStringLiteral("--open $n -x $t \"pre $w post\" $p$f --dir=$s $?"), doc,
                               QStringLiteral("/t b/buf"), QStringLiteral("/start dir"), QStringLiteral("a b"));
    // The "$n" inside the selection comes out as typed, since a filled value is not searched for
    // placeholders again. $p and $f side by side join to the full path, $s takes the start folder,
    // and $? gives "a b" as one argument despite its blank.
    EXPECT_EQ(args,
              (QStringList{QStringLiteral("--open"), doc.fileName, QStringLiteral("-x"), doc.selection, QStringLiteral("pre a;b post"),
                           doc.fileName, QStringLiteral("--dir=/start dir"), QStringLiteral("a b")}));
    // The buffer file is never quoted inside its argument; an empty value drops its argument.
    EXPECT_EQ(usercommand::arguments(QStringLiteral("prog"), QStringLiteral("$Pufferfile$ $t"), documentAt(QStringLiteral("/x")),
                                     QStringLiteral("/t b/buf")),
              QStringList{QStringLiteral("/t b/buf")});
}

// The table every path that fills a command template answers to, with a hostile selection and a
// hostile file name: it runs with the value as data, or it is refused or asked about first.
TEST(UserCommandArgumentsTest, placeholders_HostileValuesRunAsDataOrAreStopped)
{
    // The hostile file names are only put together under this folder and the files are never
    // created; the folder is also what expectDataOrStopped() gets as its scratch path.
    QTemporaryDir scratch;
    for (const QString& hostileText : hostile::values()) {
        UserCommandContext doc = documentAt(scratch.filePath(hostileText + QStringLiteral(".html")));
        doc.selection = hostileText;
        // Each hostile text is tried by two ways into the command: as the selection through $t and
        // as part of the file name through $n. The value paired with the key is what the program
        // would have to receive unchanged.
        for (const auto& [key, value] : {std::pair{QStringLiteral("$t"), doc.selection}, std::pair{QStringLiteral("$n"), doc.fileName}})
            hostile::expectDataOrStopped(scratch.path(), value, [&](const QStringList& words) {
                // The first word is the program; the others become the parameter template with the
                // placeholder in it. The template is then filled by usercommand::command(), the
                // same library the runner's arguments are checked against, with no program started
                // here.
                const QString params = hostile::commandLine(words.mid(1), key);
                const CommandArgs command = usercommand::command(words.first(), params, doc, QString());
                // This is judged from the program and the unfilled template, without the document,
                // so the answer for a template is the same whatever text is selected.
                const bool refused = usercommand::placesValueInCode(words.first(), params);
                // A command counts as stopped in two cases: it needs the user's consent, or its
                // placeholder stands in code and it is refused. Otherwise the arguments themselves
                // must carry the value as data.
                return hostile::Filled{command, command.needsConsent || refused, words.first() + QLatin1Char(' ') + params};
            });
    }
}

namespace {
// A runner over one document, with the fakes it reports and launches through.
struct RunnerFixture
{
    // document.file stays unset, so a test that does not fill it works with a document that was
    // never saved; file placeholders then refuse the command.
    RunnerFixture()
    {
        document.documents = 1;
        document.editorWidget = &editor;
    }
    // Runs the command of that name and waits for its end; the program's own output lines
    // (without the header and the closing line, without their colour).
    QStringList runToEnd(const QString& name)
    {
        QStringList lines;
        QObject::connect(&runner, &UserCommandRunner::outputLines, [&lines](const QStringList& l) { lines << l; });
        runner.run(name);
        // Waits at most 200 times 100 ms, about 20 seconds, and each wait ends early when lines
        // arrive. The wait also runs the event loop, without which the program's output and end
        // would not be noticed.
        for (int i = 0; i < 200 && runner.runningCount() > 0; ++i)
            QSignalSpy(&runner, &UserCommandRunner::outputLines).wait(100);
        // The lambda refers to the local `lines`, so the connection must go before this function
        // returns. This form of disconnect drops all receivers of the signal on this runner,
        // including one that a test connected itself.
        QObject::disconnect(&runner, &UserCommandRunner::outputLines, nullptr, nullptr);
        QStringList own;
        // The header and the closing line carry 00ff00, so the colour tells them from the
        // program's own output. The prefix "|808080|" is eight characters long, which is what
        // mid(8) cuts off.
        for (const QString& line : std::as_const(lines))
            if (line.startsWith(QStringLiteral("|808080|")))
                own << line.mid(8);
        return own;
    }

    // The order of the members matters. The runner is declared last, so it is built after the
    // fakes it reaches without being given them and after the window, table and document it is
    // given, and it is destroyed before all of them.
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeLauncher launcher;
    QMainWindow window;
    DocEditor editor{&window};
    FakeDocument document;
    UserCommandTable table;
    UserCommandRunner runner{&window, table, document};
};

// Empty when sh is not on the PATH. Its full path serves the captured runs, which really start a
// shell; the recorded ones name plain "sh".
QString shell()
{
    return QStandardPaths::findExecutable(QStringLiteral("sh"));
}
} // namespace

// Document text in a shell's script is data: the line below, put into `sh -c "echo $x"` by any
// text placeholder, is printed as it stands and runs nothing.
TEST(UserCommandRunTest, usercmd_run_TextPlaceholdersReachAShellScriptAsData)
{
    if (shell().isEmpty())
        GTEST_SKIP() << "sh is missing";
    QTemporaryDir scratch;
    // X and Y are witnesses: they do not exist at the start, and a shell that ran any part of the
    // document's line would create one of them with touch.
    const QString x = scratch.filePath(QStringLiteral("X")), y = scratch.filePath(QStringLiteral("Y"));
    // The line joins several things a shell would act on: a command substitution, a semicolon,
    // backticks and both kinds of quotes. Escaping for just one of them would not bring it through
    // unchanged.
    const QString hostile =
        QStringLiteral("$(touch ") + x + QStringLiteral("); touch ") + y + QStringLiteral(" `touch ") + x + QStringLiteral("` 'q' \"q\"");
    struct Case
    {
        const char* placeholder;
        bool select;   // the whole line selected, else the caret in "touch"
        QString value; // what the program gets; null: the word under the pointer
    } cases[] = {{"$l", false, hostile},
                 {"$t", true, hostile},
                 {"$l", true, hostile},
                 {"$w", false, QStringLiteral("touch")},
                 {"$S", false, QStringLiteral("touch")},
                 {"$m", false, QString()}};
    // Each case gets a new fixture, so the launcher's list starts empty and the count of one
    // further down belongs to this case alone.
    for (const Case& c : cases) {
        RunnerFixture f;
        // The second line shows that $l and the selection stop at the end of the first one: if it
        // came along, the output would have an extra line.
        f.editor.buffer().setText(hostile + QStringLiteral("\nmásik sor"));
        if (c.select)
            f.editor.selectRange(0, int(hostile.size()));
        else
            f.editor.setCaretXY({4, 1});
        const QString placeholder = QString::fromLatin1(c.placeholder);
        f.table.store(commandRow(QStringLiteral("Visszhang"), shell(), QStringLiteral("-c \"echo ") + placeholder + QLatin1Char('"')), 1,
                      QString());
        // What lies under the mouse pointer depends on where the pointer is during the test, so
        // for $m the expected word is read from the same context the runner uses. It may be empty;
        // echo then prints an empty line, which the process drops, and the expected output is an
        // empty list.
        const QString value = c.value.isNull() ? UserCommandRunner::contextOf(&f.editor, QString()).wordAtMouse : c.value;
        EXPECT_EQ(f.runToEnd(QStringLiteral("Visszhang")), value.isEmpty() ? QStringList() : QStringList{value}) << c.placeholder;
        EXPECT_FALSE(QFileInfo::exists(x) || QFileInfo::exists(y)) << c.placeholder;
        // The value follows the script as an argument of its own.
        f.table.store(commandRow(QStringLiteral("Leválasztva"), QStringLiteral("sh"),
                                 QStringLiteral("-c \"echo ") + placeholder + QLatin1Char('"'), false),
                      1, QString());
        f.runner.run(QStringLiteral("Leválasztva"));
        ASSERT_EQ(f.launcher.started.size(), 1);
        // The template -c "echo $l" becomes the script echo "${1}" with the text left out of it.
        // The extra "sh" is there because a shell takes the first word after the script as $0;
        // without it the value would land in $0 and "${1}" would be empty.
        EXPECT_EQ(f.launcher.started[0].args,
                  (QStringList{QStringLiteral("-c"), QStringLiteral("echo \"${1}\""), QStringLiteral("sh"), value}))
            << c.placeholder;
    }
}

// The document's file reaches the program as one argument, whatever its name holds: the
// built-in commands, a bare name that starts with "-", and a shell's script.
TEST(UserCommandRunTest, usercmd_run_FilePlaceholdersGiveTheDocumentsPath)
{
    QTemporaryDir scratch;
    // The leading "-" could make a program read the bare name as options, and the rest holds
    // quotes, blanks, a semicolon and two substitutions that would create T or U if a shell ran
    // them.
    const QString name = QStringLiteral("-it's \"q\" ; $(touch T) `touch U` a b.html");
    const QString path = scratch.filePath(name);
    writeFileBytes(path, "tartalom\n");
    RunnerFixture f;
    f.document.file = path;
    f.editor.buffer().setText(QStringLiteral("<p>x</p>"));
    for (const QString& row : builtinUserCommands())
        f.table.store(row.split(QLatin1Char('|')), 1, QString());
    // Null params mark a built-in command. A path from $n starts with "/" and is passed as it is;
    // $f and $F$e start with "-" here and get "./" in front, also after the bracket in "[$f]", so
    // the name is not taken for an option. In the sh case the path moves out of the script to
    // "${1}".
    struct Case
    {
        const char* program;
        QString params;
        QStringList expected;
    } cases[] = {
        {"xdg-open", QString(), {path}}, // the built-in "Szövegszerkesztő" ...
        {"libreoffice", QString(), {QStringLiteral("--writer"), path}},
        {"xdg-open", QString(), {scratch.path() + QLatin1Char('/')}}, // ... and "Fájlkezelő"
        {"wc", QStringLiteral("-w $n"), {QStringLiteral("-w"), path}},
        {"wc", QStringLiteral("$f"), {QStringLiteral("./") + name}},
        {"prog", QStringLiteral("\"$F$e\" [$f]"), {QStringLiteral("./") + name, QStringLiteral("[./") + name + QLatin1Char(']')}},
        {"sh", QStringLiteral("-c \"wc -c $n\""), {QStringLiteral("-c"), QStringLiteral("wc -c \"${1}\""), QStringLiteral("sh"), path}},
    };
    // Taken before the loop adds rows. The first three cases run the built-in command at their own
    // index, so their order must follow the order of the built-in rows; the later ones replace the
    // name with "Parancs 3" to "Parancs 6" and store a row of their own.
    const QStringList builtins = f.table.names();
    // "$F$e" and "[$f]" join the name with other text: asked about first, here agreed.
    f.messages.answer = Answer::Yes;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        QString command = builtins.value(i);
        if (!c.params.isNull()) {
            command = QStringLiteral("Parancs %1").arg(i);
            f.table.store(commandRow(command, QString::fromLatin1(c.program), c.params, false), 1, QString());
        }
        // Cleared for each case, so that entry 0 is this case's start and a command that was not
        // started shows as a count of 0 instead of passing on the last case's entry.
        f.launcher.started.clear();
        f.runner.run(command);
        ASSERT_EQ(f.launcher.started.size(), 1) << i;
        EXPECT_EQ(f.launcher.started[0].program, QString::fromLatin1(c.program)) << i;
        EXPECT_EQ(f.launcher.started[0].args, c.expected) << i;
    }
    // Really run: the program reads the file, and the name's shell text ran nowhere.
    if (shell().isEmpty())
        GTEST_SKIP() << "sh is missing";
    // The file goes in through the shell's "<", so wc prints the bare number without a name:
    // "tartalom" and its line break are 9 bytes.
    QStringList row = commandRow(QStringLiteral("Hossz"), shell(), QStringLiteral("-c \"wc -c < $n\""));
    // The shell starts in the scratch folder, so a touch run out of the file name would leave T or
    // U right there, and the folder listing at the end would show more than the one file.
    row[UserCommandTable::Dir] = scratch.path();
    f.table.store(row, 1, QString());
    EXPECT_EQ(f.runToEnd(QStringLiteral("Hossz")), QStringList{QStringLiteral("9")});
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files), QStringList{name});
}

// A command that names the document's file is not started for a document never saved: it
// says so instead of running without its argument.
TEST(UserCommandRunTest, usercmd_run_UnsavedDocumentStartsNoFileCommand)
{
    RunnerFixture f;
    f.editor.buffer().setText(QStringLiteral("<p>x</p>"));
    for (const QString& row : builtinUserCommands())
        f.table.store(row.split(QLatin1Char('|')), 1, QString());
    // The caret is at the start, so $r:$c gives "1:1". The row names no buffer file, which leaves
    // $Pufferfile$ empty and drops its argument, so a single argument remains and no saved file is
    // needed.
    f.table.store(commandRow(QStringLiteral("Sor"), QStringLiteral("echo"), QStringLiteral("$r:$c $Pufferfile$"), false), 1, QString());
    for (const QString& name : f.table.names())
        f.runner.run(name);
    ASSERT_EQ(f.launcher.started.size(), 1); // only the command that needs no file
    EXPECT_EQ(f.launcher.started[0].args, QStringList{QStringLiteral("1:1")});
    // Message 10 is the text shown when the file is missing. It is counted once for each of the
    // three built-in commands, while "Sor" adds none; other messages shown on the way do not
    // count.
    int refusals = 0;
    for (const auto& shown : std::as_const(f.messages.shown))
        refusals += shown.text.contains(nrv::texts().message(10)) ? 1 : 0;
    EXPECT_EQ(refusals, 3);
}

// An interpreter that is no shell has no quoting that makes a value data inside its inline
// code: a placeholder there refuses the command; one in an argument of its own runs.
TEST(UserCommandRunTest, usercmd_run_PlaceholderInAnInterpretersInlineCodeIsRefused)
{
    RunnerFixture f;
    f.editor.buffer().setText(QStringLiteral("__import__('os').system('touch X')"));
    // The program is recognised through several disguises: a full path ("/usr/bin/perl"), a
    // version in the name ("lua5.4"), and a wrapper in front ("env python3", "timeout 5 Rscript").
    // The code option may also be joined with another, as in "-ne". The last two cases show the
    // limits: a value after the code is an argument, and grep's -e takes no code.
    struct Case
    {
        const char* program;
        const char* params;
        bool runs;
    } cases[] = {
        {"python3", "-c \"print('$l')\"", false},
        {"/usr/bin/perl", "-ne 'print \"$t\"'", false},
        {"env", "python3 -I -c \"$w\"", false},
        {"node", "--eval \"console.log('$l')\"", false},
        {"lua5.4", "-e \"print('$l')\"", false},
        {"timeout", "5 Rscript -e \"cat('$t')\"", false},
        {"python3", "-c \"import sys; print(sys.argv[1])\" $l", true},
        {"grep", "-e $w -c", true}, // a pattern, not code
    };
    for (const Case& c : cases) {
        f.table.store(commandRow(QStringLiteral("Kód"), QString::fromLatin1(c.program), QString::fromLatin1(c.params), false), 2,
                      QStringLiteral("Kód"));
        f.launcher.started.clear();
        // Messages are cleared with the starts, because the check below searches the whole list
        // and would find the refusal of an earlier case.
        f.messages.shown.clear();
        f.runner.run(QStringLiteral("Kód"));
        EXPECT_EQ(f.launcher.started.size(), c.runs ? 1 : 0) << c.params;
        const bool said = std::any_of(f.messages.shown.begin(), f.messages.shown.end(),
                                      [](const FakeMessages::Entry& e) { return e.text.contains(QStringLiteral("értelmező")); });
        // Starting and telling must exclude each other: a refused command has to give its reason,
        // and one that runs must not show it.
        EXPECT_EQ(said, !c.runs) << c.params;
    }
}

// A file name or document text inside a longer argument runs only once the user agreed, with
// the command line as it would run in the question; the yes holds until the template changes.
TEST(UserCommandRunTest, usercmd_run_ValueInsideALongerArgumentIsAskedOncePerTemplate)
{
    RunnerFixture f;
    f.editor.buffer().setText(QStringLiteral("$(touch X)"));
    f.document.file = QStringLiteral("/tmp/a b.html");
    f.table.store(commandRow(QStringLiteral("Ki"), QStringLiteral("tool"), QStringLiteral("--out=$n --line=$l"), false), 1, QString());
    // Counts just the yes-no questions, so other kinds of messages in the list do not disturb the
    // numbers below.
    const auto questions = [&f] {
        return std::count_if(f.messages.shown.begin(), f.messages.shown.end(),
                             [](const FakeMessages::Entry& e) { return e.kind == QStringLiteral("yes-no"); });
    };

    // A No is not remembered. This run starts nothing and asks once; the same command asks again
    // on the next run, which is why the count is 2 after the Yes.
    f.messages.answer = Answer::No;
    f.runner.run(QStringLiteral("Ki"));
    EXPECT_TRUE(f.launcher.started.isEmpty());
    ASSERT_EQ(questions(), 1);
    const auto question = std::find_if(f.messages.shown.begin(), f.messages.shown.end(),
                                       [](const FakeMessages::Entry& e) { return e.kind == QStringLiteral("yes-no"); });
    // The question shows the filled values, not the placeholders, with each argument in single
    // quotes, so the user sees where the blank in the file name and the document's text end up.
    EXPECT_TRUE(question->text.contains(QStringLiteral("tool '--out=/tmp/a b.html' '--line=$(touch X)'")));

    f.messages.answer = Answer::Yes;
    f.runner.run(QStringLiteral("Ki"));
    ASSERT_EQ(f.launcher.started.size(), 1);
    EXPECT_EQ(f.launcher.started[0].args, (QStringList{QStringLiteral("--out=/tmp/a b.html"), QStringLiteral("--line=$(touch X)")}));
    // The answer is set back to No so that a question would stop this run. The start count still
    // goes from 1 to 2 while the questions stay at 2, which means the earlier Yes was used without
    // asking.
    f.messages.answer = Answer::No;
    f.runner.run(QStringLiteral("Ki"));
    EXPECT_EQ(f.launcher.started.size(), 2);
    EXPECT_EQ(questions(), 2);

    // A changed template is asked about again.
    f.table.store(commandRow(QStringLiteral("Ki"), QStringLiteral("tool"), QStringLiteral("--out=$n"), false), 2, QStringLiteral("Ki"));
    f.runner.run(QStringLiteral("Ki"));
    // The answer waiting is still No, so the new question stops the run: the starts stay at 2 and
    // the questions go to 3.
    EXPECT_EQ(f.launcher.started.size(), 2);
    EXPECT_EQ(questions(), 3);
}

// The script flushes after each byte, so a letter such as "á", two bytes in UTF-8, can arrive in
// two reads. The reader therefore has to hold back incomplete input until the line ends. The last
// line has no line break and must still be delivered when the program ends.
TEST(UserCommandRunTest, usercmd_run_OutputReadInOneByteWritesArrivesWhole)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is missing";
    UserCommandProcess process;
    QStringList lines;
    QObject::connect(&process, &UserCommandProcess::lineRead, [&](const QString& l) { lines << l; });
    // The spy is connected before the start, so the end of a very short run cannot be missed.
    QSignalSpy done(&process, &UserCommandProcess::finished);
    QString error;
    ASSERT_TRUE(process.start(python(),
                              {QStringLiteral("-c"),
                               QStringLiteral("import sys,time\n"
                                              "for b in 'árvíztűrő\\n\\n  \\nvége'.encode('utf-8'):\n"
                                              "    sys.stdout.buffer.write(bytes([b])); sys.stdout.flush()\n")},
                              QString(), &error))
        << error.toStdString();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("árvíztűrő"), QStringLiteral("vége")})); // no empty lines, nothing split
    EXPECT_FALSE(done.at(0).at(0).toBool());
}

TEST(UserCommandRunTest, usercmd_run_SelectionReachesTheProgramAsOneLiteralArgument)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is missing";
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir scratch;
    // A witness file again: it appears if a shell ever runs the selected text.
    const QString trap = scratch.filePath(QStringLiteral("pwn"));
    QMainWindow window;
    DocEditor editor(&window);
    editor.buffer().setText(QStringLiteral("$(touch ") + trap + QStringLiteral(") a  b"));
    editor.selectAll();
    FakeDocument document;
    document.documents = 1;
    document.editorWidget = &editor;
    UserCommandTable table;
    // The script prints each argument it got between "<" and ">", one to a line. A selection split
    // at its blanks would give several lines, and the double blank in "a  b" would be lost.
    table.store(commandRow(QStringLiteral("Argumentumok"), python(),
                           QStringLiteral("-c \"import sys; print('\\n'.join('<'+a+'>' for a in sys.argv[1:]))\" $t")),
                1, QString());
    UserCommandRunner runner(&window, table, document);
    QStringList output;
    QObject::connect(&runner, &UserCommandRunner::outputLines, [&](const QStringList& l) { output << l; });
    runner.run(QStringLiteral("Argumentumok"));
    // run() has started the program when it returns, but its end is noticed through the event
    // loop, which has not run yet. So the count is still 1 here, however fast the program was.
    ASSERT_EQ(runner.runningCount(), 1);
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() tells whether the bar would show together with its window.
    EXPECT_TRUE(runner.stopBar()->isVisibleTo(&window));
    for (int i = 0; i < 200 && runner.runningCount() > 0; ++i)
        QSignalSpy(&runner, &UserCommandRunner::outputLines).wait(100);
    ASSERT_EQ(runner.runningCount(), 0);
    // Header, the one argument in the command's colour (black became grey), the closing line.
    ASSERT_EQ(output.size(), 3) << output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(output[0].startsWith(QStringLiteral("|00ff00|< ")));
    EXPECT_EQ(output[1], QStringLiteral("|808080|<$(touch ") + trap + QStringLiteral(") a  b>"));
    EXPECT_EQ(output[2], QStringLiteral("|00ff00|< Vége >"));
    // The grey is written back to the table row, which was stored with 000000, so it is not just a
    // colour chosen for this output.
    EXPECT_EQ(table.row(0).value(UserCommandTable::Color), QStringLiteral("808080"));
    EXPECT_FALSE(QFileInfo::exists(trap));
    EXPECT_FALSE(runner.stopBar()->isVisibleTo(&window));
}

// The caret line is written to the buffer file, the script rewrites the file in capitals, and
// after the program's end the runner reads it back over the same part of the document. The script
// opens it as "utf-16", which finds the byte order from the mark at the start of the file.
TEST(UserCommandRunTest, BufferFileCarriesTheResultBackAsOneUndoStep)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is missing";
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    DocEditor editor(&window);
    editor.buffer().setText(QStringLiteral("első sor\nmásik sor\n"));
    editor.setCaretXY({3, 2}); // nothing selected: the caret line is the text
    FakeDocument document;
    document.documents = 1;
    document.editorWidget = &editor;
    UserCommandTable table;
    QStringList row = commandRow(QStringLiteral("Nagybetű"), python(),
                                 QStringLiteral("-c \"import sys; p=sys.argv[1]; t=open(p,encoding='utf-16').read(); "
                                                "open(p,'w',encoding='utf-16').write(t.upper())\" $Pufferfile$"));
    // The blank in the name checks that the path still reaches the script as its one argument.
    row[UserCommandTable::BufferFile] = QStringLiteral("buffer file.txt");
    row[UserCommandTable::BufferContent] = QStringLiteral("$t");
    row[UserCommandTable::BufferCharset] = QStringLiteral("UTF16LSB");
    table.store(row, 1, QString());
    UserCommandRunner runner(&window, table, document);
    runner.run(QStringLiteral("Nagybetű"));
    for (int i = 0; i < 200 && runner.runningCount() > 0; ++i)
        QSignalSpy(&runner, &UserCommandRunner::outputLines).wait(100);
    // The first line keeps its small letters, so only the part taken by $t is replaced. The new
    // text is left selected and the buffer file is removed from Temp.
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("első sor\nMÁSIK SOR\n"));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("MÁSIK SOR"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Temp/buffer file.txt"))));
    editor.undo();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("első sor\nmásik sor\n"));
}

// decodeBuffer() gets no encoding name, so it has to recognise it from the bytes. One line break
// at the end is taken off, as the text goes in with "\n" and comes back without it. The names
// match in either letter case, as "utf16lsb" shows.
TEST(UserCommandRunTest, BufferEncodingsRoundTrip)
{
    const QString text = QStringLiteral("árvíztűrő ∑");
    for (const char* encoding : {"UTF8", "utf16lsb", "UTF16MSB"})
        EXPECT_EQ(UserCommandRunner::decodeBuffer(UserCommandRunner::encodeBuffer(text + QLatin1Char('\n'), QString::fromLatin1(encoding))),
                  text)
            << encoding;
    EXPECT_TRUE(UserCommandRunner::encodeBuffer(text, QStringLiteral("UTF16LSB")).startsWith("\xFF\xFE"));
    // Auto: the legacy page when it holds every character, else UTF-8.
    EXPECT_EQ(UserCommandRunner::encodeBuffer(QStringLiteral("árvíz"), QStringLiteral("Auto")).size(), 5);
    // "árvíz" above took 5 bytes, one for each letter, where UTF-8 would need 7. Here "∑" is not
    // in the legacy page, so the whole text goes out as UTF-8.
    EXPECT_EQ(UserCommandRunner::encodeBuffer(text, QStringLiteral("Auto")), text.toUtf8());
}

// The template of the buffer's content also says which part of the document the result replaces:
// $l the caret line without its line break, $w the word at the caret, $T the whole text.
TEST(UserCommandRunTest, ApplyBufferByTemplate)
{
    DocEditor editor;
    struct Case
    {
        const char* templ;
        const char* expected;
    } cases[] = {
        {"$l", "egy\nX\nhárom"},
        {"$w", "egy\nX kettő\nhárom"},
        {"$T", "X"},
    };
    for (const Case& c : cases) {
        editor.buffer().setText(QStringLiteral("egy\nketto kettő\nhárom"));
        editor.setCaretXY({2, 2}); // nothing selected
        UserCommandRunner::applyBuffer(&editor, QString::fromLatin1(c.templ), QStringLiteral("X"));
        EXPECT_EQ(editor.buffer().text(), QString::fromUtf8(c.expected)) << c.templ;
    }
}

// The digits 1 to 9 and then 0 for the tenth become the access keys; from the eleventh on the name
// stands alone. An "&" in a name is doubled, since a menu would otherwise swallow it and mark the
// next letter as a second access key.
TEST(UserCommandBarTest, MenuCaptionsNumberTheFirstTen)
{
    QStringList names;
    for (int i = 1; i <= 11; ++i)
        names << QStringLiteral("P%1").arg(i);
    names[1] = QStringLiteral("A&B");
    const QStringList captions = UserCommandBar::menuCaptions(names);
    EXPECT_EQ(captions[0], QStringLiteral("&1: P1"));
    EXPECT_EQ(captions[1], QStringLiteral("&2: A&&B"));
    EXPECT_EQ(captions[9], QStringLiteral("&0: P10"));
    EXPECT_EQ(captions[10], QStringLiteral("P11"));
}

TEST(TidyReportTest, tidy_parse_MessagesSortedByLineAndColumn)
{
    const QString output = QStringLiteral("line 10 column 2 - Warning: ten\n"
                                          "line 9 column 30 - Error: <foo> is not recognized!\n"
                                          "line 3 column 12 - Warning: missing </b> before <td>\n"
                                          "Info: Document content looks like HTML5\n"
                                          "Tidy found 2 warnings and 1 error!\n"
                                          "\n"
                                          "About HTML Tidy: https://example.invalid\n");
    EXPECT_EQ(tidyreport::outputLines(output, false),
              (QStringList{QStringLiteral("|1|[3,12] - Warning: missing </b> before <td>"),
                           QStringLiteral("|1|[9,30] - Error: <foo> is not recognized!"), QStringLiteral("|1|[10,2] - Warning: ten")}));
    // Notes kept: the summary first, the rest as Tidy wrote it, without its advertisement.
    const QStringList kept = tidyreport::outputLines(output, true);
    // Five of the seven lines remain: the summary, the three messages and the information line.
    // With notes kept nothing is sorted, so [10,2], which Tidy wrote first, follows the summary;
    // the empty line and the "About" line are dropped.
    ASSERT_EQ(kept.size(), 5);
    EXPECT_EQ(kept[0], QStringLiteral("|1|Tidy found 2 warnings and 1 error!"));
    EXPECT_EQ(kept[1], QStringLiteral("|1|[10,2] - Warning: ten"));
    EXPECT_EQ(kept[4], QStringLiteral("|1|Info: Document content looks like HTML5"));
    // The older summary form and a malformed head.
    EXPECT_EQ(tidyreport::outputLines(QStringLiteral("line x column 2 - a\n1 warning, 0 errors were found!"), true).value(0),
              QStringLiteral("|1|1 warning, 0 errors were found!"));
}

TEST(OutputLinesTest, LooksPositionsAndSteps)
{
    using namespace outputlines;
    // The leading "|1|" is taken off, and the word "Warning:" turns into the marker and the tone
    // and leaves the text, while the position stays in it.
    const LineLook warning = lookOf(QStringLiteral("|1|[12,5] - Warning: x"));
    EXPECT_EQ(warning.marker, QStringLiteral("?"));
    EXPECT_EQ(warning.tone, Tone::Warning);
    EXPECT_EQ(warning.text, QStringLiteral("[12,5] - x"));
    // The kind is found in either letter case: here it is written "error".
    EXPECT_EQ(lookOf(QStringLiteral("|1|[1,1] - error: y")).marker, QStringLiteral("!"));
    EXPECT_EQ(lookOf(QStringLiteral("|1|[1,1] - Info: y")).tone, Tone::Info);
    const LineLook coloured = lookOf(QStringLiteral("|808080|kimenet"));
    EXPECT_EQ(coloured.tone, Tone::Custom);
    // A line with a colour prefix has no marker word to show and gets a blank in front of its
    // text; a line without any prefix is left as it is.
    EXPECT_EQ(coloured.text, QStringLiteral(" kimenet"));
    EXPECT_EQ(lookOf(QStringLiteral("||fejléc")).tone, Tone::Info);
    EXPECT_EQ(lookOf(QStringLiteral("sima")).text, QStringLiteral("sima"));

    EXPECT_EQ(positionOf(QStringLiteral("|1|[3,12] - a"))->line, 3);
    EXPECT_EQ(positionOf(QStringLiteral("|1|[3,12] - a"))->column, 12);
    // The two numbers are not treated alike: an unreadable column gives 0 and the line can still
    // be jumped to, but an unreadable line number means there is no position at all.
    EXPECT_EQ(positionOf(QStringLiteral("|1|[3,x] - a"))->column, 0);
    EXPECT_FALSE(positionOf(QStringLiteral("|1|[x,1] - a")));
    EXPECT_FALSE(positionOf(QStringLiteral("|1|summary")));

    // The rows are 0 opening, 1 error, 2 warning, 3 closing, 4 opening, 5 error. The second block
    // has no closing line, as in a list that is still being filled.
    const QStringList lines{blockOpening(QStringLiteral("checking"), QStringLiteral("/a b/x.html")),
                            QStringLiteral("|1|[1,1] - Error: e1"),
                            QStringLiteral("|1|[2,1] - Warning: w"),
                            blockClosing(QStringLiteral("checking"), QStringLiteral("/a b/x.html")),
                            blockOpening(QStringLiteral("checking"), QStringLiteral("/y.html")),
                            QStringLiteral("|1|[5,1] - Error: e2")};
    // The file is found by going back from the row to the nearest opening line: from 2 to row 0,
    // from 5 to row 4. A message with no opening above it belongs to no file.
    EXPECT_EQ(blockFileOf(lines, 2), QStringLiteral("/a b/x.html"));
    EXPECT_EQ(blockFileOf(lines, 5), QStringLiteral("/y.html"));
    EXPECT_EQ(blockFileOf(QStringList{QStringLiteral("|1|[1,1] - a")}, 0), QString());
    // The starting row does not count and warnings are passed over, so going on from 1 leads to 5.
    // The search does not wrap round: -1 means there is none in that direction.
    EXPECT_EQ(nextError(lines, 1, true), 5);
    EXPECT_EQ(nextError(lines, 5, true), -1);
    EXPECT_EQ(nextError(lines, 0, false), -1);
    EXPECT_EQ(nextError(lines, 5, false), 1);
    EXPECT_EQ(nextBlock(lines, 5, false), 4);
    EXPECT_EQ(nextBlock(lines, 3, false), 0); // the closing line is no opening
    EXPECT_EQ(searchTextOf(QStringLiteral("|1|[1,1] - Warning: missing x")), QStringLiteral("missing x"));
}

TEST(OutputListPanelTest, ClickOnAMessageAsksForItsPlace)
{
    FakeSettings settings;
    OutputListPanel panel;
    QSignalSpy jumps(&panel, &OutputListPanel::jumpRequested);
    panel.addLines({outputlines::blockOpening(QStringLiteral("checking"), QStringLiteral("/d/x.html")),
                    QStringLiteral("|1|[4,2] - Error: a"),
                    outputlines::blockClosing(QStringLiteral("checking"), QStringLiteral("/d/x.html"))});
    panel.setCurrentRow(0);
    panel.jumpToCurrent();
    EXPECT_EQ(jumps.size(), 0); // the opening line jumps nowhere
    // From row 0 the step goes to the error in row 1 and asks for the jump at once. The file comes
    // from the block's opening line, the 4 and 2 from the message. The second call finds no
    // further error, returns false and stays.
    EXPECT_TRUE(panel.step(true, false));
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps.at(0), (QList<QVariant>{QStringLiteral("/d/x.html"), 4, 2}));
    EXPECT_FALSE(panel.step(true, false));
    // Enter leads to the message's place and hands the keyboard to the document.
    QSignalSpy focus(&panel, &OutputListPanel::documentFocusRequested);
    panel.setCurrentRow(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(panel.list(), &enter);
    EXPECT_EQ(jumps.size(), 2);
    EXPECT_EQ(focus.size(), 1);
    // The list keeps at most the set number of lines, never cutting what was just added.
    settings.values[Setting::CMDLineLineCount] = QStringLiteral("4");
    panel.addLines({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(panel.lines(),
              (QStringList{QStringLiteral("|1|[4,2] - Error: a"),
                           outputlines::blockClosing(QStringLiteral("checking"), QStringLiteral("/d/x.html")), QStringLiteral("a"),
                           QStringLiteral("b")}));
}

TEST(OutputListPanelTest, SelectedLinesLoseTheirPrefixes)
{
    FakeSettings settings;
    OutputListPanel panel;
    panel.addLines({QStringLiteral("|1|first"), QStringLiteral("|single"), QStringLiteral("plain"), QStringLiteral("|x|skipped")});
    // Whatever addLines() left selected is cleared, so exactly the rows chosen below count.
    panel.list()->clearSelection();
    // The rows are selected out of order, yet the text follows the order of the list. "|single"
    // has just one bar, which makes no prefix, so it keeps it.
    for (int row : {2, 0, 1})
        panel.list()->item(row)->setSelected(true);
    EXPECT_EQ(panel.selectedText(), QStringLiteral("first\n|single\nplain"));
}

// Runs the real tidy program with two configurations written for the test: "checking" is on the
// check-only list and gives messages, "indent" is not and changes the document. Without tidy, the
// skip in SetUp() keeps the test bodies from running.
class TidyRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TidyRunner::isAvailable())
            GTEST_SKIP() << "tidy is missing (Debian: apt-get install tidy)";
        settings.values[Setting::TidyOnlyResult] = QStringLiteral("checking");
        // The %s places are filled in order: the program's folder, the configuration file, the
        // message file, the result file and the input file.
        settings.values[Setting::TidyFilemodifyCommand] = QStringLiteral("%stidy.exe -config %s -f %s -o %s %s");
        // The folder has to be made first, since writing a file does not create the directories
        // above it.
        QDir().mkpath(TidyRunner::configurationFolder());
        writeFileBytes(TidyRunner::configurationFile(QStringLiteral("checking")), "show-warnings: yes\n");
        writeFileBytes(TidyRunner::configurationFile(QStringLiteral("indent")), "indent: auto\nindent-spaces: 2\nwrap: 0\ntidy-mark: no\n");
    }
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
};

TEST_F(TidyRunnerTest, tidy_parse_CheckListsPositionedMessagesOfTheEditorsText)
{
    DocEditor editor;
    // The file named in the request does not have to exist: Tidy checks the text in the editor,
    // and the name serves for the block's opening and closing lines.
    editor.buffer().setText(QStringLiteral("<html>\n<head><title>x</title></head>\n<body>\n<p>árvíz <b>x\n<td>y</td>\n</body>\n</html>\n"));
    TidyRunner tidy;
    QSignalSpy checked(&tidy, &TidyRunner::checked);
    QString error;
    ASSERT_TRUE(tidy.run({&editor, QStringLiteral("/a b/page.html"), QStringLiteral("checking"), false}, &error)) << error.toStdString();
    ASSERT_TRUE(checked.wait(20000));
    const QStringList block = checked.at(0).at(0).toStringList();
    EXPECT_EQ(block.first(), QStringLiteral("|[Tidy - ellenőrzés]> /a b/page.html"));
    EXPECT_EQ(block.last(), QStringLiteral("|[Tidy - ellenőrzés]< /a b/page.html"));
    // Column 10 counts characters: "<p>" is 3, "árvíz" 5 and the blank 1, so "<b>" starts at 10.
    // Counted in UTF-8 bytes it would be 12, so the text must reach Tidy in an encoding it reads
    // correctly.
    EXPECT_TRUE(block.contains(QStringLiteral("|1|[4,10] - Warning: missing </b> before <td>")))
        << block.join(QLatin1Char('\n')).toStdString();
    // Nothing of the run is left behind.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("Temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // A clean page is said to be clean, not left without a verdict.
    editor.buffer().setText(
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"hu\">\n<head><title>x</title></head>\n<body>\n<p>árvíz</p>\n</body>\n</html>\n"));
    ASSERT_TRUE(tidy.run({&editor, QStringLiteral("/a b/page.html"), QStringLiteral("checking"), false}, &error)) << error.toStdString();
    ASSERT_TRUE(checked.wait(20000));
    // The spy keeps both signals, so the second run is entry 1. Its block holds a single line
    // between opening and closing, the verdict in its own colour.
    EXPECT_EQ(checked.at(1).at(0).toStringList(),
              QStringList({QStringLiteral("|[Tidy - ellenőrzés]> /a b/page.html"), QStringLiteral("|008000|") + nrv::texts().message(192),
                           QStringLiteral("|[Tidy - ellenőrzés]< /a b/page.html")}));
}

TEST_F(TidyRunnerTest, tidy_modify_GivesTidysOwnResultOrLeavesTheDocument)
{
    const QByteArray page = "<html><head><title>x</title></head><body><p>árvíz<b>y</body></html>\n";
    QTemporaryDir scratch;
    writeFileBytes(scratch.filePath(QStringLiteral("in.html")), page);
    // The expected text comes from running Tidy directly with the same configuration, so the test
    // does not depend on how the installed Tidy lays out a page.
    QProcess byHand;
    byHand.start(TidyRunner::program(),
                 {QStringLiteral("-config"), TidyRunner::configurationFile(QStringLiteral("indent")), QStringLiteral("-q"),
                  QStringLiteral("-o"), scratch.filePath(QStringLiteral("out.html")), scratch.filePath(QStringLiteral("in.html"))});
    // Just the end of the run is required. The exit code is not compared with 0, because Tidy also
    // returns a non-zero code for a page with mere warnings, as this one has.
    ASSERT_TRUE(byHand.waitForFinished(20000));
    QFile out(scratch.filePath(QStringLiteral("out.html")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(out.readAll());
    // Without this check an empty file from the run by hand would be compared as if it were a
    // valid result.
    ASSERT_FALSE(expected.isEmpty());

    DocEditor editor;
    editor.buffer().setText(QString::fromUtf8(page));
    TidyRunner tidy;
    QSignalSpy applied(&tidy, &TidyRunner::applied);
    QString error;
    ASSERT_TRUE(tidy.run({&editor, QStringLiteral("page.html"), QStringLiteral("indent"), false}, &error));
    ASSERT_TRUE(applied.wait(20000));
    EXPECT_EQ(editor.buffer().text(), expected);
    editor.undo(); // one step back to the page
    EXPECT_EQ(editor.buffer().text(), QString::fromUtf8(page));

    // Errors (exit code 2, no output): the document stays as it was.
    const QString broken = QStringLiteral("<html><body><foo>x</foo></body></html>");
    editor.buffer().setText(broken);
    // This spy is for the other outcome: a run ends in applied or in notApplied, and a test
    // waiting for the wrong one would run into its timeout.
    QSignalSpy refused(&tidy, &TidyRunner::notApplied);
    ASSERT_TRUE(tidy.run({&editor, QStringLiteral("page.html"), QStringLiteral("indent"), false}, &error));
    ASSERT_TRUE(refused.wait(20000));
    EXPECT_EQ(editor.buffer().text(), broken);
}

TEST_F(TidyRunnerTest, tidy_modify_ListsTidysMessagesAndNamesTheFirstError)
{
    DocEditor editor;
    TidyRunner tidy;
    QSignalSpy listed(&tidy, &TidyRunner::checked);
    QSignalSpy refused(&tidy, &TidyRunner::notApplied);
    QSignalSpy applied(&tidy, &TidyRunner::applied);
    QString error;

    // An unknown element: Tidy gives up (exit code 2); its reason is in the message file.
    const QString broken = QStringLiteral("<html><head><title>x</title></head><body><ismeretlen>x</ismeretlen></body></html>\n");
    editor.buffer().setText(broken);
    ASSERT_TRUE(tidy.run({&editor, QStringLiteral("page.html"), QStringLiteral("indent"), false}, &error));
    ASSERT_TRUE(refused.wait(20000));
    EXPECT_EQ(editor.buffer().text(), broken);
    // Column 42 is right after the 41 characters up to "<body>". The reason given with notApplied
    // keeps Tidy's own wording, while the list below has the same message rewritten as "[1,42]".
    EXPECT_TRUE(refused.at(0).at(0).toString().contains(QStringLiteral("line 1 column 42 - Error: <ismeretlen> is not recognized!")))
        << refused.at(0).at(0).toString().toStdString();
    // A refused run still sends its messages to the list, once, and they are already there when
    // notApplied has been received.
    ASSERT_EQ(listed.size(), 1);
    QStringList block = listed.at(0).at(0).toStringList();
    EXPECT_EQ(block.first(), QStringLiteral("|[Tidy - behúzás]> page.html"));
    EXPECT_EQ(block.last(), QStringLiteral("|[Tidy - behúzás]< page.html"));
    EXPECT_TRUE(block.contains(QStringLiteral("|1|[1,42] - Error: <ismeretlen> is not recognized!")))
        << block.join(QLatin1Char('\n')).toStdString();

    // A run that succeeds with warnings applies its result and lists the warnings.
    editor.buffer().setText(QStringLiteral("<html><head><title>x</title></head><body><p>árvíz<b>y</body></html>\n"));
    ASSERT_TRUE(tidy.run({&editor, QStringLiteral("page.html"), QStringLiteral("indent"), false}, &error));
    ASSERT_TRUE(applied.wait(20000));
    ASSERT_EQ(listed.size(), 2);
    block = listed.at(1).at(0).toStringList();
    // The position is that of the unclosed "<b>": 41 characters up to "<body>", 3 for "<p>" and 5
    // for "árvíz" put it at 50.
    EXPECT_TRUE(block.contains(QStringLiteral("|1|[1,50] - Warning: missing </b> before </body>")))
        << block.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(refused.size(), 1);
    // Checked after one refused and one applied run, so both ways out have to clear their
    // temporary files.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("Temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(TidyRunnerRules, CheckOnlyNamesAndCommandTemplate)
{
    // The setting is a list of names parted by blanks and a name must match a whole one: "b" is in
    // "a b c", but "check" is not found in "checking".
    EXPECT_TRUE(TidyRunner::isCheckOnly(QStringLiteral("checking"), QStringLiteral("checking")));
    EXPECT_TRUE(TidyRunner::isCheckOnly(QStringLiteral("b"), QStringLiteral("a b c")));
    EXPECT_FALSE(TidyRunner::isCheckOnly(QStringLiteral("check"), QStringLiteral("checking")));
    EXPECT_FALSE(TidyRunner::isCheckOnly(QStringLiteral("indent"), QStringLiteral("checking")));
    // Folder and file names with blanks and quotes stay single arguments.
    EXPECT_EQ(TidyRunner::modifyArguments(QStringLiteral("%stidy.exe -config %s -f %s -o %s %s"), QStringLiteral("/p q/"),
                                          QStringLiteral("/p q/it's.cfg"), QStringLiteral("/t/1.err"), QStringLiteral("/t/1"),
                                          QStringLiteral("/t/\"1\".tmp")),
              (QStringList{QStringLiteral("-config"), QStringLiteral("/p q/it's.cfg"), QStringLiteral("-f"), QStringLiteral("/t/1.err"),
                           QStringLiteral("-o"), QStringLiteral("/t/1"), QStringLiteral("/t/\"1\".tmp")}));
}

TEST(PaletteEntriesTest, LabelsAndFilter)
{
    // The "&" of the access key and the dots at the end are removed, since they mean something in
    // a menu only. A label and a hint are joined as "label (hint)"; with no label the hint stands
    // in for it.
    EXPECT_EQ(palette::cleanLabel(QStringLiteral("Mentés &másként...")), QStringLiteral("Mentés másként"));
    EXPECT_EQ(palette::labelOf(QString(), QStringLiteral("Csak tipp")), QStringLiteral("Csak tipp"));
    EXPECT_EQ(palette::labelOf(QStringLiteral("&Keresés"), QStringLiteral("Szöveg keresése")), QStringLiteral("Keresés (Szöveg keresése)"));
    const PaletteEntry user = palette::userCommandEntry(QStringLiteral("Notepad"));
    EXPECT_EQ(user.key, QStringLiteral("UserCommand - Notepad"));

    QVector<PaletteEntry> entries{
        palette::commandEntry(QStringLiteral("&Keresés"), QStringLiteral("&Find"), QString(), QStringLiteral("mi_find")),
        palette::commandEntry(QStringLiteral("&Állomány"), QStringLiteral("&Mentés"), QString(), QStringLiteral("mi_save")),
        palette::commandEntry(QStringLiteral("Eszközök"), QStringLiteral("Mentések könyvtára"), QString(), QStringLiteral("mi_backupdir")),
        user};
    palette::sortEntries(entries);
    EXPECT_EQ(entries[0].text, QStringLiteral("Állomány - Mentés")); // case and accents sort with their letters
    // filter() gives indexes into the sorted entries, so the keys come out in the order the
    // palette would show them.
    auto texts = [&](const QString& filter) {
        QStringList out;
        for (int i : palette::filter(entries, filter))
            out << entries[i].key;
        return out;
    };
    EXPECT_EQ(texts(QStringLiteral("FIND")), QStringList{QStringLiteral("mi_find")});
    // Both entries contain the text, one as the start of "Mentések", and they keep the sorted
    // order, in which "Állomány" comes before "Eszközök".
    EXPECT_EQ(texts(QStringLiteral("mentés")), (QStringList{QStringLiteral("mi_save"), QStringLiteral("mi_backupdir")}));
    // Letters in order: the closest match first, after every entry holding the text whole.
    EXPECT_EQ(texts(QStringLiteral("mnt")), (QStringList{QStringLiteral("mi_save"), QStringLiteral("mi_backupdir"), user.key}));
    EXPECT_EQ(texts(QStringLiteral("qqq")), QStringList());
    EXPECT_EQ(texts(QString()).size(), 4);
}

namespace {
// A window with the action table, in which the feature is made.
struct ProgramsWindow : ::testing::Test
{
    // The actions are built before a test body starts, so the feature and the pair menu made there
    // can look them up. Both are locals of the tests and are destroyed before the members they
    // refer to.
    ProgramsWindow() { actions.build(&window, ActionRegistry::defaultTable()); }
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
    FakeOpener opener;
    UserCommandTable table;
};
using ExternalProgramsFeatureTest = ProgramsWindow;
} // namespace

TEST_F(ExternalProgramsFeatureTest, PaletteFindsMenuCommandsAndUserCommands)
{
    // The program does not have to exist, because the command is listed and searched for here but
    // never run.
    table.store(commandRow(QStringLiteral("Notepad"), QStringLiteral("/nonexistent/program"), QString(), false), 1, QString());
    // The replacement pairs of "Csere": a fixed one and one of the user's.
    TextChangeTable pairs;
    const int pear = pairs.add(
        {QStringLiteral("alma"), QStringLiteral("körte"), QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("0")});
    ASSERT_GE(pear, 0);
    TextChangeMenu pairMenu(pairs, actions.menu(cmd::menu::mi_text1), &window);
    ExternalProgramsFeature feature(&window, actions, document, opener, table);
    CommandPalettePage* page = feature.palettePage();
    // Typing into the filter box refills the list at once, so it can be read without waiting for
    // events.
    auto shown = [page](const QString& filter) {
        page->filterBox()->setText(filter);
        QStringList out;
        for (int i = 0; i < page->list()->count(); ++i)
            out << page->list()->item(i)->text();
        return out;
    };
    const QStringList tidy = shown(QStringLiteral("html-ell"));
    ASSERT_FALSE(tidy.isEmpty());
    EXPECT_EQ(tidy.first(), QStringLiteral("Eszközök - HTML-ellenőrzés (Tidy)")) << tidy.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown(QStringLiteral("notepad")).value(0), QStringLiteral("UserCommand - Notepad"));
    // An empty filter lists everything, so this shows that the palette does not offer the entry
    // "Utasítás paletta" at all.
    EXPECT_FALSE(shown(QString()).join(QLatin1Char('\n')).contains(QStringLiteral("Utasítás paletta")));
    const QString fixedPair = TextChangeTable::fixedPairs().first();
    EXPECT_EQ(shown(fixedPair).value(0), QStringLiteral("Csere - ") + fixedPair);
    EXPECT_TRUE(shown(QStringLiteral("alma > k")).contains(QStringLiteral("Csere - ") + pairs.caption(pear)));
    QSignalSpy fixedRun(&pairMenu, &TextChangeMenu::fixedPairChosen);
    QSignalSpy userRun(&pairMenu, &TextChangeMenu::pairChosen);
    // The key tells the two kinds of pairs apart: "auto" leads to a fixed pair, "user" and an
    // index to one from the table. The signal of the second carries that same index.
    EXPECT_TRUE(feature.runPaletteKey(QStringLiteral("_mitext1auto1")));
    EXPECT_TRUE(feature.runPaletteKey(QStringLiteral("_mitext1user%1").arg(pear)));
    EXPECT_EQ(fixedRun.size(), 1);
    ASSERT_EQ(userRun.size(), 1);
    EXPECT_EQ(userRun.first().first().toInt(), pear);
    // An unknown key gives false, and so does a key of the right form whose user command is not in
    // the table.
    EXPECT_FALSE(feature.runPaletteKey(QStringLiteral("nothing_of_that_name")));
    EXPECT_FALSE(feature.runPaletteKey(QStringLiteral("UserCommand - Nincs ilyen")));

    // On the popup window's command page: Enter closes it and runs the chosen command.
    WindowTable windows(&window);
    PopupWindows popups(windows);
    feature.setPopupWindows(popups);
    QAction* find = actions.actionToPlace(cmd::mi_find);
    ASSERT_TRUE(find);
    // A disabled action does not trigger, so without this the count below could stay 0 for a
    // reason that has nothing to do with the palette.
    find->setEnabled(true);
    CommandRuns ran(actions, cmd::mi_find);
    // Set up before openPalette(), which returns after the window has closed; the Enter sent from
    // here is what closes it. That is why the count can be checked right after the call.
    whenShown(popups, [&] {
        EXPECT_EQ(popups.currentPage(), 5);
        auto* filter = popups.window()->findChild<QLineEdit*>(QStringLiteral("edtcom"));
        filter->setText(QStringLiteral("Keresés és csere"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(filter, &enter);
    });
    feature.openPalette();
    EXPECT_EQ(ran.count, 1);
    EXPECT_FALSE(popups.window()->isVisible());
}

TEST(TidyCheckOnlyPageTest, StarredConfigurationsBecomeTheCheckOnlyList)
{
    // "check" gets no star although "checking" starts with it: names are compared whole, as
    // isCheckOnly() does.
    EXPECT_EQ(TidyCheckOnlyPage::markedLines({QStringLiteral("checking"), QStringLiteral("check"), QStringLiteral("indent")},
                                             QStringLiteral("checking")),
              (QStringList{QStringLiteral("*checking"), QStringLiteral("check"), QStringLiteral("indent")}));
    // The star counts at the start of a line once the blanks around it are taken off, so "  *
    // strict  " gives "strict" while "indent*" is no mark. A star without a name adds nothing.
    const struct
    {
        QStringList lines;
        QString list;
    } cases[] = {
        {{QStringLiteral("*checking"), QStringLiteral("indent"), QStringLiteral("  * strict  ")}, QStringLiteral("checking strict")},
        {{QStringLiteral("checking"), QStringLiteral("indent*")}, QString()}, // nothing starred: every configuration modifies
        {{QStringLiteral("*"), QString()}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TidyCheckOnlyPage::checkOnlyList(c.lines), c.list) << c.lines.join(QLatin1Char('|')).toStdString();

    // Through the popup window: the configurations listed, saved with "Rendben".
    FakeSettings settings;
    FakeMessages messages;
    settings.values[Setting::TidyOnlyResult] = QStringLiteral("checking");
    QWidget owner;
    WindowTable windows(&owner);
    PopupWindows popups(windows);
    TidyCheckOnlyPage page(popups, [] { return QStringList{QStringLiteral("checking"), QStringLiteral("indent")}; });
    QString shown;
    // The text is first read as the page filled it, then replaced with the star moved from
    // "checking" to "indent". The click on the button ends open(), so the setting can be compared
    // right after it returns.
    whenShown(popups, [&] {
        auto* memo = popups.window()->findChild<QPlainTextEdit*>(QStringLiteral("memosave"));
        shown = memo->toPlainText();
        memo->setPlainText(QStringLiteral("checking\n*indent"));
        popups.window()->findChild<QPushButton*>(QStringLiteral("btnok1"))->click();
    });
    EXPECT_TRUE(page.open(QStringLiteral("Tidy")));
    EXPECT_EQ(shown, QStringLiteral("*checking\nindent"));
    EXPECT_EQ(settings.values[Setting::TidyOnlyResult], QStringLiteral("indent"));
}

// The output page's bar and list are made when the page first shows; its commands wait for them,
// and the copy commands stay off until lines are selected.
TEST_F(ExternalProgramsFeatureTest, TheOutputPageIsMadeWhenFirstShownWithItsCommands)
{
    ExternalProgramsFeature feature(&window, actions, document, opener, table);
    OutputListPanel* output = feature.outputPanel();
    EXPECT_FALSE(output->contentsMade());
    EXPECT_EQ(window.findChild<QListWidget*>(QStringLiteral("lcmd")), nullptr);
    EXPECT_FALSE(actions.isEnabled(cmd::mi_cmd9));
    // The action can be found on the panel before its bar and list exist, so it can be triggered
    // too early, and must then do nothing.
    QAction* next = output->findChild<QAction*>(QStringLiteral("mi_cmd2"));
    ASSERT_NE(next, nullptr);
    next->trigger(); // no list to step in yet: nothing made
    EXPECT_FALSE(output->contentsMade());

    window.setCentralWidget(output);
    window.show();
    // Showing the window is what makes the contents. This has to hold before going on, as the bar
    // and the list are used from here.
    ASSERT_TRUE(output->contentsMade());
    const QList<QAction*> onBar = output->toolBar()->actions();
    EXPECT_TRUE(onBar.contains(actions.actionToPlace(cmd::mi_tidycontrol)));
    EXPECT_TRUE(onBar.contains(actions.actionToPlace(cmd::mi_cmd7)));
    EXPECT_TRUE(output->list()->actions().contains(actions.actionToPlace(cmd::mi_cmd9)));
    output->addLines({QStringLiteral("|1|egy"), QStringLiteral("kettő")});
    // Selecting lines is what switches the copy command on; it was off at the start of the test.
    // The copied text then has "egy" without its "|1|", as in selectedText().
    output->list()->selectAll();
    EXPECT_TRUE(actions.isEnabled(cmd::mi_cmd9));
    actions.trigger(cmd::mi_cmd9);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("egy\nkettő"));
}
