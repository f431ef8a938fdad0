#pragma once
// The command-output list `lcmd` with the Tidy bar `tbtidy` beside it: Tidy's blocks and the
// output of user commands, drawn with their markers and colours. A click on a message jumps to
// its place in the document; Left and Right step between errors, Ctrl with them between
// blocks, Enter gives the focus back to the document. The bar and the list are made when the
// panel first shows or lines come.
#include "core/widgets/LazyWidget.h"

class QListWidget;
class QListWidgetItem;
class QToolBar;

class OutputListPanel : public LazyWidget
{
    Q_OBJECT
public:
    explicit OutputListPanel(QWidget* parent = nullptr);

    // Lines at the end, the oldest dropped beyond `maxLines` (setting 244); the last selected.
    void addLines(const QStringList& lines);
    void clear();
    QStringList lines() const;
    // The selected lines in list order, joined with line breaks; a line's "|prefix|" goes.
    QString selectedText() const;
    static QString withoutPrefix(const QString& line);
    int currentRow() const;
    void setCurrentRow(int row);
    // These make the bar and the list.
    QListWidget* list() const
    {
        contents();
        return m_list;
    }
    QToolBar* toolBar() const
    {
        contents();
        return m_bar;
    }

    // Steps to the nearest error (or, with `blocks`, block opening line) after or before the
    // selected line; false when there is none.
    bool step(bool forward, bool blocks);
    // The selected line's jump: emits jumpRequested for a positioned message.
    void jumpToCurrent();
    // The selected line's text for a web search; empty when it has none.
    QString currentSearchText() const;

signals:
    // A message line was chosen: its document and place (column 0 when Tidy gave none).
    void jumpRequested(const QString& fileName, int line, int column);
    // Enter on the list.
    void documentFocusRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* makeContents() override;

private:
    QListWidget* m_list = nullptr;
    QToolBar* m_bar = nullptr;
};
