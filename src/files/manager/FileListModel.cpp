/*
 * Holds the rows of a folder listing and serves them to a view as a table. A listing comes in
 * through setEntries() and is shown in the order given; sortBy() reorders it through FolderReader.
 * Marks live in the rows themselves, so they move along when the rows are sorted. Row numbers are
 * valid until the next reset, which is why entries are found again by name.
 */
#include "files/manager/FileListModel.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "files/manager/FolderReader.h"

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent)
{}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    // entry() checks the range, so an index left over from a longer listing gives an empty value.
    const FileEntry* e = index.isValid() ? entry(index.row()) : nullptr;
    if (!e)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return e->columnText(index.column());
    case Qt::DecorationRole:
        // An icon number of -1, or one beyond the icon list, leaves the cell without a picture.
        if (index.column() == 0 && e->icon >= 0 && e->icon < m_icons.size())
            return m_icons[e->icon];
        break;
    case Qt::ForegroundRole:
        // With no valid mark colour set, marked rows keep the view's own text colour.
        if (e->marked && m_markColor.isValid())
            return m_markColor;
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == 3)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral(" ");
    case 1:
        return nrv::texts().word(11);
    case 2:
        return nrv::texts().word(13);
    case 3:
        return nrv::texts().word(12);
    case 4:
        return nrv::texts().word(22);
    case 5:
        return QStringLiteral("isdirectory");
    case 6:
        return QStringLiteral("imageindex");
    case 7:
        return QStringLiteral("selected");
    default:
        return {};
    }
}

void FileListModel::setEntries(const QVector<FileEntry>& rows, const QList<QIcon>& icons)
{
    // Rows and icons are replaced within one reset, because each row's icon number points into the
    // list that came with it. A reset also makes views drop their current row and selection.
    beginResetModel();
    m_rows = rows;
    m_icons = icons;
    endResetModel();
}

int FileListModel::find(const QString& name, bool isDir) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name == name && m_rows[i].isDir == isDir)
            return i;
    return -1;
}

int FileListModel::findName(const QString& name) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name == name)
            return i;
    return -1;
}

void FileListModel::setOrder(int column, bool descending)
{
    // Records the order without moving a row. sortBy() uses it to decide whether a column is being
    // chosen again.
    m_sortColumn = column;
    m_descending = descending;
}

int FileListModel::sortBy(int column, int keep)
{
    // From column 1 ascending, choosing 1 gives descending; choosing 3 then gives ascending, and 3
    // again descending.
    m_descending = column == m_sortColumn ? !m_descending : false;
    m_sortColumn = column;
    const FileEntry* kept = entry(keep);
    // Name and kind are copied before the sort, since the pointer refers to a place in m_rows that
    // may hold another entry afterwards. Later it is tested for null and not read through.
    const QString name = kept ? kept->name : QString();
    const bool dir = kept && kept->isDir;
    beginResetModel();
    FolderReader::order(m_rows, m_sortColumn, m_descending);
    endResetModel();
    return kept ? find(name, dir) : -1;
}

void FileListModel::toggleMark(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].isParent())
        return;
    m_rows[row].marked = !m_rows[row].marked;
    // The whole row is reported, because the mark colours the text of its cells and is also the
    // value of the last column.
    emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

void FileListModel::flipFileMarks()
{
    for (FileEntry& e : m_rows)
        if (!e.isDir)
            e.marked = !e.marked;
    // One signal covers the table. With no rows the last index would be -1, hence the test.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, kColumns - 1));
}

int FileListModel::nextByLetter(int from, QChar letter) const
{
    const QChar wanted = letter.toLower();
    // A start of -1 searches from the top.
    for (int i = from + 1; i < m_rows.size(); ++i)
        if (m_rows[i].name.startsWith(wanted, Qt::CaseInsensitive))
            return i;
    // This pass takes in the starting row too, so a sole match finds itself. With "..", "alma",
    // "Ablak" and the letter a, row 1 leads to 2, and row 2 wraps to 1.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name.startsWith(wanted, Qt::CaseInsensitive))
            return i;
    return -1;
}
