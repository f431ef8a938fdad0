/*
 * Gives panels their way onto the dialog, the default answers to its hooks and a common button
 * row. The defaults claim nothing: no key is used up, Enter runs no command and no tag attributes
 * are taken.
 */
#include "core/panels/InputPanel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"

InputPanel::InputPanel(InputPanelHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{}

bool InputPanel::runOnDialog(const QString& caption, const QString& helpKey, bool modal)
{
    // The host looks the panel up by objectName, so that must be the registered name.
    if (!m_host.showPanel(caption, objectName(), helpKey))
        return false;
    // exec returns only when the dialog closes, so a modal call gives true afterwards, whether it
    // was accepted or cancelled.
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

QPushButton* InputPanel::addActionAndCancel(QBoxLayout* layout, const QString& actionText, const QString& actionName,
                                            const QString& cancelName)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* action = new QPushButton(actionText, this);
    action->setObjectName(actionName);
    auto* cancel = new QPushButton(nrv::texts().word(2), this);
    cancel->setObjectName(cancelName);
    for (QPushButton* b : {action, cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        row->addWidget(b);
    }
    // The row has no parent until this call hands it to the layout.
    layout->addLayout(row);
    return action;
}
