/*
 * Builds a status bar from seven framed panels, each an icon and a text label, and lays a
 * highlight box over panel 3. The setters work by panel index and pass over an index out of range,
 * while the getters then return an empty text or 0. Mouse events on the frames come through one
 * event filter that turns them into signals. The box is outside the bar's layout, so it is placed
 * again whenever the bar or panel 3 moves or changes size.
 */
#include "app/frame/PanelStatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "app/frame/HighlightPainter.h"

HighlightBox::HighlightBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paintBoxStatus"));
    hide();
}

void HighlightBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    HighlightPainter::paint(p, rect(), level, palette().color(QPalette::Window), levelColors, text);
}

void HighlightBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("Status2"));
    // At least 21 pixels, more for a tall font: a font height of 16 gives 24.
    setFixedHeight(qMax(21, fontMetrics().height() + 8));
    // A positive width is fixed, -1 takes the remaining room and 0 hides the panel, so the last
    // three start hidden.
    static const int widths[kPanels] = {160, 65, 65, -1, 0, 0, 0};
    for (int i = 0; i < kPanels; ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Status2_panel%1").arg(i));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Sunken);
        auto* lay = new QHBoxLayout(frame);
        lay->setContentsMargins(3, 0, 3, 0);
        lay->setSpacing(3);
        auto* icon = new QLabel(frame);
        icon->setFixedSize(16, 16);
        icon->hide();
        auto* text = new QLabel(frame);
        // Texts are shown as written: a found tag "<p>" is no paragraph mark.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(i == 3 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
        // With its size hint ignored, the label cannot push the bar wider, however long the text.
        if (i == 3)
            text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (i == 5) {
            QFont f = text->font();
            f.setBold(true);
            text->setFont(f);
        }
        lay->addWidget(icon);
        lay->addWidget(text, 1);
        frame->installEventFilter(this);
        addWidget(frame, i == 3 ? 1 : 0);
        // The record must be filled before setPanelWidth, which reaches the frame through it.
        m_panels[i] = {frame, icon, text, 0, QString()};
        setPanelWidth(i, widths[i]);
    }
    m_panels[5].hint = QStringLiteral("process");
    // Created after the panels, so it stacks above them when shown.
    m_box = new HighlightBox(this);
    placeBox();
}

void PanelStatusBar::placeBox()
{
    // Over the information panel, at most 441 pixels wide.
    const QRect info = m_panels[3].frame->geometry();
    // Until the information panel has a usable width, fixed numbers stand in. After that the box
    // follows it: a panel 300 wide gives a box of 300, one 900 wide a box of 441.
    const int left = info.isValid() && info.width() > 0 ? info.left() : 432;
    const int width = info.isValid() && info.width() > 0 ? qMin(441, info.width()) : 441;
    m_box->setGeometry(left, 0, width, height());
}

bool PanelStatusBar::event(QEvent* e)
{
    const bool r = QStatusBar::event(e);
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
        placeBox();
    return r;
}

void PanelStatusBar::setPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= kPanels)
        return;
    QLabel* l = m_panels[panel].text;
    // A panel is one line high: a text of several lines shows them one after the other (the
    // welcome's lines stood on top of each other, cut in half).
    const bool lines = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    l->setText(lines ? text.simplified() : text);
    // The label may hold the joined lines, so panelText reads the unchanged text from this
    // property.
    l->setProperty("nrvWholeText", text);
    if (panel == 3) {
        // A long text must not widen the window: elide it and keep the whole text as hint.
        l->setToolTip(text);
    } else if (Panel& p = m_panels[panel]; p.width > 0) {
        // The fixed widths are the least: a word wider in this system's font widens its panel
        // (and it stays so, so that the panels beside it do not jump at every change).
        const QMargins margins = p.frame->layout()->contentsMargins();
        // Text, margins, spare pixels and a visible icon add up: a text 70 wide needs 70 + 3 + 3 +
        // 4 + 4 = 84, or 103 with the icon. A panel set to 65 then grows to 84, while its recorded
        // width stays 65.
        const int needed = l->fontMetrics().horizontalAdvance(l->text()) + margins.left() + margins.right() + 4
            + (p.icon->isVisible() ? p.icon->width() + 3 : 0) + 4;
        if (needed > p.frame->width() && needed > p.width)
            p.frame->setFixedWidth(needed);
    }
}

QString PanelStatusBar::panelText(int panel) const
{
    return (panel >= 0 && panel < kPanels) ? m_panels[panel].text->property("nrvWholeText").toString() : QString();
}

void PanelStatusBar::setPanelWidth(int panel, int width)
{
    if (panel < 0 || panel >= kPanels)
        return;
    Panel& p = m_panels[panel];
    p.width = width;
    if (width == 0) {
        p.frame->hide();
        return;
    }
    if (width > 0)
        p.frame->setFixedWidth(width);
    else {
        // Lifts the limits an earlier fixed width left behind; without this the panel could not
        // stretch again.
        p.frame->setMinimumWidth(10);
        p.frame->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    p.frame->show();
}

int PanelStatusBar::panelWidth(int panel) const
{
    return (panel >= 0 && panel < kPanels) ? m_panels[panel].width : 0;
}

void PanelStatusBar::setPanelIcon(int panel, const QString& iconName)
{
    if (panel < 0 || panel >= kPanels)
        return;
    QLabel* icon = m_panels[panel].icon;
    if (iconName.isEmpty()) {
        icon->clear();
        icon->hide();
        return;
    }
    icon->setPixmap(QIcon::fromTheme(iconName).pixmap(16, 16));
    icon->show();
}

void PanelStatusBar::setPanelHint(int panel, const QString& hint)
{
    if (panel < 0 || panel >= kPanels)
        return;
    m_panels[panel].hint = hint;
    // Over panel 3's label, the label's own tooltip with the whole text comes before this one.
    m_panels[panel].frame->setToolTip(hint);
}

QString PanelStatusBar::panelHint(int panel) const
{
    return (panel >= 0 && panel < kPanels) ? m_panels[panel].hint : QString();
}

// Handled presses are consumed here and do not travel on to the bar. A double click arrives as a
// press and then a double-click event, so it emits panelClicked first and barDoubleClicked after
// it.
bool PanelStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panels[3].frame && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeBox();
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < kPanels; ++i) {
            if (watched == m_panels[i].frame) {
                if (event->type() == QEvent::MouseButtonDblClick)
                    emit barDoubleClicked();
                else
                    emit panelClicked(i);
                return true;
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

// Reached for double clicks outside the panels, as the filter consumes those on the frames; the
// signal is thus not sent twice.
void PanelStatusBar::mouseDoubleClickEvent(QMouseEvent*)
{
    emit barDoubleClicked();
}

void PanelStatusBar::resizeEvent(QResizeEvent* e)
{
    QStatusBar::resizeEvent(e);
    placeBox();
}
