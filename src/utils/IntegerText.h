#pragma once
// Whole numbers written as text, as settings, colours and dialogs take them. Apart from the
// colour routines, so that what reads numbers needs no graphical library.
#include <QChar>
#include <QString>
#include <QtGlobal>

// Optional sign and decimal digits, or "$" / "0x" and hexadecimal digits, within the value's
// range. `value` is written in any case (0 on failure).
bool parseIntegerText(const QString& text, qint32& value);
bool parseIntegerText(const QString& text, qint64& value);
// 0 to 9, A to F or a to f.
bool isHexDigit(QChar c);
