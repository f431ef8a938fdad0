#pragma once
// One backup copy of one file, made on a worker at idle priority: the folder found or made,
// the target chosen, the copy skipped when it equals the newest copy, then written atomically
// (sealed for a document with a key) with its comment. The document's bytes are taken on the
// window's thread when the backup starts; a tab without document gives its file's bytes. The
// outcome comes back to the window's thread.
#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRunnable>
#include <QString>
#include <atomic>
#include <functional>

#include "documents/backup/BackupPlan.h"

class BackupStore;
class Document;

struct BackupRequest
{
    int slot = -1;
    QString file;
    BackupPlan::Kind kind = BackupPlan::Kind::Normal;
    QString comment;
    bool fromFile = false; // the content is the file on disk, not an open document
    QByteArray plain;      // the document's bytes in its encoding (not from file)
    QString key;           // seals the copy; empty: written as it is
    bool defaultKey = false;
    const void* document = nullptr; // who asked, to be told about an identical copy
    bool announce = false;          // asked for by a command: the copy written is named on the information bar
};

struct BackupResult
{
    BackupRequest request; // without its bytes
    QString target;
    bool written = false;
    bool identical = false; // equal to the newest copy: nothing written
    bool closing = false;   // the program was closing: nothing done
    QString error;          // the log text of a failure
};
Q_DECLARE_METATYPE(BackupResult)

class BackupJob : public QRunnable
{
public:
    using Done = std::function<void(const BackupResult&)>;
    // `done` runs on the thread of `receiver`, unless the receiver is gone by then.
    BackupJob(BackupStore& store, BackupRequest request, const std::atomic_bool& stop, QObject* receiver, Done done);
    void run() override;
    // The document's text as it is now, in the bytes its file would get, and its key: sealing
    // waits for the worker. On the document's thread.
    static void takeDocument(BackupRequest& request, const Document& document);
    // The whole work, on the calling thread.
    static BackupResult make(BackupStore& store, const BackupRequest& request, const std::atomic_bool& stop);

private:
    BackupStore& m_store;
    BackupRequest m_request;
    const std::atomic_bool& m_stop;
    QPointer<QObject> m_receiver;
    Done m_done;
};
