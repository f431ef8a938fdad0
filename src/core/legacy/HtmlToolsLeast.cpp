/*
 * Implements the two text routines that need no window, and keeps the current IHtmlTools pointer,
 * which falls back to a static instance.
 */
#include "core/legacy/HtmlToolsLeast.h"

#include "core/Services.h"

QString HtmlToolsLeast::OKS91IsChecked(QChar ch)
{
    // Triples of open character, "1"/"0", close character; quotes always pair.
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
        return QString(ch);
    QString pairs = nrv::settings().OKS(91);
    // A setting that is empty or not made of whole triples is replaced by three enabled pairs.
    if (pairs.isEmpty() || pairs.size() % 3 != 0)
        pairs = QStringLiteral("(1)[1]{1}");
    // With the default, '[' matches at i = 3 and gives ']'.
    for (int i = 0; i + 2 < pairs.size(); i += 3)
        if (pairs.at(i) == ch && pairs.at(i + 1) == QLatin1Char('1'))
            return QString(pairs.at(i + 2));
    return {};
}

bool HtmlToolsLeast::Zaro(const QString& text, bool spaceCounts)
{
    Q_UNUSED(spaceCounts);
    // This test also keeps at(0) in range.
    if (text.isEmpty())
        return true;
    const QChar c = text.at(0);
    if (c.unicode() < 32 || c == QLatin1Char(' '))
        return false;
    return !QStringLiteral("(),./:;<=>?\\\"'-[]{}").contains(c);
}

namespace {
HtmlToolsLeast g_least;
IHtmlTools* g_tools = &g_least;
} // namespace

namespace nrv {
IHtmlTools& htmlTools() { return *g_tools; }
void setHtmlTools(IHtmlTools* t) { g_tools = t ? t : &g_least; }
} // namespace nrv
