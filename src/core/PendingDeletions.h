#pragma once
// A list of files the program must delete, now or at its next start (its temporary files, its
// lock files), kept in a list file that exists only while the list holds entries: one full
// path a line, UTF-16 little-endian with a byte-order mark, rewritten atomically.
#include <QString>
#include <QStringList>

class PendingDeletions
{
public:
    explicit PendingDeletions(const QString& listFile = QString()) : m_listFile(listFile) {}

    const QString& listFile() const { return m_listFile; }
    void setListFile(const QString& listFile) { m_listFile = listFile; }
    const QStringList& entries() const { return m_entries; }
    bool contains(const QString& path) const { return m_entries.contains(path); }

    // Adds the path when it is not yet listed and rewrites the list file; false when the list
    // file could not be written.
    bool add(const QString& path);
    // Takes the path off the list; the list file is rewritten, or deleted once the list is empty.
    bool remove(const QString& path);
    // Takes over what the list file names.
    void load();
    // At start-up: deletes what the list file left by the last run names (read-only files too)
    // and the list file; returns the names it held. The list is empty afterwards.
    QStringList deleteListed();
    // Deletes every listed file (read-only ones too), empties the list and deletes its file;
    // returns the files that could not be deleted.
    QStringList deleteAll();
    // Writes the list file anew (deletes it when the list is empty).
    bool save() const;

private:
    QString m_listFile;
    QStringList m_entries;
};
