/*
 * Turns a checkable group box into one option of an exclusive choice. A click runs choose, which
 * checks this box and clears its partners, while setChecked from code emits no clicked signal and
 * so reaches no partner. QGroupBox disables the fields of a cleared box, so the event handlers
 * enable them again after the base class has run.
 */
#include "core/widgets/ChoiceGroupBox.h"

#include <QChildEvent>
#include <QProxyStyle>

namespace {
// The title's check box is drawn as a radio button.
class RadioGlyphStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox && qobject_cast<const QGroupBox*>(widget))
            element = PE_IndicatorRadioButton;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};
} // namespace

ChoiceGroupBox::ChoiceGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    auto* glyph = new RadioGlyphStyle;
    // setStyle takes no ownership, so the box becomes the parent that deletes the style.
    glyph->setParent(this);
    setStyle(glyph);
    setCheckable(true);
    connect(this, &QGroupBox::toggled, this, &ChoiceGroupBox::enableFields);
    connect(this, &QGroupBox::clicked, this, [this](bool checked) {
        // A click on the chosen box has just cleared it, so it is checked again and the partners
        // stay as they are.
        if (checked)
            choose();
        else
            setChecked(true);
    });
}

void ChoiceGroupBox::makeChoice(const QList<ChoiceGroupBox*>& boxes)
{
    for (ChoiceGroupBox* box : boxes) {
        box->m_partners = boxes;
        box->m_partners.removeAll(box);
    }
}

void ChoiceGroupBox::choose()
{
    setChecked(true);
    for (ChoiceGroupBox* other : std::as_const(m_partners))
        other->setChecked(false);
}

void ChoiceGroupBox::enableFields()
{
    // A disabled box leaves its fields alone; changeEvent comes back here once it is enabled.
    if (!isEnabled())
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(true);
}

void ChoiceGroupBox::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event); // a cleared box disables its fields when it is enabled
    if (event->type() == QEvent::EnabledChange)
        enableFields();
}

void ChoiceGroupBox::childEvent(QChildEvent* event)
{
    QGroupBox::childEvent(event); // a cleared box disables a field when it is added or polished
    if ((event->added() || event->polished()) && event->child()->isWidgetType() && isEnabled())
        static_cast<QWidget*>(event->child())->setEnabled(true);
}
