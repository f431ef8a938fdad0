#pragma once
// The spelling settings `pSpell`: the checker's library, the dictionaries' folder, own words.
#include "core/panels/InputPanel.h"

class SpellPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit SpellPanel(InputPanelHost& host);

    PanelCommand escapeCommand() const override;
};
