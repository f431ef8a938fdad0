#pragma once
// One result tab of find in files: the grid of rows (file and piece of the line shown, the
// rest carried for opening a row), the one-line status box that shows the progress, and the report.
#include <QAbstractTableModel>
#include <QList>
#include <QWidget>

#include "search/files/FileSearchRequest.h"

class QLineEdit;
class QTableView;

class FileSearchRowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override;

    void append(const QList<FileSearchRow>& rows);
    void clear();
    const FileSearchRow& row(int r) const { return m_rows[r]; }

private:
    QList<FileSearchRow> m_rows;
};

class FileSearchResultTab : public QWidget
{
    Q_OBJECT
public:
    explicit FileSearchResultTab(const QString& searchText, QWidget* parent = nullptr);

    QString searchText() const { return m_searchText; }
    int slot() const { return m_slot; }
    void setSlot(int slot) { m_slot = slot; }

    QTableView* grid() const { return m_grid; }
    FileSearchRowModel* model() const { return m_model; }
    QLineEdit* statusBox() const { return m_status; }
    // The report of the ended search, kept here with the status box hidden: a line box lays out
    // all of its text at once, and a report lists every file searched.
    void setReport(const QString& report);
    QString report() const { return m_report; }
    // Emptied for a new search of the same text.
    void reset();
    // The first row of the next (or previous) file from the current row; false when none.
    bool moveToFile(bool next);

signals:
    // Double click, Enter or Space on a row.
    void rowChosen(int row);
    void nextFileWanted(bool next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_searchText;
    int m_slot = 0;
    QTableView* m_grid;
    FileSearchRowModel* m_model;
    QLineEdit* m_status;
    QString m_report;
};
