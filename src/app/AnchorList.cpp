#include "app/AnchorList.h"

#include <QTabWidget>

#include "app/FeatureSet.h"
#include "editor/capabilities/ActiveDocument.h"
#include "editor/control/TextBuffer.h"
#include "html/table/TableEditorFeature.h"
#include "html/table/TableEditorPanel.h"
#include "html/table/TableModel.h"
#include "utils/AnchorScanner.h"

void AnchorList::jumpToAnchor()
{
    // The anchors of the table editor's cells (column by column, one cell a line) come first,
    // then those of the document (or of the recorded text).
    QStringList cells;
    if (TableEditorPanel* panel = m_features.tableEditor ? m_features.tableEditor->panelIfMade() : nullptr) {
        const TableModel& table = panel->model();
        for (int c = 0; c < table.columns(); ++c)
            for (int r = 0; r < table.rows(); ++r)
                cells << table.text(c, r);
    }
    const QString text = m_tabs.currentIndex() == m_anchorTab && m_active.buffer() ? m_active.buffer()->text() : m_anchorText;
    m_anchors = AnchorScanner::scan(cells.join(QLatin1Char('\n'))) + AnchorScanner::scan(text);
}
