#pragma once
// The result tabs of find in files and the searches behind them: starting a search opens or
// reuses the tab of its text, takes a slot and starts its worker; closing the tab of a running
// search stops it first and removes the tab on the next close.
#include <QWidget>

#include "search/files/FileSearchRequest.h"
#include "search/files/SearchSlots.h"

class FileSearchResultTab;
class QTabWidget;

class FileSearchResults : public QWidget
{
    Q_OBJECT
public:
    explicit FileSearchResults(QWidget* parent = nullptr);
    ~FileSearchResults() override;

    // False when nothing started: the text is being searched already (its tab comes forward),
    // or every slot is taken.
    bool start(const FileSearchRequest& request);
    // -1 the active tab; below -1 every tab (running searches are stopped and waited for).
    void closeTab(int index);
    bool isRunning(int slot) const { return m_slots.isRunning(slot); }
    int count() const;
    FileSearchResultTab* activeTab() const;
    QTabWidget* pages() const { return m_pages; }
    // The active tab's grid to the next or previous file's row.
    bool moveToFile(bool next);

signals:
    void rowChosen(const FileSearchRow& row, const QString& searchText);
    // A search ended (its report is kept by its tab).
    void searchEnded();

private:
    FileSearchResultTab* tabFor(const QString& text);
    void finish(FileSearchResultTab* tab, int slot, const QString& report);

    QTabWidget* m_pages;
    SearchSlots m_slots;
};
