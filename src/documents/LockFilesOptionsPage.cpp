/*
 * Builds an options page from a table of rows and adds by hand what the table cannot express. Edit
 * rows name the setting they belong to, while the three radio buttons share one stored number:
 * load() turns it into a checked button and chosenMode() turns the button back into the number.
 * needsRestart() compares that number with the stored one, so it has to be asked before save()
 * makes them equal.
 */
#include "documents/LockFilesOptionsPage.h"

#include <QLabel>
#include <QRadioButton>

#include "core/Services.h"
#include "core/panels/ControlTags.h"
#include "core/settings/Settings.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

// The tags here are also looked up by name in the constructor, prepareAtCreation() and validate();
// renaming one means changing it there too.
const OptionLine kLockFileLines[] = {
    {{R::Edit, "edtopt11", "@lbl_opt11 Kiszolgáló időtúllépése (mp):"}, S::ProgramTimeOut},
    {{R::Group, "grp_opt26", "Zárolófájlok"}},
    {{R::Edit, "edtopt54", "Sablon:"}, S::ProgramLockFiles},
    {{R::Edit, "edtopt55", "Távoli sablon:"}, S::ProgramLockFile},
    {{R::Edit, "edtopt61", "Tartalom:"}, S::ProgramLockFileContent},
    // The three choices of setting 265, which the page moves itself.
    {{R::Radio, "chk_opt83", "Zárolófájl készítése mindig"}},
    {{R::Radio, "chk_opt84", "Csak hálózati meghajtón"}},
    {{R::Radio, "chk_opt85", "Soha"}},
    {{R::None}, S::ProgramLockFileCreateMode},
    {{R::End}},
    {{R::Edit, "edtopt67", "Hivatkozás előtagok:"}, S::EditorHyperLinkBrowserPrefixes},
    {{R::Edit, "edtopt68", "Futtatási előtagok:"}, S::EditorHyperLinkExecPrefixes},
    {{R::Stretch}},
};
const OptionsPageDeclaration kLockFilePage{132, "opt11", kLockFileLines};
} // namespace

const OptionsPageDeclaration& lockFilesOptionsPage()
{
    return kLockFilePage;
}

LockFilesOptionsPage::LockFilesOptionsPage(QWidget* parent) : DeclaredOptionsPage(kLockFilePage, parent)
{
    m_always = control<QRadioButton>(this, "chk_opt83");
    m_network = control<QRadioButton>(this, "chk_opt84");
    m_never = control<QRadioButton>(this, "chk_opt85");
}

void LockFilesOptionsPage::prepareAtCreation()
{
    // The hint the number check quotes.
    control<QLabel>(this, "lbl_opt11")->setToolTip(QStringLiteral("Ennyi másodperc után a kapcsolat megszakad"));
}

void LockFilesOptionsPage::load()
{
    // A stored value other than 2 or 3, such as 0, falls to "always", so one button is checked
    // whatever was stored.
    const int mode = nrv::settings().integer(Setting::ProgramLockFileCreateMode);
    (mode == 2 ? m_network : mode == 3 ? m_never : m_always)->setChecked(true);
}

bool LockFilesOptionsPage::validate()
{
    return wholeNumber("edtopt11", labelWithHint("lbl_opt11"));
}

int LockFilesOptionsPage::chosenMode() const
{
    // The reverse of load(): 2 for network drives, 3 for never, and 1 when neither of those
    // buttons is checked.
    return m_network->isChecked() ? 2 : m_never->isChecked() ? 3 : 1;
}

bool LockFilesOptionsPage::needsRestart() const
{
    return chosenMode() != nrv::settings().integer(Setting::ProgramLockFileCreateMode);
}

void LockFilesOptionsPage::save()
{
    nrv::settings().setInteger(Setting::ProgramLockFileCreateMode, chosenMode());
}
