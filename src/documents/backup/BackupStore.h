#pragma once
// Where the backups of files live: every file gets a folder of its own below the backup root,
// and the index "index.lst" in the root says which folder belongs to which file. Lines are
// "file|folder"; a file matches its own line only (the whole field before the last "|"), and
// folder names never hold a "|", so a file name may. The index is shared by the window and
// the backup workers: every access takes the lock, and a file gets one folder even when two
// workers make its first backup at once.
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

class BackupStore
{
public:
    struct Entry
    {
        QString file;
        QString folder; // a name below the root
    };

    // The root the setting names: a bare name or a relative path lies in the program's data
    // folder. Always ends with "/".
    static QString rootFromSetting(const QString& value);

    explicit BackupStore(const QString& root = QString());
    // A snapshot of another store's root and index, taken under its lock, for a worker.
    BackupStore(const BackupStore& other);
    BackupStore& operator=(const BackupStore&) = delete;
    void setRoot(const QString& root);
    QString root() const; // with "/" at its end
    QString indexPath() const;

    // The index file: loaded when it exists; saved only when the index holds lines and the
    // root exists.
    bool load();
    bool save(QString* error = nullptr) const;
    QList<Entry> entries() const;

    // The file's backup folder with "/" at its end, through the index. With `create`, an
    // indexed folder missing on disk is made, and an unindexed file gets a new folder (its name
    // without extension, then with "_0", "_1" ... while that exists) and an index line, and the
    // index is saved. Empty without an entry and without `create`, or when creating failed
    // (`error` then holds the log text).
    QString folderFor(const QString& file, bool create, QString* error = nullptr);
    // The entry's file name (empty without an entry).
    QString indexedFile(const QString& file) const;
    // root + folder, without "/" at the end; empty without an entry.
    QString folderPath(const QString& file) const;
    // The file's last copy when it exists, else empty.
    QString lastCopy(const QString& file) const;
    // The newest copy of the file (its last copy wins a tie); empty when it has none.
    QString latestCopy(const QString& file) const;
    // The local files of `files` that no longer exist but have a copy here, once each, in order.
    QStringList lostWithCopies(const QStringList& files) const;
    // The file that a backup folder belongs to, by the folder's name (a trailing "/" ignored);
    // empty when none.
    QString fileOfFolder(const QString& folderName) const;
    // A path below the root, and, for a copy, the file whose folder holds it (else empty).
    bool isInside(const QString& path) const;
    QString fileOfCopy(const QString& copyPath) const;

    // ".html" for index.html, "" without an extension.
    static QString extensionOf(const QString& file);
    // The name without its extension: the first candidate of a new folder.
    static QString baseOf(const QString& file);
    // A copy's number: its name without extension read as a decimal number, -1 when it is none.
    static int copyNumber(const QString& fileName);
    // A name in a backup folder that is a copy: not the comments, not a write's leftover.
    static bool isCopyName(const QString& name);

private:
    int find(const QString& file) const; // under the lock
    bool saveLocked(QString* error) const;

    mutable QMutex m_mutex;
    QString m_root;
    QList<Entry> m_entries;
};
