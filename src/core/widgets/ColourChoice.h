#pragma once
// Colour fields and their buttons: a colour dialog or the screen colour picker run for the
// field beside the button, and a colour text shown in the colour it names. A button named
// "btncolor" + suffix serves the field "edtcolor" + suffix of the same parent (Tag 0), or the
// label "lblcolor" + suffix whose text colour is the colour (Tag 1).
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace colourChoice {

// The colour dialog started at the colour of `hex` (black for an empty text, or for a text not
// six characters long unless `anyLength`); the chosen colour as "rrggbb", or the upper-cased
// text when cancelled.
QString choose(QWidget* parent, const QString& hex, bool anyLength = false);
// The screen colour picker preset with a colour text ("#" allowed); "RRGGBB", or the preset
// when cancelled.
QString pick(QWidget* parent, const QString& preset);

// The click (left) or right-button press of a colour button; false when it has no partner.
bool runButton(QAbstractButton* button, bool rightButton);

// Tests answer the dialogs: nullopt is a cancel. Empty restores the dialogs.
using Chooser = std::function<std::optional<QColor>(const QColor& initial)>;
void setChooser(Chooser chooser);

// The screen colour picker the tools provide; without one `pick` falls back to the colour
// dialog. Empty removes it.
using Picker = std::function<std::optional<QColor>(QWidget* parent, const QColor& preset)>;
void setPicker(Picker picker);

} // namespace colourChoice
