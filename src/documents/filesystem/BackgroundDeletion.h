#pragma once
// Files deleted in the background, and the wait for those deletions.
#include <QByteArray>
#include <QString>
#include <functional>

// deleteInBackground: deletes in the background; with removeFolder the emptied folder goes too.
void deleteInBackground(const QString& fileName, bool removeFolder);

// Blocks until every background deletion started so far has finished (tests, shutdown).
void waitForDeletions();
