/*
 * Builds an options page from a table of rows and moves one three-way choice by hand. The check
 * boxes name their setting in the table, while the radio rows have none, so load() and save()
 * translate the checked button from and to the number in BrowserOpenWith. The constructor finds
 * the buttons those methods use.
 */
#include "preview/BrowserWindowsOptionsPage.h"

#include <QRadioButton>

#include "core/Services.h"
#include "core/panels/ControlTags.h"
#include "core/settings/Settings.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

// The page's rows are reset with the defaults of the preview's page (118).
const OptionLine kLines[] = {
    {{R::Check, "chk_opt28", "Forráscím mentéskor"}, S::ModulesSaveWebAddress},
    // The three choices of setting 163, which the page moves itself.
    {{R::Group, "grp_opt19", "Weblap megjelenítése"}, S::BrowserOpenWith},
    {{R::Radio, "chk_opt47", "Belső böngészőben"}},
    {{R::Radio, "chk_opt48", "Külön ablakban"}},
    {{R::Radio, "chk_opt49", "Alapértelmezett böngészőben"}},
    {{R::End}},
    {{R::Check, "chk_opt42", "Szkripthibák elrejtése"}, S::ModulesSlientError},
    {{R::Stretch}},
};
const OptionsPageDeclaration kPage{157, "opt14", kLines};
} // namespace

const OptionsPageDeclaration& browserWindowsOptionsPage()
{
    return kPage;
}

BrowserWindowsOptionsPage::BrowserWindowsOptionsPage(QWidget* parent) : DeclaredOptionsPage(kPage, parent)
{
    // The names must match the radio rows of kLines; renaming a row there means renaming it here.
    m_inside = control<QRadioButton>(this, "chk_opt47");
    m_window = control<QRadioButton>(this, "chk_opt48");
    m_browser = control<QRadioButton>(this, "chk_opt49");
}

void BrowserWindowsOptionsPage::load()
{
    // 2 selects the separate window and 3 the default browser; 1, 0 or an unknown number selects
    // the built-in one, which save() stores as 1.
    const int mode = nrv::settings().integer(Setting::BrowserOpenWith);
    (mode == 2 ? m_window : mode == 3 ? m_browser : m_inside)->setChecked(true);
}

void BrowserWindowsOptionsPage::save()
{
    nrv::settings().setInteger(Setting::BrowserOpenWith, m_window->isChecked() ? 2 : m_browser->isChecked() ? 3 : 1);
}

void BrowserWindowsOptionsPage::defaultsRestored()
{
    // Moves only the button; BrowserOpenWith changes when save() runs.
    m_window->setChecked(true);
}
