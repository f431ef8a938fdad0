#pragma once
// Reads entries of a zip archive by name (libzip). Nothing is ever written: callers decide
// where the bytes go, and every one that unpacks into a folder asks entryProblem() first.
#include <QByteArray>
#include <QList>
#include <QString>

class ZipReader
{
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False with error() set when the file is not a readable zip archive.
    bool open(const QString& path);
    bool isOpen() const { return m_zip != nullptr; }
    void close();

    // One entry as the archive stores it: nothing here is checked or cleaned.
    struct Entry
    {
        QString name;
        bool folder = false;  // the name ends with "/"
        bool symlink = false; // made on a Unix system as a symbolic link
        qint64 size = 0;      // unpacked bytes
    };
    QList<Entry> entries() const;

    // Entry names use "/"; the exact name wins over one that differs only in letter case.
    bool contains(const QString& name) const;
    // Empty with `ok` false when the entry is missing, larger than MaxEntrySize or broken.
    QByteArray read(const QString& name, bool* ok = nullptr) const;
    QString error() const { return m_error; }

    // Why an entry may not be unpacked into a folder, in Hungarian; empty when it may. Refused are
    // a symbolic link, an absolute name or one with a drive letter, a ".." step ("/" or "\\" as
    // the separator) and a control character in the name. Every unpacking asks this first.
    static QString entryProblem(const QString& name, bool symlink);
    // Where an entry the check let through lands below its folder: "\\" read as "/", cleaned.
    static QString relativePath(const QString& name);

    // A broken or hostile archive must not fill memory.
    static constexpr qint64 MaxEntrySize = 256 * 1024 * 1024;

private:
    long long locate(const QString& name) const;

    void* m_zip = nullptr; // zip_t
    mutable QString m_error;
};
