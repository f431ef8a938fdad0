#include "app/options/DownloadPanel.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelForm.h"

DownloadPanel::DownloadPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    // Its radio buttons carry setting 257 (where a finished download is shown).
    buildForm(this,
              {
                  {R::Edit, "edt_dwn1", "Mappa:"},
                  {R::Check, "chk_dwn6", "Megnyitás letöltés után"},
                  {R::Radio, "chk_dwn1", "A bal panel állományai között"},
                  {R::Radio, "chk_dwn2", "Windows Intézőben"},
                  {R::Radio, "chk_dwn3", "Nincs"},
                  {R::Buttons, "btndown1"},
              });
    controls::control<QRadioButton>(this, "chk_dwn1")->setChecked(true);
}

void DownloadPanel::prepareAtCreation()
{
    // Setting 257 picks the radio button; 1 leaves the form's choice.
    const int where = nrv::settings().integer(Setting::DownloadOpenWith);
    if (where == 2)
        controls::control<QRadioButton>(this, "chk_dwn2")->setChecked(true);
    else if (where == 3)
        controls::control<QRadioButton>(this, "chk_dwn3")->setChecked(true);
    controls::control<QAbstractButton>(this, "btndown1")->setText(nrv::texts().word(61));
}
