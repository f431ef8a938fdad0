#pragma once
// The four columns of a comparison grid over a page's state: the left line number and line,
// the right line number and line. Display texts come without markers; MarkedTextRole gives the
// line with its markers for the painter, KindRole the row's record kind.
#include <QAbstractTableModel>

#include "documents/compare/ComparisonState.h"

class ComparisonModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { LeftNumber = 0, LeftLine = 1, RightNumber = 2, RightLine = 3 };
    enum Role { MarkedTextRole = Qt::UserRole + 1, KindRole };

    ComparisonModel(const ComparisonState& state, const ComparisonMarkers& markers, QObject* parent = nullptr);

    // The state's rows changed as a whole.
    void reload();
    void setMarkers(const ComparisonMarkers& markers) { m_markers = markers; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const ComparisonState& m_state;
    ComparisonMarkers m_markers;
};
