/*
 * Declares the backup page as a table of form rows, most of them tied to a setting, and adds what
 * the table cannot express. The constructor hands the table to the base page and marks the header
 * field for escapes; prepareAtCreation() completes a label and connects the folder button.
 * validate() checks the numbers typed for the intervals, and pickFolder() changes only the folder
 * field, not the store's root.
 */
#include "documents/backup/BackupOptionsPage.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>

#include "core/Services.h"
#include "documents/backup/BackupService.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsUi.h"
#include "utils/TextPlaces.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

// Rows between Group and End lie inside the group box. Rows without a setting (the group, the
// button, the end and stretch marks) store nothing. The code below finds its controls by these
// tags, so a renamed tag must change there too.
const OptionLine kBackupLines[] = {
    {{R::Check, "chk_opt1", "Figyelmeztetések megjelenítése"}, S::ProgramAlert},
    {{R::Check, "chk_opt69", "Biztonsági mentés frissítés előtt (%s)"}, S::ProgramBackupWhenUpdate},
    {{R::Group, "grp_opt31", "Biztonsági mentés"}},
    {{R::Check, "chk_opt91", "Időzített biztonsági mentés:"}, S::BackupAutobackup},
    {{R::Edit, "edtopt57", "Mentés gyakorisága (perc):"}, S::BackupInterval},
    {{R::End}},
    {{R::Check, "chk_opt93", "Utolsó állapot másolata"}, S::BackupCreateLast},
    {{R::Edit, "edtopt60", "Másolat gyakorisága (perc):"}, S::BackupCreateLastInterval},
    {{R::Edit, "edtopt56", "Biztonsági mentések mappája:"}, S::BackupDir},
    {{R::Button, "btnopen4", "Mappa..."}},
    {{R::Edit, "edtopt59", "Kizárt típusok:"}, S::BackupExceptions},
    // The defaults button of the programs page (157) resets the header.
    {{R::Edit, "edtopt66", "Titkosított állomány fejléce:"}, S::ProgramSecretedFileHeader},
    {{R::Stretch}},
};
const OptionsPageDeclaration kBackupPage{131, "opt20", kBackupLines, true};
} // namespace

const OptionsPageDeclaration& backupOptionsPage()
{
    return kBackupPage;
}

// The base class gets the declaration first; its rows must exist when the body runs, since the
// header field is looked up and used at once.
BackupOptionsPage::BackupOptionsPage(DocumentOpener& opener, QWidget* parent) : DeclaredOptionsPage(kBackupPage, parent), m_opener(opener)
{
    // The scrambled-file header holds control bytes: shown and typed as escapes.
    auto header = control<QLineEdit>(this, "edtopt66");
    header->setProperty("nrvEscaped", true);
    header->setToolTip(QStringLiteral("Vezérlőkarakterek: \\xHH, \\uHHHH; fordított perjel: \\\\"));
}

// Replaces the place mark in the update row's label, so "(%s)" becomes "(Backup)", and connects
// the folder button. A second call would connect the button twice.
void BackupOptionsPage::prepareAtCreation()
{
    auto update = control<QAbstractButton>(this, "chk_opt69");
    update->setText(fillPlaces(update->text(), QStringLiteral("Backup")));
    connect(control<QAbstractButton>(this, "btnopen4"), &QAbstractButton::clicked, this, &BackupOptionsPage::pickFolder);
}

bool BackupOptionsPage::validate()
{
    auto group = control<QGroupBox>(this, "grp_opt31");
    auto timed = control<QAbstractButton>(this, "chk_opt91");
    if (!wholeNumber("edtopt57", quoted(withoutColon(group->title()) + QStringLiteral(" > ") + withoutColon(timed->text()))))
        return false;
    // A timer holds about 24 days: a longer interval would stop the backups without a word.
    for (const char* name : {"edtopt57", "edtopt60"}) {
        auto e = control<QLineEdit>(this, name);
        // Qt timers count milliseconds in an int, which ends at 2,147,483,647, or 35,791 whole
        // minutes. A typed 43200 (30 days) is refused here; reading 64 bits keeps much larger
        // numbers comparable too.
        if (e->text().trimmed().toLongLong() > BackupService::kMaxIntervalMinutes) {
            nrv::messages().showBox(QStringLiteral("A biztonsági mentés gyakorisága legfeljebb %1 perc (kb. 24 nap) lehet.")
                                        .arg(BackupService::kMaxIntervalMinutes),
                                    Notice::Warning);
            e->setFocus();
            return false;
        }
    }
    return true;
}

void BackupOptionsPage::pickFolder()
{
    auto e = control<QLineEdit>(this, "edtopt56");
    const QString chosen = userInput::pickFolder(nrv::texts().message(3) + QLatin1Char(':'), e->text());
    // An empty answer means that no folder was chosen, and the field keeps its text.
    if (chosen.isEmpty())
        return;
    if (chosen != e->text()) {
        const QString index = QStringLiteral("backup.lst");
        const QString q = fillPlaces(nrv::texts().message(50), {index, QStringLiteral("\n\n")});
        if (nrv::messages().ask(q, Question::YesNo) == Answer::Yes)
            m_opener.openFile(QDir(e->text()).filePath(index));
    }
    // Set last, because the steps above still read the old folder from the field.
    e->setText(chosen);
}
