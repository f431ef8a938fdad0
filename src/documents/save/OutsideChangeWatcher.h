#pragma once
// Watches the files of the open documents so that a change made by another program while this
// one is in front is noticed at once, not only when the program comes back to the front. The
// active document gets its bar through the background check; the others are checked when
// their tab comes forward. The system watch is made with the first file to watch: an empty
// start needs none.
#include <QHash>
#include <QObject>
#include <QTimer>

#include "documents/save/FileStamp.h"

class Document;
class DocumentRegistry;
class QFileSystemWatcher;

class OutsideChangeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit OutsideChangeWatcher(DocumentRegistry& documents, QObject* parent = nullptr);

    QStringList watchedFiles() const;
    // A change of the active document's file waits for its check.
    bool checkScheduled() const { return m_settle.isActive(); }

private:
    void watch(const QString& file);
    void unwatch(const QString& file, const Document* leaving);
    void fileChanged(const QString& file);
    bool watching(const QString& file) const;

    DocumentRegistry& m_documents;
    QFileSystemWatcher* m_watcher = nullptr; // made by the first watch()
    // Several events of one save of another program give one check.
    QTimer m_settle;
    // The files this program saved, as its saves left them: the events of its own save (the
    // rename that replaces the file comes back after the save) need no check.
    QHash<QString, FileStamp> m_ownSaves;
};
