/*
 * Hands addresses, programs and paths to the desktop through Qt, xdg-open and the session bus.
 * Callers get the object from launcher(), which is the static instance until setLauncher() puts
 * another in its place. The replacement is held by plain pointer and not owned, so it must live
 * until it is replaced or no longer used.
 */
#include "platform/DesktopLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QProcess>

bool IDesktopLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool IDesktopLauncher::openPage(const QUrl& url, std::function<void()> failed)
{
    // Not parented: a browser that xdg-open waits for must outlive the program's objects.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.toString()});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // The object frees itself once the process ends. A crash or a nonzero exit code counts as
    // failure; an empty callback is skipped.
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && failed)
            failed();
        opener->deleteLater();
    });
    opener->start();
    // Blocks for up to 5 seconds. Deleting the object also drops the connection above, so `failed`
    // does not run and false is the only report.
    if (!opener->waitForStarted(5000)) {
        delete opener;
        return false;
    }
    return true;
}

bool IDesktopLauncher::startDetached(const QString& program, const QStringList& args, const QString& folder)
{
    return QProcess::startDetached(program, args, folder);
}

bool IDesktopLauncher::showInFileManager(const QString& path, bool isFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), isFolder ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Waits at most 3 seconds. A time-out or a missing service comes back as an error message,
    // hence false.
    const QDBusMessage answer = bus.call(call, QDBus::Block, 3000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

namespace {
IDesktopLauncher g_realLauncher;
IDesktopLauncher* g_launcher = &g_realLauncher;
} // namespace

namespace nrv {
IDesktopLauncher& launcher()
{
    return *g_launcher;
}
void setLauncher(IDesktopLauncher* l)
{
    g_launcher = l ? l : &g_realLauncher;
}
} // namespace nrv
