/*
 * Reads the stored history into full-width grid rows, leaving out empty lines, and makes the
 * matching header of column numbers.
 */
#include "documents/history/DocumentHistory.h"

#include <QFile>

#include "utils/IniFile.h"
#include "utils/StoredFileName.h"
#include "utils/LineEnd.h"

namespace DocumentHistory {

QVector<QStringList> loadHistory(const QString& path, bool* exists, const std::function<void(const QString&)>& highlighterSeen)
{
    QVector<QStringList> rows;
    QFile f(path);
    // Set before opening, so a file that exists but cannot be read gives true and no rows.
    if (exists)
        *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    // Position is the field in the line, value the grid column: field 2 goes to column 3, field 13
    // to column 16. Missing fields stay empty and surplus ones are ignored.
    static const int order[] = {0, 1, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (const QString& line : splitAtLineBreaks(IniFile::decode(f.readAll()))) {
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        QStringList row(kColumns);
        for (int i = 0; i < int(std::size(order)) && i < fields.size(); ++i)
            row[order[i]] = fields[i];
        row[0] = StoredFileName::decode(row[0]);
        row[6] = QStringLiteral("1");
        if (highlighterSeen)
            highlighterSeen(row[1]);
        rows.append(row);
    }
    return rows;
}

QStringList headerRow()
{
    QStringList h;
    for (int i = 0; i < kColumns; ++i)
        h.append(QString::number(i));
    return h;
}

} // namespace DocumentHistory
