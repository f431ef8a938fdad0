#pragma once
// The structure tree of one document as an item model: one column, the node's text, its
// caption as the tip, and its language for the colour of its underline.
#include <QAbstractItemModel>
#include <memory>
#include <vector>

#include "html/outline/OutlineTree.h"

class OutlineModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role { LanguageRole = Qt::UserRole + 1, NodeRole };

    explicit OutlineModel(QObject* parent = nullptr);
    ~OutlineModel() override;

    // The tree shown from now on; an empty pointer empties the model.
    void setTree(std::unique_ptr<OutlineTree> tree);
    const OutlineTree* tree() const { return m_tree.get(); }
    // The node an index shows (-1 for none) and back.
    int nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(int node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<OutlineTree> m_tree;
    std::vector<int> m_rows; // each node's row under its parent
};
