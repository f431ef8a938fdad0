/*
 * Turns three setting texts into colour values and palettes, and spreads those palettes over
 * widget trees. themeColor goes through refresh, which converts the texts again only when one of
 * them or the application palette has changed, and keeps the results in one static cache.
 * applyThemeColors lays such values over the application palette and walks a window with the
 * result, or clears the widgets' own palettes when custom colours are off. builtInPalette does not
 * use the cache: it starts from Fusion's palette and reads the settings itself.
 */
#include "app/skins/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "utils/ColorContrast.h"
#include "utils/ColorTexts.h"
#include "core/Services.h"

namespace {

// Text that is not a whole number gives 0 and so counts as off. refresh makes the same test on the
// text it caches; the two must agree.
bool customColorsOn()
{
    return nrv::settings().text(Setting::ProgramCustomProgramColor).trimmed().toInt() != 0;
}

// Takes exactly six hexadecimal digits after trimming, with or without one leading '#': "#1e1f22"
// passes, while "#fff", eight digits with alpha and a colour name fail.
bool validHex(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(u'#'))
        t.remove(0, 1);
    if (t.size() != 6)
        return false;
    for (QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

int roleSetting(const QString& role)
{
    if (role == QLatin1String("back"))
        return 16;
    if (role == QLatin1String("fore"))
        return 51;
    if (role == QLatin1String("fixed"))
        return 88;
    return -1;
}

QPalette::ColorRole paletteRole(int setting)
{
    switch (setting) {
    case 16:
        return QPalette::Base;
    case 51:
        return QPalette::Text;
    default:
        return QPalette::Button;
    }
}

// The built-in look's colour for a role: what the system colours are on this platform.
int defaultColor(int setting)
{
    return qColorToColorValue(QApplication::palette().color(QPalette::Active, paletteRole(setting)));
}

// Converted values, kept while the setting texts and the palette stay the same.
struct Cache
{
    bool valid = false;
    QString customFlag, backgroundColour, fontColour, fixedColour;
    qint64 paletteKey = 0;
    int back = 0, fore = 0, fixed = 0;
};

// One instance for the whole program, filled without a lock, so themeColor has to stay on the GUI
// thread.
Cache& cache()
{
    static Cache c;
    return c;
}

void refresh()
{
    Settings& s = nrv::settings();
    const QString customFlag = s.text(Setting::ProgramCustomProgramColor), backgroundColour = s.text(Setting::ProgramColorBackground),
                  fontColour = s.text(Setting::ProgramColorFont), fixedColour = s.text(Setting::ProgramColorFixed);
    // The key must be compared too: with custom colours off, or with an unusable text, the results
    // come from the palette, and the texts alone would not show that it changed.
    const qint64 key = QApplication::palette().cacheKey();
    Cache& c = cache();
    if (c.valid && c.customFlag == customFlag && c.backgroundColour == backgroundColour && c.fontColour == fontColour
        && c.fixedColour == fixedColour && c.paletteKey == key)
        return;
    c.valid = true;
    c.customFlag = customFlag;
    c.backgroundColour = backgroundColour;
    c.fontColour = fontColour;
    c.fixedColour = fixedColour;
    c.paletteKey = key;
    const bool custom = customFlag.trimmed().toInt() != 0;
    // A setting text that is no colour falls back to the built-in colour rather than black.
    auto pick = [custom](const QString& text, int setting) {
        return custom && validHex(text) ? htmlHexToColor(text.trimmed()) : defaultColor(setting);
    };
    c.back = pick(backgroundColour, 16);
    c.fore = pick(fontColour, 51);
    c.fixed = pick(fixedColour, 88);
}

// `fore` taken toward `back` by `share` of the way, or less where the text would read worse than
// `least` (hints and disabled texts: dimmer, still readable).
QColor dimmed(const QColor& fore, const QColor& back, double share, double least)
{
    // With a share of 0.5 the tries run 0.5, 0.45 and so on down to about 0.05, and the first
    // blend that reaches `least` wins. Black toward white gives 128 per channel at the first try
    // and 115 at the second. If none reaches it, `fore` comes back undimmed.
    for (double t = share; t > 0.01; t -= 0.05) {
        const QColor c(qRound(fore.red() + (back.red() - fore.red()) * t), qRound(fore.green() + (back.green() - fore.green()) * t),
                       qRound(fore.blue() + (back.blue() - fore.blue()) * t));
        if (colorContrast::ratio(c, back) >= least)
            return c;
    }
    return fore;
}

// Lays the three colours over `base`; roles not set here, such as Highlight and Link, keep what
// `base` holds. The button text has no setting of its own: it is derived from `fixed`.
QPalette themedPalette(const QPalette& base, const QColor& back, const QColor& fore, const QColor& fixed)
{
    QPalette p = base;
    const QColor buttonText = contrastColor(fixed);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, back);
        p.setColor(group, QPalette::WindowText, fore);
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::AlternateBase, back.lightness() > 128 ? back.darker(106) : back.lighter(125));
        p.setColor(group, QPalette::Text, fore);
        p.setColor(group, QPalette::Button, fixed);
        p.setColor(group, QPalette::ButtonText, buttonText);
        p.setColor(group, QPalette::PlaceholderText, dimmed(fore, back, 0.5, colorContrast::kReadable));
    }
    p.setColor(QPalette::Disabled, QPalette::Window, back);
    p.setColor(QPalette::Disabled, QPalette::Base, back);
    p.setColor(QPalette::Disabled, QPalette::Button, fixed);
    // Disabled texts on these grounds, 3:1 at least.
    p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed(fore, back, 0.5, 3.0));
    p.setColor(QPalette::Disabled, QPalette::Text, dimmed(fore, back, 0.5, 3.0));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed(buttonText, fixed, 0.5, 3.0));
    return p;
}

void colourOne(QWidget* w, const QPalette& pal, const QColor& fixed, bool reset)
{
    if (reset) {
        // An empty palette sets no role, so the widget inherits its colours again; this is how
        // switching custom colours off undoes an earlier call.
        w->setPalette(QPalette());
    } else {
        w->setPalette(pal);
    }
    // The palette's page bar shows its items in the text colour, like the window's texts.
    if (!reset && w->objectName() == QLatin1String("toolcomppages")) {
        QPalette p = pal;
        // setColor without a group writes all three groups, so disabled items on this bar take the
        // full text colour as well.
        p.setColor(QPalette::ButtonText, pal.color(QPalette::Active, QPalette::WindowText));
        w->setPalette(p);
    }
    // Grids: fixed cells (the headers) in the "fixed" colour, plain grid lines.
    if (auto* grid = qobject_cast<QTableView*>(w)) {
        grid->setShowGrid(true);
        grid->setGridStyle(Qt::SolidLine);
        for (QHeaderView* h : {grid->horizontalHeader(), grid->verticalHeader()}) {
            if (reset) {
                h->setPalette(QPalette());
                continue;
            }
            QPalette hp = pal;
            hp.setColor(QPalette::Button, fixed);
            hp.setColor(QPalette::ButtonText, contrastColor(fixed));
            hp.setColor(QPalette::Window, fixed);
            h->setPalette(hp);
        }
    }
}

// Colours `root`, then its children depth first. The button test looks at children only: a button
// passed as `root` is coloured, while a skipped one takes everything inside it out of the walk.
void colourTree(QWidget* root, const QPalette& pal, const QColor& fixed, bool reset)
{
    colourOne(root, pal, fixed, reset);
    const auto children = root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // Buttons are drawn by the style (and a skin's style sheet): their colours stay its own.
        if (qobject_cast<QPushButton*>(child) || qobject_cast<QToolButton*>(child))
            continue;
        // A dialog parented to this widget is a window of its own: a call for one window leaves it
        // alone, and a call for all windows finds it in the top-level list.
        if (child->isWindow())
            continue;
        colourTree(child, pal, fixed, reset);
    }
}

} // namespace

// Red is the low byte of the resolved value: 0x4F3010 gives red 0x10, green 0x30 and blue 0x4F.
QColor colorValueToQColor(int color)
{
    const int c = resolveSystemColor(color);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Red 16, green 48 and blue 79 give 16 + 48 * 256 + 79 * 65536 = 5189648. Alpha is dropped.
int qColorToColorValue(const QColor& c)
{
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

// Weighs the channels by perceived brightness and picks dark text above 140. Pure green comes to
// 149.7 and gets the near black; #3874b0 comes to about 105 and gets the near white.
QColor contrastColor(const QColor& background)
{
    const double y = 0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return y > 140 ? QColor(0x1a, 0x1a, 0x1a) : QColor(0xf0, 0xf0, 0xf0);
}

// An unknown role answers 0, which is also the value of black, so a caller cannot tell the two
// apart.
int themeColor(const QString& role)
{
    const int setting = roleSetting(role);
    if (setting < 0)
        return 0;
    refresh();
    const Cache& c = cache();
    return setting == 16 ? c.back : setting == 51 ? c.fore : c.fixed;
}

QColor themeQColor(const QString& role)
{
    return colorValueToQColor(themeColor(role));
}

void applyThemeColors(QWidget* component, int back, int fore, int fixed)
{
    const bool custom = customColorsOn();
    // Three zeros mean "read the settings", so black for all three at once cannot be passed in.
    if (custom && back == 0 && fore == 0 && fixed == 0) {
        back = themeColor(QStringLiteral("back"));
        fore = themeColor(QStringLiteral("fore"));
        fixed = themeColor(QStringLiteral("fixed"));
    }
    const QColor b = colorValueToQColor(back), f = colorValueToQColor(fore), x = colorValueToQColor(fixed);
    const QPalette pal = themedPalette(QApplication::palette(), b, f, x);
    const bool reset = !custom; // off: the defaults, i.e. the application palette
    if (component) {
        colourTree(component, pal, x, reset);
        return;
    }
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (!w->isWindow() || w->objectName() == QLatin1String("frmLogo"))
            continue;
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        colourTree(w, pal, x, reset);
    }
}

// The dark set goes over Fusion's colours first and the custom colours over the result, so a dark
// palette with custom colours keeps its dark Highlight, Link and bevel roles.
QPalette builtInPalette(bool dark)
{
    // A style of our own for its palette only; freed here, never after the application.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = fusion ? fusion->standardPalette() : QPalette();
    if (dark) {
        const QColor window(0x2d, 0x2f, 0x33), base(0x1e, 0x1f, 0x22), text(0xd8, 0xd8, 0xd8);
        const QColor button(0x3a, 0x3d, 0x42), highlight(0x38, 0x74, 0xb0);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Window, window);
            p.setColor(group, QPalette::WindowText, text);
            p.setColor(group, QPalette::Base, base);
            p.setColor(group, QPalette::AlternateBase, QColor(0x27, 0x29, 0x2c));
            p.setColor(group, QPalette::Text, text);
            p.setColor(group, QPalette::Button, button);
            p.setColor(group, QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
            p.setColor(group, QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
            p.setColor(group, QPalette::Highlight, highlight);
            p.setColor(group, QPalette::HighlightedText, Qt::white);
            p.setColor(group, QPalette::ToolTipBase, button);
            p.setColor(group, QPalette::ToolTipText, text);
            p.setColor(group, QPalette::Link, QColor(0x6c, 0xb4, 0xff));
            p.setColor(group, QPalette::PlaceholderText, QColor(0x88, 0x88, 0x88));
            p.setColor(group, QPalette::Light, QColor(0x4a, 0x4d, 0x52));
            p.setColor(group, QPalette::Midlight, QColor(0x40, 0x43, 0x48));
            p.setColor(group, QPalette::Mid, QColor(0x25, 0x27, 0x2a));
            p.setColor(group, QPalette::Dark, QColor(0x1a, 0x1b, 0x1d));
            p.setColor(group, QPalette::Shadow, QColor(0x0e, 0x0e, 0x10));
        }
        p.setColor(QPalette::Disabled, QPalette::Window, window);
        p.setColor(QPalette::Disabled, QPalette::Base, window);
        p.setColor(QPalette::Disabled, QPalette::Button, button);
        // Dimmer than the texts, still 3:1 on the window and the buttons.
        const QColor disabledText(0x8a, 0x8a, 0x8a);
        p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
        p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
        // Disabled text is drawn etched in Light: a light etch would make it the brightest text.
        p.setColor(QPalette::Disabled, QPalette::Light, window);
    }
    if (!customColorsOn())
        return p;
    Settings& s = nrv::settings();
    // Falls back to the palette being built, not to themeColor, whose defaults come from the
    // palette in force and could carry light colours into a switch to dark. With `dark` on and an
    // unusable background text, Base gives #1e1f22, which themedPalette then uses for Window too.
    auto colourOf = [&](Setting setting, QPalette::ColorRole role) {
        const QString t = s.text(setting);
        return validHex(t) ? colorValueToQColor(htmlHexToColor(t.trimmed())) : p.color(QPalette::Active, role);
    };
    return themedPalette(p, colourOf(Setting::ProgramColorBackground, QPalette::Base), colourOf(Setting::ProgramColorFont, QPalette::Text),
                         colourOf(Setting::ProgramColorFixed, QPalette::Button));
}

// Compares the whole lower-cased name without trimming it; a name not listed gets white. The
// digits come without '#'.
QString skinPanelColorOf(const QString& skinName)
{
    const QString n = skinName.toLower();
    if (n == QLatin1String("spy_spy"))
        return QStringLiteral("7885BE");
    if (n == QLatin1String("bikini_bikini2"))
        return QStringLiteral("FFFFFF");
    if (n == QLatin1String("co_co"))
        return QStringLiteral("EAE0BF");
    if (n == QLatin1String("valentine_bigheart"))
        return QStringLiteral("F3526A");
    if (n == QLatin1String("opera_shadowguard"))
        return QStringLiteral("B5B5B5");
    return QStringLiteral("FFFFFF");
}
