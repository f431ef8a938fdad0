/*
 * Serves the rows of a comparison state to a table view without holding a copy. Each size and cell
 * is read from the state when the view asks, so whoever changes the rows must call reload before
 * the view asks again.
 */
#include "documents/compare/ComparisonModel.h"

ComparisonModel::ComparisonModel(const ComparisonState& state, const ComparisonMarkers& markers, QObject* parent)
    : QAbstractTableModel(parent), m_state(state), m_markers(markers)
{}

void ComparisonModel::reload()
{
    beginResetModel();
    endResetModel();
}

int ComparisonModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_state.rowCount();
}

int ComparisonModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_state.rowCount())
        return {};
    const ComparisonRow& row = m_state.rows()[std::size_t(index.row())];
    if (role == KindRole)
        return int(row.kind);
    if (role != Qt::DisplayRole && role != MarkedTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case LeftNumber:
        // A negative index means that this side has no line in the row, and the cell stays empty.
        // Lines count from 0 in the state, so index 0 shows as 1.
        return row.left < 0 ? QString() : QString::number(row.left + 1);
    case RightNumber:
        return row.right < 0 ? QString() : QString::number(row.right + 1);
    case LeftLine:
    case RightLine: {
        const QString text = m_state.rowText(index.row(), index.column() == LeftLine ? ComparisonSide::Left : ComparisonSide::Right);
        return role == MarkedTextRole ? text : TextComparison::withoutMarkers(text, m_markers);
    }
    default:
        return {};
    }
}
