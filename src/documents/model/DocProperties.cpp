/*
 * Holds one row of text cells per file and reads and writes the table as a file. Lookups go
 * through row() and an index from file name to row number, so whatever changes a name or the order
 * of rows must rebuild that index, while other cells can be changed in place. Reading an unknown
 * file gives a default and setting a cell of one does nothing; ensureRow and the methods built on
 * it append a row instead. Saving turns each row into a "|"-separated line and leaves out rows not
 * marked as saved.
 */
#include "documents/model/DocProperties.h"

#include <QDir>
#include <QFileInfo>

#include "documents/history/DocumentHistory.h"
#include "utils/AtomicFile.h"
#include "utils/ReferenceTables.h"
#include "utils/StoredFileName.h"

namespace {
QStringList emptyRow(const QString& name)
{
    QStringList r(DocProperties::ColumnCount);
    r[DocProperties::ColFile] = name;
    return r;
}
} // namespace

// Short rows are padded so that every column below ColumnCount can be indexed without a check
// elsewhere.
void DocProperties::setRows(const QVector<QStringList>& rows)
{
    m_rows = rows;
    for (QStringList& r : m_rows)
        while (r.size() < ColumnCount)
            r.append(QString());
    reindex();
}

// Inserting replaces an earlier entry, so walking from the end leaves the lowest number: a name in
// rows 5 and 2 is indexed as 2. Rows without a name stay out.
void DocProperties::reindex()
{
    m_index.clear();
    // The first row of a name wins, as a top-down search would find it.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        if (!m_rows[i][ColFile].isEmpty())
            m_index.insert(m_rows[i][ColFile], i);
}

int DocProperties::row(const QString& fileName) const
{
    if (fileName.isEmpty())
        return -1;
    return m_index.value(fileName, -1);
}

QStringList DocProperties::rowOf(const QString& fileName) const
{
    const int r = row(fileName);
    return r < 0 ? QStringList() : m_rows[r];
}

// As an integer, " 7 " gives "7" and "abc" with the default "3" gives "3"; a default that is no
// number becomes "0". When the row or column does not exist, the default comes back exactly as
// passed.
QString DocProperties::cell(const QString& fileName, int column, const QString& def, bool asInteger) const
{
    const int r = row(fileName);
    if (r < 0 || column < 0 || column >= ColumnCount)
        return def;
    const QString cell = m_rows[r][column];
    if (!asInteger)
        return cell;
    bool ok = false;
    const int n = cell.trimmed().toInt(&ok);
    return ok ? QString::number(n) : QString::number(def.toInt());
}

void DocProperties::setCell(const QString& fileName, int column, const QString& value)
{
    const int r = row(fileName);
    if (r < 0 || column < 0 || column >= ColumnCount)
        return;
    // The name is the index key, so it must change through rename, which also ignores an empty new
    // name.
    if (column == ColFile) {
        rename(fileName, value);
        return;
    }
    m_rows[r][column] = value;
}

int DocProperties::ensureRow(const QString& fileName)
{
    const int r = row(fileName);
    if (r >= 0 || fileName.isEmpty())
        return r;
    m_rows.append(emptyRow(fileName));
    // The name was not indexed and the row is the last one, so one insert keeps the index right
    // without a rebuild.
    m_index.insert(fileName, int(m_rows.size()) - 1);
    return int(m_rows.size()) - 1;
}

void DocProperties::recordHighlighterAndEncoding(const QString& fileName, const QString& highlighter, int encodingCode,
                                                 const QString& encodingText)
{
    if (fileName.isEmpty())
        return;
    // Without a highlighter, the number of the kind derived from the file name is stored.
    const QString high = highlighter.isEmpty() ? QString::number(fileKindOf(fileName)) : highlighter;
    QString enc = encodingText;
    // The code counts only when no text is given; anything but 0, 1 or 2 becomes "ANSI".
    if (enc.isEmpty())
        enc = encodingCode == 0 ? QStringLiteral("UTF-8")
            : encodingCode == 1 ? QStringLiteral("UNICODE")
            : encodingCode == 2 ? QStringLiteral("BIG-ENDIAN")
                                : QStringLiteral("ANSI");
    int r = row(fileName);
    if (r < 0) {
        r = ensureRow(fileName);
        // Only a new row gets this start value; an existing one keeps its caret.
        m_rows[r][ColCaretX] = QStringLiteral("0");
    }
    m_rows[r][ColHighlighter] = high;
    m_rows[r][ColEncoding] = enc;
}

void DocProperties::copy(const QString& fromFile, const QString& toFile)
{
    const int from = row(fromFile);
    if (from < 0 || toFile.isEmpty() || fromFile == toFile)
        return;
    // Copied before ensureRow, which may append and move the rows in memory.
    const QStringList src = m_rows[from];
    const int to = ensureRow(toFile);
    // Starts at 1 so that the target keeps its own name in column 0.
    for (int c = 1; c < ColumnCount; ++c)
        m_rows[to][c] = src[c];
}

void DocProperties::clearRow(const QString& fileName)
{
    const int r = row(fileName);
    if (r < 0)
        return;
    // The row is blanked, not removed, so the numbers of the rows after it stay valid. With its
    // saved cell empty, storedLine skips it. If another row has the same name, the rebuilt index
    // finds that one from now on.
    m_rows[r] = QStringList(ColumnCount);
    reindex();
}

void DocProperties::rename(const QString& oldName, const QString& newName)
{
    const int r = row(oldName);
    if (r < 0 || newName.isEmpty())
        return;
    m_rows[r][ColFile] = newName;
    // Should another row already bear the new name, the upper of the two is found from here on.
    reindex();
}

// "ANSI" stands in only for an unknown file; a known row with an empty cell gives an empty string.
QString DocProperties::encoding(const QString& fileName) const
{
    const int r = row(fileName);
    return r < 0 ? QStringLiteral("ANSI") : m_rows[r][ColEncoding];
}

// True only when the cell really changed, so false covers both an unknown file and an equal value.
bool DocProperties::setEncoding(const QString& fileName, const QString& encoding)
{
    const int r = row(fileName);
    if (r < 0 || m_rows[r][ColEncoding] == encoding)
        return false;
    m_rows[r][ColEncoding] = encoding;
    return true;
}

QString DocProperties::lineEnd(const QString& fileName, const QString& defaultEol) const
{
    const QString v = cell(fileName, ColLineEnd);
    return v.isEmpty() ? defaultEol : v;
}

QString DocProperties::storedLine(const QStringList& row)
{
    // The position of a field in the file comes from this list, so reordering it changes the
    // format. Columns 2, 6 and 7 are not written.
    static const int order[] = {0, 1, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    if (row.size() < ColumnCount || row[ColSaved].isEmpty())
        return {};
    QStringList fields;
    for (int c : order) {
        QString v = row[c];
        // The key itself never leaves memory; the file only says that there is one.
        if (c == ColKey && !v.isEmpty())
            v = QStringLiteral("1");
        if (c == 0)
            v = StoredFileName::encode(v); // a "|" or line break of the name would split the line
        fields.append(v);
    }
    const QString line = fields.join(QLatin1Char('|'));
    // A line of nothing but separators counts as empty and is dropped by save.
    for (QChar ch : line)
        if (ch != QLatin1Char('|'))
            return line;
    return {};
}

bool DocProperties::save(const QString& path, QString* error) const
{
    QString text;
    for (const QStringList& r : m_rows) {
        const QString l = storedLine(r);
        if (!l.isEmpty())
            text += l + QLatin1String("\r\n");
    }
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The folder may not exist at the first save, and the write needs it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::write(path, bytes, error);
}

bool DocProperties::load(const QString& path)
{
    bool exists = false;
    const QVector<QStringList> rows = DocumentHistory::loadHistory(path, &exists);
    // The rows are replaced whatever loadHistory reported, so changes not yet saved are gone after
    // this.
    setRows(rows);
    return exists;
}

// Always ten slots, so a mark's position is its number. With only mark 1 at (3, 12) the cell
// starts " ;3,12; ;". A y below 1 means unset, and with no mark set the cell is empty, not ten
// blanks.
QString DocProperties::encodeBookmarks(const QVector<QPoint>& marks)
{
    QString cell;
    bool any = false;
    for (int i = 0; i < 10; ++i) {
        const QPoint p = i < marks.size() ? marks[i] : QPoint(0, 0);
        if (p.y() >= 1) {
            cell += QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y()) + QLatin1Char(';');
            any = true;
        } else {
            cell += QLatin1String(" ;");
        }
    }
    return any ? cell : QString();
}

QVector<QPoint> DocProperties::decodeBookmarks(const QString& cell)
{
    QVector<QPoint> marks(10, QPoint(0, 0));
    const QStringList parts = cell.split(QLatin1Char(';'));
    // A cell made by encodeBookmarks ends in ";" and splits into eleven parts; the limit of ten
    // drops the empty last one. A shorter cell leaves the remaining marks at (0, 0).
    for (int i = 0; i < 10 && i < parts.size(); ++i) {
        const QString p = parts[i];
        if (p.trimmed().isEmpty())
            continue;
        const int comma = p.indexOf(QLatin1Char(','));
        // Without a comma, left(-1) returns the whole part: "5" becomes (5, 0), which
        // encodeBookmarks treats as unset.
        const int x = p.left(comma).trimmed().toInt(); // not a number counts as 0
        const int y = comma < 0 ? 0 : p.mid(comma + 1).trimmed().toInt();
        marks[i] = QPoint(x, y);
    }
    return marks;
}

void DocProperties::setEntry(const QString& fileName, const QString& e)
{
    // The row must exist first, because setCell ignores unknown names.
    ensureRow(fileName);
    setCell(fileName, ColHighlighter, e);
}

// In row order, with an empty string for each cleared row, so positions match the row numbers.
QStringList DocProperties::fileNames() const
{
    QStringList names;
    for (const QStringList& r : m_rows)
        names.append(r[ColFile]);
    return names;
}
