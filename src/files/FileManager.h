#pragma once
// The file manager as the files area's other parts use it (its context-menu items, the
// workspaces): the panel, the local pane's folder and selection, the favourite folders, showing
// a path there, and the downloads. FileManagerFeature is it.
#include <QString>
#include <QStringList>

class FilePanel;
class UrlDownloads;

class FileManager
{
public:
    virtual ~FileManager() = default;
    virtual FilePanel* panel() const = 0;
    // Web addresses fetched in the background (into documents or files).
    virtual UrlDownloads& downloads() const = 0;
    // Shows a path in the pane (mode 0 or 1; 2 or more does nothing): the local page comes
    // forward, a place that is missing with its folder is said (m[159]), the panel opens when
    // hidden, and the pane shows the file in its folder or the folder.
    virtual void showPath(const QString& path, int mode) = 0;
    virtual QStringList favouriteFolders() const = 0;
    // The local pane's page is the one in front.
    virtual bool localPageInFront() const = 0;
    // The folder the local pane lists; empty before its first listing.
    virtual QString leftPaneFolder() const = 0;
    // The local pane's selected files (existing ones, folders left out) with their folders.
    virtual QStringList selectedLocalFiles() const = 0;
};
