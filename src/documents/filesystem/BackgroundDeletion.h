#pragma once
// Files deleted in the background, and the wait for those deletions.
#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

// deleteInBackground: deletes in the background; with removeFolder the emptied folder goes too.
void deleteInBackground(const QString& fileName, bool removeFolder);

// Deletes the files of `folder` that match `mask` (never a folder, nor anything in a sub-folder)
// in the background; `done` runs afterwards on `context`'s thread unless the program is closing.
void deleteFolderFilesInBackground(const QString& folder, const QString& mask, QObject* context, std::function<void()> done = {});

// Blocks until every background deletion started so far has finished (tests, shutdown).
void waitForDeletions();
