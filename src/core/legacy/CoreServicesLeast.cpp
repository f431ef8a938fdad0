#include "core/legacy/CoreServicesLeast.h"

#include "platform/InputAndClipboard.h"
#include "utils/MathExpression.h"
#include "utils/TextPathHelpers.h"

// The least core answers with the shared routines of the core itself.
QString CoreServicesLeast::GetClipboardText()
{
    return ::GetClipboardText();
}

void CoreServicesLeast::SetClipboardText(const QString& text)
{
    ::SetClipboardText(text, 0);
}

bool CoreServicesLeast::ClipboardHasText()
{
    return ::ClipboardHasText();
}

int CoreServicesLeast::ColorFromName(const QString& name)
{
    return ::ColorFromName(name);
}

bool CoreServicesLeast::TryEvaluateExpression(const QString& expression, QString& result, bool showErrors)
{
    // A registered evaluator (tests) first, then the shared pure-arithmetic one.
    if (auto fn = nrv::expressionEvaluator())
        return fn(expression, result, showErrors);
    return ::TryEvaluateExpression(expression, result, showErrors ? 1 : 0);
}
