/*
 * Keeps one tab's document, waiting file and background colour, finds the editor among its child
 * widgets instead of storing it, and repaints when the colour changes.
 */
#include "documents/view/DocumentTab.h"

#include <QPainter>
#include <QVBoxLayout>

#include "documents/model/Document.h"
#include "editor/control/DocEditor.h"

DocumentTab::DocumentTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
}

Document* DocumentTab::document() const
{
    return m_document;
}

void DocumentTab::setDocument(Document* document)
{
    m_document = document;
}

DocEditor* DocumentTab::editor() const
{
    return findChild<DocEditor*>();
}

QString DocumentTab::file() const
{
    // The document is held by a QPointer, so once it is deleted the waiting file answers again.
    return m_document ? m_document->path() : m_waitingFile;
}

void DocumentTab::clear()
{
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child))
            delete w;
}

void DocumentTab::setColor(const QColor& c)
{
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void DocumentTab::paintEvent(QPaintEvent* e)
{
    // Until a colour is set it is invalid, and nothing is filled.
    if (m_color.isValid()) {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }
    QWidget::paintEvent(e);
}
