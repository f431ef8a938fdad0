#pragma once
// The lock files of the open documents: made beside a file when it has been read or saved,
// removed when its document closes or leaves the name, and all of them at shutdown. Another
// program's lock beside a file only warns.
#include <QObject>
#include <QString>

#include "documents/locks/DocLocks.h"

class Document;
class DocumentRegistry;

class DocumentLocks : public QObject
{
    Q_OBJECT
public:
    // `listFile`: the list of own locks (default "Data/lockfiles.lst").
    explicit DocumentLocks(DocumentRegistry& documents, const QString& listFile = QString(), QObject* parent = nullptr);

    OwnLocks& own() { return m_own; }
    // Writes the file's lock unless the settings or another user's lock forbid it; a failure
    // goes to the information bar.
    void create(const QString& file);
    // Removes the file's lock when this program made it.
    void release(const QString& file);
    // Shutdown: the locks of every document read from or saved to its file.
    void releaseAll();
    // Before reading: the locks of other programs (setting 263) beside the file warn.
    void warnAboutOthers(const QString& file);

private:
    DocumentRegistry& m_documents;
    OwnLocks m_own;
};
