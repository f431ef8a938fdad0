/*
 * Shows command output in a list whose items keep the raw lines, prefixes included; drawing,
 * jumping and walking each interpret that text when they need it. The list and its tool bar are
 * built late: adding lines makes them, while the reading methods answer with empty results until
 * then. A click, Enter or a step to an error ends in jumpToCurrent, which emits jumpRequested only
 * when the line has a position and lies in a block with a file name.
 */
#include "tools/output/OutputListPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>

#include "core/Services.h"
#include "core/settings/Settings.h"
#include "tools/output/OutputLines.h"

namespace {
QColor outputSettingColour(Setting s, const char* fallback)
{
    // The setting holds the digits without "#". Empty and unreadable values both end at the
    // fallback, and since this is read at every paint, a changed colour shows at the next repaint.
    const QString text = nrv::settings().text(s);
    const QColor c(QLatin1Char('#') + (text.isEmpty() ? QString::fromLatin1(fallback) : text));
    return c.isValid() ? c : QColor(QLatin1Char('#') + QString::fromLatin1(fallback));
}

// Draws the whole row itself instead of calling the base class, so the raw prefix never reaches
// the screen. The size hint is still the inherited one, measured on the raw text.
class OutputLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const outputlines::LineLook look = outputlines::lookOf(index.data(Qt::DisplayRole).toString());
        const bool selected = option.state & QStyle::State_Selected;
        // The view uses one painter for its rows, so the font and pen set here must be put back at
        // the end.
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QColor text = selected ? option.palette.highlightedText().color() : option.palette.text().color();
        QColor tone = text;
        switch (look.tone) {
        case outputlines::Tone::Info:
            tone = outputSettingColour(Setting::ProgramInfoColor, "00ff00");
            break;
        case outputlines::Tone::Warning:
            tone = outputSettingColour(Setting::ProgramWarningColor, "ffff00");
            break;
        case outputlines::Tone::Error:
            tone = outputSettingColour(Setting::ProgramErrorColor, "ff0000");
            break;
        case outputlines::Tone::Custom:
            // lookOf gives this tone only for six hex digits, so the colour is valid.
            tone = QColor(QLatin1Char('#') + look.colour);
            break;
        case outputlines::Tone::Text:
            break;
        }
        QRect r = option.rect.adjusted(2, 0, 0, 0);
        if (!look.marker.isEmpty()) {
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            // Measured with the bold font it is drawn in; the normal font's width could leave the
            // box too narrow.
            const QString marker = QStringLiteral(" ") + look.marker + QStringLiteral(" ");
            // The marker on a box of its colour, so that yellow stays readable on white.
            const int w = QFontMetrics(bold).horizontalAdvance(marker);
            painter->fillRect(QRect(r.left(), r.top() + 1, w, r.height() - 2), tone);
            painter->setPen(QColor(Qt::black));
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, marker);
            r.setLeft(r.left() + w + 4);
            painter->setFont(option.font);
            painter->setPen(text);
        } else if (look.tone == outputlines::Tone::Text || look.boldMarker) {
            painter->setPen(text);
        } else {
            // Coloured lines: a light colour on a light background gets a darker shade.
            const bool lightOnLight = option.palette.base().color().lightness() > 160 && tone.lightness() > 160;
            painter->setPen(selected ? text : (lightOnLight ? tone.darker(180) : tone));
        }
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, look.text);
        painter->restore();
    }
};
} // namespace

OutputListPanel::OutputListPanel(QWidget* parent) : LazyWidget(parent)
{
    setObjectName(QStringLiteral("pgcmd"));
    // This layout stays empty until makeContents puts the body into it.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget* OutputListPanel::makeContents()
{
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new QToolBar(body);
    m_bar->setObjectName(QStringLiteral("tbtidy"));
    m_bar->setOrientation(Qt::Vertical);
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(m_bar);
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("lcmd"));
    // The view does not take ownership of a delegate, so the list is made its parent.
    m_list->setItemDelegate(new OutputLineDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Lets the panel see the keys before the list handles them.
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    // Tied to the click and not to the current row, because addLines and step also move that row
    // and must not cause a jump by it.
    connect(m_list, &QListWidget::itemClicked, this, [this] { jumpToCurrent(); });
    this->layout()->addWidget(body);
    return body;
}

void OutputListPanel::addLines(const QStringList& lines)
{
    // Returns before contents(), so an empty result does not build the widgets.
    if (lines.isEmpty())
        return;
    contents();
    // Painting is held back until the lines are added and the old ones cut, so the list is not
    // redrawn for each change.
    m_list->setUpdatesEnabled(false);
    m_list->addItems(lines);
    int maxLines = nrv::settings().integer(Setting::CMDLineLineCount);
    if (maxLines <= 0)
        maxLines = 150;
    // A Tidy block is never cut: the list keeps at least the lines just added.
    maxLines = std::max<int>(maxLines, int(lines.size()));
    while (m_list->count() > maxLines)
        delete m_list->takeItem(0);
    // The newest line becomes current, so a step back starts its search just above it.
    m_list->setCurrentRow(m_list->count() - 1);
    m_list->setUpdatesEnabled(true);
    m_list->scrollToBottom();
}

void OutputListPanel::clear()
{
    if (contentsMade())
        m_list->clear();
}

QStringList OutputListPanel::lines() const
{
    QStringList out;
    if (!contentsMade())
        return out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

QString OutputListPanel::withoutPrefix(const QString& line)
{
    if (!line.startsWith(QLatin1Char('|')))
        return line;
    // "|1|[3,5] - text" becomes "[3,5] - text"; a block line without a second bar is returned
    // whole.
    const qsizetype second = line.indexOf(QLatin1Char('|'), 1);
    return second < 0 ? line : line.mid(second + 1);
}

QString OutputListPanel::selectedText() const
{
    QStringList out;
    // Walks the rows from the top, so the text comes in list order whatever the order of
    // selecting.
    for (int i = 0; contentsMade() && i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            out << withoutPrefix(m_list->item(i)->text());
    return out.join(QLatin1Char('\n'));
}

int OutputListPanel::currentRow() const
{
    return contentsMade() ? m_list->currentRow() : -1;
}

void OutputListPanel::setCurrentRow(int row)
{
    list()->setCurrentRow(row);
}

bool OutputListPanel::step(bool forward, bool blocks)
{
    if (!contentsMade())
        return false;
    const QStringList all = lines();
    // The search skips its start row. With no current row it starts just outside the list, at -1
    // or at the line count, so that the first or last line is tested too.
    const int from = m_list->currentRow() < 0 ? (forward ? -1 : int(all.size())) : m_list->currentRow();
    const int found = blocks ? outputlines::nextBlock(all, from, forward) : outputlines::nextError(all, from, forward);
    if (found < 0)
        return false;
    m_list->clearSelection();
    m_list->setCurrentRow(found);
    // A block opening carries no position, so it is only made current. For an error the list takes
    // the focus before the jump is emitted, leaving a receiver free to move it on.
    if (!blocks) {
        m_list->setFocus();
        jumpToCurrent();
    }
    return true;
}

void OutputListPanel::jumpToCurrent()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QString line = m_list->item(row)->text();
    const auto position = outputlines::positionOf(line);
    if (!position)
        return;
    // The search goes up from the message's own row, so the block's opening line must still be in
    // the list.
    const QString file = outputlines::blockFileOf(lines(), row);
    if (file.isEmpty())
        return;
    // The column is 0 when the message had none that could be read as a number, so receivers must
    // accept it.
    emit jumpRequested(file, position->line, position->column);
}

QString OutputListPanel::currentSearchText() const
{
    const int row = currentRow();
    return row < 0 ? QString() : outputlines::searchTextOf(m_list->item(row)->text());
}

bool OutputListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Left:
            // Left and Right walk the errors, with Ctrl the blocks. The key is used up even when
            // nothing is found, so the list does not scroll sideways instead.
            step(false, ctrl);
            return true;
        case Qt::Key_Right:
            step(true, ctrl);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The message's place first, then the document takes the keyboard there.
            jumpToCurrent();
            emit documentFocusRequested();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
