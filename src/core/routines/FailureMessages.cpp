/*
 * Wraps checks and small operations so that a failure tells the user and the result still goes
 * back to the caller. The number parsers share checkedNumber, and the others test one condition
 * and pass a text to the messages service. Some show a box and others an info line, so they are
 * not interchangeable.
 */
#include "core/routines/FailureMessages.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/ColorTexts.h"
#include "utils/FileRoutines.h"
#include "utils/MathExpression.h"
#include "utils/Wildcards.h"

namespace {
template <typename T> bool checkedNumber(const QString& text, const QString& field, T& value)
{
    if (parseIntegerText(text, value))
        return true;
    // An empty field name makes the failure silent; the caller still gets false.
    if (!field.isEmpty()) {
        QString name = field;
        // Captions often end in a colon, so "Width:" is named as "Width".
        if (name.endsWith(u':'))
            name.chop(1);
        nrv::messages().showBox(nrv::texts().message(92) + u'\n' + name);
    }
    return false;
}
} // namespace

void showPlainMessage(const QString& text)
{
    // An empty text is shown as a pair of quotes, so that the box is not blank.
    nrv::messages().showBox(text.isEmpty() ? QStringLiteral("\"\"") : text);
}

void showQuotedMessage(const QString& text)
{
    // A text that already starts with a quote is taken as quoted and left alone, whatever its end.
    const QString quoted = text.startsWith(u'"') ? text : u'"' + text + u'"';
    nrv::messages().showBox(quoted);
}

int reportUnlessOk(int ok, const QString& message)
{
    if (ok == 0)
        nrv::messages().showInfo(message, MessageLevel::Plain);
    return ok;
}

bool sayUnlessOk(bool ok, const QString& message)
{
    // Unlike reportUnlessOk, this one keeps the message out of the status.
    if (!ok)
        nrv::messages().showInfo(message, MessageLevel::Plain, {.toStatus = false});
    return ok;
}

// True means the value is missing and the user was told, so callers stop on true, the reverse of
// the parsers below.
bool isMissingValue(const QString& value, const QString& fieldName)
{
    if (!value.isEmpty())
        return false;
    nrv::messages().showInfo(nrv::texts().message(105) + QLatin1Char('\n') + fieldName, MessageLevel::Plain);
    return true;
}

bool parseIntOrWarn(const QString& text, const QString& field, qint32& value)
{
    return checkedNumber(text, field, value);
}

bool parseInt64OrWarn(const QString& text, const QString& field, qint64& value)
{
    return checkedNumber(text, field, value);
}

bool evaluateExpressionOrWarn(const QString& expression, QString& result, bool showErrors)
{
    const qint16 code = evaluateExpression(expression, result);
    if (code == ExprOk)
        return true;
    // With `showErrors` off the failure shows solely in the return value.
    if (showErrors)
        nrv::messages().showInfo(expressionErrorText(code) + QStringLiteral(": ") + expression, MessageLevel::Warning);
    return false;
}

bool matchWildcardOrWarn(const QString& text, const QString& mask)
{
    bool tooManyStars = false;
    const bool match = matchWildcard(text, mask, &tooManyStars);
    // A mask with too many stars is warned about, but the match result is returned all the same.
    if (tooManyStars)
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + text + QStringLiteral(" , ") + mask + u')',
                                 MessageLevel::Warning);
    return match;
}

bool fileExistsOrSay(const QString& path, const QString& message)
{
    const bool exists = isExistingFile(path);
    // An empty message turns this into a plain existence test.
    if (!exists && !message.isEmpty())
        nrv::messages().showInfo(message, MessageLevel::Plain);
    return exists;
}

void showNoDocument()
{
    nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Information);
}
