#pragma once
// The few ways the program hands something to the desktop: open an address or document with
// its handler, start a program with an argument list (never a shell), reveal items in the
// file manager. Tests install a recording fake so that nothing is really launched.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class IDesktopLauncher
{
public:
    virtual ~IDesktopLauncher() = default;
    virtual bool openUrl(const QUrl& url);
    // Opens a local page with the desktop's handler (xdg-open); `failed` runs later, on this
    // thread, when no handler could show it. False when the opener did not even start.
    virtual bool openPage(const QUrl& url, std::function<void()> failed);
    virtual bool startDetached(const QString& program, const QStringList& args, const QString& folder);
    // org.freedesktop.FileManager1: ShowItems for files, ShowFolders for folders.
    virtual bool showInFileManager(const QString& path, bool isFolder);
};

namespace nrv {
IDesktopLauncher& launcher();
void setLauncher(IDesktopLauncher* l); // nullptr restores the real one
} // namespace nrv
