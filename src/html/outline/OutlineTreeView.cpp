#include "html/outline/OutlineTreeView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "core/Services.h"
#include "html/outline/OutlineModel.h"
#include "utils/ColorNames.h"

namespace {
// Where a node's language differs from its parent's (a style or script block in a page), a
// short bar in the language's colour stands before the node's text, so that the languages of a
// page stand apart without marking every node.
class LanguageMark : public QStyledItemDelegate
{
public:
    LanguageMark(OutlineTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!m_view->coloured())
            return;
        const QString language = index.data(OutlineModel::LanguageRole).toString();
        if (language.isEmpty() || language == index.parent().data(OutlineModel::LanguageRole).toString())
            return;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const int c = colorFromName(language);
        const QColor colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        const QRect text = m_view->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_view);
        const int height = qMin(text.height() - 4, opt.fontMetrics.height());
        // In the gap before the text, clear of its first letter.
        const int left = qMax(opt.rect.left(), text.left() - 3);
        painter->fillRect(QRect(left, text.center().y() - height / 2, 2, height), colour);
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
    setItemDelegate(new LanguageMark(this));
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
