#include "editor/CoreServicesLeast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString CoreServicesLeast::GetClipboardText()
{
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) {
        nrv::messages().ShowInfo(QStringLiteral("A vágólap nem érhető el."), 3, true);
        return {};
    }
    return cb->text();
}

void CoreServicesLeast::SetClipboardText(const QString& text)
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

bool CoreServicesLeast::ClipboardHasText()
{
    QClipboard* cb = QGuiApplication::clipboard();
    const QMimeData* md = cb ? cb->mimeData() : nullptr;
    return md && md->hasText();
}

int CoreServicesLeast::ColorFromName(const QString& name)
{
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
    // No evaluator registered: the caller keeps its plain text.
    if (auto fn = nrv::expressionEvaluator())
        return fn(expression, result, showErrors);
    return false;
}
