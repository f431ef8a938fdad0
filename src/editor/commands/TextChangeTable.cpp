#include "editor/commands/TextChangeTable.h"

#include <algorithm>

#include "utils/Hashes.h"

namespace {
QStringList entries(const QString& list, const QString& sep, int tabSize)
{
    QStringList out;
    for (const QString& item : list.split(sep, Qt::SkipEmptyParts)) {
        if (item == QLatin1String("$tab$"))
            out << QStringLiteral("\t");
        else if (item == QLatin1String("$space$"))
            out << QString(std::max(0, tabSize), QLatin1Char(' '));
        else
            out << (item.contains(QLatin1String("<#")) ? decodeCharCodeTags(item) : item);
    }
    return out;
}
} // namespace

TextChangeTable::TextChangeTable(QObject* parent) : QObject(parent), m_rows(1, QStringList(ColumnCount))
{}

QStringList TextChangeTable::builtinPair()
{
    return {QStringLiteral("<|>"), QStringLiteral("&lt;|&gt;"), QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("|")};
}

void TextChangeTable::load(const QVector<QStringList>& records)
{
    for (QStringList r : records) {
        if (r.value(Find) == QLatin1String(">|<") && r.value(Replacement) == QLatin1String("&lt;|&gt;"))
            r[Find] = QStringLiteral("<|>");
        add(r);
    }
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

QString TextChangeTable::apply(int row, const QString& text, bool* valid, int tabSize) const
{
    if (valid)
        *valid = false;
    if (row < 1 || row >= m_rows.size())
        return text;
    const QStringList& r = m_rows[row];
    const QString sep = r[Separator].isEmpty() ? QStringLiteral(";") : r[Separator];
    const QStringList finds = entries(r[Find], sep, tabSize);
    const QStringList replacements = entries(r[Replacement], sep, tabSize);
    if (finds.isEmpty() || replacements.size() > finds.size())
        return text;
    if (valid)
        *valid = true;
    const Qt::CaseSensitivity cs = r[CaseSensitive] == QLatin1String("1") ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString out = text;
    for (int i = 0; i < finds.size(); ++i)
        if (!finds[i].isEmpty())
            out.replace(finds[i], replacements.value(i), cs);
    return out;
}
