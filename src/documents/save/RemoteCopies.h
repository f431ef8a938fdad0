#pragma once
// Local working copies of remote files: they live below the remote-copies folder (setting 351)
// in a first sub-folder named "user@host". A save uploads the copy; a copy is deleted after
// its tab closes only when its last save reached the site, so unsent edits are never lost.
#include <QSet>
#include <QString>
#include <QStringList>

class RemoteCopies
{
public:
    struct Site
    {
        QString user;
        QString host;
    };

    // The remote-copies folder with a trailing "/": setting 351, inside the data folder when
    // it is relative.
    static QString folder();
    static bool isWorkingCopy(const QString& fileName);
    // User and host from the first sub-folder; empty parts when it has no "@".
    static Site siteOf(const QString& fileName);

    // Uploads a working copy after a save through the remote sites; true when the site confirmed
    // it. Files outside the folder are never uploaded (and give false), nor anything without
    // remote sites.
    static bool upload(const QString& fileName);

    // Bookkeeping of uploads: a save marks the copy unsent until its upload is confirmed.
    static void markUnsent(const QString& fileName);
    static void markSent(const QString& fileName);
    static bool isUnsent(const QString& fileName);
    // Every copy marked unsent, sorted.
    static QStringList unsentCopies();

    // Whether a closing tab may delete its working copy: setting 352 on, a working copy, and
    // nothing unsent.
    static bool mayDeleteAfterClose(const QString& fileName);
    // Deletes the copy when allowed; an unsent copy stays and a warning is shown. True when deleted.
    static bool deleteAfterClose(const QString& fileName);

private:
    static QSet<QString>& unsent();
};
