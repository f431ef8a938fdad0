#pragma once
// The reopen list `pReopen`: the files opened before, filtered by a search text.
#include "core/panels/InputPanel.h"

class ReopenPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit ReopenPanel(InputPanelHost& host);

    void prepareAtCreation() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
};
