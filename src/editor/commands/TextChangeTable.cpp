#include "editor/commands/TextChangeTable.h"

TextChangeTable::TextChangeTable(QObject* parent) : QObject(parent), m_rows(1, QStringList(ColumnCount))
{
}

QStringList TextChangeTable::builtinPair()
{
    return {QStringLiteral(">|<"), QStringLiteral("&lt;|&gt;"), QStringLiteral("0"), QString(),
            QStringLiteral("1"), QStringLiteral("|")};
}

void TextChangeTable::load(const QVector<QStringList>& records)
{
    for (const QStringList& r : records)
        add(r);
}

QVector<QStringList> TextChangeTable::records() const
{
    QVector<QStringList> out;
    for (int row = 1; row < m_rows.size(); ++row)
        if (!m_rows[row].value(Find).isEmpty())
            out.append(m_rows[row]);
    return out;
}

int TextChangeTable::add(const QStringList& values)
{
    if (values.size() < 3 || values.value(0).isEmpty() || rowOf(values.value(0)) >= 0)
        return -1;
    QStringList row(ColumnCount);
    for (int c = 0; c < ColumnCount && c < values.size(); ++c)
        row[c] = values[c];
    if (row[Separator].isEmpty())
        row[Separator] = QStringLiteral(";");
    m_rows.append(row);
    const int at = int(m_rows.size()) - 1;
    emit rowAdded(at);
    return at;
}

QString TextChangeTable::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row].value(column);
}

int TextChangeTable::rowOf(const QString& find) const
{
    for (int row = 1; row < m_rows.size(); ++row)
        if (m_rows[row].value(Find) == find)
            return row;
    return -1;
}

bool TextChangeTable::update(const QStringList& values)
{
    if (values.size() < 2)
        return false;
    bool ok = false;
    const int row = values[0].toInt(&ok);
    if (!ok || row < 1 || row >= m_rows.size())
        return false;
    for (int c = CaseSensitive; c < ColumnCount; ++c)
        if (c < values.size())
            m_rows[row][c] = values[c];
    emit rowChanged(row);
    return true;
}

QString TextChangeTable::caption(int row) const
{
    if (row < 1 || row >= m_rows.size())
        return {};
    return m_rows[row][Find] + QLatin1String(" > ") + m_rows[row][Replacement];
}

QString TextChangeTable::apply(int row, const QString& text) const
{
    if (row < 1 || row >= m_rows.size())
        return text;
    const QStringList& r = m_rows[row];
    const QString sep = r[Separator].isEmpty() ? QStringLiteral(";") : r[Separator];
    const QStringList finds = r[Find].split(sep);
    const QStringList replacements = r[Replacement].split(sep);
    const Qt::CaseSensitivity cs = r[CaseSensitive] == QLatin1String("1") ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // One pass over the text: what a pair put in is never replaced again by a later pair, so
    // "a;b" to "b;a" swaps the two.
    QString out;
    out.reserve(text.size());
    for (int at = 0; at < text.size();) {
        int hit = -1;
        for (int i = 0; i < finds.size() && hit < 0; ++i)
            if (!finds[i].isEmpty() && QStringView(text).mid(at).startsWith(finds[i], cs))
                hit = i;
        if (hit < 0) {
            out += text.at(at++);
            continue;
        }
        out += replacements.value(hit);
        at += int(finds[hit].size());
    }
    return out;
}
