#pragma once
// Small text rules of the frame's messages, kept free of widgets so they can be tested alone.
#include <QDateTime>
#include <QString>
#include <functional>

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

// The question of a confirmation: mode 1 quotes the text before the standard question.
QString confirmQuestion(const QString& text, int mode, const QString& quote);
// The failure report: "operation failed", and the detail in brackets and quotes on a new line.
QString errorReportText(const QString& detail);
// The failure line of a command: "operation failed (caption)" and the detail on a new line.
QString operationFailedText(const QString& caption, const QString& detail);
// Message for a required name that is missing or not plain; empty when the value is fine.
QString requiredNameMessage(const QString& value, const QString& fieldCaption, int level);
// Header of a long report from its template ("$date$" -> hh:nn:ss, "$filename$" -> name).
QString longReportHeader(const QString& headerTemplate, const QTime& now, const QString& fileName);

// Address of the web look-up of a help phrase: targets 1 web search, 2 PHP manual,
// 3 encyclopedia, 4 standards body, 5 JavaScript reference (address rows 39 to 43). The phrase is
// percent-encoded before it goes into the address. Empty for an empty phrase or another target.
QString helpSearchAddress(int target, const QString& phrase, const QString& languageCode, const std::function<QString(int)>& referenceUrl);

} // namespace frame
