#pragma once
// Tidy's messages ("line 3 column 12 - Warning: ...") as lines of the output list:
// "|1|[3,12] - Warning: ...", sorted by line and column. With notes kept, the summary line
// ("N warnings, M errors were found!") comes first and unpositioned lines stay, unsorted.
#include <QString>
#include <QStringList>

namespace tidyreport {

QStringList outputLines(const QString& tidyOutput, bool keepNotes);
// The first of Tidy's errors as Tidy wrote it ("line 1 column 42 - Error: ..."); without any,
// the first lines of the output, which may say why Tidy gave up.
QString firstError(const QString& tidyOutput);

} // namespace tidyreport
