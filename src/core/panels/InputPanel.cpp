#include "core/panels/InputPanel.h"

InputPanel::InputPanel(InputPanelHost& host, QWidget* parent) : QWidget(parent), m_host(host) {}

bool InputPanel::keyPressed(QKeyEvent*)
{
    return false;
}

PanelCommand InputPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {};
}

bool InputPanel::takeTagAttributes(const QString&)
{
    return false;
}
