#pragma once
// The structure of one document as the parse built it: the nodes in the order they were made,
// each with its parent and children, and what happened while parsing. It has no widget; the
// overview's model shows it and the caret look-up reads it.
#include <QList>
#include <QString>
#include <vector>

#include "html/outline/OutlineNode.h"

class OutlineTree
{
public:
    const std::vector<OutlineNode>& nodes() const { return m_nodes; }
    const OutlineNode& node(int index) const { return m_nodes[size_t(index)]; }
    int size() const { return int(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }
    const QList<int>& roots() const { return m_roots; }
    const QList<int>& childrenOf(int parent) const { return parent < 0 ? m_roots : m_nodes[size_t(parent)].children; }

    // Adds a node under `parent` (-1: the top level) and returns its index.
    int add(OutlineNode node, int parent);
    OutlineNode& at(int index) { return m_nodes[size_t(index)]; }
    // The top-level node of that caption (case ignored), made without code when missing.
    int findOrAddRoot(const QString& caption);
    // The child of that caption (case ignored) under parent, or -1.
    int findChild(int parent, const QString& caption) const;

    // The innermost node whose code holds the 0-based position (its end included, so that a
    // caret just after a closing tag still stands in the element); -1 when none does.
    int nodeAt(qint64 position) const;

    // The structure could not be followed (a closing tag without an open element).
    bool broken = false;
    // The parse was stopped before the end of the text; what it built so far is kept.
    bool stopped = false;

private:
    std::vector<OutlineNode> m_nodes;
    QList<int> m_roots;
};

// Whether a leaf stays visible under the filter text: an empty filter keeps everything; else its
// name (its caption when it has none) must hold the text, compared as the language's case
// rule says.
bool outlineLeafMatches(const OutlineNode& node, const QString& filter, bool caseSensitive);
