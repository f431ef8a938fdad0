#pragma once
// The options of the running operations `pRunProcess`: whether their log always shows
// (setting 435), and clearing the history of finished operations.
#include "core/panels/InputPanel.h"

class PanelRegistry;
class QCheckBox;

class RunningOperationsPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit RunningOperationsPanel(InputPanelHost& host);

    void prepareAtCreation() override;
    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    QCheckBox* m_logAlways;
};

// The core area's panels of the input dialog.
void registerCorePanels(PanelRegistry& registry);
