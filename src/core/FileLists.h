#pragma once
// Lists of files the program made and must not leave behind: its temporary files
// ("Data/tmpfiles.lst") and its lock files ("Data/lockfiles.lst"), one name a line in any of
// the encodings the program writes.
#include <QString>
#include <QStringList>

namespace FileLists {
// The names of the list.
QStringList read(const QString& listFile);
// Deletes every listed file (read-only ones too), then the list itself; returns the names.
QStringList deleteListed(const QString& listFile);
} // namespace FileLists
