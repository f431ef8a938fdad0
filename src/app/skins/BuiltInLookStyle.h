#pragma once
// The built-in look's style: Fusion, with the program's own parts drawn as the overlay skin's
// rules draw them under a skin: the tool palette's page bar ("toolcomppages": flat tabs, the
// checked one bold on the base colour under a highlight line), its page stack ("pgcomp") and
// the bars on it, whose buttons write in the text colour of that base colour, and the window
// switcher's list ("frmtab"). Drawing them here rather than by a
// style sheet keeps the sheet's style, its parser and its per-widget rule caches out of a start.
// A widget that a style sheet dresses is drawn by the sheet's style: then this style is Fusion.
#include <QProxyStyle>

class BuiltInLookStyle : public QProxyStyle
{
    Q_OBJECT
public:
    BuiltInLookStyle();

    // The application's style becomes this one unless it already is (a change repolishes every widget).
    static void install();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

private:
    // The part `widget` is, when this style draws it itself (no style sheet dresses it).
    enum class Part { None, PageBar, PageButton, PageStack, PageStackBar, PageStackButton, SwitcherList };
    Part partOf(const QWidget* widget) const;
};
