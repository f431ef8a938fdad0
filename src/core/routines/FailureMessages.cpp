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
    if (ParseInteger(text, value))
        return true;
    if (!field.isEmpty()) {
        QString name = field;
        if (name.endsWith(u':'))
            name.chop(1);
        nrv::messages().showBox(nrv::texts().message(92) + u'\n' + name);
    }
    return false;
}
} // namespace

void PlainMessage(const QString& text)
{
    nrv::messages().showBox(text.isEmpty() ? QStringLiteral("\"\"") : text);
}

void ShowQuotedMessage(const QString& text)
{
    const QString quoted = text.startsWith(u'"') ? text : u'"' + text + u'"';
    nrv::messages().showBox(quoted);
}

int InfoUnless(int ok, const QString& message)
{
    if (ok == 0)
        nrv::messages().showInfo(message, MessageLevel::Plain);
    return ok;
}

bool InfoUnlessQuiet(bool ok, const QString& message)
{
    if (!ok)
        nrv::messages().showInfo(message, MessageLevel::Plain, {.toStatus = false});
    return ok;
}

bool IsMissingValue(const QString& value, const QString& fieldName)
{
    if (!value.isEmpty())
        return false;
    nrv::messages().showInfo(nrv::texts().message(105) + QLatin1Char('\n') + fieldName, MessageLevel::Plain);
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
        nrv::messages().showInfo(ExpressionErrorText(code), MessageLevel::Warning);
    return false;
}

bool MatchWildcardOrWarn(const QString& text, const QString& mask)
{
    bool tooManyStars = false;
    const bool match = MatchWildcard(text, mask, &tooManyStars);
    if (tooManyStars)
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + text + QStringLiteral(" , ") + mask + u')',
                                 MessageLevel::Warning);
    return match;
}

bool FileExistsOrSay(const QString& path, const QString& message)
{
    const bool exists = FileExistsCheck(path);
    if (!exists && !message.isEmpty())
        nrv::messages().showInfo(message, MessageLevel::Plain);
    return exists;
}
