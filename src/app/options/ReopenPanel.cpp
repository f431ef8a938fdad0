/*
 * Lays out the panel for reopening files: a search field, the list, a filter for existing files
 * and two buttons.
 */
#include "app/options/ReopenPanel.h"

#include "core/panels/ControlTags.h"
#include "core/panels/PanelForm.h"

ReopenPanel::ReopenPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    buildForm(this, {
        {R::Edit, "edtreopen1", "Keresés:"},
        {R::List, "lstreopenlist", nullptr},
        {R::Check, "chk_reopen1", "Csak a létező állományok"},
        {R::Buttons, "btnok13,btncancel33"},
    });
}

void ReopenPanel::prepareAtCreation()
{
    dlg::setTag(dlg::findNamed(this, QStringLiteral("lstreopenlist")), 0);
}

// Enter acts as btnok13, whatever modifier keys are held.
PanelCommand ReopenPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnok13Click"), QStringLiteral("btnok13")};
}
