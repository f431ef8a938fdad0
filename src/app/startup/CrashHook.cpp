/*
 * Runs a registered save routine when an exception escapes, and leaves a marker file when the
 * process dies, which takeMarker() reads and removes at a later start. install() stores the marker
 * path that the signal and terminate handlers share. After an exception caught in notify() the
 * program saves, tells the user and goes on running.
 */
#include "app/startup/CrashHook.h"

#include <QFile>
#include <QMessageBox>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::function<void()> g_save;
std::function<void(const QString&)> g_picture;
// A plain fixed buffer, so the signal handler can use the path without allocating; an empty one
// means no marker is written.
char g_marker[4096] = {0};
bool g_saving = false;

extern "C" void onFatalSignal(int sig)
{
    // Only async-signal-safe calls: create the marker, then die the default way.
    if (g_marker[0]) {
        const int fd = ::open(g_marker, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            const char text[] = "crash\n";
            (void)!::write(fd, text, sizeof text - 1);
            ::close(fd);
        }
    }
    // With the default action back, raising the signal again ends the process by it instead of
    // calling this handler once more.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onTerminate()
{
    CrashHook::runSaveRoutine();
    if (g_marker[0]) {
        if (g_picture) {
            // A failing picture must not keep the marker below from being written.
            try {
                g_picture(CrashHook::pictureOf(QFile::decodeName(g_marker)));
            } catch (...) {}
        }
        QFile f(QFile::decodeName(g_marker));
        if (f.open(QIODevice::WriteOnly))
            f.write("terminate\n");
    }
    std::abort();
}
} // namespace

namespace CrashHook {

void install(const QString& markerFile)
{
    const QByteArray m = QFile::encodeName(markerFile);
    // Copies at most 4095 bytes, so the last byte stays zero and ends the string.
    std::strncpy(g_marker, m.constData(), sizeof g_marker - 1);
    std::set_terminate(onTerminate);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onFatalSignal);
}

void setSaveRoutine(std::function<void()> save)
{
    g_save = std::move(save);
}

void runSaveRoutine()
{
    // A call made while the routine is already running returns at once, so saving cannot nest.
    if (!g_save || g_saving)
        return;
    g_saving = true;
    try {
        g_save();
    } catch (...) {}
    g_saving = false;
}

void setPictureRoutine(std::function<void(const QString& file)> take)
{
    g_picture = std::move(take);
}

QString pictureOf(const QString& markerFile)
{
    return markerFile + QStringLiteral(".png");
}

bool takeMarker(const QString& markerFile, QString* kind)
{
    QFile marker(markerFile);
    if (!marker.exists())
        return false;
    if (kind && marker.open(QIODevice::ReadOnly)) {
        *kind = QString::fromUtf8(marker.readAll()).trimmed();
        marker.close();
    }
    return marker.remove();
}

} // namespace CrashHook

bool NorvaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // Saving comes before the message box, whose own event loop delivers further events
        // through notify().
        CrashHook::runSaveRoutine();
        QMessageBox::critical(nullptr, QStringLiteral("Norvane"),
                              QStringLiteral("Váratlan hiba történt; a beállításokat elmentettem.\r\n") + QString::fromUtf8(e.what()));
    } catch (...) {
        CrashHook::runSaveRoutine();
        QMessageBox::critical(nullptr, QStringLiteral("Norvane"), QStringLiteral("Váratlan hiba történt; a beállításokat elmentettem."));
    }
    return false;
}
