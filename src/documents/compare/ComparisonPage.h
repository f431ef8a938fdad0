#pragma once
// A comparison result page: a label row naming both sides, a detail row (the current modified
// line of each side with its changed characters coloured, shown in detail mode) and the grid.
// Sides load and texts compare on worker threads; the page keeps nothing a worker touches, so
// it may close at any time: closing cancels the work, and results of work that outlives the
// page are dropped.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "documents/model/Document.h"
#include "documents/compare/ComparisonPainter.h"
#include "documents/compare/ComparisonSources.h"
#include "documents/compare/ComparisonState.h"

class ComparisonModel;
class QLabel;
class QTableView;
class QTextEdit;
class QThreadPool;
class TextComparison;

class ComparisonPage : public QWidget
{
    Q_OBJECT
public:
    // Workers run on `pool`, which must outlive the page's work (the panel's own pool).
    explicit ComparisonPage(QThreadPool& pool, QWidget* parent = nullptr);
    ~ComparisonPage() override;

    // ---- Loading and comparing
    struct SideRequest
    {
        ComparisonSide side = ComparisonSide::Left;
        ComparisonSource source = ComparisonSource::File;
        QString sourceName;       // the file (File) or the document's name (Document)
        QString documentName;     // the open document the text was read from (Document, Selection)
        QString longDescription;  // the side's label
        QString shortDescription; // its half of the caption
        QString text;             // the text read now (sources other than File)
        bool hasText = true;      // false: there was nothing to read (empty clipboard)
    };
    // Starts loading a side; the grid shows its lines when read.
    void loadSide(const SideRequest& request);
    struct CompareOptions
    {
        bool trim = false;           // leading and trailing blanks do not count
        bool detailMode = false;     // the detail row and stepping per difference
        bool keepCurrentRow = true;  // false: the first difference stays current
        bool showChangedBar = false; // differences put the changed-outside bar on the document
    };
    // Compares once the loads in progress are done, when both sides have text. False when no
    // comparison will run (a side without text).
    void compare(const CompareOptions& options);
    bool isBusy() const;
    // The page is going: its work stops and results still on their way are dropped.
    void abandon();
    // The document whose tab was active when the page was made (the changed-outside bar).
    void setDocument(Document* document) { m_document = document; }
    Document* document() const { return m_document; }
    void setDetailFont(const QString& family);
    // The changed-outside bar of the last load or compare command (a refresh keeps it).
    void setShowChangedBar(bool on) { m_showChangedBar = on; }
    bool showChangedBar() const { return m_showChangedBar; }

    const ComparisonState& state() const { return m_state; }
    QTableView* grid() const { return m_grid; }
    QTextEdit* detailEditor(ComparisonSide side) const;
    QLabel* sideLabel(ComparisonSide side) const;
    // Between the side labels: the summary of the last comparison.
    QLabel* summaryLabel() const { return m_summaryLabel; }
    QLabel* numberBox(ComparisonSide side) const;
    QWidget* detailPanel() const { return m_detail; }
    QString caption() const;
    int currentRow() const;
    void setCurrentRow(int row);

    // ---- Commands
    // An arrow key: with `pending` 1 (or Ctrl) it opens the side's line, with 2 (or Shift) it
    // takes the other side's line over into the side's, else it steps to the next (right) or
    // previous (left) difference.
    void arrow(bool right, Qt::KeyboardModifiers modifiers, int pending = 0);
    // The lines of a side in the selected rows, top to bottom, joined by CR LF.
    QString selectedLines(ComparisonSide side) const;
    void setColors(const ComparisonColors& colors);
    void spreadColumns(int width);

signals:
    void captionChanged(const QString& caption);
    void sideLoaded(ComparisonSide side);
    // A comparison ended: shown, identical, cancelled or failed (tests and the panel wait on it).
    void comparisonDone();
    void openLineRequested(const QString& fileName, int line, const QColor& rowColor);
    void takeOverRequested(const QString& fileName, const LineEdit& edit, const QColor& rowColor);
    // The two texts are the same and the user chose to close the page.
    void closeRequested();
    void contextMenuRequested(ComparisonSide side, const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CompareResult;
    void buildWidgets();
    void sideRead(ComparisonSide side, int generation, const LoadedSideText& text);
    void startComparison();
    void showResult(const std::shared_ptr<CompareResult>& result);
    void endComparison();
    void refreshCaption();
    void rowChanged(int row);
    void fillDetails(int row);
    bool stepInDetails(bool forward);
    void selectDetailSpan(int index);
    void openOrTakeOver(ComparisonSide side, bool takeOver);
    void showSummary(bool noMore);
    QColor kindColor(int row) const;

    QThreadPool& m_pool;
    ComparisonState m_state;
    ComparisonMarkers m_markers;
    ComparisonModel* m_model = nullptr;
    ComparisonPainter* m_painter = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_labels = nullptr;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
    QLabel* m_summaryLabel = nullptr;
    QWidget* m_detail = nullptr;
    QTextEdit* m_leftDetail = nullptr;
    QTextEdit* m_rightDetail = nullptr;
    QLabel* m_leftNumber = nullptr;
    QLabel* m_rightNumber = nullptr;
    QPointer<Document> m_document;

    int m_loads = 0;              // side loads in progress
    int m_generation[2] = {0, 0}; // the newest load of each side
    bool m_comparePending = false;
    bool m_showChangedBar = false;
    bool m_abandoned = false;
    CompareOptions m_options;
    int m_rowToSelect = -1;
    bool m_detailMode = false;
    std::shared_ptr<TextComparison> m_running; // shared with its worker
    int m_operation = 0;                       // its entry among the running operations
    bool m_everCompared = false;
    QString m_summary;
    int m_detailRow = -1;
    std::vector<ChangedSpan> m_detailSpans; // the changed runs of the detail row
    int m_detailSpan = -1;                  // the one selected; -1 before the first
};
