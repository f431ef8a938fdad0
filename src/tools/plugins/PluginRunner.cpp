/*
 * Runs plug-in scripts in an outside interpreter and exchanges text with them through a temporary
 * buffer file. Both run() and runOnText() start with prepare(), which finds the plug-in, copies
 * and hashes its files, settles the trust question and returns a Run owning the temporary files.
 * run() starts the process and returns, leaving the Run in m_runs until finish() applies the
 * buffer to the editor; runOnText() waits and returns the text directly. Captions are looked up in
 * the table that refresh() loads, so it has to be called first.
 */
#include "tools/plugins/PluginRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWidget>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "tools/plugins/PluginFiles.h"
#include "tools/userprograms/UserCommandProcess.h"
#include "tools/userprograms/UserCommandRunner.h"

namespace {
// How long a text-operation set waits for a plug-in step.
constexpr int kReplayTimeLimitMs = 60000;
} // namespace

// Keeps alive what the interpreter works with: destroying the buffer and the copy removes them
// from disk, so a Run must outlast its process. The process is a plain pointer that whoever ends
// the run must delete; runOnText() leaves it null.
struct PluginRunner::Run
{
    // A copy, so a refresh() during the run does not change it.
    PluginRecord plugin;
    // Becomes null when the editor is destroyed while the script still runs; finish() tests it.
    QPointer<DocEditor> editor;
    std::unique_ptr<QTemporaryDir> copy; // the plug-in's files as they were checked, run from here
    QString folder;                      // the script's folder in the copy
    std::unique_ptr<QTemporaryFile> buffer;
    UserCommandProcess* process = nullptr;
};

PluginRunner::PluginRunner(QWidget* window, ActiveDocument& document, DocumentTabs* tabs, QObject* parent)
    : QObject(parent), m_window(window), m_document(document), m_tabs(tabs)
{}

// Runs still listed are dropped without applying their buffers. The map holds plain pointers, so
// each process and Run is deleted by hand.
PluginRunner::~PluginRunner()
{
    for (auto& [number, run] : m_runs) {
        delete run->process;
        delete run;
    }
}

void PluginRunner::refresh()
{
    m_plugins = plugins::scan(plugins::folder());
    emit refreshed(captions());
}

QStringList PluginRunner::captions() const
{
    QStringList out;
    for (const PluginRecord& p : m_plugins)
        out << p.caption;
    return out;
}

// A prompt set with setTrustPrompt() answers in place of the message box.
bool PluginRunner::askTrust(const PluginRecord& plugin, const QString& program, const QStringList& arguments) const
{
    if (m_prompt)
        return m_prompt(plugin, program, arguments);
    QStringList shown{program};
    // The quotes are for display only: an argument with a space, or an empty one, would be
    // unreadable in the joined line. The interpreter gets the unquoted list.
    for (const QString& a : arguments)
        shown << (a.contains(QLatin1Char(' ')) || a.isEmpty() ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    // All five texts go in with one arg() call, so a caption or path that contains "%2" is shown
    // as it stands.
    return QMessageBox::question(m_window, QStringLiteral("Bővítmény futtatása"),
                                 QStringLiteral("A(z) \"%1\" bővítmény még nem futott ebben a formájában.\n\n"
                                                "Értelmező: %2\nParancsfájl: %3\nLeírás: %4\n\nParancssor:\n%5\n\n"
                                                "Megbízol benne, és futtatod?")
                                     .arg(plugin.caption, program, plugin.file, plugin.descriptionFile, shown.join(QLatin1Char(' '))))
        == QMessageBox::Yes;
}

// `program` and `arguments` are of use only when a Run comes back. An unknown caption, an empty
// interpreter or a refused trust question returns null without a message; the other failures show
// one. Whatever temporary files exist by then go with the Run.
std::unique_ptr<PluginRunner::Run> PluginRunner::prepare(const QString& caption, QString& program, QStringList& arguments)
{
    const int index = plugins::find(m_plugins, caption);
    if (index < 0 || m_plugins[index].interpreter.isEmpty())
        return nullptr;
    const PluginRecord& plugin = m_plugins[index];
    program = plugins::interpreterProgram(plugin.interpreter);
    if (program.isEmpty()) {
        nrv::messages().showInfo(nrv::texts().message(162) + QLatin1Char('\n') + plugin.interpreter, MessageLevel::Error,
                                 {.asDialog = true});
        return nullptr;
    }
    auto run = std::make_unique<Run>();
    run->plugin = plugin;
    const QString tempFolder = ProgramFolders::dataPath(QStringLiteral("Temp"));
    // The temporary file and folder are created inside this one, which Qt does not make for them.
    QDir().mkpath(tempFolder);
    run->buffer = std::make_unique<QTemporaryFile>(tempFolder + QStringLiteral("/nrvbuffer-XXXXXX"));
    run->copy = std::make_unique<QTemporaryDir>(tempFolder + QStringLiteral("/nrvplugin-XXXXXX"));
    // The file gets its real name only when it is opened, and fileName() is needed below.
    if (!run->buffer->open() || !run->copy->isValid()) {
        nrv::messages().showInfo(plugin.caption + QLatin1Char('\n') + nrv::texts().message(23) + QLatin1Char('\n') + tempFolder,
                                 MessageLevel::Error, {.asDialog = true});
        return nullptr;
    }
    // The interpreter runs the copy of what was checked and hashed; the user sees the plug-in's
    // own files named.
    const PluginFiles files = PluginFiles::read(plugin, run->copy->path());
    if (!files.ok()) {
        nrv::messages().showInfo(files.error(), MessageLevel::Error, {.asDialog = true});
        return nullptr;
    }
    // Absolute, because the interpreter's working directory is the copied script's folder and not
    // this program's.
    const QString buffer = QFileInfo(run->buffer->fileName()).absoluteFilePath();
    // The files are read before the question because the key comes from their content; a known key
    // skips the prompt.
    if (!plugins::isTrusted(files.key()) && !askTrust(plugin, program, plugins::arguments(plugin, buffer)))
        return nullptr;
    plugins::trust(files.key());
    const PluginRecord copied = files.inCopy(plugin);
    run->folder = copied.folder();
    // Built a second time, now with the script's path inside the copy.
    arguments = plugins::arguments(copied, buffer);
    return run;
}

bool PluginRunner::runOnText(const QString& caption, QString& text)
{
    QString program;
    QStringList arguments;
    const std::unique_ptr<Run> run = prepare(caption, program, arguments);
    if (!run)
        return false;
    run->buffer->write(UserCommandRunner::encodeBuffer(text, QStringLiteral("UTF16LSB")));
    // Closing flushes the text for the interpreter; the file itself stays until the Run is
    // destroyed.
    run->buffer->close();
    // A step of a text-operation set: the set waits for the script, whose buffer is the result.
    QProcess process;
    process.setWorkingDirectory(run->folder);
    // The script's error output goes on to this program's own; its standard output is discarded,
    // since the result is read from the buffer alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(kReplayTimeLimitMs)) {
        // Reached too when the script exceeds 60 seconds. The second wait lets the killed process
        // end before its folder is removed.
        process.kill();
        process.waitForFinished();
        nrv::messages().showInfo(nrv::texts().message(162) + QLatin1Char('\n') + program + QLatin1Char('\n') + process.errorString(),
                                 MessageLevel::Error, {.asDialog = true});
        return false;
    }
    // Opened anew by name, so a script that replaced the file instead of writing into it is read
    // as well.
    QFile f(run->buffer->fileName());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    text = UserCommandRunner::decodeBuffer(f.readAll());
    return true;
}

// True means only that the interpreter started; the result arrives later in finish(), which emits
// runFinished.
bool PluginRunner::run(const QString& caption)
{
    const int index = plugins::find(m_plugins, caption);
    if (index < 0 || m_plugins[index].interpreter.isEmpty())
        return false;
    // Checked before prepare(), so nobody is asked to trust a plug-in that has no document to work
    // on.
    DocEditor* editor = m_document.editor();
    if (!editor) {
        nrv::messages().showInfo(m_plugins[index].caption + QLatin1Char('\n') + nrv::texts().message(23), MessageLevel::Warning,
                                 {.asDialog = true});
        return false;
    }
    QString program;
    QStringList arguments;
    std::unique_ptr<Run> prepared = prepare(caption, program, arguments);
    if (!prepared)
        return false;
    // From here the Run is deleted by hand: below if the start fails, otherwise by finish() or the
    // destructor.
    Run* run = prepared.release();
    PluginRecord& plugin = m_plugins[index];

    // The buffer's content by the mode; what cannot apply falls back to the text.
    QString content;
    if (plugin.mode == QStringLiteral("REPLACE_CHAR")) {
        // The lower end of a selection counts, whichever way it was made: one between 4 and 9
        // gives 4. At the end of the text the length is 0 and the buffer stays empty.
        const int start = editor->selAvail() ? std::min(editor->selStart(), editor->anchorIndex()) : editor->caretIndex();
        int length = start < editor->buffer().textLength() ? 1 : 0;
        // A character outside the basic plane takes two UTF-16 units; at index 7 the range is then
        // 7 to 9, so the pair is not split.
        if (length && editor->buffer().textRange(start, 1).at(0).isHighSurrogate())
            length = 2;
        editor->selectRange(start, start + length);
        content = editor->selectedText();
    } else if (plugin.mode == QStringLiteral("ACT_FILE") && !m_document.fileName().isEmpty()) {
        content = m_document.fileName();
    } else if (plugin.mode == QStringLiteral("LOADED_FILES")) {
        content = m_tabs ? m_tabs->files().join(QLatin1Char('\n')) : QString();
    } else {
        plugin.mode = QStringLiteral("REPLACE_TEXT");
        content = editor->selAvail() ? editor->selectedText() : editor->buffer().lineText(editor->caretXY().Line);
    }
    run->buffer->write(UserCommandRunner::encodeBuffer(content, QStringLiteral("UTF16LSB")));
    run->buffer->close();

    // finish() decides by this copy whether to replace text, so it must carry the mode that chose
    // the content.
    run->plugin = plugin;
    run->editor = editor;
    run->process = new UserCommandProcess;
    const int number = ++m_counter;
    // The number is captured instead of the pointer: finish() ignores one that is no longer
    // listed, where a pointer could be stale.
    connect(run->process, &UserCommandProcess::finished, this, [this, number] { finish(number); });
    QString error;
    if (!run->process->start(program, arguments, run->folder, &error)) {
        nrv::messages().showInfo(nrv::texts().message(162) + QLatin1Char('\n') + program + QLatin1Char('\n') + error, MessageLevel::Error,
                                 {.asDialog = true});
        // This Run never entered m_runs, so nothing else would delete it.
        delete run->process;
        delete run;
        return false;
    }
    m_runs[number] = run;
    return true;
}

void PluginRunner::finish(int number)
{
    auto it = m_runs.find(number);
    if (it == m_runs.end())
        return;
    Run* run = it->second;
    // Removed first, so runningCount() no longer includes this run when runFinished is emitted.
    m_runs.erase(it);
    if (run->plugin.replaces() && run->editor) {
        QFile f(run->buffer->fileName());
        if (f.open(QIODevice::ReadOnly)) {
            UserCommandRunner::applyBuffer(run->editor, QStringLiteral("$t"), UserCommandRunner::decodeBuffer(f.readAll()));
            // Moves to the higher end of the selection, for example 9 for one between 4 and 9.
            if (run->plugin.hideSelection)
                run->editor->setSelStart(std::max(run->editor->selStart(), run->editor->anchorIndex()));
        }
    }
    const QString caption = run->plugin.caption;
    // This is called from the process's own signal, so deleting it at once would destroy the
    // sender while it is still emitting.
    run->process->deleteLater();
    delete run; // the buffer file goes with it
    emit runFinished(caption);
}
