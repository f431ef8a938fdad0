/*
 * Lays out one tab sheet without margins or gaps, owns the document state handed to it and fills
 * its background with the sheet's colour.
 */
#include "documents/DocTabSheet.h"

#include "documents/save/IDocumentState.h"

#include <QPainter>
#include <QVBoxLayout>

DocTabSheet::DocTabSheet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
}

DocTabSheet::~DocTabSheet() = default;

void DocTabSheet::setDocumentState(std::unique_ptr<IDocumentState> state)
{
    m_state = std::move(state);
}

void DocTabSheet::setColor(const QColor& c)
{
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void DocTabSheet::paintEvent(QPaintEvent* e)
{
    // An invalid colour, as on a fresh sheet, leaves the widget's usual background.
    if (m_color.isValid()) {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }
    QWidget::paintEvent(e);
}
