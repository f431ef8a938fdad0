/*
 * Stands in for the desktop launcher while it lives: the constructor registers it, the calls land
 * in its lists, and the destructor sets the launcher to null and does not bring back an earlier
 * one.
 */
#pragma once
// A desktop launcher that records what would have been opened or started.
#include <QList>
#include <QStringList>

#include "platform/DesktopLauncher.h"

class FakeLauncher : public IDesktopLauncher
{
public:
    FakeLauncher() { nrv::setLauncher(this); }
    ~FakeLauncher() override { nrv::setLauncher(nullptr); }
    struct Start
    {
        QString program;
        QStringList args;
    };
    QList<QUrl> opened;
    QList<Start> started;
    QStringList revealed;
    bool fileManager = true;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    bool pageFails = false; // the desktop has no program for pages
    bool openPage(const QUrl& url, std::function<void()> failed) override
    {
        opened << url;
        // The callback runs before openPage returns, and the result is true even then, so callers
        // learn of the failure only through it.
        if (pageFails && failed)
            failed();
        return true;
    }
    bool startDetached(const QString& program, const QStringList& args, const QString&) override
    {
        started.append({program, args});
        return true;
    }
    bool showInFileManager(const QString& path, bool) override
    {
        // Without a file manager the path is not recorded and the caller gets false.
        if (fileManager)
            revealed << path;
        return fileManager;
    }
};
