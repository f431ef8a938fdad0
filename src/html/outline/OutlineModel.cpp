/*
 * Presents an OutlineTree to Qt's views without copying its nodes. An index carries its node
 * number plus one as internal id, and nodeOf and indexOf convert between the two; parent, rowCount
 * and data all go through them. setTree replaces the tree and its row table together inside a
 * model reset.
 */
#include "html/outline/OutlineModel.h"

OutlineModel::OutlineModel(QObject* parent) : QAbstractItemModel(parent)
{}

OutlineModel::~OutlineModel() = default;

// Takes ownership and destroys the previous tree, so pointers got from tree() and node numbers end
// here.
void OutlineModel::setTree(std::unique_ptr<OutlineTree> tree)
{
    beginResetModel();
    m_tree = std::move(tree);
    // Rows are worked out once, so indexOf needs no search among siblings: with roots 0 and 3,
    // node 3 gets row 1.
    m_rows.assign(m_tree ? size_t(m_tree->size()) : 0, 0);
    if (m_tree) {
        for (int i = 0; i < m_tree->size(); ++i) {
            const QList<int>& kids = m_tree->node(i).children;
            for (int row = 0; row < kids.size(); ++row)
                m_rows[size_t(kids.at(row))] = row;
        }
        const QList<int>& roots = m_tree->roots();
        for (int row = 0; row < roots.size(); ++row)
            m_rows[size_t(roots.at(row))] = row;
    }
    endResetModel();
}

int OutlineModel::nodeOf(const QModelIndex& index) const
{
    // An index of the filter model is refused too; callers map it to the source first.
    if (!index.isValid() || !m_tree || index.model() != this)
        return -1;
    return int(index.internalId()) - 1;
}

QModelIndex OutlineModel::indexOf(int node) const
{
    if (!m_tree || node < 0 || node >= m_tree->size())
        return {};
    return createIndex(m_rows[size_t(node)], 0, quintptr(node + 1));
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_tree || column != 0 || row < 0)
        return {};
    // An invalid parent gives -1, which asks for the top-level nodes.
    const QList<int>& kids = m_tree->childrenOf(nodeOf(parent));
    if (row >= kids.size())
        return {};
    return createIndex(row, 0, quintptr(kids.at(row) + 1));
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    return node < 0 ? QModelIndex() : indexOf(m_tree->node(node).parent);
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as Qt expects of a tree model.
    if (!m_tree || parent.column() > 0)
        return 0;
    return int(m_tree->childrenOf(nodeOf(parent)).size());
}

int OutlineModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    const int node = nodeOf(index);
    if (node < 0)
        return {};
    const OutlineNode& n = m_tree->node(node);
    switch (role) {
    case Qt::DisplayRole:
        return n.displayText();
    case Qt::ToolTipRole:
        return n.caption.trimmed();
    case LanguageRole:
        return n.language;
    case NodeRole:
        return node;
    default:
        return {};
    }
}
