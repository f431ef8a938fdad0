/*
 * Keeps the cell texts and attribute texts in two row-by-row arrays and serves both to Qt views.
 * Edits from the setters, the clear methods and the views all end in setTextIn or setAttributesIn,
 * which clip the area, write what differs and then signal. The attribute view is a proxy that
 * swaps roles on the way to the same data, so it needs no copy. Both arrays must hold columns
 * times rows entries, since at() computes positions from the current column count.
 */
#include "html/table/TableModel.h"

#include <QIdentityProxyModel>

namespace {
// The parameter table: the same cells, their attribute texts shown and edited.
class AttributeProxy : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Display and edit requests both get the attribute text; other roles pass through
        // unchanged.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            role = TableModel::AttributeRole;
        return QIdentityProxyModel::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::EditRole)
            role = TableModel::AttributeRole;
        return QIdentityProxyModel::setData(index, value, role);
    }
};
} // namespace

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_texts.resize(m_columns * m_rows);
    m_attributes.resize(m_columns * m_rows);
}

void TableModel::resize(int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (columns == m_columns && rows == m_rows)
        return;
    // The copies are made before the members change because at() still needs the old column count
    // here. Growing from 2 to 3 columns moves column 0 of row 1 from position 2 to position 3.
    QVector<QString> texts(columns * rows), attributes(columns * rows);
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(columns, m_columns); ++c) {
            texts[r * columns + c] = m_texts[at(c, r)];
            attributes[r * columns + c] = m_attributes[at(c, r)];
        }
    beginResetModel();
    m_columns = columns;
    m_rows = rows;
    m_texts = std::move(texts);
    m_attributes = std::move(attributes);
    endResetModel();
}

QString TableModel::text(int column, int row) const
{
    return inside(column, row) ? m_texts[at(column, row)] : QString();
}

QString TableModel::attributes(int column, int row) const
{
    return inside(column, row) ? m_attributes[at(column, row)] : QString();
}

void TableModel::setText(int column, int row, const QString& text)
{
    setTextIn(QRect(column, row, 1, 1), text);
}

void TableModel::setAttributes(int column, int row, const QString& attributes)
{
    setAttributesIn(QRect(column, row, 1, 1), attributes);
}

QRect TableModel::clipped(const QRect& cells) const
{
    // An area wholly outside the table gives an empty rectangle whose bottom lies above its top,
    // so the loops in the setters do not run and nothing is signalled.
    return cells.normalized().intersected(QRect(0, 0, m_columns, m_rows));
}

bool TableModel::setTextIn(const QRect& cells, const QString& text)
{
    const QRect r = clipped(cells);
    bool changed = false;
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int c = r.left(); c <= r.right(); ++c)
            if (m_texts[at(c, row)] != text) {
                m_texts[at(c, row)] = text;
                changed = true;
            }
    if (changed) {
        // One signal covers the whole clipped area, including cells that kept their text. It names
        // no roles, so views treat all data of these cells as changed.
        emit dataChanged(index(r.top(), r.left()), index(r.bottom(), r.right()));
        emit cellsChanged();
    }
    return changed;
}

bool TableModel::setAttributesIn(const QRect& cells, const QString& attributes)
{
    const QRect r = clipped(cells);
    bool changed = false;
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int c = r.left(); c <= r.right(); ++c)
            if (m_attributes[at(c, row)] != attributes) {
                m_attributes[at(c, row)] = attributes;
                changed = true;
            }
    if (changed) {
        emit dataChanged(index(r.top(), r.left()), index(r.bottom(), r.right()));
        emit cellsChanged();
    }
    return changed;
}

void TableModel::clearRow(int row)
{
    // Texts and attributes are cleared one after the other, so cellsChanged can be emitted twice
    // for one row.
    setTextIn(QRect(0, row, m_columns, 1), QString());
    setAttributesIn(QRect(0, row, m_columns, 1), QString());
}

void TableModel::clearColumn(int column)
{
    setTextIn(QRect(column, 0, 1, m_rows), QString());
    setAttributesIn(QRect(column, 0, 1, m_rows), QString());
}

void TableModel::clearAll()
{
    setTextIn(QRect(0, 0, m_columns, m_rows), QString());
    setAttributesIn(QRect(0, 0, m_columns, m_rows), QString());
}

QAbstractProxyModel* TableModel::attributeView()
{
    if (!m_attributeView) {
        // Created on first use and parented to the model, which deletes it; later calls return the
        // same object.
        m_attributeView = new AttributeProxy(this);
        m_attributeView->setSourceModel(this);
    }
    return m_attributeView;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !inside(index.column(), index.row()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts[at(index.column(), index.row())];
    if (role == AttributeRole)
        return m_attributes[at(index.column(), index.row())];
    return {};
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // The result is false also when the new text equals the old one, as setTextIn reports a change
    // and not success.
    if (role == Qt::EditRole)
        return setTextIn(QRect(index.column(), index.row(), 1, 1), value.toString());
    if (role == AttributeRole)
        return setAttributesIn(QRect(index.column(), index.row(), 1, 1), value.toString());
    return false;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    // Without the editable flag the standard views open no editor in a cell; setData itself does
    // not check the flags.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
