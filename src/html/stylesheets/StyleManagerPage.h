#pragma once
// The style manager's page "pcss" of the bottom panel: the caption, the definitions grid
// "sgcss" with its tool bar, the list "lcss" of style sheets that could not be read, the test
// view "wbcss" and the stop button "btncssabort". The controls only: the feature fills them
// and runs their commands.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTextBrowser;
class QToolBar;

class StyleManagerPage : public QWidget
{
    Q_OBJECT
public:
    explicit StyleManagerPage(QWidget* parent = nullptr);

    QLabel* caption() const { return m_caption; }
    QTableWidget* grid() const { return m_grid; }
    QToolBar* toolBar() const { return m_bar; }
    QListWidget* missing() const { return m_missing; }
    QTextBrowser* testView() const { return m_test; }
    QPushButton* stopButton() const { return m_stop; }
    QWidget* gridArea() const { return m_gridArea; }
    QWidget* leftPanel() const { return m_left; }
    QSplitter* splitter() const { return m_split; }

    void fitColumns();

signals:
    void captionClicked(const QPoint& globalPosition);
    void gridMenuRequested(const QPoint& globalPosition);
    void missingMenuRequested(const QPoint& globalPosition);
    void insertKey(); // double click or Enter
    void editKey();   // Delete
    void createKey(); // Insert

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_caption;
    QTableWidget* m_grid;
    QToolBar* m_bar;
    QListWidget* m_missing;
    QTextBrowser* m_test;
    QPushButton* m_stop;
    QWidget* m_gridArea;
    QWidget* m_left;
    QSplitter* m_split;
};
