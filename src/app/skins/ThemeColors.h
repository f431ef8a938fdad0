#pragma once
// The three theme colours ("back", "fore", "fixed") that plain controls and owner-drawn cells
// follow, the built-in look's palette and the panel colour of each skin.
// Colour values are 32-bit Windows-style colours (red in the low byte), as in utils/ColorTexts.h.
#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

// "back" (setting 16), "fore" (51), "fixed" (88). With setting 5 at 0 the built-in look's own
// colours (the application palette's base, text and button colours) answer instead.
// Cheap: the converted values are kept until one of the settings or the palette changes.
int themeColor(const QString& role);
QColor themeQColor(const QString& role);

// Colours one window (and everything it holds), or with nullptr every top-level window except
// "frmLogo". Passed colours count only with setting 5 on and at least one of them non-zero;
// with all three 0 the current settings are used; with setting 5 off the windows go back to
// the application palette.
void applyThemeColors(QWidget* component, int back, int fore, int fixed);

// The palette of the built-in look: Fusion's light colours, or dark ones when `dark`; with
// setting 5 on, text areas take "back"/"fore" and buttons and grid headers "fixed".
QPalette builtInPalette(bool dark);

// Panel colour of a skin by name (case ignored), six upper-case hexadecimal digits.
QString skinPanelColorOf(const QString& skinName);

// A colour readable on `background` (near black or near white).
QColor contrastColor(const QColor& background);

// Windows colour value <-> QColor.
QColor colorValueToQColor(int color);
int qColorToColorValue(const QColor& c);
