/*
 * Runs external programs and collects their output, turns command templates into argument lists,
 * and opens addresses in the default browser. A command line is split into program and arguments
 * and then follows the same path as a ready list. For the browser, the xdg tools name a desktop
 * file, its Exec line names the program, and the path found is kept for later calls. When no
 * browser is found, the address goes to the launcher's general URL opening.
 */
#include "utils/ProcessRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

#include "utils/DesktopLauncher.h"
#include "utils/EncodingDetect.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "utils/Services.h"
#include "utils/TextTables.h"

namespace {
QString g_browserExe;

// Judges the bytes as a whole: one invalid UTF-8 sequence sends all of them through the legacy
// code page, so it needs the complete output, not pieces.
QString decodeOutput(const QByteArray& bytes)
{
    if (EncodingScan::scanUtf8(bytes.constData(), std::size_t(bytes.size())) != EncodingScan::Utf8Result::Invalid)
        return QString::fromUtf8(bytes);
    return LegacyCodePage::toUnicode(bytes);
}

// Only the file name is compared, so "/bin/bash" and "bash" both count.
bool isShell(const QString& program)
{
    static const QStringList shells = {QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"),
                                       QStringLiteral("zsh"), QStringLiteral("ksh")};
    return shells.contains(QFileInfo(program).fileName());
}

// One pass over `text`: at each position the longest placeholder that matches is replaced;
// inserted values are never scanned again.
QString substitute(const QString& text, const QList<QPair<QString, QString>>& values, bool quote)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        int best = -1;
        qsizetype bestLen = 0;
        for (int k = 0; k < values.size(); ++k) {
            const QString& key = values.at(k).first;
            // Strictly longer wins: with keys "%f" and "%file", the text "%file" takes the second
            // whatever their order, and of two equal keys the first is kept. An empty key can't
            // match, which keeps the position moving forward.
            if (key.size() > bestLen && QStringView(text).mid(i).startsWith(key)) {
                best = k;
                bestLen = key.size();
            }
        }
        if (best < 0) {
            out += text.at(i++);
            continue;
        }
        out += quote ? ShellQuote(values.at(best).second) : values.at(best).second;
        i += bestLen;
    }
    return out;
}
} // namespace

void RunCaptureOutput(const QString& program, const QStringList& arguments, QString& error, QString& output,
                      const QString& startFolder)
{
    error.clear();
    output.clear();
    QProcess p;
    // Error output joins standard output, so the single readAll below returns both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!startFolder.isEmpty())
        p.setWorkingDirectory(startFolder);
    p.start(program, arguments);
    if (!p.waitForStarted(-1)) {
        error = p.errorString();
    } else {
        QCoreApplication* app = QCoreApplication::instance();
        // On the application's own thread a blocking wait would stop repainting, so a local event
        // loop waits there; other threads simply block. User input is held back, so a click can't
        // start something else in the middle of the run.
        if (app && QThread::currentThread() == app->thread()) {
            // Keep the window alive while the program runs.
            QEventLoop loop;
            QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
            QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
                if (e != QProcess::Timedout)
                    loop.quit();
            });
            // The program may already have ended before the signals were connected. Without this
            // test the loop would wait for a finished signal that never comes.
            if (p.state() != QProcess::NotRunning)
                loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            p.waitForFinished(-1);
        }
        output = decodeOutput(p.readAll());
        // A nonzero exit code alone is not reported: `error` stays empty and the output is still
        // delivered.
        if (p.exitStatus() == QProcess::CrashExit && p.error() == QProcess::ReadError)
            error = p.errorString();
    }
    if (!error.isEmpty())
        nrv::messages().ShowInfo(LangMes(2) + QStringLiteral(" (GetConsoleOutput) ") + error, 1, true);
}

// No shell takes part: the line is only split at spaces and quotes, so pipes and redirections
// reach the program as plain arguments.
void RunCaptureOutput(const QString& commandLine, QString& error, bool, QString& output, const QString& startFolder,
                      bool)
{
    QStringList args = QProcess::splitCommand(commandLine.trimmed());
    if (args.isEmpty()) {
        error = LangMes(2) + QStringLiteral(" (GetConsoleOutput) ");
        output.clear();
        nrv::messages().ShowInfo(error, 1, true);
        return;
    }
    const QString program = args.takeFirst();
    RunCaptureOutput(program, args, error, output, startFolder);
}

// Inside single quotes a shell reads everything literally except the quote itself, so each one
// closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
QString ShellQuote(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The template is split before values go in, so a value with spaces remains one argument. A blank
// template returns an empty program.
CommandArgs ExpandCommandTemplate(const QString& commandTemplate, const QList<QPair<QString, QString>>& values)
{
    CommandArgs r;
    QStringList parts = QProcess::splitCommand(commandTemplate.trimmed());
    if (parts.isEmpty())
        return r;
    r.program = substitute(parts.takeFirst(), values, false);
    const bool shell = isShell(r.program);
    bool script = false;
    for (const QString& part : parts) {
        // The argument after "-c" is shell code: values inside it are quoted for the shell.
        r.arguments << substitute(part, values, shell && script);
        // Set after the part is handled, so it affects just the next one. In sh -c "cat %f" with
        // %f = a b, the script becomes cat 'a b'; later arguments go in unquoted, since the shell
        // receives them as separate parameters.
        script = shell && part == QLatin1String("-c");
    }
    return r;
}

// A name found nowhere comes back unchanged, so the failure shows up when it is started.
QString LocateSystemProgram(const QString& name)
{
    if (FileExistsCheck(name))
        return name;
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? name : found;
}

QString ExecProgramOfDesktopFile(const QString& desktopFile)
{
    QFile f(desktopFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    bool entry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other sections, such as desktop actions, have Exec lines of their own that must not
            // be taken.
            entry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (entry && line.startsWith(QLatin1String("Exec="))) {
            const QStringList parts = QProcess::splitCommand(line.mid(5));
            if (parts.isEmpty())
                return {};
            // Only the program is kept; arguments and field codes such as %u are dropped. An
            // absolute path must be an existing file, a bare name is searched in PATH.
            const QString prog = parts.first();
            if (QFileInfo(prog).isAbsolute())
                return QFileInfo(prog).isFile() ? prog : QString();
            return QStandardPaths::findExecutable(prog);
        }
    }
    return {};
}

namespace {
// A missing tool, a failed start or no end within five seconds all give an empty text, which
// callers take as "no answer".
QString askXdg(const QString& program, const QStringList& args)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

QString DefaultBrowserExe()
{
    if (!g_browserExe.isEmpty() && QFileInfo(g_browserExe).isFile())
        return g_browserExe;
    QString id = askXdg(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (id.isEmpty())
        id = askXdg(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                 QStringLiteral("x-scheme-handler/http")});
    QString exe;
    if (!id.isEmpty()) {
        const QString desktop = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        if (!desktop.isEmpty())
            exe = ExecProgramOfDesktopFile(desktop);
    }
    // An empty result is stored too, but the test at the top then asks the system again on the
    // next call.
    g_browserExe = exe;
    return exe;
}

void OpenInBrowser(const QString& address)
{
    const QString browser = DefaultBrowserExe();
    if (!browser.isEmpty()) {
        nrv::launcher().startDetached(browser, {address}, QString());
        return;
    }
    const bool local = QFileInfo::exists(address);
    nrv::launcher().openUrl(local ? QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath())
                                  : QUrl(address, QUrl::TolerantMode));
}
