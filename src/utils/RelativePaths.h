#pragma once
// Relative, remote working-copy and separator-ended paths.
#include <QString>

// The base file's folder joined with the relative path, ".." resolved; "/" separators.
QString combineRelativePath(const QString& baseFile, const QString& relative);

// 1: a path inside the remote working-copy folder (setting 351, made absolute by the caller)
// holding "@"; 2: a user@host:path form; 0 otherwise.
int isRemoteCopy(const QString& path, const QString& workingCopyFolder);

QString addPathSeparator(const QString& path);
