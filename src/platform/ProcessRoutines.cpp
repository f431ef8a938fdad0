/*
 * Runs other programs and collects what they print. captureProcessOutput() waits as long as its
 * limits allow and keeps the output gathered so far when it gives up; the browser lookup uses
 * short queries of its own that answer with an empty string on trouble.
 */
#include "platform/ProcessRoutines.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

CapturedOutput captureProcessOutput(const QString& program, const QStringList& arguments, const QString& startFolder,
                                    const CaptureLimits& limits)
{
    CapturedOutput r;
    QProcess p;
    // Both output streams arrive as one, and the child reads this process's own standard input.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!startFolder.isEmpty())
        p.setWorkingDirectory(startFolder);
    p.start(program, arguments);
    if (!p.waitForStarted(-1)) {
        r.error = p.errorString();
        return r;
    }
    // Waited for in short steps, so that a stop request or the deadline is seen in time.
    const QDeadlineTimer deadline = limits.deadlineMs > 0 ? QDeadlineTimer(limits.deadlineMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    // waitForFinished() also returns false for a process that has already ended, so the state is
    // tested first. Each round lasts at most 100 ms, which bounds how late a stop is noticed.
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(100)) {
        const bool stopped = limits.stop && limits.stop();
        if (!stopped && !deadline.hasExpired())
            continue;
        r.gaveUp = true;
        // A stop request wins when the deadline has passed too. Three significant digits print
        // 1500 ms as "1.5".
        r.error = stopped ? QStringLiteral("A program futását leállították.")
                          : QStringLiteral("A program %1 másodperc alatt sem fejeződött be, ezért leállítottam.")
                                .arg(QString::number(limits.deadlineMs / 1000.0, 'g', 3));
        // The program gets a second to end by itself before it is killed.
        p.terminate();
        if (!p.waitForFinished(1000)) {
            p.kill();
            p.waitForFinished(1000);
        }
        break;
    }
    r.bytes = p.readAll();
    if (!r.gaveUp && p.exitStatus() == QProcess::CrashExit && p.error() == QProcess::ReadError)
        r.error = p.errorString();
    return r;
}

namespace {
QString askXdg(const QString& program, const QStringList& args)
{
    // Without the tool there is nothing to start or wait for.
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

QString defaultBrowserDesktopFile()
{
    // xdg-settings is asked first; the handler for http links stands in when it gives nothing.
    QString id = askXdg(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (id.isEmpty())
        id = askXdg(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/http")});
    if (id.isEmpty())
        return {};
    // The tools print only a desktop file's name; this finds its full path in the application
    // folders, or gives an empty string.
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}
