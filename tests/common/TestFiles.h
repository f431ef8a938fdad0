#pragma once
// File helpers for every test program, the lowest layers' too.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The whole file, or empty when it cannot be read.
QByteArray readFileBytes(const QString& path);
// Writes the bytes to path, creating its folder; returns the path.
QString writeFileBytes(const QString& path, const QByteArray& bytes);
// Bytes that look like a damaged or binary file, the same for the same seed.
QByteArray garbageBytes(int size, quint32 seed = 1);
// Runs a shell script on this machine (the test servers' side of the files), arguments as $1...
void runShellScript(const QString& script, const QStringList& arguments = {});
