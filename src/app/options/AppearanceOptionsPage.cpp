/*
 * Edits the appearance settings and applies them to the running program through the painter. Most
 * rows are bound to a setting by the table, but the skin and tool-bar theme lists are read and
 * written by the page itself. save() must run before the controls are stored, because it notes the
 * old values that afterStored() compares with the new ones. Trying a skin or theme only borrows
 * the setting for one repaint, and closed() repaints from the stored values.
 */
#include "app/options/AppearanceOptionsPage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/options/SkinPainter.h"
#include "app/options/SkinsList.h"
#include "app/skins/ToolBarThemes.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/panels/ControlTags.h"
#include "core/settings/OptionsPageDeclaration.h"
#include "core/settings/Settings.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

// The control names here are also the keys of the lookups in the constructor and
// prepareAtCreation(), so a rename has to be made in both places. R::None rows have no control and
// only name a setting that belongs to the page.
const OptionLine kAppearanceLines[] = {
    {{R::Check, "chk_opt24", "Állománynév a füleken"}, S::ProgramInfoByTab},
    {{R::Check, "chk_opt86", "Alt+számjegy ugrás a fülekre"}, S::ProgramALTJump},
    {{R::Check, "chk_opt80", "Fülek színezése"}, S::ProgramDrawTab},
    {{R::Check, "chk_opt99", "Összetevők színezése"}, S::ProgramColoredControls},
    {{R::Check, "chk_opt98", "Saját programszínek"}, S::ProgramCustomProgramColor},
    // The colours default to the desktop's palette.
    {{R::Color, "edtcolor10", "Háttér:"}, S::ProgramColorBackground},
    {{R::Color, "edtcolor12", "Szöveg:"}, S::ProgramColorFont},
    {{R::Color, "edtcolor13", "Rögzített:"}, S::ProgramColorFixed},
    {{R::Color, "edtcolor19", "Keret:"}, S::ProgramColorActive},
    {{R::Check, "chk_opt19", "Rendszer háttérszíne"}, S::EditorBGColor},
    // The skin and the tool-bar theme are stored by the page: their lists hold names, not values.
    {{R::Combo, "lstskins", "@lbl_opt29 Ablakszkin:"}},
    {{R::None}, S::ProgramSkinFile},
    {{R::Buttons, "btn_opt29=Frissítés,btn_opt30=Tesztelés"}},
    {{R::Check, "chk_opt81", "Szkinezett keret"}, S::ProgramDrawMainScreen},
    {{R::Combo, "lsttbxthemes", "Eszköztár téma:"}},
    {{R::None}, S::ProgramToolBarSkin},
    {{R::Check, "chk_opt100", "Sötét mód"}, S::ProgramDarkmode},
    // The windows' font, which the skin brings.
    {{R::None}, S::ProgramWindowsFont},
    {{R::None}, S::ProgramWindowsFontSize},
    {{R::None}, S::ProgramWindowsFontStyle},
    {{R::Stretch}},
};
const OptionsPageDeclaration kAppearancePage{149, "opt9", kAppearanceLines, true};
} // namespace

const OptionsPageDeclaration& AppearanceOptionsPage::declaration()
{
    return kAppearancePage;
}

// The base class gets the declaration first, so the controls can be looked up by name in the
// initialisers that follow it.
AppearanceOptionsPage::AppearanceOptionsPage(SkinPainter& painter)
    : DeclaredOptionsPage(kAppearancePage),
      m_painter(painter),
      m_skins(control<QComboBox>(this, "lstskins")),
      m_toolBarThemes(control<QComboBox>(this, "lsttbxthemes")),
      m_skinnedFrame(control<QCheckBox>(this, "chk_opt81")),
      m_darkMode(control<QCheckBox>(this, "chk_opt100")),
      m_ownColors(control<QCheckBox>(this, "chk_opt98")),
      m_backgroundColor(control<QLineEdit>(this, "edtcolor10")),
      m_textColor(control<QLineEdit>(this, "edtcolor12")),
      m_fixedColor(control<QLineEdit>(this, "edtcolor13"))
{}

void AppearanceOptionsPage::prepareAtCreation()
{
    // These two take effect at the next start.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_skinnedFrame), static_cast<QAbstractButton*>(m_darkMode)})
        if (!b->text().endsWith(QLatin1String(" *")))
            b->setText(b->text() + QStringLiteral(" *"));
    // Colour fields show their colour.
    for (const char* n : {"edtcolor10", "edtcolor12", "edtcolor13", "edtcolor19"}) {
        auto* e = control<QLineEdit>(this, n);
        // The field pointer is captured by value because the loop variable is gone when the text
        // changes. The palette is read again at each change.
        connect(e, &QLineEdit::textChanged, this, [this, e] { controls::showNamedColour(e, palette()); });
    }
    auto* refresh = control<QAbstractButton>(this, "btn_opt29");
    refresh->setToolTip(QStringLiteral("Frissítés|Újraolvassa az elérhető felületfájlokat (Skins alkönyvtár)"));
    connect(refresh, &QAbstractButton::clicked, this, &AppearanceOptionsPage::refillSkins);
    auto* tryButton = control<QAbstractButton>(this, "btn_opt30");
    tryButton->setToolTip(QStringLiteral("Tesztelés|A kiválasztott bőr átmeneti alkalmazása"));
    connect(tryButton, &QAbstractButton::clicked, this, &AppearanceOptionsPage::trySkin);
    // Only the user's choice tries a theme, not the page filling the list.
    connect(m_toolBarThemes, &QComboBox::activated, this, &AppearanceOptionsPage::tryToolBarTheme);
    // clicked, unlike toggled, is not emitted by setChecked(), so loading a stored dark mode does
    // not overwrite the user's colours.
    connect(m_darkMode, &QCheckBox::clicked, this, &AppearanceOptionsPage::applyDarkMode);
    refillSkins();
}

// Changes only the controls, not the settings. Setting the colour texts also fires textChanged,
// which refreshes the colour shown in those fields.
void AppearanceOptionsPage::applyDarkMode(bool dark)
{
    m_ownColors->setChecked(dark);
    if (dark) {
        m_toolBarThemes->setCurrentIndex(0);
        m_backgroundColor->setText(QStringLiteral("000000"));
        m_textColor->setText(QStringLiteral("CCCCCC"));
        // findText() gives -1 when the skin is not listed, and then the chosen skin stays.
        if (const int shadow = m_skins->findText(QStringLiteral("Opera_ShadowGuard")); shadow >= 0)
            m_skins->setCurrentIndex(shadow);
    } else {
        m_backgroundColor->setText(QStringLiteral("CCCCCC"));
        m_textColor->setText(QStringLiteral("000000"));
        m_skins->setCurrentIndex(m_skins->count() > 0 ? 0 : -1);
    }
}

void AppearanceOptionsPage::load()
{
    m_tried = false;
    if (m_toolBarThemes->count() == 0)
        m_toolBarThemes->addItems(toolBarThemeNames());
    // Unknown names and "0" mean the first theme ("Default").
    const QString theme = nrv::settings().text(Setting::ProgramToolBarSkin).trimmed();
    // A theme that is not found gives -1, which qMax raises to 0, the first theme.
    m_toolBarThemes->setCurrentIndex(qMax(0, m_toolBarThemes->findText(theme)));
    if (m_skins->count() == 0)
        refillSkins();
    selectStoredSkin();
}

// Selects the stored skin again at each showing, so a choice that was never stored does not linger
// in the list.
void AppearanceOptionsPage::prepareToShow()
{
    selectStoredSkin();
}

void AppearanceOptionsPage::selectStoredSkin()
{
    // An empty setting is the built-in line; an unknown name leaves the list as it is.
    const QString stored = nrv::settings().text(Setting::ProgramSkinFile);
    if (stored.isEmpty())
        m_skins->setCurrentIndex(0);
    else if (m_skins->findText(stored) >= 0)
        m_skins->setCurrentIndex(m_skins->findText(stored));
}

// Compares the boxes with the settings, so it has to be asked before the controls are stored;
// afterwards both sides are equal.
bool AppearanceOptionsPage::needsRestart() const
{
    const Settings& s = nrv::settings();
    return m_skinnedFrame->isChecked() != s.flag(Setting::ProgramDrawMainScreen)
        || m_darkMode->isChecked() != s.flag(Setting::ProgramDarkmode);
}

// Writes nothing. It notes what is about to change while the settings still hold the old values.
// Colours are compared as text, so "cccccc" against "CCCCCC" counts as a change.
void AppearanceOptionsPage::save()
{
    const Settings& s = nrv::settings();
    m_coloursChanged = m_ownColors->isChecked() != s.flag(Setting::ProgramCustomProgramColor)
        || m_backgroundColor->text() != s.text(Setting::ProgramColorBackground) || m_textColor->text() != s.text(Setting::ProgramColorFont)
        || m_fixedColor->text() != s.text(Setting::ProgramColorFixed);
    m_themeBefore = s.text(Setting::ProgramToolBarSkin);
    m_darkBefore = s.flag(Setting::ProgramDarkmode);
}

// Runs once the bound controls are in the settings, and adds the skin and the tool-bar theme,
// which no control row stores.
void AppearanceOptionsPage::afterStored()
{
    Settings& s = nrv::settings();
    const QString chosen = SkinsList::settingFor(m_skins->currentText());
    // Compared before the write below, since afterwards the two would always be equal.
    const bool skinChanged = chosen != s.text(Setting::ProgramSkinFile);
    if (skinChanged)
        s.setText(Setting::ProgramSkinFile, chosen);
    s.setText(Setting::ProgramToolBarSkin, m_toolBarThemes->currentText());
    // A new skin is loaded with the new tool-bar theme; otherwise new colours, a new theme or the
    // dark palette are repainted at once.
    if (skinChanged)
        m_painter.repaintSkin(true);
    else if (m_coloursChanged || s.text(Setting::ProgramToolBarSkin) != m_themeBefore || s.flag(Setting::ProgramDarkmode) != m_darkBefore)
        m_painter.repaintSkin(false);
    m_tried = false;
}

// The try methods have already put the settings back, so a repaint is enough to return to the
// stored look. Without a try nothing is repainted.
void AppearanceOptionsPage::closed()
{
    // What was tried last goes back to what is stored.
    if (!m_tried)
        return;
    m_tried = false;
    m_painter.repaintSkin(true);
}

void AppearanceOptionsPage::refillSkins()
{
    // Read before clear(), which empties the current text. If the kept skin has left the folder,
    // the built-in line is chosen instead.
    const QString kept = m_skins->currentText();
    m_skins->clear();
    m_skins->addItem(SkinsList::builtinLine());
    m_skins->addItems(SkinsList::skinNames(ProgramFolders::dataPath(QStringLiteral("Skins"))));
    const int at = m_skins->findText(kept);
    m_skins->setCurrentIndex(at >= 0 ? at : 0);
}

// repaintSkin() takes no skin name, so the chosen skin is put in the setting for the length of
// that call and the kept value is written back right after it. Both steps must stay around the
// repaint, or the trial would remain as the stored skin.
void AppearanceOptionsPage::trySkin()
{
    m_tried = true;
    Settings& s = nrv::settings();
    const QString kept = s.text(Setting::ProgramSkinFile);
    s.setText(Setting::ProgramSkinFile, SkinsList::settingFor(m_skins->currentText()));
    m_painter.repaintSkin(true);
    s.setText(Setting::ProgramSkinFile, kept);
}

// Borrows the theme setting in the same way as trySkin(), but passes false because the skin itself
// has not changed.
void AppearanceOptionsPage::tryToolBarTheme()
{
    m_tried = true;
    Settings& s = nrv::settings();
    const QString kept = s.text(Setting::ProgramToolBarSkin);
    s.setText(Setting::ProgramToolBarSkin, m_toolBarThemes->currentText());
    m_painter.repaintSkin(false);
    s.setText(Setting::ProgramToolBarSkin, kept);
}
