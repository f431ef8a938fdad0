#pragma once
// The text-operations panel "pTextOperations": a list of its two pages ("Bővítés", "Csonkítás")
// and the pages themselves. No command shows it; the input dialog keeps it with the others, and
// its save button only closes the dialog.
#include "core/panels/InputPanel.h"

class QListWidget;
class QStackedWidget;

class TextOperationsPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit TextOperationsPanel(InputPanelHost& host);

    // The list gets its two entries and the first page shows.
    void prepareAtCreation() override;
    // Shows the page of the list's current entry.
    void showChosenPage();

    QListWidget* pageList() const { return m_list; }
    QStackedWidget* pages() const { return m_pages; }

private:
    QListWidget* m_list;
    QStackedWidget* m_pages;
};
