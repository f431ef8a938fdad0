/*
 * Carries the result of a file command over to the open documents, the history rows and the reopen
 * list. moved() puts each path through movedPath(), where an empty result means the path is not
 * concerned. Open documents take their new name whatever the setting says; the walk over the
 * stored lists needs listsFollow(). copied() does not ask for the setting.
 */
#include "documents/window/DocumentFileMoves.h"

#include <QFileInfo>

#include "core/Services.h"
#include "documents/model/DocProperties.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"

namespace DocumentFileMoves {

bool listsFollow()
{
    const Settings& s = nrv::settings();
    return s.text(Setting::ProgramUpdateHistoryifNeed).isEmpty() || s.flag(Setting::ProgramUpdateHistoryifNeed);
}

QString movedPath(const QString& path, const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return {};
    if (path == from)
        return to;
    // The closing slash keeps a sibling out: "/a/doc" must not match "/a/docs/x.txt". Moving "/a"
    // to "/b" turns "/a/x.txt" into "/b/" + "x.txt".
    const QString folder = from.endsWith(QLatin1Char('/')) ? from : from + QLatin1Char('/');
    if (path.startsWith(folder))
        return (to.endsWith(QLatin1Char('/')) ? to : to + QLatin1Char('/')) + path.mid(folder.size());
    return {};
}

bool moved(DocumentWorkspace& workspace, const QString& from, const QString& to)
{
    bool followed = false;
    const bool lists = listsFollow();
    for (Document* d : workspace.documents().documents()) {
        if (!d->hasFile())
            continue;
        const QString old = d->path();
        const QString now = movedPath(old, from, to);
        if (now.isEmpty())
            continue;
        d->setPath(now); // the lock file and the watch follow the name
        // A read-only document keeps its marks around the new name.
        const QString name = QFileInfo(now).fileName();
        d->setCaption(d->caption().startsWith(QLatin1String("||")) ? QStringLiteral("|| ") + name + QStringLiteral(" ||") : name);
        workspace.reopen().add(now);
        followed = true;
    }
    if (!lists)
        return followed;
    DocProperties& rows = workspace.history();
    for (const QString& file : rows.fileNames())
        if (const QString now = movedPath(file, from, to); !now.isEmpty()) {
            // The copy has to come first, as the old row is emptied right after it.
            rows.copy(file, now);
            rows.clearRow(file);
        }
    ReopenList& reopen = workspace.reopen().list();
    for (const QString& entry : reopen.entries())
        if (const QString now = movedPath(entry, from, to); !now.isEmpty()) {
            // The new path takes the old one's position, so the order of the list stays. If it was
            // listed already, removeDuplicates keeps the earlier of the two.
            QStringList entries = reopen.entries();
            entries.replace(entries.indexOf(entry), now);
            entries.removeDuplicates();
            reopen.setEntries(entries);
        }
    workspace.reopen().refresh(false);
    return followed;
}

void copied(DocumentWorkspace& workspace, const QString& from, const QString& to)
{
    workspace.history().copy(from, to);
}

void deleted(DocumentWorkspace& workspace, const QString& path)
{
    if (!listsFollow())
        return;
    workspace.history().clearRow(path);
    if (workspace.reopen().list().contains(path))
        workspace.reopen().forget(path);
}

} // namespace DocumentFileMoves
