#pragma once
// The window of a completion list: an optional title above rows of formatted text. It never
// takes the focus; the editor passes it the keys (CompletionProposal).
#include <QFrame>
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;

class CompletionPopup : public QFrame
{
    Q_OBJECT
public:
    explicit CompletionPopup(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Rows of formatted text; columnX holds the left edge of every column after the first.
    void setRows(const QStringList& formatted, const QList<int>& columnX);
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    void moveBy(int rows); // clamped to the list
    int pageRows() const { return m_lines; }
    // Placed below the caret (above it where the screen ends), at least `width` wide and as wide
    // as its widest row allows.
    void setGeometryFor(const QPoint& globalBelowCaret, int width, int lines, const QFont& font);
    QListWidget* list() const { return m_list; }
    QList<int> columnX() const { return m_columnX; }

signals:
    void rowActivated(int row);

private:
    int widestRow(const QFont& font) const;

    QLabel* m_title;
    QListWidget* m_list;
    QList<int> m_columnX;
    int m_lines = 8;
};
