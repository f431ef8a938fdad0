#pragma once
// A small evaluator of arithmetic expressions written as text, such as 2*(3+4)^2 or
// sqrt(2)+sin(pi/2). Problems are reported by a numbered error code with a fixed English text.
#include <QString>
#include <QtGlobal>

enum ExpressionError : qint16 {
    ExprOk = 0,
    ExprBrackets = 1,
    ExprEmpty = 2,
    ExprUnknownFunction = 3,
    ExprFunctionError = 4,
    ExprDivisionByZero = 5,
    ExprEvaluation = 6,
    ExprBadNumber = 7,
};

// Evaluation order: functions, "!", "^", "/", "*", "-", "+"; ":" divides and "**" is a power.
// Both "." and "," are read as decimal separator; the result uses the locale's separator and
// carries the expression's own leading and trailing blanks.
qint16 evaluateExpression(const QString& expression, QString& result);
void expressionErrorText(qint16 code, QString& text);
QString expressionErrorText(qint16 code);
// True only when the evaluation succeeded.
bool tryEvaluateExpression(const QString& expression, QString& result);
// Base-2 digits to a number; characters other than "1" count as 0.
quint64 binaryToInt(const QString& digits);
