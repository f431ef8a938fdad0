#include "html/outline/OutlineTree.h"

int OutlineTree::add(OutlineNode node, int parent)
{
    const int index = int(m_nodes.size());
    node.parent = parent;
    node.children.clear();
    m_nodes.push_back(std::move(node));
    if (parent < 0)
        m_roots.append(index);
    else
        m_nodes[size_t(parent)].children.append(index);
    return index;
}

int OutlineTree::findChild(int parent, const QString& caption) const
{
    for (int child : childrenOf(parent))
        if (m_nodes[size_t(child)].caption.compare(caption, Qt::CaseInsensitive) == 0)
            return child;
    return -1;
}

int OutlineTree::findOrAddRoot(const QString& caption)
{
    const int found = findChild(-1, caption);
    if (found >= 0)
        return found;
    OutlineNode root;
    root.caption = caption;
    return add(std::move(root), -1);
}

int OutlineTree::nodeAt(qint64 position) const
{
    if (position < 0)
        return -1;
    // Language and group nodes have no code of their own: their children are searched. Of the
    // nodes holding the position the shortest wins (the deepest one when lengths are equal), so
    // a caret in a paragraph selects the paragraph rather than the page around it. A node that
    // does not hold the position cannot hold it in its children: they lie inside it.
    struct Visit
    {
        int index;
        int depth;
    };
    std::vector<Visit> stack;
    for (int r : m_roots)
        stack.push_back({r, 0});
    int best = -1;
    int bestDepth = -1;
    while (!stack.empty()) {
        const Visit v = stack.back();
        stack.pop_back();
        const OutlineNode& n = m_nodes[size_t(v.index)];
        if (n.hasCode()) {
            if (position < n.start || position > n.end())
                continue;
            const OutlineNode* b = best < 0 ? nullptr : &m_nodes[size_t(best)];
            // Equal in both: the one that starts at the position (a caret between two elements
            // belongs to the one that follows).
            if (!b || n.length < b->length || (n.length == b->length && v.depth > bestDepth)
                || (n.length == b->length && v.depth == bestDepth && n.start > b->start)) {
                best = v.index;
                bestDepth = v.depth;
            }
        }
        for (int c : n.children)
            stack.push_back({c, v.depth + 1});
    }
    return best;
}

bool outlineLeafMatches(const OutlineNode& node, const QString& filter, bool caseSensitive)
{
    if (filter.isEmpty())
        return true;
    const QString& text = node.name.isEmpty() ? node.caption : node.name;
    return text.contains(filter, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}
