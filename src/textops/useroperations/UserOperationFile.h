#pragma once
// The file of the recorded user operations: UTF-16 little-endian with a byte-order mark, lines
// ending in CR LF; per operation "Title=", "FormName=", "ActionName=" and one "name=value" line
// per state. Setting 343 names it; a bare name lies in the data folder's "Data".
#include <QByteArray>
#include <QList>
#include <QString>

#include "textops/useroperations/UserOperationStore.h"

namespace UserOperationFile {

// Where the file is: setting 343 ("usedactions.lst" by default).
QString path();
QString pathFor(const QString& settingValue);

QByteArray encode(const QList<UserOperation>& operations);
// The key lines count only at the start of a line; every other non-empty line is a state of
// the operation above it; an operation without title or command is dropped.
QList<UserOperation> decode(const QByteArray& bytes);

// A missing file reads as no operations; false (with the reason) when it exists but cannot be
// read.
bool load(const QString& path, QList<UserOperation>& operations, QString* error = nullptr);
// Saved atomically; no operations delete the file. False with the reason.
bool save(const QString& path, const QList<UserOperation>& operations, QString* error = nullptr);

} // namespace UserOperationFile
