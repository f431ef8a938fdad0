#pragma once
// The files the libraries read a dictionary from. Both libraries take paths, so entries of a
// package are written to a private folder (made by mkdtemp, mode 0700) under fixed names,
// never under the names the package gives, and the folder goes with this object, once the
// library has read them. Plain dictionary files of a folder are used where they lie.
#include <QString>
#include <memory>

#include "platform/ZipReader.h"

class QTemporaryDir;

class DictionaryFiles
{
public:
    explicit DictionaryFiles(const QString& packageFile);
    ~DictionaryFiles();

    // The path on disk of `entry` ("\" or "/" separators); `fixedName` is the name an entry
    // of a package is written under. Empty, with error() set, when the entry is unsafe,
    // missing or cannot be written.
    QString fetch(const QString& entry, const QString& fixedName);
    QString error() const { return m_error; }

    // A path inside a package may not climb out of it: no "..", no absolute path, no drive.
    static bool isSafeEntryName(const QString& entry);

private:
    QString m_package;
    bool m_folder = false;
    ZipReader m_zip;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
};
