#pragma once
// The command palette's page: the filter box `edtcom` over the list `lstcom`. Typing filters
// the entries, Up and Down move in the list, Enter or a double click chooses the selected
// entry; a disabled command shows its tip and is not chosen. The page lives in a window of its
// caller's (the popup window's command page, or a dialog of its own).
#include <QVector>
#include <QWidget>

#include "tools/palette/PaletteEntries.h"

class QLabel;
class QLineEdit;
class QListWidget;

class CommandPalettePage : public QWidget
{
    Q_OBJECT
public:
    explicit CommandPalettePage(QWidget* parent = nullptr);

    void setEntries(QVector<PaletteEntry> entries);
    // The filter applied to the current text, the text selected and focused.
    void prepareToShow();
    QLineEdit* filterBox() const { return m_filter; }
    QListWidget* list() const { return m_list; }
    // The key of the selected entry; empty when nothing is selected.
    QString selectedKey() const;

signals:
    // An enabled entry was chosen.
    void chosen(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void choose();
    void showTip();

    QLineEdit* m_filter;
    QListWidget* m_list;
    QLabel* m_tip;
    QVector<PaletteEntry> m_entries;
};
