/*
 * Splits a document's link into a path and its "#..." anchor, and places the path under the folder
 * the caller passes.
 */
#include "editor/LinkPaths.h"
#include "utils/FileRoutines.h"
#include <QDir>
#include "editor/control/DocEditor.h"
#include <memory>

void resolveLinkPath(const QString& link, const QString& baseFolder, QString& anchor, QString& path)
{
    anchor.clear();
    path = link;
    if (!isValidPathName(link)) {
        path.clear();
        return;
    }
    // A link of one or two characters is returned unchanged, with an empty anchor.
    if (link.size() <= 2)
        return;
    QString l = link;
    // One leading backslash is dropped so that the rest lands under the base folder; two begin a
    // network path and stay.
    if (l.startsWith(u'\\') && !l.startsWith(QLatin1String("\\\\")))
        l.remove(0, 1);
    l.replace(u'\\', u'/');
    // The anchor is split off every link, also from one without a folder part ("page.html#top").
    const qsizetype hash = l.indexOf(u'#');
    if (hash >= 0) {
        anchor = l.mid(hash);
        l.truncate(hash);
    }
    if (baseFolder.isEmpty()) {
        path = l;
        return;
    }
    path = QDir::cleanPath(QDir(baseFolder).absoluteFilePath(l));
}
