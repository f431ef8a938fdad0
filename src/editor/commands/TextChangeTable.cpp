/*
 * Holds pairs of find and replacement lists as rows of strings and applies them to a text. Row
 * numbers are lasting handles: row 0 is a blank placeholder, add() appends, and remove() blanks a
 * row in place, so no other row moves. apply() works from a stored row and applyCaption() from a
 * "find > replacement" caption; both end in applyLists(), which replaces item by item. The signals
 * go out after the rows have changed, so a receiver can read the new state through cell() and
 * caption().
 */
#include "editor/commands/TextChangeTable.h"

#include <algorithm>

namespace {
const QString kPairMark = QStringLiteral(" > ");

QStringList entries(const QString& list, const QString& sep, const QString& context, const TextChangeTable::ItemResolver& resolve)
{
    QStringList out;
    // Items are resolved after the split, so a resolved value that contains the separator stays
    // one item. Empty items vanish: "a;;b" gives two.
    for (const QString& item : list.split(sep, Qt::SkipEmptyParts))
        out << (resolve ? resolve(item, context) : item);
    return out;
}

QString expanded(const QString& item, int tabSize)
{
    if (item == QLatin1String("$tab$"))
        return QStringLiteral("\t");
    // With a tab size of 4 this is four spaces; zero or less gives an empty text, which
    // applyLists() skips when it is the text to find.
    if (item == QLatin1String("$space$"))
        return QString(std::max(0, tabSize), QLatin1Char(' '));
    return item;
}

QString applyLists(const QString& findList, const QString& replacementList, const QString& separator, Qt::CaseSensitivity cs,
                   const QString& context, const QString& text, bool* valid, int tabSize, const TextChangeTable::ItemResolver& resolve)
{
    if (valid)
        *valid = false;
    const QString sep = separator.isEmpty() ? QStringLiteral(";") : separator;
    const QStringList finds = entries(findList, sep, context, resolve);
    const QStringList replacements = entries(replacementList, sep, context, resolve);
    // Too many replacements make the pair invalid, but too few are allowed: finds "a;b" with the
    // replacement "x" turn "a" into "x" and delete "b".
    if (finds.isEmpty() || replacements.size() > finds.size())
        return text;
    if (valid)
        *valid = true;
    QString out = text;
    // Each replacement works on the result of the one before, so order matters: finds "a;b" with
    // replacements "b;c" turn "ab" into "bb" and then "cc".
    for (int i = 0; i < finds.size(); ++i) {
        const QString find = expanded(finds[i], tabSize);
        if (!find.isEmpty())
            out.replace(find, expanded(replacements.value(i), tabSize), cs);
    }
    return out;
}
} // namespace

TextChangeTable::TextChangeTable(QObject* parent) : QObject(parent), m_rows(1, QStringList(ColumnCount))
{}

QStringList TextChangeTable::builtinPair()
{
    return {QStringLiteral(">|<"), QStringLiteral("&gt;|&lt;"), QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("|")};
}

QStringList TextChangeTable::fixedPairs()
{
    return {QStringLiteral("' > \""),          QStringLiteral("\" > '"),         QStringLiteral("' > '\\"),   QStringLiteral("' > \\\""),
            QStringLiteral("\" > \\\""),       QStringLiteral("\\' > '"),        QStringLiteral("\\\" > \""), QStringLiteral("\\' > \""),
            QStringLiteral("\\\" > '"),        QStringLiteral("\" > \"\""),      QStringLiteral("\\ > /"),    QStringLiteral("/ > \\"),
            QStringLiteral("$tab$ > $space$"), QStringLiteral("$space$ > $tab$")};
}

void TextChangeTable::load(const QVector<QStringList>& records)
{
    for (QStringList r : records) {
        // The two replacements stand in the wrong order for their finds and would turn ">" into
        // "&lt;", so such a record is corrected while loading.
        if (r.value(Find) == QLatin1String(">|<") && r.value(Replacement) == QLatin1String("&lt;|&gt;"))
            r[Replacement] = QStringLiteral("&gt;|&lt;");
        add(r);
    }
}

QVector<QStringList> TextChangeTable::records() const
{
    QVector<QStringList> out;
    // Removed rows are left out, so a pair can get a lower row number when the records are loaded
    // again.
    for (int row = 1; row < m_rows.size(); ++row)
        if (!m_rows[row].value(Find).isEmpty())
            out.append(m_rows[row]);
    return out;
}

int TextChangeTable::add(const QStringList& values)
{
    // A find list may occur once only, compared with case; a repeated, empty or too short record
    // returns -1 and emits nothing.
    if (values.size() < 3 || values.value(0).isEmpty() || rowOf(values.value(0)) >= 0)
        return -1;
    // A fixed pair of the menu already does it.
    if (fixedPairs().contains(values.value(Find) + kPairMark + values.value(Replacement)))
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
    // The first value is the row number, and columns before CaseSensitive keep their cells.
    // Columns for which no value was given also stay as they are.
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

bool TextChangeTable::remove(int row)
{
    if (row < 1 || row >= m_rows.size() || m_rows[row].value(Find).isEmpty())
        return false;
    // The row is blanked, not erased, because receivers of the signals keep row numbers that must
    // go on meaning the same pair.
    m_rows[row] = QStringList(ColumnCount);
    emit rowRemoved(row);
    return true;
}

QList<int> TextChangeTable::liveRows() const
{
    QList<int> out;
    for (int row = 1; row < m_rows.size(); ++row)
        if (!m_rows[row].value(Find).isEmpty())
            out << row;
    return out;
}

QString TextChangeTable::apply(int row, const QString& text, bool* valid, int tabSize, const ItemResolver& resolve) const
{
    if (row < 1 || row >= m_rows.size() || m_rows[row].value(Find).isEmpty()) {
        if (valid)
            *valid = false;
        return text;
    }
    const QStringList& r = m_rows[row];
    const Qt::CaseSensitivity cs = r[CaseSensitive] == QLatin1String("1") ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return applyLists(r[Find], r[Replacement], r[Separator], cs, caption(row), text, valid, tabSize, resolve);
}

QString TextChangeTable::applyCaption(const QString& caption, const QString& text, bool* valid, int tabSize,
                                      const ItemResolver& resolve) const
{
    // A caption whose replacement is empty ends in " >" once trimmed.
    const QString padded = caption + QLatin1Char(' ');
    // The first mark divides the caption. "a >" is padded to "a > ", giving the find "a" and an
    // empty replacement, which deletes each "a".
    const qsizetype at = padded.indexOf(kPairMark);
    if (at < 0) {
        if (valid)
            *valid = false;
        return text;
    }
    const QString find = padded.left(at).trimmed();
    const QString replacement = padded.mid(at + kPairMark.size()).trimmed();
    QString separator;
    // The caption carries no separator, so it is borrowed from the first row with the same find
    // list, ignoring case. If none matches it stays empty and applyLists() uses ";".
    for (int row = 1; row < m_rows.size() && separator.isEmpty(); ++row)
        if (!m_rows[row][Find].isEmpty() && m_rows[row][Find].compare(find, Qt::CaseInsensitive) == 0)
            separator = m_rows[row][Separator];
    return applyLists(find, replacement, separator, Qt::CaseInsensitive, caption, text, valid, tabSize, resolve);
}
