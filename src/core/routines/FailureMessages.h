#pragma once
// Small checks that tell the user about a failure through the messages service, over the pure
// routines below core.
#include <QString>

// Says that no document is open (m[161]), where a command the user chose needs one.
void showNoDocument();
// A message box with an OK button; an empty text shows two double quotes.
void showPlainMessage(const QString& text);
// The text in double quotes (unless it starts with one) in a message box.
void showQuotedMessage(const QString& text);
// Returns ok; shows the message on the status bar when ok is 0.
int reportUnlessOk(int ok, const QString& message);
// Returns ok; shows the message (not on the status bar) when ok is false.
bool sayUnlessOk(bool ok, const QString& message);
// True (with m[105] and the field name shown) when the value is empty.
bool isMissingValue(const QString& value, const QString& fieldName);

// Whole numbers as parseIntegerText reads them; a failure with a field name shows m[92] and the
// field name (without a trailing colon).
bool parseIntOrWarn(const QString& text, const QString& field, qint32& value);
bool parseInt64OrWarn(const QString& text, const QString& field, qint64& value);

// tryEvaluateExpression; with showErrors a failure is shown as a warning naming the expression.
bool evaluateExpressionOrWarn(const QString& expression, QString& result, bool showErrors);
// matchWildcard; a mask with too many stars shows m[2] with the text and the mask as a warning.
bool matchWildcardOrWarn(const QString& text, const QString& mask);
// isExistingFile; a missing file shows the message when one is given.
bool fileExistsOrSay(const QString& path, const QString& message);
