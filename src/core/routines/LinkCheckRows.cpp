/*
 * Supplies the link checker's rows and remembers which of them to leave out. Rows come from
 * builtIn() or from read() on a list file, and chosen() filters such a list against the skipped
 * rows. The skipped list is one static shared by setSkipped(), skipped() and chosen(), so it holds
 * until the next setSkipped() or the program's end.
 */
#include "core/routines/LinkCheckRows.h"

#include <QFile>

#include "core/ProgramFolders.h"
#include "utils/EncodingDetect.h"

namespace LinkCheckRows {

QStringList builtIn()
{
    return {QStringLiteral("html|a|href"),          QStringLiteral("html|img|src"),       QStringLiteral("html|link|href"),
            QStringLiteral("html|script|src"),      QStringLiteral("html|iframe|src"),    QStringLiteral("html|frame|src"),
            QStringLiteral("html|form|action"),     QStringLiteral("html|embed|src"),     QStringLiteral("html|applet|code"),
            QStringLiteral("html|base|href"),       QStringLiteral("html|area|href"),     QStringLiteral("html|head|profile"),
            QStringLiteral("html|html|xmlns"),      QStringLiteral("html|ins|cite"),      QStringLiteral("html|table|background"),
            QStringLiteral("html|tr|background"),   QStringLiteral("html|td|background"), QStringLiteral("html|tr|background"),
            QStringLiteral("html|td|background"),   QStringLiteral("style|url|(|)"),      QStringLiteral("style|@import|''|''"),
            QStringLiteral("php|include|''|''"),    QStringLiteral("php|require|''|''"),  QStringLiteral("php|file_get_contents|''|''"),
            QStringLiteral("script|require|''|''"), QStringLiteral("script|from|''|''")};
}

QString fileName()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/linkcontrol.lst"));
}

std::optional<QStringList> read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList rows;
    // In a CRLF file the split leaves a \r on each line, which trimmed() takes off. A file without
    // any text gives an empty list, not nullopt.
    for (const QString& line : bodyBytesToText(f.readAll()).split(QLatin1Char('\n')))
        if (const QString row = line.trimmed(); !row.isEmpty())
            rows << row;
    return rows;
}

namespace {
QStringList& skippedRows()
{
    static QStringList rows;
    return rows;
}
} // namespace

void setSkipped(const QStringList& rows)
{
    // Replaces the earlier choice rather than adding to it; an empty list skips nothing.
    skippedRows() = rows;
}

QStringList skipped()
{
    return skippedRows();
}

QStringList chosen(const QStringList& rows)
{
    QStringList kept;
    // Rows match as whole strings, case included, so skipping "html|tr|background" drops both of
    // its copies in builtIn().
    for (const QString& row : rows)
        if (!skippedRows().contains(row))
            kept << row;
    return kept;
}

} // namespace LinkCheckRows
