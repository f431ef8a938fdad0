/*
 * Keeps one copied cell part in a tagged string and writes it back into a rectangle of cells;
 * paste goes by the tag that copy put in front.
 */
#include "html/table/TableCopyBuffer.h"

#include "html/table/TableModel.h"

void TableCopyBuffer::copy(TableModel& model, int column, int row, Part part, bool cut)
{
    switch (part) {
    case Part::Text:
        // The tag makes the buffer non-empty even for an empty cell, so pasting that copy clears
        // the target cells.
        m_buffer = QLatin1Char('S') + model.text(column, row);
        break;
    case Part::Attributes:
        m_buffer = QLatin1Char('F') + model.attributes(column, row);
        break;
    case Part::Both:
        m_buffer = QLatin1Char('M') + model.text(column, row);
        m_bothAttributes = model.attributes(column, row);
        break;
    }
    if (!cut)
        return;
    // Cleared after the copy is taken; Both passes this test and the next.
    if (part != Part::Attributes)
        model.setText(column, row, QString());
    if (part != Part::Text)
        model.setAttributes(column, row, QString());
}

bool TableCopyBuffer::paste(TableModel& model, const QRect& cells) const
{
    if (m_buffer.isEmpty())
        return false;
    const QChar kind = m_buffer.at(0);
    const QString rest = m_buffer.mid(1);
    if (kind == QLatin1Char('S') || kind == QLatin1Char('M'))
        model.setTextIn(cells, rest);
    if (kind == QLatin1Char('F'))
        model.setAttributesIn(cells, rest);
    if (kind == QLatin1Char('M'))
        model.setAttributesIn(cells, m_bothAttributes);
    return true;
}
