#include "editor/CoreServicesLeast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// The shared routines of the core, once they are in the tree; until then the Qt forms below.
#if __has_include("utils/InputAndClipboard.h") && __has_include("utils/MathExpression.h") && __has_include("utils/TextPathHelpers.h")
#include "utils/InputAndClipboard.h"
#include "utils/MathExpression.h"
#include "utils/TextPathHelpers.h"
#define NORVANE_SHARED_ROUTINES 1
#endif

QString CoreServicesLeast::GetClipboardText()
{
#ifdef NORVANE_SHARED_ROUTINES
    return ::GetClipboardText();
#endif
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) {
        nrv::messages().ShowInfo(QStringLiteral("A vágólap nem érhető el."), 3, true);
        return {};
    }
    return cb->text();
}

void CoreServicesLeast::SetClipboardText(const QString& text)
{
#ifdef NORVANE_SHARED_ROUTINES
    ::SetClipboardText(text, 0);
    return;
#endif
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

bool CoreServicesLeast::ClipboardHasText()
{
#ifdef NORVANE_SHARED_ROUTINES
    return ::ClipboardHasText();
#endif
    QClipboard* cb = QGuiApplication::clipboard();
    const QMimeData* md = cb ? cb->mimeData() : nullptr;
    return md && md->hasText();
}

int CoreServicesLeast::ColorFromName(const QString& name)
{
#ifdef NORVANE_SHARED_ROUTINES
    return ::ColorFromName(name);
#endif
    // Sum of c * (c + 100) over the first characters, at most three and never past a blank.
    if (name.isEmpty())
        return 0;
    int blank = name.indexOf(QLatin1Char(' '));
    int len = blank < 0 ? name.size() : blank;
    int k = qMin(3, len);
    int sum = 0;
    for (int i = 0; i < k; ++i) {
        int c = name.at(i).unicode();
        sum += c * (c + 100);
    }
    return sum;
}

bool CoreServicesLeast::TryEvaluateExpression(const QString& expression, QString& result, bool showErrors)
{
    // A registered evaluator (tests) first, then the shared pure-arithmetic one; without
    // either the caller keeps its plain text.
    if (auto fn = nrv::expressionEvaluator())
        return fn(expression, result, showErrors);
#ifdef NORVANE_SHARED_ROUTINES
    return ::TryEvaluateExpression(expression, result, showErrors ? 1 : 0);
#else
    return false;
#endif
}
