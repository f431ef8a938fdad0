/*
 * Lets a highlighter work out its legend from the rows of a check list and writes the answer back
 * to the widgets. The list is the only place where the check marks live, so both functions read it
 * first.
 */
#include "editor/highlight/AttributeLegend.h"

#include <QListWidget>

#include "editor/highlight/IniHighlighter.h"

namespace {

QVector<LegendLine> linesOf(QListWidget* list)
{
    QVector<LegendLine> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append({list->item(i)->text(), QString(), list->item(i)->checkState() == Qt::Checked});
    return lines;
}

} // namespace

void AttributeLegend::fill(IniHighlighter& high, QListWidget* list, QWidget* notePanel, bool withValues)
{
    QVector<LegendLine> lines = linesOf(list);
    QString note;
    high.fillAttributeFilterList(lines, &note, false, withValues, nullptr);
    // Clearing has to wait until here, because the check marks were read from these same items.
    list->clear();
    for (const LegendLine& l : lines) {
        auto* item = new QListWidgetItem(l.label, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(l.checked ? Qt::Checked : Qt::Unchecked);
    }
    list->setToolTip(high.fileName());
    if (notePanel) {
        notePanel->setToolTip(note);
        notePanel->setVisible(!note.isEmpty());
    }
}

QString AttributeLegend::checkedKeys(IniHighlighter& high, QListWidget* list, bool withValues)
{
    QVector<LegendLine> lines = linesOf(list);
    QString text;
    // The third argument is true here and the list is left untouched: only the text is wanted.
    high.fillAttributeFilterList(lines, nullptr, true, withValues, &text);
    return text;
}
