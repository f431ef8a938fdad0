#pragma once
// The page the download-page wizard writes: a table with one row per offered file (a link,
// its size and modification time), sorted on request, inside a full page or alone; built from
// the numbered code templates, the panel only gathers its controls into a DownloadPageState.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "html/tagdialogs/TagCode.h"

struct DownloadPageState
{
    QStringList files; // as listed: relative to the page's folder, or full paths
    bool sizeColumn = true;
    bool modifiedColumn = true;
    bool backLinkOn = false;
    QString backLink;
    QString textBefore, textAfter;
    enum class SortKey { Name, Size, Modified, None };
    SortKey sortKey = SortKey::None;
    bool ascending = true;
    bool uploadComment = true;
    bool fullPage = true;
};

// One row of the working table.
struct DownloadRow
{
    QString path;       // relative to the page's folder, "/" separated
    QString name;       // the bare file name
    qint64 size = -1;   // -1: the file is missing
    QDateTime modified; // invalid: the file is missing
};

namespace downloadPage {

// "1234567" as "1.234.567".
QString groupedSize(qint64 bytes);
// The modification time as the page shows it.
QString timeText(const QDateTime& time);
// The rows of the listed files, read from `folder`: full paths are made relative to it.
QList<DownloadRow> rows(const QString& folder, const QStringList& listed);
// Sorted by the key: names as text, sizes and times by value; ascending puts the smallest
// first. Rows with equal keys keep their order.
void sortRows(QList<DownloadRow>& rows, DownloadPageState::SortKey key, bool ascending);
// The page (or only the table), one entry per line.
QStringList pageLines(const DownloadPageState& state, const QList<DownloadRow>& rows, const tagCode::Templates& templates,
                      const QString& homePage);

} // namespace downloadPage
