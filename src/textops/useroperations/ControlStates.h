#pragma once
// The state of a dialog's controls as "name=value" lines, and back: what a recorded user
// operation keeps of its panel.
//
// Values: a check box, a radio button and a checkable group box "1" or "0"; a line edit and a
// spin box their text; a combo box its text (set: the item with that text when there is one,
// else the text); the label "lblchr1" its caption; a tab widget or a stacked widget its page
// index (set only from a whole number). Other controls give no value.
//
// A control whose dynamic property "neverRecorded" is true is never recorded, nor is anything
// inside it: dialogs mark controls so whose state must not come back on a replay.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ControlStates {

inline constexpr char kNeverRecorded[] = "neverRecorded";

std::optional<QString> value(const QWidget* control);
// False when the control takes no value of that kind.
bool setValue(QWidget* control, const QString& value);

// The lines of every named control of the panel that is not hidden and gives a value,
// recursively through containers; within each container by tab order, then by name.
QStringList panelLines(const QWidget* panel);

// Sets every "name=value" line whose control exists under `form`; the others are skipped.
// Returns how many were set.
int apply(QWidget* form, const QStringList& lines);

// "name=value" -> name, value (the first "=" splits).
QString lineName(const QString& line);
QString lineValue(const QString& line);

} // namespace ControlStates
