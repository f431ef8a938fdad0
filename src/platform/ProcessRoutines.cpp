#include "platform/ProcessRoutines.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

CapturedOutput captureProcessOutput(const QString& program, const QStringList& arguments, const QString& startFolder)
{
    CapturedOutput r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!startFolder.isEmpty())
        p.setWorkingDirectory(startFolder);
    p.start(program, arguments);
    if (!p.waitForStarted(-1)) {
        r.error = p.errorString();
        return r;
    }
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
    r.bytes = p.readAll();
    if (p.exitStatus() == QProcess::CrashExit && p.error() == QProcess::ReadError)
        r.error = p.errorString();
    return r;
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

QString defaultBrowserDesktopFile()
{
    QString id = askXdg(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (id.isEmpty())
        id = askXdg(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/http")});
    if (id.isEmpty())
        return {};
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}
