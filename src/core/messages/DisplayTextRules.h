#pragma once
// How captions, numbers and times read in the frame's messages: small rules kept free of widgets.
#include <QDateTime>
#include <QString>

namespace frame {

// Caption without "&" accelerators and "..." (menu captions shown as plain words).
QString cleanCaption(const QString& caption);
// "1234567" -> "1.234.567": a dot before every group of three that has characters before it.
QString groupThousands(const QString& digits);
// Blanks, control characters and ( ) , . / : ; < = > ? \ separate words.
bool isWordSeparator(char c);
// Rounds halves to the even neighbour (the rounding the timing rules are stated in).
qint64 roundHalfEven(double v);
// Formats a time with the date pattern letters of the settings (yyyy, mm, dd, hh, nn, ss, ...).
QString formatStamp(const QString& pattern, const QDateTime& when);

} // namespace frame
