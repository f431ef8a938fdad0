#include "files/linkcheck/LinkCheckPatterns.h"

#include <QFile>
#include <QFileInfo>

#include "core/routines/LinkCheckRows.h"
#include "utils/FileRoutines.h"
#include "utils/EncodingDetect.h"

namespace LinkCheckPatterns {

QStringList builtinRows()
{
    return LinkCheckRows::builtIn();
}

QString fileName()
{
    return LinkCheckRows::fileName();
}

QStringList load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return builtinRows();
    QStringList rows;
    for (const QString& line : bodyBytesToText(f.readAll()).split(QLatin1Char('\n')))
        if (const QString row = line.trimmed(); !row.isEmpty())
            rows << row;
    return rows;
}

bool ensureFile(const QString& path, QString* error)
{
    return writeLinesIfMissing(path, builtinRows(), error);
}

QString displayText(const QString& row)
{
    return row.split(QLatin1Char('|')).join(QStringLiteral(" > "));
}

QString rowOf(const QString& displayText)
{
    return displayText.split(QStringLiteral(" > ")).join(QLatin1Char('|'));
}

} // namespace LinkCheckPatterns
