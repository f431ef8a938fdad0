#pragma once
// The editing aids `pEditHelps`: the markup aids (tag list, closing tags, completion words) and
// the way to the programming-language definitions and to the options.
#include "core/panels/InputPanel.h"

class DocumentOpener;
class QAbstractButton;
class QGroupBox;
class UsedActionsHistory;

class EditHelpsPanel : public InputPanel
{
    Q_OBJECT
public:
    // `usedActions` (may be null) is the used-actions history (Ctrl+Enter) its button empties.
    EditHelpsPanel(InputPanelHost& host, DocumentOpener& opener, UsedActionsHistory* usedActions = nullptr);

    // Shows the panel, its markup group only for markup
    // documents. After a modal run, true when its options button asked for the options.
    bool run(bool markupDocument, bool modal = true);

    void prepareAtCreation() override;
    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    DocumentOpener& m_opener;
    UsedActionsHistory* m_usedActions;
    QGroupBox* m_markupGroup;
    QAbstractButton* m_options;
};
