#include "html/outline/OutlineFilterModel.h"

#include "html/outline/OutlineModel.h"

OutlineFilterModel::OutlineFilterModel(OutlineModel* source, QObject* parent) : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    // A branch stays while something below it matches; one where nothing does goes with it.
    setRecursiveFilteringEnabled(true);
}

void OutlineFilterModel::setFilterText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidateFilter();
}

bool OutlineFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    const int node = m_source->nodeOf(m_source->index(sourceRow, 0, sourceParent));
    const OutlineTree* tree = m_source->tree();
    if (node < 0 || !tree)
        return true;
    const OutlineNode& n = tree->node(node);
    // Language and group nodes gather others: they show for what they hold.
    if (n.language.isEmpty() && !n.children.isEmpty())
        return false;
    return outlineLeafMatches(n, m_text, m_caseSensitive.value(n.language, false));
}
