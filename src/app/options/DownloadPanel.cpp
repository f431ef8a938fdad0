/*
 * Asks for a download folder and for what to open afterwards, and reports whether the user
 * confirmed. The constructor builds the form, prepareAtCreation() applies setting 257 and connects
 * the buttons, and prepareToShow() fills an empty folder field. The answer travels through the
 * panel's tag: run() clears it, the confirm button sets it to 1, and run() reads it after the
 * dialog call returns.
 */
#include "app/options/DownloadPanel.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "platform/FileDialogs.h"

DownloadPanel::DownloadPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    setObjectName(QStringLiteral("pDownload"));
    // Its radio buttons carry setting 257 (what opens after the download).
    buildForm(this,
              {
                  {R::Edit, "edt_dwn1", "Mappa:"},
                  {R::Button, "btnbrowse03", "Tallózás..."},
                  {R::Check, "chk_dwn6", "Domainnévnek megfelelő alkönyvtárba"},
                  {R::Group, "grp_dwn1", "Megnyitás a mentés után"},
                  {R::Radio, "chk_dwn1", "Bal eszköztár \"Állományok\" fülén"},
                  {R::Radio, "chk_dwn2", "Fájlkezelőben"},
                  {R::Radio, "chk_dwn3", "Nincs"},
                  {R::End, nullptr, nullptr},
                  {R::Buttons, "btndown1,btncancel_dwn=Mégse"},
              });
    // The lookups in this class use the result directly, so the names must match the rows above.
    controls::control<QLineEdit>(this, "edt_dwn1")
        ->setToolTip(QStringLiteral("A helyi gépen található teljes (abszolút) elérési útvonal (pl. /home/felhasználó/webhely)"));
    controls::control<QRadioButton>(this, "chk_dwn1")->setChecked(true);
}

void DownloadPanel::prepareAtCreation()
{
    // Setting 257 picks the radio button; any other value the first.
    const int where = nrv::settings().integer(Setting::DownloadOpenWith);
    // The radio buttons exclude one another, so checking one of these clears the constructor's
    // choice.
    if (where == 2)
        controls::control<QRadioButton>(this, "chk_dwn2")->setChecked(true);
    else if (where == 3)
        controls::control<QRadioButton>(this, "chk_dwn3")->setChecked(true);
    auto* confirm = controls::control<QAbstractButton>(this, "btndown1");
    confirm->setText(nrv::texts().word(61));
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        // Set before closing, because the tag is what tells run() that this was a confirmation.
        // The cancel button closes without touching it.
        controls::setTag(this, 1);
        if (QDialog* d = host().dialog())
            d->close();
    });
    connect(controls::control<QAbstractButton>(this, "btncancel_dwn"), &QAbstractButton::clicked, this, [this] {
        if (QDialog* d = host().dialog())
            d->close();
    });
    connect(controls::control<QAbstractButton>(this, "btnbrowse03"), &QAbstractButton::clicked, this, [this] {
        auto* folder = controls::control<QLineEdit>(this, "edt_dwn1");
        const QString chosen = selectFolder(this, folder->text(), nrv::texts().general(9));
        // An empty result leaves the folder already entered in place.
        if (!chosen.isEmpty())
            folder->setText(chosen);
    });
}

void DownloadPanel::prepareToShow()
{
    // Without a folder of their own, downloads go into the data folder.
    if (auto* folder = controls::control<QLineEdit>(this, "edt_dwn1"); folder->text().trimmed().isEmpty())
        folder->setText(ProgramFolders::dataDir());
}

bool DownloadPanel::run(const QString& caption)
{
    // Without this reset, a confirmation from an earlier run would still count when the user now
    // cancels.
    controls::setTag(this, 0);
    runOnDialog(caption, QString(), true);
    return controls::tagOf(this) == 1;
}
