#pragma once
// The table being edited: a grid of cell texts and, cell for cell, the attribute text that goes
// into the cell's start tag. Both grids always have the same size; cells are never merged.
// The grid view shows the texts (DisplayRole) and the parameter view the attribute texts
// (AttributeRole, shown through attributeView()).
#include <QAbstractTableModel>
#include <QRect>
#include <QVector>

class QAbstractProxyModel;

class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int AttributeRole = Qt::UserRole + 1;

    explicit TableModel(QObject* parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // A new size keeps the texts of the cells that stay. Sizes below 1 are taken as 1.
    void resize(int columns, int rows);

    QString text(int column, int row) const;
    QString attributes(int column, int row) const;
    void setText(int column, int row, const QString& text);
    void setAttributes(int column, int row, const QString& attributes);

    // Every cell of the rectangle (clipped to the table) gets the text or attribute text; a
    // cell that holds it already is not rewritten. True when a cell changed.
    bool setTextIn(const QRect& cells, const QString& text);
    bool setAttributesIn(const QRect& cells, const QString& attributes);
    void clearRow(int row);
    void clearColumn(int column);
    // Every text and attribute text emptied; the size stays.
    void clearAll();

    // A view of the same cells that shows their attribute texts (the parameter table).
    QAbstractProxyModel* attributeView();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A cell's text or attribute text changed (not by a resize).
    void cellsChanged();

private:
    int at(int column, int row) const { return row * m_columns + column; }
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < m_columns && row < m_rows; }
    QRect clipped(const QRect& cells) const;

    int m_columns = 2;
    int m_rows = 2;
    QVector<QString> m_texts;
    QVector<QString> m_attributes;
    QAbstractProxyModel* m_attributeView = nullptr;
};
