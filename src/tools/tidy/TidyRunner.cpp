/*
 * Runs Tidy as a separate process and brings its result back to the editor or the output list.
 * run() copies the text to a temporary file, builds the arguments, stores a Job in m_jobs and
 * starts the process; finish() is called by the process's signals, takes the Job out and emits the
 * outcome. Several runs can be under way at once, each with its own folder. As the user can go on
 * typing meanwhile, a result is applied only if the editor still exists and its text is unchanged.
 */
#include "tools/tidy/TidyRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "tools/output/OutputLines.h"
#include "tools/tidy/TidyReport.h"

// What a run needs to remember from run() to finish(). It owns its folder, whose files vanish with
// it, but not the process, which finish() or the destructor must free.
struct TidyRunner::Job
{
    // Becomes null when the editor is destroyed during the run.
    QPointer<DocEditor> editor;
    QString fileName;
    QString configuration;
    bool modify = false;
    bool keepNotes = false;
    QString textBefore;      // the editor's whole text when the run began
    int selectionStart = -1; // -1: the whole text was tidied
    int selectionLength = 0;
    std::unique_ptr<QTemporaryDir> dir;
    QProcess* process = nullptr; // freed by the event loop: it may be delivering a signal
    QString outputFile;
    QString messageFile; // a modifying run's "-f" file
};

TidyRunner::TidyRunner(QObject* parent) : QObject(parent)
{}

TidyRunner::~TidyRunner()
{
    // Signals are blocked first, or the kill would call finish() and change m_jobs during this
    // loop. Each process gets up to two seconds to end, and is deleted before its job's folder
    // goes.
    for (auto& job : m_jobs) {
        job->process->blockSignals(true);
        job->process->kill();
        job->process->waitForFinished(2000);
        delete job->process;
    }
}

QString& TidyRunner::program()
{
    // Looked up once, at the first call. The reference is writable, so an assigned path holds for
    // later calls.
    static QString path = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    return path;
}

bool TidyRunner::isAvailable()
{
    // The file is tested at each call, so a program removed since the look-up is noticed.
    return !program().isEmpty() && QFileInfo(program()).isExecutable();
}

QString TidyRunner::configurationFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Modules/Tidy/"));
}

QString TidyRunner::configurationFile(const QString& name)
{
    return configurationFolder() + name + QStringLiteral(".cfg");
}

QString TidyRunner::configurationCaption(const QString& name)
{
    if (name == QLatin1String("checking"))
        return nrv::texts().general(327);
    if (name == QLatin1String("indent"))
        return nrv::texts().general(328);
    return name;
}

bool TidyRunner::isCheckOnly(const QString& configuration, const QString& checkOnlyList)
{
    // The blanks at both ends make whole names match: "indent" is found in "checking indent", but
    // "check" is not.
    return (QLatin1Char(' ') + checkOnlyList + QLatin1Char(' ')).contains(QLatin1Char(' ') + configuration + QLatin1Char(' '));
}

QStringList TidyRunner::modifyArguments(const QString& commandTemplate, const QString& folder, const QString& configFile,
                                        const QString& errorFile, const QString& outputFile, const QString& inputFile)
{
    // The order of this array is the order in which the "%s" of the template are filled.
    const QString values[] = {folder, configFile, errorFile, outputFile, inputFile};
    int next = 0;
    QStringList words = QProcess::splitCommand(commandTemplate);
    for (QString& word : words) {
        QString filled;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // Values go in after the splitting, so a path with blanks stays one argument, and a
            // "%s" inside a value is not filled again.
            if (word[i] == QLatin1Char('%') && i + 1 < word.size() && word[i + 1] == QLatin1Char('s')) {
                // From the sixth "%s" on, nothing is put in.
                filled += next < 5 ? values[next++] : QString();
                ++i;
            } else {
                filled += word[i];
            }
        }
        word = filled;
    }
    // Removed only after the filling, because a "%s" in the program word uses up a value too: in
    // "%stidy -config %s" the folder goes to the first word and the configuration file to the
    // last.
    if (!words.isEmpty())
        words.removeFirst();
    return words;
}

int TidyRunner::runningCount() const
{
    return int(m_jobs.size());
}

bool TidyRunner::run(const Request& request, QString* error)
{
    // An early return also destroys the job, and with it the temporary folder, as nothing is in
    // m_jobs yet.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!request.editor)
        return fail(QStringLiteral("Nincs megnyitott dokumentum."));
    if (!isAvailable())
        return fail(QStringLiteral("A Tidy program nem található (Debian: apt-get install tidy)."));
    auto job = std::make_unique<Job>();
    job->editor = request.editor;
    job->fileName = request.fileName;
    job->configuration = request.configuration;
    job->keepNotes = request.keepNotes;
    // Decided once here; a change of the setting during the run does not affect it.
    job->modify = !isCheckOnly(request.configuration, nrv::settings().text(Setting::TidyOnlyResult));
    job->textBefore = request.editor->buffer().text();

    const QString tempRoot = ProgramFolders::dataPath(QStringLiteral("Temp"));
    QDir().mkpath(tempRoot);
    job->dir = std::make_unique<QTemporaryDir>(tempRoot + QStringLiteral("/tidy-XXXXXX"));
    if (!job->dir->isValid())
        return fail(job->dir->errorString());
    // Tidy reads the text the editor holds, so that its lines are the lines the user sees.
    QString input = job->textBefore;
    // A check ignores the selection and reads the whole text, so its line numbers fit the
    // document.
    if (job->modify && request.editor->selAvail()) {
        job->selectionStart = request.editor->selStart();
        job->selectionLength = request.editor->selLength();
        input = request.editor->buffer().textRange(job->selectionStart, job->selectionLength);
    }
    // The fixed names cannot clash between runs, since each has a folder of its own.
    const QString inputFile = job->dir->filePath(QStringLiteral("1.tmp"));
    QFile in(inputFile);
    // The flush brings out a write error now, before Tidy would read an incomplete file.
    if (!in.open(QIODevice::WriteOnly) || in.write(input.toUtf8()) < 0 || !in.flush())
        return fail(in.errorString());
    in.close();

    const QString configFile = configurationFile(request.configuration);
    QStringList arguments;
    if (job->modify) {
        job->outputFile = job->dir->filePath(QStringLiteral("1"));
        job->messageFile = job->dir->filePath(QStringLiteral("1.err"));
        arguments = modifyArguments(nrv::settings().text(Setting::TidyFilemodifyCommand), configurationFolder(), configFile,
                                    job->messageFile, job->outputFile, inputFile);
        // Reached when the template is blank or holds just the program's name; these arguments
        // then do the same job.
        if (arguments.isEmpty())
            arguments = {QStringLiteral("-config"), configFile, QStringLiteral("-f"), job->messageFile, QStringLiteral("-o"),
                         job->outputFile,           inputFile};
    } else {
        if (QFileInfo::exists(configFile))
            arguments << QStringLiteral("-config") << configFile;
        // Quiet leaves out the summary, which kept notes show.
        if (!job->keepNotes)
            arguments << QStringLiteral("-q");
        arguments << QStringLiteral("-e") << inputFile;
    }
    job->process = new QProcess;
    // Tidy prints its messages to standard error; merging lets finish() get them with one
    // readAll().
    job->process->setProcessChannelMode(QProcess::MergedChannels);
    job->process->setWorkingDirectory(job->dir->path());
    // The plain pointer stays valid when the unique_ptr moves into m_jobs, and serves finish() as
    // the key of the run.
    Job* raw = job.get();
    connect(job->process, &QProcess::finished, this,
            [this, raw](int exitCode, QProcess::ExitStatus status) { finish(raw, exitCode, status == QProcess::CrashExit); });
    // A process that fails to start does not emit finished(), so this is its way to finish(), with
    // -1 as the mark. Other errors are left to finished().
    connect(job->process, &QProcess::errorOccurred, this, [this, raw](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish(raw, -1, true);
    });
    // Stored before the start, because finish() looks the job up here and a failed start may be
    // reported from within start(). For the same reason `raw` must not be used after start().
    m_jobs.push_back(std::move(job));
    raw->process->start(program(), arguments);
    // True means that the start was asked for; a program that fails to start is reported later by
    // signal.
    return true;
}

void TidyRunner::finish(Job* job, int exitCode, bool crashed)
{
    // The pointer is only compared here, so a second call for a job already gone is harmless.
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [job](const auto& j) { return j.get() == job; });
    if (it == m_jobs.end())
        return;
    // Taken out before the signals below, so a receiver may start another run and runningCount()
    // no longer counts this one. The folder lives until this function returns, after its files
    // were read.
    std::unique_ptr<Job> owned = std::move(*it);
    m_jobs.erase(it);
    const QString report = QString::fromUtf8(owned->process->readAll());
    // This may be running inside a signal of the process, hence deleteLater(); the object can
    // still be asked for its errorString() below.
    owned->process->disconnect(this);
    owned->process->deleteLater();
    if (!owned->modify) {
        QStringList lines;
        if (crashed && exitCode == -1)
            lines << QStringLiteral("|ff0000|") + owned->process->errorString();
        lines << tidyreport::outputLines(report, owned->keepNotes);
        // A clean page gets its verdict too.
        if (lines.isEmpty() && !crashed && exitCode == 0)
            lines << QStringLiteral("|008000|") + nrv::texts().message(192);
        emit checked(block(*owned, lines));
    } else {
        // Tidy writes its reasons to the message file; a command template without "-f" leaves
        // them in what the process printed.
        QFile messageFile(owned->messageFile);
        // An unreadable message file counts as empty.
        const QString messages =
            report + QLatin1Char('\n') + (messageFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(messageFile.readAll()) : QString());
        // The messages are listed even when the result is then refused.
        if (const QStringList lines = tidyreport::outputLines(messages, owned->keepNotes); !lines.isEmpty())
            emit checked(block(*owned, lines));
        QFile out(owned->outputFile);
        const QString result = out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
        DocEditor* e = owned->editor;
        // Tidy's exit code 2 means errors: it wrote nothing worth keeping. An empty result
        // never empties the document.
        if (crashed || exitCode >= 2 || result.isEmpty()) {
            QString why = QStringLiteral("A Tidy nem adott eredményt, a dokumentum nem változott.");
            const QString reason = crashed && exitCode == -1 ? owned->process->errorString() : tidyreport::firstError(messages.trimmed());
            if (!reason.isEmpty())
                why += QStringLiteral("\n\n") + reason;
            emit notApplied(why);
        } else if (!e) {
            emit notApplied(QStringLiteral("A dokumentumot közben bezárták, a Tidy eredménye nem került bele."));
        } else if (e->buffer().text() != owned->textBefore) {
            emit notApplied(QStringLiteral("A dokumentum a Tidy futása közben megváltozott, az eredmény nem került bele."));
        } else {
            // The text equals the one saved at the start, so the saved selection still points at
            // the right place. Exit code 1, warnings only, gets here too.
            e->buffer().beginUndoAction();
            if (owned->selectionStart >= 0) {
                e->selectRange(owned->selectionStart, owned->selectionStart + owned->selectionLength);
                e->replaceSelectedText(result);
                // The new end follows from the result's length: a start of 10 and 25 characters
                // select 10 to 35. A selection that began at 0 is not restored.
                if (owned->selectionStart > 0)
                    e->selectRange(owned->selectionStart, owned->selectionStart + int(result.size()));
            } else {
                e->selectAll();
                e->replaceSelectedText(result);
                e->setSelStart(0);
            }
            e->buffer().endUndoAction();
            emit applied(e);
        }
    }
}

// The frame is added even around no lines, so a check with nothing to list still shows a block.
QStringList TidyRunner::block(const Job& job, const QStringList& lines)
{
    const QString caption = configurationCaption(job.configuration);
    return QStringList{outputlines::blockOpening(caption, job.fileName)} + lines
        + QStringList{outputlines::blockClosing(caption, job.fileName)};
}
