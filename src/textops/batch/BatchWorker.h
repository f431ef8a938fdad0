#pragma once
// Carries out a batch: for every listed file in turn a backup when asked (a file whose backup
// failed is left alone), the text operations written atomically over the file or as a new file
// in the target folder, then the file operations; one log row per file. A file that cannot be
// read is never written. A failure is logged on the file's row and the batch goes on; it stops
// early on a stop request, from the window or the running-operations list, or when the program
// closes. No widget is touched: rows and status go out as signals.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>

#include "textops/batch/BatchOperation.h"

class BackupStore;
class RunningOperation;

struct BatchLogRow
{
    QString error;  // "Hiba" when something failed
    QString file;   // the listed file, or the archive of a compress operation
    QString result; // what was done, one line each, the failures' reasons too
    QString backup; // the backup copy, or why there is none
};
Q_DECLARE_METATYPE(BatchLogRow)

struct BatchRequest
{
    // The content a file open in a tab is backed up with: its current text, as its save would write it.
    struct OpenDocument
    {
        QByteArray bytes;
        QString key; // a scrambled document's copies are sealed
        bool defaultKey = false;
    };

    QStringList files;
    bool backup = false;
    QString targetFolder; // empty: the listed files are rewritten themselves
    QList<BatchOperation> textOperations;
    QList<BatchOperation> fileOperations;
    QString group;       // "Csoportos állományműveletek"
    QString description; // the group and the operations' captions
    QHash<QString, OpenDocument> openDocuments;
};

class BatchWorker : public QObject
{
    Q_OBJECT
public:
    // `store` holds the backups; without one a backup fails with a logged reason.
    BatchWorker(BatchRequest request, BackupStore* store, QObject* parent = nullptr);

    // The whole batch on the calling thread.
    void run();
    // Thread-safe: the file in hand is finished, then the batch ends.
    void requestStop() { m_stop = true; }
    bool isRunning() const { return m_running; }
    int failures() const { return m_failures; }

signals:
    void statusChanged(const QString& text);
    void rowDone(const BatchLogRow& row);
    void finished();

private:
    bool stopping() const;
    // False when the batch must stop (the program is closing).
    bool backUp(const QString& file, BatchLogRow& row);
    // The file the file operations take: the rewritten one, else the file itself; empty on failure.
    QString rewrite(const QString& file, BatchLogRow& row);
    void copyToFolder(const QString& file, const QString& folder, BatchLogRow& row);
    void extractIcon(const QString& file, const QString& size, BatchLogRow& row);
    void compress(const BatchOperation& operation, const QStringList& files);
    void fail(BatchLogRow& row, const QString& reason);

    BatchRequest m_request;
    BackupStore* m_store;
    std::atomic_bool m_stop{false};
    std::atomic_bool m_running{false};
    const RunningOperation* m_operation = nullptr;
    int m_failures = 0;
};
