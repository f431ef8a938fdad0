/*
 * Shows the rows of a completion list and paints their formatted text in aligned columns. Rows
 * arrive through setRows() with their column edges; the delegate reads both back when it paints,
 * and widestRow() measures with the same layout routine, so measured and painted widths agree. The
 * title and rows have to be set before setGeometryFor(), since the widest row can decide the
 * width. Row numbers here are positions in the rows last set; the caller maps them to its own
 * entries.
 */
#include "editor/completion/CompletionPopup.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "editor/completion/FormattedText.h"

namespace {

// Walks a row's formatted runs as they are drawn: each run with its font and its left edge, each
// column starting at its left edge (or just after the text before it). Returns the row's width.
template <typename Visit> int layOutRow(const QString& formatted, const QFont& font, const QList<int>& columnX, Visit visit)
{
    int x = 2;
    int column = 0;
    for (const FormattedRun& r : FormattedText::parse(formatted)) {
        // Columns can be skipped, so the loop steps through those between. With an edge of 50,
        // text ending at x = 32 is followed by column 1 at max(36, 52) = 52; text ending at 62
        // pushes it to 66. A column without an edge starts 4 pixels after the text before it.
        while (column < r.column) {
            ++column;
            const int colX = 2 + (column - 1 < columnX.size() ? columnX.at(column - 1) : 0);
            x = qMax(x + 4, colX);
        }
        x += r.hspace;
        QFont f = font;
        f.setBold(r.fontStyle & 1);
        f.setItalic(r.fontStyle & 2);
        f.setUnderline(r.fontStyle & 4);
        f.setStrikeOut(r.fontStyle & 8);
        const int advance = QFontMetrics(f).horizontalAdvance(r.text);
        visit(r, f, x, advance);
        x += advance;
    }
    return x + 2;
}

// Draws a row's formatted runs, each column at its left edge.
class FormattedDelegate : public QStyledItemDelegate
{
public:
    explicit FormattedDelegate(CompletionPopup* popup) : QStyledItemDelegate(popup), m_popup(popup) {}

    // The formatted source comes from Qt::UserRole; the item's display text is the plain form and
    // is not what gets drawn. A selected row gives up its run colours for the palette's
    // highlighted text.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        p->save();
        p->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
        layOutRow(index.data(Qt::UserRole).toString(), opt.font, m_popup->columnX(),
                  [&](const FormattedRun& r, const QFont& f, int x, int advance) {
                      p->setFont(f);
                      p->setPen(selected ? opt.palette.highlightedText().color()
                                         : FormattedText::readableOn(r.color, opt.palette.base().color(), opt.palette.text().color()));
                      const QRect tr(opt.rect.left() + x, opt.rect.top(), advance + 1, opt.rect.height());
                      p->drawText(tr, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, r.text);
                  });
        p->restore();
    }

private:
    CompletionPopup* m_popup;
};

} // namespace

// A tooltip window that shows without activating and takes no focus keeps the keyboard in the
// editor; CompletionProposal cancels the list when its editor loses the focus.
CompletionPopup::CompletionPopup(QWidget* parent) : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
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
    // Rows outside the list are ignored, which covers an empty list too.
    if (row >= 0 && row < m_list->count()) {
        m_list->setCurrentRow(row);
        m_list->scrollToItem(m_list->item(row));
    }
}

void CompletionPopup::moveBy(int rows)
{
    if (m_list->count() == 0)
        return;
    // With no current row the step is ignored and the first row is taken. Otherwise the target is
    // clamped: row 5 of 10 plus a page of 8 gives 13, which becomes 9.
    int r = m_list->currentRow() < 0 ? 0 : m_list->currentRow() + rows;
    setCurrentRow(qBound(0, r, m_list->count() - 1));
}

int CompletionPopup::widestRow(const QFont& font) const
{
    // Long lists (every keyword of a language) are measured by their first rows only.
    constexpr int measured = 500;
    int widest = m_title->isVisible() ? m_title->sizeHint().width() : 0;
    for (int i = 0; i < m_list->count() && i < measured; ++i)
        widest = qMax(
            widest,
            layOutRow(m_list->item(i)->data(Qt::UserRole).toString(), font, m_columnX, [](const FormattedRun&, const QFont&, int, int) {}));
    return widest;
}

void CompletionPopup::setGeometryFor(const QPoint& globalBelowCaret, int width, int lines, const QFont& font)
{
    m_lines = qMax(1, lines);
    m_list->setFont(font);
    const int rowH = QFontMetrics(font).height() + 2;
    const int h = m_lines * rowH + 2 * m_list->frameWidth() + (m_title->isVisible() ? m_title->sizeHint().height() : 0) + 2;
    QScreen* screen = QApplication::screenAt(globalBelowCaret);
    // The list's own width is the least; a wider row widens it so that no description is cut,
    // up to two thirds of the screen.
    const int widest = widestRow(font) + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width() + 4;
    const int most = screen ? screen->availableGeometry().width() * 2 / 3 : 800;
    // The screen limit holds for the content, not for the asked width: on a 1920 pixel screen the
    // limit is 1280, so content of 1500 gets 1280, while an asked width of 1400 stays 1400.
    QRect r(globalBelowCaret, QSize(qMax(qMax(60, width), qMin(widest, most)), h));
    if (screen) {
        const QRect avail = screen->availableGeometry();
        // The given point lies under the caret's line, so the list goes above by stepping up one
        // list row and 2 pixels: with y = 1000 and rows of 18 the bottom lands at 980.
        if (r.bottom() > avail.bottom())
            r.moveBottom(globalBelowCaret.y() - rowH - 2);
        if (r.right() > avail.right())
            r.moveRight(avail.right());
    }
    setGeometry(r);
}
