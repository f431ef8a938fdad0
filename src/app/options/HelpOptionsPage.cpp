/*
 * Offers the folders and switches for help files and references, and starts their relisting or
 * download. Most controls are tied to a setting by the table below; the help-place combo is not,
 * so prepareToShow() selects its line and afterStored() saves it. prepareAtCreation() must come
 * first, because the range check in prepareToShow() relies on the filled combo. Buttons whose
 * service is absent at creation are marked as coming later instead of being connected.
 */
#include "app/options/HelpOptionsPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/ComponentDownloads.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsUi.h"
#include "core/settings/OptionsPageDeclaration.h"
#include "core/settings/Settings.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

const OptionLine kHelpLines[] = {
    // Reset with the defaults of the program page 121; the reference lines with those of 153.
    {{R::Edit, "edtopt17", "Súgóállományok mappája:"}, S::ReferencesCHMHelpDir},
    {{R::Button, "btnopt17", "Mappa..."}},
    {{R::Button, "btn_opt26", "Súgó letöltése"}},
    {{R::Edit, "edtopt23", "Referenciák mappája:"}, S::ReferencesReferenceListDir},
    {{R::Button, "btnopt23", "Mappa..."}},
    {{R::Button, "btnopt24", "Frissítés"}},
    {{R::Check, "chk_opt58", "Referencia a helyi menüben"}, S::ReferencesTruncate},
    {{R::Check, "chk_opt59", "Referencia új lapon"}, S::ReferencesLowerCase},
    {{R::Check, "chk_opt60", "Referencia a súgóablakban"}, S::ReferencesDelete},
    {{R::Check, "chk_opt78", "Online referencia, ha nincs helyi"}, S::ReferencesSearchedText},
    {{R::Button, "btnopt26", "Referenciák letöltése"}},
    // Setting 432, stored by the page as the line's index.
    {{R::Combo, "lstproghelpplace", "Súgóoldal helye:"}},
    {{R::Stretch}},
};
const OptionsPageDeclaration kHelpPage{152, "opthelp", kHelpLines, true};
} // namespace

const OptionsPageDeclaration& HelpOptionsPage::declaration()
{
    return kHelpPage;
}

HelpOptionsPage::HelpOptionsPage()
    : DeclaredOptionsPage(kHelpPage),
      m_helpFolder(control<QLineEdit>(this, "edtopt17")),
      m_helpPlace(control<QComboBox>(this, "lstproghelpplace"))
{}

void HelpOptionsPage::prepareAtCreation()
{
    // The guard keeps a second call from doubling the lines. "%s" is a separator in this text, not
    // a placeholder, and the order of the pieces gives the stored index its meaning.
    if (m_helpPlace->count() == 0)
        m_helpPlace->addItems(nrv::texts().general(317).split(QStringLiteral("%s")));
    // The offline reference pages are read again from the folder in force.
    if (auto* relist = control<QAbstractButton>(this, "btnopt24"); nrv::referenceDocuments())
        connect(relist, &QAbstractButton::clicked, this, [] {
            // The service is asked for again at the click, so no pointer from creation time is
            // kept.
            if (ReferenceDocuments* references = nrv::referenceDocuments())
                references->relist();
        });
    else
        controls::markComingLater(relist);
    // The help files (component 23) and the references (14) come from the download centre,
    // which opens once the options have closed.
    for (const auto& [name, module] : {std::pair{"btn_opt26", 23}, std::pair{"btnopt26", 14}}) {
        auto* button = control<QAbstractButton>(this, name);
        if (!nrv::componentDownloads()) {
            controls::markComingLater(button);
            continue;
        }
        connect(button, &QAbstractButton::clicked, this, [this, button, module = module] { // a copy: clang 14 captures no binding
            // `button` is still read after close(), so closing must not destroy the page at once.
            if (QWidget* dialog = window())
                dialog->close();
            if (ComponentDownloads* downloads = nrv::componentDownloads())
                downloads->request(module, button->text(), true, true, QString());
        });
    }
    connect(control<QAbstractButton>(this, "btnopt17"), &QAbstractButton::clicked, this, [this] { pickFolder(m_helpFolder); });
    connect(control<QAbstractButton>(this, "btnopt23"), &QAbstractButton::clicked, this,
            [this] { pickFolder(control<QLineEdit>(this, "edtopt23")); });
}

void HelpOptionsPage::prepareToShow()
{
    // Shows a path longer than the field in full; it is set on showing only and does not follow
    // later typing.
    m_helpFolder->setToolTip(m_helpFolder->text());
    int place = nrv::settings().integer(Setting::EdithelpOnlineHelpPagePlace);
    // A stored index without a line, such as -1 or 7 among three lines, is replaced by the default
    // for display.
    if (place < 0 || place >= m_helpPlace->count())
        place = nrv::settings().defaultInteger(Setting::EdithelpOnlineHelpPagePlace);
    m_helpPlace->setCurrentIndex(place);
}

void HelpOptionsPage::afterStored()
{
    Settings& s = nrv::settings();
    // An emptied help folder does not stay empty: a relative default takes its place once the
    // page's values are stored.
    if (s.text(Setting::ReferencesCHMHelpDir).isEmpty())
        s.setText(Setting::ReferencesCHMHelpDir, QStringLiteral("Modules/Docs"));
    // With no line selected this stores -1, which the range check in prepareToShow() catches next
    // time.
    s.setInteger(Setting::EdithelpOnlineHelpPagePlace, m_helpPlace->currentIndex());
}

// Changes the edit only, not the setting. An empty result leaves the folder already entered as it
// was.
void HelpOptionsPage::pickFolder(QLineEdit* edit)
{
    const QString chosen = userInput::pickFolder(nrv::texts().message(3) + QLatin1Char(':'), edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}
