#pragma once
// The side panels' trees: overview text, node selection, search, the link-check tree.
#include <QModelIndex>
#include <QString>

class QAbstractItemModel;
class QTreeView;

// Overview tree text. With `whole`: every node on its own line (CR LF between lines), one
// `indentUnit` per level below the top; otherwise the focused node's text (false without one).
// Kind "1" marks leaves in error "[X] " and with a warning "[!] "; kind "3" puts the prefix
// before the text when `withPrefix`.
bool overviewNodeText(const QAbstractItemModel* model, const QString& kind, const QString& indentUnit, bool whole, bool withPrefix,
                      const QModelIndex& focused, QString& text);
// Same on a tree view (its "kind" property, its focused node); an empty indent unit (the
// language definitions' "Parse_Indent" when they give none) is two blanks.
bool overviewNodeText(const QTreeView* tree, const QString& indentUnit, int whole, int withPrefix, QString& text);

// Expands the node's parent, focuses it, scrolls it to the centre and selects it.
void selectTreeNode(const QModelIndex& node, QTreeView* tree);

// Focuses and selects the next node (tree order, after the focused one, wrapping once) whose
// first-column caption holds the text, case ignored. True when one was found.
bool findInTree(QTreeView* tree, const QString& text);
