#pragma once
// The operation filter panel: "check the whole text" (`chk_filter`) or only the highlighter
// classes ticked in `lstfilters`, with `pnl_filter` naming classes that look like an earlier
// one. Find and replace ask it for every hit (tokenMatches) before they select or replace it.
// Only highlighters made from a definition file have classes to choose; with any other the
// panel checks the whole text. Its controls are made when it first shows or something needs
// them; until then it checks the whole text, as it starts.
#include <QList>
#include <QPointer>

#include "core/widgets/LazyWidget.h"
#include "search/AttributeFilter.h"

class ActiveDocument;
class FindReplaceEngine;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class IniHighlighter;

class OperationFilterPanel : public LazyWidget
{
    Q_OBJECT
public:
    explicit OperationFilterPanel(ActiveDocument& document, QWidget* parent = nullptr);

    // The active document's classes into the list (ticks kept by their names).
    void refresh();
    // Starts the filter again from the ticked classes; with `fullText` (or without a definition
    // highlighter) the whole text is checked.
    void buildFilter(bool fullText);
    // Whether the token at (line, column), 1-based, passes; -1, -1 is the caret.
    bool tokenMatches(qint64 line, qint64 column);
    // Find and replace of `engine` count only the hits that pass, for as long as `lifetime` lives;
    // with the whole text ticked the engine runs unfiltered, which keeps its fast literal search.
    void filterSearchesOf(FindReplaceEngine& engine, QObject* lifetime);
    // Before a spell check: a document whose highlighter has no classes is checked whole.
    void forceFullTextCheck();
    // Whether the class list was made for the active document's highlighter.
    bool listedForActiveHighlighter() const { return m_listedFor == activeHighlighter(); }

    // Coloured display: each class line is drawn in its own look. Only the display changes;
    // the looks stay the filter's, so a filtered search finds the same with it off.
    void setColouredDisplay(bool on);
    bool colouredDisplay() const { return m_coloured; }
    // The popup of the list (pFilter): coloured display, rebuilding, help.
    void setPopupActions(const QList<QAction*>& actions);

    // Whether the whole text is checked; asks without making the controls.
    bool checksWholeText() const;
    // These make the controls.
    QCheckBox* fullTextBox() const
    {
        contents();
        return m_fullText;
    }
    QListWidget* classList() const
    {
        contents();
        return m_classes;
    }
    QLabel* noteLabel() const
    {
        contents();
        return m_note;
    }
    // "Szűrés bekapcsolva!": shown exactly while the filter is on.
    QWidget* activeAlert() const
    {
        contents();
        return m_alert;
    }
    const AttributeFilter& filter() const { return m_filter; }

signals:
    // The alert was clicked: the panel should show.
    void showRequested();

protected:
    QWidget* makeContents() override;

private:
    // A tick changed: a group header passes its tick to its classes; then the filter is built.
    void tickChanged(QListWidgetItem* item);
    void buildLooks(bool fullText);
    void applyLooks();
    void updateAlert();

    // The definition highlighter of the active editor; null when it has none.
    const IniHighlighter* activeHighlighter() const;

    ActiveDocument& m_document;
    AttributeFilter m_filter;
    QList<QPointer<QAction>> m_popupActions;
    QCheckBox* m_fullText = nullptr;
    QListWidget* m_classes = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_alert = nullptr;
    bool m_coloured = true;
    const IniHighlighter* m_listedFor = nullptr; // the highlighter the list was made for
};
