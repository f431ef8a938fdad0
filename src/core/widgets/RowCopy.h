#pragma once
// The copy popup of every grid and list: its whole content or its current row as text for a
// new document. Ctrl + right button opens it; a plain right click shows the tip that says so.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAbstractItemView;

// Rows of cells, one line each: a cell is preceded by the delimiter unless the line is still
// empty (so empty leading cells leave no separators); columns of width 0 are left out when
// `skipHidden` is set. Lines joined by "\n".
QString rowsText(const QList<QStringList>& rows, const QList<int>& columnWidths, bool skipHidden, const QString& delimiter);

// The text a copy item gives for a grid or list view: everything (the header row first when
// shown) or the current row only. A list gives its selected item, nothing without one.
enum class RowCopyScope { All, CurrentRow };
QString viewRowsText(const QAbstractItemView* view, RowCopyScope scope, const QString& delimiter);

// An application-wide filter that gives every table and list view the popup.
class CopyPopupFilter : public QObject
{
    Q_OBJECT
public:
    explicit CopyPopupFilter(QObject* parent = nullptr);
    // A view can keep its hidden columns in the copy.
    static void setSkipHiddenColumns(QAbstractItemView* view, bool skip);
    // The popup a Ctrl + right click would show, for tests: runs the chosen scope directly.
    void copy(QAbstractItemView* view, RowCopyScope scope);

signals:
    // A copy gave a text, for a new document.
    void copied(const QString& text);
    // A right press without Ctrl, which opens no popup.
    void plainRightClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
