/*
 * Finds the innermost table around a text position and splits it into rows and cells by matching
 * tags with regular expressions, without building a document tree. tableAt pairs start and end
 * tags on a stack and hands the content range of the table it finds to cellsOf, which collects the
 * cells. A table left open runs to the end of the text.
 */
#include "html/table/TableReader.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
const QRegularExpression& tableTags()
{
    // The lookahead keeps longer names such as tablet out, and the optional closing bracket lets a
    // tag cut off at the text's end match.
    static const QRegularExpression re(QStringLiteral("<(/?)table(?=[\\s>/])[^>]*>?"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& structureTags()
{
    static const QRegularExpression re(QStringLiteral("<(/?)(table|tr|td|th)(?=[\\s>/])([^>]*)>?"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The cells of the table whose start tag ends at `from` and whose end tag starts at `to`.
QVector<QVector<ReadTable::Cell>> cellsOf(const QString& text, qsizetype from, qsizetype to)
{
    QVector<QVector<ReadTable::Cell>> rows;
    int depth = 0;            // tables inside cells
    qsizetype cellStart = -1; // content start of the open cell
    QString cellAttributes;
    const auto closeCell = [&](qsizetype at) {
        if (cellStart < 0)
            return;
        if (rows.isEmpty())
            rows.append(QVector<ReadTable::Cell>());
        rows.last().append({text.mid(cellStart, at - cellStart).trimmed(), cellAttributes});
        cellStart = -1;
    };
    // Scanning from the start of the text keeps the match offsets valid for text.mid; tags before
    // the table's content are skipped.
    auto it = structureTags().globalMatch(QStringView(text).left(to), QRegularExpression::NormalMatch);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() < from)
            continue;
        const bool end = !m.capturedView(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("table")) {
            depth += end ? -1 : 1;
            // A stray end tag must not push the depth below 0, or the cells of the next inner
            // table would be taken for this table's own.
            depth = std::max(depth, 0);
            continue;
        }
        if (depth > 0)
            continue;
        // A row or cell tag at this level, start or end, closes the open cell, so a cell without
        // an end tag stops where the next one starts.
        closeCell(m.capturedStart());
        if (name == QLatin1String("tr")) {
            if (!end)
                rows.append(QVector<ReadTable::Cell>());
        } else if (!end) {
            cellStart = m.capturedEnd();
            QString attributes = m.captured(3).trimmed();
            if (attributes.endsWith(QLatin1Char('/')))
                attributes.chop(1);
            cellAttributes = attributes.trimmed();
        }
    }
    closeCell(to);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& r) { return r.isEmpty(); }), rows.end());
    return rows;
}
} // namespace

int ReadTable::columns() const
{
    qsizetype n = 0;
    // Rows may differ in length and the longest one counts, so a row can hold fewer cells than
    // this number.
    for (const auto& r : rows)
        n = std::max(n, r.size());
    return int(n);
}

std::optional<ReadTable> tableAt(const QString& text, qsizetype position)
{
    struct Open
    {
        qsizetype start, contentStart;
        QString attributes;
    };
    QVector<Open> open;
    auto it = tableTags().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedView(1).isEmpty()) {
            // With no table open, one that starts after the place ends the search; with one open,
            // the scan goes on to find its end tag.
            if (m.capturedStart() > position && open.isEmpty())
                break;
            QString attributes = m.captured(0).mid(6); // after "<table"
            if (attributes.endsWith(QLatin1Char('>')))
                attributes.chop(1);
            open.append({m.capturedStart(), m.capturedEnd(), attributes.trimmed()});
            continue;
        }
        if (open.isEmpty())
            continue;
        const Open o = open.takeLast();
        // The first table to close around the place is the innermost one.
        if (o.start <= position && position < m.capturedEnd()) {
            ReadTable t{o.attributes, o.start, m.capturedEnd(), cellsOf(text, o.contentStart, m.capturedStart())};
            return t;
        }
    }
    // No table closed around the place, so the unclosed ones are tried from the last opened back,
    // which puts the innermost first.
    for (auto o = open.crbegin(); o != open.crend(); ++o)
        if (o->start <= position)
            return ReadTable{o->attributes, o->start, text.size(), cellsOf(text, o->contentStart, text.size())};
    return std::nullopt;
}
