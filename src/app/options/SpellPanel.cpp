/*
 * Builds the spelling panel from four form rows (two path fields, a word list, the buttons) and
 * makes Esc run the Cancel button's click command.
 */
#include "app/options/SpellPanel.h"

#include "core/panels/PanelForm.h"

SpellPanel::SpellPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    buildForm(this, {
        {R::Edit, "edtspell1", "Helyesírás-ellenőrző könyvtár:"},
        {R::Edit, "edtspell2", "Szótárak mappája:"},
        {R::List, "lstspellwords", "Saját szavak:"},
        {R::Buttons, "btnsave31,btncancel01"},
    });
}

PanelCommand SpellPanel::escapeCommand() const
{
    return {QStringLiteral("btncancel01Click"), QString()};
}
