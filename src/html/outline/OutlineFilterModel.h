#pragma once
// The filter of a structure tree: a node shows when its name (or caption) holds the filter text
// or when something below it does; the rest is hidden. Each node is compared by its language's
// case rule.
#include <QHash>
#include <QSortFilterProxyModel>

class OutlineModel;

class OutlineFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit OutlineFilterModel(OutlineModel* source, QObject* parent = nullptr);

    void setFilterText(const QString& text);
    QString filterText() const { return m_text; }
    // Which languages compare with letter case (by name).
    void setCaseRules(const QHash<QString, bool>& caseSensitive) { m_caseSensitive = caseSensitive; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    OutlineModel* m_source;
    QString m_text;
    QHash<QString, bool> m_caseSensitive;
};
