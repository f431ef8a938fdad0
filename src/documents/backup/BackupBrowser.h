#pragma once
// The backup browser at the top of a document's tab: a tool bar, the list of the document's
// backup copies (time, size, file name hidden, comment) and the comment of the chosen copy
// below it, hidden until asked for.
#include <QList>
#include <QWidget>

#include "documents/backup/BackupListing.h"

class QAction;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;

class BackupBrowser : public QWidget
{
    Q_OBJECT
public:
    // `tools`: the tool bar's commands in order.
    BackupBrowser(const QList<QAction*>& tools, int height, QWidget* parent = nullptr);

    void fill(const QList<BackupListing::Row>& rows);
    // The file name of the current data row; empty without one.
    QString currentName() const;
    int rowCount() const;
    QTableWidget* grid() const { return m_grid; }
    QPlainTextEdit* memo() const { return m_memo; }
    bool memoVisible() const;
    void setMemoVisible(bool on);
    void showComment(const QString& text);

signals:
    void rowChosen(const QString& name);    // a click on a data row
    void rowActivated(const QString& name); // a double click
    void menuRequested();                   // a right click on its bar, grid or comment

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCommentColumn();

    QTableWidget* m_grid;
    QPlainTextEdit* m_memo;
    QSplitter* m_split;
};
