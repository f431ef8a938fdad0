#include "editor/completion/CompletionPopup.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "editor/completion/FormattedText.h"

namespace {

// Draws a row's formatted runs, each column at its left edge.
class FormattedDelegate : public QStyledItemDelegate
{
public:
    explicit FormattedDelegate(CompletionPopup* popup) : QStyledItemDelegate(popup), m_popup(popup) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        p->save();
        p->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
        const QString formatted = index.data(Qt::UserRole).toString();
        const QList<int> cols = m_popup->columnX();
        int x = opt.rect.left() + 2;
        int column = 0;
        for (const FormattedRun& r : FormattedText::parse(formatted)) {
            while (column < r.column) {
                ++column;
                int colX = opt.rect.left() + 2 + (column - 1 < cols.size() ? cols.at(column - 1) : 0);
                x = qMax(x + 4, colX);
            }
            x += r.hspace;
            QFont f = opt.font;
            f.setBold(r.fontStyle & 1);
            f.setItalic(r.fontStyle & 2);
            f.setUnderline(r.fontStyle & 4);
            f.setStrikeOut(r.fontStyle & 8);
            p->setFont(f);
            QColor c = selected ? opt.palette.highlightedText().color() : (r.color.isValid() ? r.color : opt.palette.text().color());
            p->setPen(c);
            QFontMetrics fm(f);
            QRect tr(x, opt.rect.top(), fm.horizontalAdvance(r.text) + 1, opt.rect.height());
            p->drawText(tr, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, r.text);
            x += fm.horizontalAdvance(r.text);
        }
        p->restore();
    }

private:
    CompletionPopup* m_popup;
};

} // namespace

CompletionPopup::CompletionPopup(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setAutoFillBackground(true);
    m_title->setBackgroundRole(QPalette::Button);
    m_title->hide();
    m_list = new QListWidget(this);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new FormattedDelegate(this));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lay->addWidget(m_title);
    lay->addWidget(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { emit rowActivated(m_list->row(it)); });
}

void CompletionPopup::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

QString CompletionPopup::title() const
{
    return m_title->text();
}

void CompletionPopup::setRows(const QStringList& formatted, const QList<int>& columnX)
{
    m_columnX = columnX;
    m_list->clear();
    for (const QString& f : formatted) {
        auto* it = new QListWidgetItem(FormattedText::plain(f), m_list);
        it->setData(Qt::UserRole, f);
    }
    if (!formatted.isEmpty())
        m_list->setCurrentRow(0);
}

int CompletionPopup::rowCount() const
{
    return m_list->count();
}

int CompletionPopup::currentRow() const
{
    return m_list->currentRow();
}

void CompletionPopup::setCurrentRow(int row)
{
    if (row >= 0 && row < m_list->count()) {
        m_list->setCurrentRow(row);
        m_list->scrollToItem(m_list->item(row));
    }
}

void CompletionPopup::moveBy(int rows)
{
    if (m_list->count() == 0)
        return;
    int r = m_list->currentRow() < 0 ? 0 : m_list->currentRow() + rows;
    setCurrentRow(qBound(0, r, m_list->count() - 1));
}

void CompletionPopup::setGeometryFor(const QPoint& globalBelowCaret, int width, int lines, const QFont& font)
{
    m_lines = qMax(1, lines);
    m_list->setFont(font);
    const int rowH = QFontMetrics(font).height() + 2;
    const int h = m_lines * rowH + 2 * m_list->frameWidth() + (m_title->isVisible() ? m_title->sizeHint().height() : 0) + 2;
    QRect r(globalBelowCaret, QSize(qMax(60, width), h));
    if (QScreen* s = QApplication::screenAt(globalBelowCaret)) {
        const QRect avail = s->availableGeometry();
        if (r.bottom() > avail.bottom())
            r.moveBottom(globalBelowCaret.y() - rowH - 2);
        if (r.right() > avail.right())
            r.moveRight(avail.right());
    }
    setGeometry(r);
}
