/*
 * Loads, creates and displays the link checker's rows, leaning on LinkCheckRows for the built-in
 * set and the reading.
 */
#include "files/linkcheck/LinkCheckPatterns.h"

#include "core/routines/LinkCheckRows.h"
#include "utils/FileRoutines.h"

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
    return LinkCheckRows::read(path).value_or(builtinRows());
}

bool ensureFile(const QString& path, QString* error)
{
    return writeLinesIfMissing(path, builtinRows(), error);
}

QString displayText(const QString& row)
{
    return row.split(QLatin1Char('|')).join(QStringLiteral(" > "));
}

// Undoes displayText(): "html > a > href" becomes "html|a|href" again, provided no part of the row
// holds " > " itself.
QString rowOf(const QString& displayText)
{
    return displayText.split(QStringLiteral(" > ")).join(QLatin1Char('|'));
}

} // namespace LinkCheckPatterns
