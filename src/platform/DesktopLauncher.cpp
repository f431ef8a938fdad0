#include "platform/DesktopLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QProcess>

bool IDesktopLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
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
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       isFolder ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage answer = bus.call(call, QDBus::Block, 3000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

namespace {
IDesktopLauncher g_realLauncher;
IDesktopLauncher* g_launcher = &g_realLauncher;
} // namespace

namespace nrv {
IDesktopLauncher& launcher() { return *g_launcher; }
void setLauncher(IDesktopLauncher* l) { g_launcher = l ? l : &g_realLauncher; }
} // namespace nrv
