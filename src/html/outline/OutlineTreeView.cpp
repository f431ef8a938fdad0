#include "html/outline/OutlineTreeView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "core/Services.h"
#include "html/outline/OutlineModel.h"
#include "utils/ColorNames.h"

namespace {
// Two lines under the text in the colour of the node's language (the text's own colour
// without one), so that the languages of a page stand apart.
class LanguageUnderline : public QStyledItemDelegate
{
public:
    LanguageUnderline(OutlineTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!m_view->coloured())
            return;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString language = index.data(OutlineModel::LanguageRole).toString();
        QColor colour = opt.palette.color(QPalette::Text);
        if (!language.isEmpty()) {
            const int c = colorFromName(language);
            colour = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
        const QRect text = m_view->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_view);
        const int width = qMin(text.width(), opt.fontMetrics.horizontalAdvance(opt.text) + 2);
        const int y = text.center().y() + opt.fontMetrics.height() / 2;
        painter->save();
        painter->setPen(QPen(colour, 1));
        painter->drawLine(text.left() + 1, y - 1, text.left() + width, y - 1);
        painter->drawLine(text.left() + 1, y + 1, text.left() + width, y + 1);
        painter->restore();
    }

private:
    OutlineTreeView* m_view;
};
} // namespace

OutlineTreeView::OutlineTreeView(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LanguageUnderline(this));
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { emit nodeActivated(index, false); });
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // Setting 436 off: a single click activates.
        if (nrv::settings().text(Setting::ProgramDBLClickEnable).trimmed() == QLatin1String("0"))
            emit nodeActivated(index, false);
    });
}

void OutlineTreeView::setColoured(bool on)
{
    m_coloured = on;
    viewport()->update();
}

void OutlineTreeView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && currentIndex().isValid()) {
        emit nodeActivated(currentIndex(), key != Qt::Key_Space);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void OutlineTreeView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (model() && model()->rowCount() == 0 && !m_emptyText.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, m_emptyText);
    }
}
