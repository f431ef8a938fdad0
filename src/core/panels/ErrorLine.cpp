/*
 * Places the host's one error label under a panel and measures the room it takes. showPanelError
 * resizes the panel itself, while showErrorLine only returns the new bottom and leaves the
 * resizing to its caller. Both move the same label between parents, so its current parent tells
 * which panel holds the line.
 */
#include "core/panels/ErrorLine.h"

#include <QDialog>
#include <QLabel>

#include "core/panels/ControlTags.h"
#include "core/panels/InputPanel.h"
#include "core/panels/InputPanelHost.h"

namespace {
// Only the first bar splits: "a|b|c" gives the caption "a" and the hint "b|c".
void splitInto(QLabel* label, const QString& text)
{
    const int bar = text.indexOf(QLatin1Char('|'));
    label->setText(bar < 0 ? text : text.left(bar));
    label->setToolTip(bar < 0 ? text : text.mid(bar + 1));
}
} // namespace

int showPanelError(InputPanelHost& host, const QString& panelName, const QString& message)
{
    QWidget* panel = host.panel(panelName);
    QLabel* label = host.errorLabel();
    if (!panel || !label)
        return 0;
    // A positive Tag is the height without the line, so repeated messages do not add up: with Tag
    // 200 and a label 20 high the panel becomes 224, and 200 again once cleared.
    const int top = controls::tagOf(panel) > 0 ? controls::tagOf(panel) : panel->height();
    if (message.isEmpty()) {
        // The label may be serving another panel by now; then it stays visible.
        if (label->parentWidget() == panel)
            label->hide();
        panel->resize(panel->width(), top);
        return top;
    }
    label->setParent(panel);
    label->setText(message);
    label->setGeometry(4, top, panel->width() - 8, label->heightForWidth(panel->width() - 8) + 4);
    // setParent hides a widget, so the label must be shown again after the move.
    label->show();
    panel->resize(panel->width(), top + label->height() + 4);
    return panel->height();
}

int showErrorLine(InputPanelHost& host, const QString& text, int top, QWidget* panel)
{
    QLabel* label = host.errorLabel();
    if (!label)
        return top;
    if (text.isEmpty()) {
        label->hide();
        label->setParent(host.dialog());
        label->clear();
        label->setToolTip(QString());
        label->setContentsMargins(0, 0, 0, 0);
        return top;
    }
    if (panel && label->parentWidget() != panel)
        label->setParent(panel);
    splitInto(label, text);
    label->setContentsMargins(0, 0, 0, 4);
    const int width = panel ? panel->width() - 2 : label->width();
    label->setGeometry(1, top, width, label->heightForWidth(width) + 4);
    label->show();
    return top + label->height();
}

void setErrorLabelText(QLabel* label, const QString& text)
{
    if (label)
        splitInto(label, text);
}
