#include "app/skins/BuiltInLookStyle.h"

#include "core/widgets/StyleIcon.h"

#include <QApplication>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace {
bool hasAncestorNamed(const QWidget* widget, QLatin1StringView name)
{
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (p->objectName() == name)
            return true;
    return false;
}

// A page tab's padding around its label (left, top, right, bottom) and the checked tab's top line.
constexpr int PadX = 10, PadTop = 2, PadBottom = 3, CheckedLine = 2;
// What a text-only tab adds around its label beyond the padding, as the overlay's rules measure it.
constexpr int LabelExtra = 3;
constexpr int ListBorder = 2;
} // namespace

BuiltInLookStyle::BuiltInLookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{}

void BuiltInLookStyle::install()
{
    if (!qobject_cast<BuiltInLookStyle*>(QApplication::style()))
        QApplication::setStyle(new BuiltInLookStyle);
}

QIcon BuiltInLookStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    switch (standardIcon) {
    // Every dock and tool bar takes these when it is made, hidden or not; the pictures are read
    // (and the code that reads them mapped) only when a button that shows one is first drawn.
    case SP_TitleBarNormalButton:
    case SP_TitleBarCloseButton:
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton: {
        // The pictures do not depend on the option (which lives only for this call).
        // A style replaced before the picture was first drawn leaves the button without one.
        const QPointer<const BuiltInLookStyle> style(this);
        const QPointer<const QWidget> asker(widget);
        return lazyIcon([style, standardIcon, asker] {
            return style ? style->QProxyStyle::standardIcon(standardIcon, nullptr, asker.data()) : QIcon();
        });
    }
    default:
        break;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

BuiltInLookStyle::Part BuiltInLookStyle::partOf(const QWidget* widget) const
{
    // Under a style sheet the widget's style is the sheet's, which asks this one only for what
    // its rules leave to Fusion.
    if (!widget || widget->style() != this)
        return Part::None;
    if (qobject_cast<const QToolBar*>(widget)) {
        if (widget->objectName() == QLatin1StringView("toolcomppages"))
            return Part::PageBar;
        return hasAncestorNamed(widget, QLatin1StringView("pgcomp")) ? Part::PageStackBar : Part::None;
    }
    if (qobject_cast<const QToolButton*>(widget)) {
        const QWidget* bar = widget->parentWidget();
        if (bar && bar->objectName() == QLatin1StringView("toolcomppages"))
            return Part::PageButton;
        return qobject_cast<const QToolBar*>(bar) && hasAncestorNamed(bar, QLatin1StringView("pgcomp")) ? Part::PageStackButton
                                                                                                        : Part::None;
    }
    if (qobject_cast<const QListWidget*>(widget))
        return hasAncestorNamed(widget, QLatin1StringView("frmtab")) ? Part::SwitcherList : Part::None;
    return widget->objectName() == QLatin1StringView("pgcomp") ? Part::PageStack : Part::None;
}

void BuiltInLookStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A bar's layout takes its margins when the bar is made, before it is named: again here,
    // without the frame.
    const Part part = partOf(widget);
    if ((part == Part::PageBar || part == Part::PageStackBar) && widget->layout()) {
        const int margin = pixelMetric(PM_ToolBarItemMargin, nullptr, widget);
        widget->layout()->setContentsMargins(margin, margin, margin, margin);
    }
}

void BuiltInLookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The bars draw themselves as CE_ToolBar, the page stack and the list as their frame.
    if (element != CE_ToolBar && element != CE_ShapedFrame) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    const QPalette& pal = option->palette;
    switch (partOf(widget)) {
    case Part::PageBar:
        painter->fillRect(r, pal.window());
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pal.mid());
        return;
    case Part::PageStack:
        painter->fillRect(r, pal.base());
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pal.mid());
        return;
    case Part::PageStackBar:
        painter->fillRect(r, pal.base());
        return;
    case Part::SwitcherList:
        painter->fillRect(r.left(), r.top(), r.width(), ListBorder, pal.highlight());
        painter->fillRect(r.left(), r.bottom() - ListBorder + 1, r.width(), ListBorder, pal.highlight());
        painter->fillRect(r.left(), r.top(), ListBorder, r.height(), pal.highlight());
        painter->fillRect(r.right() - ListBorder + 1, r.top(), ListBorder, r.height(), pal.highlight());
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void BuiltInLookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    const Part part = control == CC_ToolButton && tool ? partOf(widget) : Part::None;
    if (part == Part::PageStackButton) {
        // On the page's base colour: its text colour, not the buttons' own.
        QStyleOptionToolButton onPage(*tool);
        onPage.palette.setBrush(QPalette::ButtonText, tool->palette.text());
        QProxyStyle::drawComplexControl(control, &onPage, painter, widget);
        return;
    }
    if (part != Part::PageButton) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A flat tab: the checked one on the base colour under a highlight line, in bold; the one
    // under the mouse on the midlight colour.
    const bool checked = tool->state & State_On;
    const QPalette& pal = tool->palette;
    if (checked) {
        painter->fillRect(tool->rect, pal.base());
        painter->fillRect(tool->rect.left(), tool->rect.top(), tool->rect.width(), CheckedLine, pal.highlight());
    } else if (tool->state & State_MouseOver) {
        painter->fillRect(tool->rect, pal.midlight());
    }
    QStyleOptionToolButton label(*tool);
    label.rect = tool->rect.adjusted(PadX, PadTop + (checked ? CheckedLine : 0), -PadX, -PadBottom);
    label.palette.setBrush(QPalette::ButtonText, checked ? pal.text() : pal.windowText());
    label.font.setBold(checked || label.font.bold());
    QProxyStyle::drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

QSize BuiltInLookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    if (type == CT_ToolButton && option && partOf(widget) == Part::PageButton) {
        const int line = (option->state & State_On) ? CheckedLine : 0;
        return QSize(size.width() + LabelExtra + 2 * PadX, size.height() + LabelExtra + PadTop + PadBottom + line);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int BuiltInLookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The page bar and the bars on the pages have no frame.
    if (metric == PM_ToolBarFrameWidth) {
        const Part part = partOf(widget);
        if (part == Part::PageBar || part == Part::PageStackBar)
            return 0;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect BuiltInLookStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_ShapedFrameContents && partOf(widget) == Part::SwitcherList)
        return option->rect.adjusted(ListBorder, ListBorder, -ListBorder, -ListBorder);
    return QProxyStyle::subElementRect(element, option, widget);
}
