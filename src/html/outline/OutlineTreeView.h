#pragma once
// The tree of one overview page: "Üres" over an empty tree, a bar in the language's colour where
// a node's language differs from its parent's when coloured controls are on, and the keys and
// clicks that activate a node (double click, or a single click when double clicks are off;
// Space; Enter, which then hands the focus back to the document).
#include <QTreeView>

class OutlineTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit OutlineTreeView(QWidget* parent = nullptr);

    void setColoured(bool on);
    bool coloured() const { return m_coloured; }
    void setEmptyText(const QString& text) { m_emptyText = text; }

signals:
    void nodeActivated(const QModelIndex& index, bool returnFocus);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_coloured = true;
    QString m_emptyText;
};
