#pragma once
// The rows of the file-manager grid as a table of eight columns: icon, name, modified, size,
// type, and the hidden "isdirectory", "imageindex" and "selected". Marks, ordering and the
// letter jump work here, without a screen.
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QVector>

#include "files/manager/FileEntry.h"

class FileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kNameColumn = 1;
    static constexpr int kFirstHiddenColumn = 5;

    explicit FileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A new listing; `icons` by FileEntry::icon.
    void setEntries(const QVector<FileEntry>& rows, const QList<QIcon>& icons);
    const QVector<FileEntry>& entries() const { return m_rows; }
    const FileEntry* entry(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr; }
    // The row of that name and kind, -1 when none.
    int find(const QString& name, bool isDir) const;
    int findName(const QString& name) const;

    // Orders the rows by a column; the same column again flips the direction. Returns the row
    // the entry at `keep` moved to.
    int sortBy(int column, int keep);
    void setOrder(int column, bool descending);
    int sortColumn() const { return m_sortColumn; }
    bool descending() const { return m_descending; }

    // Space/Insert: flips a row's mark; ".." has none.
    void toggleMark(int row);
    // The marks of every file row flip; folders and ".." stay.
    void flipFileMarks();
    // The first row after `from` whose name starts with `letter` (case ignored), searched again
    // from the top when none follows; -1 when no row has it.
    int nextByLetter(int from, QChar letter) const;

    // The colour of marked rows (setting 370).
    void setMarkColor(const QColor& color) { m_markColor = color; }

private:
    QVector<FileEntry> m_rows;
    QList<QIcon> m_icons;
    QColor m_markColor;
    int m_sortColumn = 1;
    bool m_descending = false;
};
