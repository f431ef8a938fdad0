/*
 * Wraps checks and conversions so that a failure is also told to the user through nrv::messages().
 * The checks return their outcome whether or not a message was shown, so a caller can use them
 * straight in a condition. Plain, quoted and number messages go to ShowM; the others go to
 * ShowInfo, whose last argument is false only in InfoUnlessQuiet().
 */
#include "core/routines/MessageHelpers.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/ColorTexts.h"
#include "utils/FileRoutines.h"
#include "utils/MathExpression.h"
#include "utils/TextPathHelpers.h"

namespace {
template <typename T>
bool checkedNumber(const QString& text, const QString& field, T& value)
{
    if (ParseInteger(text, value))
        return true;
    // An empty field name makes the failure silent; the caller learns of it only from the false
    // result.
    if (!field.isEmpty()) {
        QString name = field;
        // A label such as "Width:" is shown as "Width"; only one colon is cut.
        if (name.endsWith(u':'))
            name.chop(1);
        nrv::messages().ShowM(nrv::texts().message(92) + u'\n' + name, QStringLiteral("info"));
    }
    return false;
}
} // namespace

void PlainMessage(const QString& text)
{
    nrv::messages().ShowM(text.isEmpty() ? QStringLiteral("\"\"") : text, QStringLiteral("info"));
}

void ShowQuotedMessage(const QString& text)
{
    // Only the first character is tested: a text that opens with a quote is shown as it is, closed
    // or not.
    const QString quoted = text.startsWith(u'"') ? text : u'"' + text + u'"';
    nrv::messages().ShowM(quoted, QStringLiteral("info"));
}

int InfoUnless(int ok, const QString& message)
{
    if (ok == 0)
        nrv::messages().ShowInfo(message, 0, true);
    return ok;
}

bool InfoUnlessQuiet(bool ok, const QString& message)
{
    if (!ok)
        nrv::messages().ShowInfo(message, 0, false);
    return ok;
}

bool IsMissingValue(const QString& value, const QString& fieldName)
{
    // Only a zero-length value counts as missing; a single space passes.
    if (!value.isEmpty())
        return false;
    nrv::messages().ShowInfo(nrv::texts().message(105) + QLatin1Char('\n') + fieldName, 0, true);
    return true;
}

bool StrToIntChecked(const QString& text, const QString& field, qint32& value)
{
    return checkedNumber(text, field, value);
}

bool StrToInt64Checked(const QString& text, const QString& field, qint64& value)
{
    return checkedNumber(text, field, value);
}

bool EvaluateExpressionOrWarn(const QString& expression, QString& result, bool showErrors)
{
    const qint16 code = EvaluateExpression(expression, result);
    if (code == ExprOk)
        return true;
    if (showErrors)
        nrv::messages().ShowInfo(ExpressionErrorText(code), 2, true);
    return false;
}

bool MatchWildcardOrWarn(const QString& text, const QString& mask)
{
    bool tooManyStars = false;
    const bool match = MatchWildcard(text, mask, &tooManyStars);
    // The warning does not change the answer: match is returned as MatchWildcard() gave it.
    if (tooManyStars)
        nrv::messages().ShowInfo(nrv::texts().message(2) + QStringLiteral(" (") + text + QStringLiteral(" , ") + mask + u')', 2, true);
    return match;
}

bool FileExistsOrSay(const QString& path, const QString& message)
{
    const bool exists = FileExistsCheck(path);
    if (!exists && !message.isEmpty())
        nrv::messages().ShowInfo(message, 0, true);
    return exists;
}
