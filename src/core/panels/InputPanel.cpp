#include "core/panels/InputPanel.h"

#include <QDialog>

#include "core/panels/InputPanelHost.h"

InputPanel::InputPanel(InputPanelHost& host, QWidget* parent) : QWidget(parent), m_host(host) {}

bool InputPanel::runOnDialog(const QString& caption, const QString& helpKey, bool modal)
{
    if (!m_host.showPanel(caption, objectName(), helpKey))
        return false;
    if (modal)
        m_host.dialog()->exec();
    else
        m_host.dialog()->show();
    return true;
}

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
