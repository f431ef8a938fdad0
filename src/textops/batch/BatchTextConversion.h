#pragma once
// The text operations of a batch over one file's read text: accent conversion and code-page
// reading in the order chosen, then the line ends and the encoding chosen. A file is never
// written in a page or encoding that cannot hold its characters: the conversion fails instead.
#include <QByteArray>
#include <QList>
#include <QString>

#include "textops/batch/BatchOperation.h"

struct ReadResult;

namespace BatchTextConversion {
// Every line end of the text as "\r\n", "\r" or "\n".
QString withLineEnds(const QString& text, const QString& lineEnd);
// The file's bytes after the operations; false with `error` (the program's words) when they
// cannot be carried out: a binary file, an unknown code page, characters the chosen encoding
// cannot hold. Bytes a code page does not define are left out as the panel leaves them, and
// `note` gets a line that says so.
bool convert(const ReadResult& file, const QList<BatchOperation>& operations, QByteArray& bytes, QString& error, QString* note = nullptr);
} // namespace BatchTextConversion
