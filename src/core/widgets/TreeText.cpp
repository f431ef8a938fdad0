#include "core/widgets/TreeText.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTreeView>

#include "core/widgets/TreeRoles.h"

namespace {

QString nodeLine(const QAbstractItemModel* m, const QModelIndex& i, const QString& kind, bool withPrefix)
{
    const QString text = m->data(i, Qt::DisplayRole).toString();
    if (kind == QLatin1String("1")) {
        if (m->rowCount(i) == 0) {
            const int state = m->data(i, TreeRoles::OverviewState).toInt();
            if (state == 2)
                return QStringLiteral("[X] ") + text;
            if (state == 1)
                return QStringLiteral("[!] ") + text;
        }
        return text;
    }
    if (kind == QLatin1String("3") && withPrefix)
        return m->data(i, TreeRoles::OverviewPrefix).toString() + text;
    return text;
}

void collect(const QAbstractItemModel* m, const QModelIndex& parent, int depth, const QString& kind, const QString& unit, bool withPrefix,
             QStringList& lines)
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        lines.append(unit.repeated(depth) + nodeLine(m, i, kind, withPrefix));
        collect(m, i, depth + 1, kind, unit, withPrefix, lines);
    }
}

// Nodes in tree order: each node, then its children, then its next sibling.
void preorder(const QAbstractItemModel* m, const QModelIndex& parent, QList<QModelIndex>& out)
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        out.append(i);
        preorder(m, i, out);
    }
}

} // namespace

bool overviewNodeText(const QAbstractItemModel* model, const QString& kind, const QString& indentUnit, bool whole, bool withPrefix,
                      const QModelIndex& focused, QString& text)
{
    text.clear();
    if (!model)
        return false;
    if (whole) {
        QStringList lines;
        collect(model, QModelIndex(), 0, kind, indentUnit, withPrefix, lines);
        text = lines.join(QStringLiteral("\r\n"));
        return true;
    }
    if (!focused.isValid())
        return false;
    text = model->data(focused.siblingAtColumn(0), Qt::DisplayRole).toString();
    return true;
}

bool overviewNodeText(const QTreeView* tree, const QString& indentUnit, int whole, int withPrefix, QString& text)
{
    text.clear();
    if (!tree)
        return false;
    QString unit = indentUnit;
    if (unit.isEmpty())
        unit = QStringLiteral("  ");
    return overviewNodeText(tree->model(), tree->property("kind").toString(), unit, whole == 1, withPrefix == 1, tree->currentIndex(),
                            text);
}

void selectTreeNode(const QModelIndex& node, QTreeView* tree)
{
    if (!tree || !node.isValid())
        return;
    const auto mode = tree->selectionMode();
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    if (node.parent().isValid())
        tree->expand(node.parent());
    tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::NoUpdate);
    tree->scrollTo(node, QAbstractItemView::PositionAtCenter);
    tree->setSelectionMode(mode == QAbstractItemView::NoSelection ? QAbstractItemView::SingleSelection : mode);
    tree->selectionModel()->select(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool findInTree(QTreeView* tree, const QString& text)
{
    if (!tree || !tree->model() || text.isEmpty())
        return false;
    const QAbstractItemModel* m = tree->model();
    if (m->rowCount() == 0)
        return false;
    QModelIndex focused = tree->currentIndex().siblingAtColumn(0);
    if (!focused.isValid()) {
        focused = m->index(0, 0);
        selectTreeNode(focused, tree);
    }
    QList<QModelIndex> nodes;
    preorder(m, QModelIndex(), nodes);
    const QString needle = text.toLower();
    const int start = nodes.indexOf(focused);
    auto matches = [&](const QModelIndex& i) { return m->data(i, Qt::DisplayRole).toString().toLower().contains(needle); };
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = pass == 0 ? start + 1 : 0; k < nodes.size(); ++k) {
            if (matches(nodes.at(k))) {
                selectTreeNode(nodes.at(k), tree);
                return true;
            }
        }
    }
    return false;
}
