#include "platform/ProcessRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <functional>

#include "platform/DesktopLauncher.h"
#include "utils/EncodingDetect.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
QString g_browserExe;

QString decodeOutput(const QByteArray& bytes)
{
    if (EncodingScan::scanUtf8(bytes.constData(), std::size_t(bytes.size())) != EncodingScan::Utf8Result::Invalid)
        return QString::fromUtf8(bytes);
    return LegacyCodePage::toUnicode(bytes);
}

bool isShell(const QString& program)
{
    static const QStringList shells = {QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"),
                                       QStringLiteral("zsh"), QStringLiteral("ksh")};
    return shells.contains(QFileInfo(program).fileName());
}

// One pass over `text`: at each position the longest placeholder that matches is replaced by
// what `replace` gives for it; inserted values are never scanned again.
QString substitute(const QString& text, const QList<QPair<QString, QString>>& values,
                   const std::function<QString(int)>& replace)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        int best = -1;
        qsizetype bestLen = 0;
        for (int k = 0; k < values.size(); ++k) {
            const QString& key = values.at(k).first;
            if (!key.isEmpty() && key.size() > bestLen && QStringView(text).mid(i).startsWith(key)) {
                best = k;
                bestLen = key.size();
            }
        }
        if (best < 0) {
            out += text.at(i++);
            continue;
        }
        out += replace(best);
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
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!startFolder.isEmpty())
        p.setWorkingDirectory(startFolder);
    p.start(program, arguments);
    if (!p.waitForStarted(-1)) {
        error = p.errorString();
    } else {
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) {
            // Keep the window alive while the program runs.
            QEventLoop loop;
            QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
            QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
                if (e != QProcess::Timedout)
                    loop.quit();
            });
            if (p.state() != QProcess::NotRunning)
                loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            p.waitForFinished(-1);
        }
        output = decodeOutput(p.readAll());
        if (p.exitStatus() == QProcess::CrashExit && p.error() == QProcess::ReadError)
            error = p.errorString();
    }
    if (!error.isEmpty())
        nrv::messages().ShowInfo(LangMes(2) + QStringLiteral(" (GetConsoleOutput) ") + error, 1, true);
}

void RunCaptureOutput(const QString& commandLine, QString& error, bool, QString& output, const QString& startFolder,
                      bool)
{
    QStringList args = SplitCommandLine(commandLine);
    if (args.isEmpty()) {
        error = LangMes(2) + QStringLiteral(" (GetConsoleOutput) ");
        output.clear();
        nrv::messages().ShowInfo(error, 1, true);
        return;
    }
    const QString program = args.takeFirst();
    RunCaptureOutput(program, args, error, output, startFolder);
}

QString ShellQuote(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QStringList SplitCommandLine(const QString& line)
{
    QStringList args;
    QString cur;
    bool inArg = false;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\'') ) {
            const qsizetype close = line.indexOf(QLatin1Char('\''), i + 1);
            cur += line.mid(i + 1, close < 0 ? -1 : close - i - 1);
            inArg = true;
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('"')) {
            ++i;
            while (i < n && line.at(i) != QLatin1Char('"')) {
                if (line.at(i) == QLatin1Char('\\') && i + 1 < n
                    && (line.at(i + 1) == QLatin1Char('"') || line.at(i + 1) == QLatin1Char('\\')))
                    ++i;
                cur += line.at(i++);
            }
            ++i;
            inArg = true;
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            cur += line.at(i + 1);
            inArg = true;
            i += 2;
        } else if (c.isSpace()) {
            if (inArg)
                args << cur;
            cur.clear();
            inArg = false;
            ++i;
        } else {
            cur += c;
            inArg = true;
            ++i;
        }
    }
    if (inArg)
        args << cur;
    return args;
}

CommandArgs ExpandCommandTemplate(const QString& commandTemplate, const QList<QPair<QString, QString>>& values)
{
    CommandArgs r;
    QStringList parts = SplitCommandLine(commandTemplate);
    if (parts.isEmpty())
        return r;
    auto plain = [&values](int k) { return values.at(k).second; };
    r.program = substitute(parts.takeFirst(), values, plain);
    // The script argument follows the "-c" option (also "-ec", "-lc") of a shell, which may be
    // the program itself or come after a wrapper such as env or nice.
    qsizetype script = 0;
    bool shell = isShell(r.program);
    static const QRegularExpression commandOption(QStringLiteral("^-[a-zA-Z]*c[a-zA-Z]*$"));
    for (qsizetype i = 0; i < parts.size() && script == 0; ++i) {
        if (shell && commandOption.match(parts.at(i)).hasMatch())
            script = i + 1;
        else if (isShell(parts.at(i)))
            shell = true;
    }
    if (script <= 0 || script >= parts.size()) {
        for (const QString& part : parts)
            r.arguments << substitute(part, values, plain);
        return r;
    }
    // Shell code never receives a value as text: each placeholder becomes a positional
    // parameter ("$1", ...) and the values follow the script as arguments of their own.
    QStringList after = parts.mid(script + 1);
    for (QString& a : after)
        a = substitute(a, values, plain);
    if (after.isEmpty())
        after << QStringLiteral("sh");   // $0
    QStringList positional;
    const QString code = substitute(parts.at(script), values, [&](int k) {
        positional << values.at(k).second;
        return QStringLiteral("\"${%1}\"").arg(after.size() - 1 + positional.size());
    });
    for (qsizetype i = 0; i < script; ++i)
        r.arguments << substitute(parts.at(i), values, plain);
    r.arguments << code << after << positional;
    return r;
}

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
            entry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (entry && line.startsWith(QLatin1String("Exec="))) {
            const QStringList parts = SplitCommandLine(line.mid(5));
            if (parts.isEmpty())
                return {};
            const QString prog = parts.first();
            if (QFileInfo(prog).isAbsolute())
                return QFileInfo(prog).isFile() ? prog : QString();
            return QStandardPaths::findExecutable(prog);
        }
    }
    return {};
}

namespace {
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
