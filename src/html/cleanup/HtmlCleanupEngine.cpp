#include "html/cleanup/HtmlCleanupEngine.h"

#include <QRegularExpression>
#include <cmath>

#include "editor/format/TextModeCleanup.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Positions where `marker` starts and the classifier says the tag name is there.
qsizetype findTag(const QString& lower, const MarkupClassifier& kinds, const QString& marker, qsizetype from = 0)
{
    for (qsizetype i = lower.indexOf(marker, from); i >= 0; i = lower.indexOf(marker, i + 1)) {
        if (kinds.kind(i + 2) == MarkupClassifier::TagName)
            return i;
    }
    return -1;
}

bool isLineStart(const QString& text, qsizetype i)
{
    while (i > 0 && (text.at(i - 1) == QLatin1Char(' ') || text.at(i - 1) == QLatin1Char('\t')))
        --i;
    return i == 0 || text.at(i - 1) == QLatin1Char('\n') || text.at(i - 1) == QLatin1Char('\r');
}
} // namespace

QString removeComments(const QString& text, CommentKind kind, MarkupClassifier::Context language)
{
    const MarkupClassifier kinds(text, language);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const MarkupClassifier::Kind k = kinds.kind(i);
        bool drop = false;
        switch (kind) {
        case CommentKind::Markup:
            drop = k == MarkupClassifier::Comment && kinds.context(i) == MarkupClassifier::Markup;
            break;
        case CommentKind::Code:
            drop = k == MarkupClassifier::Comment && kinds.context(i) != MarkupClassifier::Markup;
            break;
        case CommentKind::Paren:
            drop = k == MarkupClassifier::ParenComment;
            break;
        }
        if (!drop || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            out += c;
    }
    return out;
}

QString HtmlCleanupEngine::removeDoubleFormatting(const QString& text)
{
    static const char* const kTags[] = {"center", "b",   "i",     "u",    "s",    "blink", "marquee", "sub",
                                        "sup",    "big", "small", "html", "body", "head",  "title"};
    QString out = text;
    for (const char* tag : kTags) {
        const QString open = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
        const QString close = QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
        out.replace(open + open, open, Qt::CaseInsensitive);
        out.replace(close + close, close, Qt::CaseInsensitive);
    }
    return out;
}

QString HtmlCleanupEngine::collapseDoubleSpaces(const QString& text, bool protectQuoted)
{
    if (!text.contains(QLatin1String("  ")))
        return text;
    const MarkupClassifier kinds(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ') && i > 0 && text.at(i - 1) == QLatin1Char(' ') && !isLineStart(text, i)) {
            const bool isProtected = kinds.kind(i) == MarkupClassifier::Protected;
            if (!protectQuoted || !isProtected)
                continue;
        }
        out += c;
    }
    return out;
}

QString HtmlCleanupEngine::cutBeforeHtml(const QString& text)
{
    const QString lower = text.toLower();
    const MarkupClassifier kinds(text);
    const qsizetype at = findTag(lower, kinds, QStringLiteral("<html"));
    if (at <= 0)
        return text;
    // The document type and an XML declaration stay: without them a browser renders the page
    // in another mode.
    QString kept;
    static const QRegularExpression declaration(QStringLiteral("<\\?xml[^>]*\\?>|<!doctype[^>]*>"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = declaration.globalMatch(QStringView(text).left(at)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (kinds.kind(m.capturedStart()) != MarkupClassifier::Comment)
            kept += m.captured() + kCrLf;
    }
    return kept + text.mid(at);
}

QString HtmlCleanupEngine::cutAfterHtml(const QString& text)
{
    const MarkupClassifier kinds(text);
    const qsizetype at = findTag(text.toLower(), kinds, QStringLiteral("</html>"));
    return at < 0 ? text : text.left(at + 7);
}

QString HtmlCleanupEngine::cutBetweenBodyAndHtml(const QString& text)
{
    const QString lower = text.toLower();
    const MarkupClassifier kinds(text);
    const qsizetype html = findTag(lower, kinds, QStringLiteral("</html>"));
    if (html < 0)
        return text;
    qsizetype body = -1;
    for (qsizetype b = findTag(lower, kinds, QStringLiteral("</body>")); b >= 0 && b < html;
         b = findTag(lower, kinds, QStringLiteral("</body>"), b + 1))
        body = b;
    if (body < 0)
        return text;
    return text.left(body + 7) + text.mid(html);
}

// In a script, "<!--" and a "-->" that starts a line hide the rest of the line; once the line
// breaks are gone they would hide the whole script. Written inside a block comment they are
// harmless. A "-->" elsewhere in a script is a decrement and a comparison, and stays.
QString HtmlCleanupEngine::neutraliseCommentMarkers(const QString& text)
{
    auto wrap = [](const QString& in, const QString& marker, bool lineStartOnlyInScripts) {
        if (!in.contains(marker))
            return in;
        const MarkupClassifier kinds(in);
        QString out;
        out.reserve(in.size() + 64);
        qsizetype done = 0;
        for (qsizetype i = in.indexOf(marker); i >= 0; i = in.indexOf(marker, i + marker.size())) {
            const MarkupClassifier::Context context = kinds.context(i);
            if (kinds.kind(i) != MarkupClassifier::Text || (context != MarkupClassifier::Script && context != MarkupClassifier::StyleSheet))
                continue;
            if (lineStartOnlyInScripts && context == MarkupClassifier::Script && !isLineStart(in, i))
                continue;
            out += QStringView(in).mid(done, i - done);
            out += QStringLiteral("/*") + marker + QStringLiteral("*/");
            done = i + marker.size();
        }
        out += QStringView(in).mid(done);
        return out;
    };
    return wrap(wrap(text, QStringLiteral("<!--"), false), QStringLiteral("-->"), true);
}

QString HtmlCleanupEngine::strikeToS(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("<strike>"), QStringLiteral("<s>"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("</strike>"), QStringLiteral("</s>"), Qt::CaseInsensitive);
    return out;
}

HtmlCleanupEngine::Outcome HtmlCleanupEngine::clean(QString& text, const CleanupOptions& o, const CleanupHooks& hooks) const
{
    if (text.isEmpty())
        return Outcome::Empty;
    auto step = [&](const QString& label) {
        if (hooks.cancelled && hooks.cancelled())
            return false;
        if (hooks.step)
            hooks.step(label);
        return true;
    };
    if (o.optimise) {
        const bool protectPre = o.protectPre && text.toLower().contains(QLatin1String("<pre"));
        if (o.removeComments) {
            if (o.markupComments && text.contains(QLatin1String("<!--"))) {
                if (!step(QStringLiteral("Megjegyzések eltávolítása (<!-- -->)")))
                    return Outcome::Cancelled;
                text = removeComments(text, CommentKind::Markup);
            }
            if (o.blockComments && (text.contains(QLatin1String("/*")) || text.contains(QLatin1String("//")))) {
                if (!step(QStringLiteral("Megjegyzések eltávolítása (/* */)")))
                    return Outcome::Cancelled;
                text = removeComments(text, CommentKind::Code);
            }
            if (o.parenComments && text.contains(QLatin1String("(*"))) {
                if (!step(QStringLiteral("Megjegyzések eltávolítása ((* *))")))
                    return Outcome::Cancelled;
                text = removeComments(text, CommentKind::Paren);
            }
        }
        HtmlCleanup::CompactSteps lines;
        lines.protectPre = protectPre;
        lines.collapseBlanks = false;
        if (o.removeEmptyLines) {
            if (!step(QStringLiteral("Üres sorok eltávolítása")))
                return Outcome::Cancelled;
            lines.trimLineEnds = false;
            lines.breakAfterEveryLine = false;
            text = HtmlCleanup::compactLines(text, lines);
        }
        if (o.removeDoubleFormatting) {
            if (!step(QStringLiteral("Dupla formázás eltávolítása")))
                return Outcome::Cancelled;
            text = removeDoubleFormatting(text);
        }
        if (o.trimLineEnds) {
            if (!step(QStringLiteral("Soreleji és sorvégi szóközök/tabulátorok eltávolítása")))
                return Outcome::Cancelled;
            lines.removeEmptyLines = false;
            lines.trimLineEnds = true;
            lines.breakAfterEveryLine = true;
            text = HtmlCleanup::compactLines(text, lines);
        }
        if (o.collapseDoubleSpaces) {
            if (!step(QStringLiteral("Dupla szóközök eltávolítása")))
                return Outcome::Cancelled;
            text = collapseDoubleSpaces(text, o.protectQuotedText);
        }
        if (o.cut) {
            if (o.cutBeforeHtml) {
                if (!step(QStringLiteral("Dokumentum csonkítása (- <html>)")))
                    return Outcome::Cancelled;
                text = cutBeforeHtml(text);
            }
            if (o.cutAfterHtml) {
                if (!step(QStringLiteral("Dokumentum csonkítása (</html> -)")))
                    return Outcome::Cancelled;
                text = cutAfterHtml(text);
            }
            if (o.cutBetweenBodyAndHtml) {
                if (!step(QStringLiteral("Dokumentum csonkítása (</body> - </html>)")))
                    return Outcome::Cancelled;
                text = cutBetweenBodyAndHtml(text);
            }
        }
        if (o.removeComments && o.markupComments) {
            if (!step(QStringLiteral("Kis türelmet...")))
                return Outcome::Cancelled;
            text = neutraliseCommentMarkers(text);
        }
        if (o.removeLineBreaks) {
            if (!step(QStringLiteral("Sorvégi soremelések eltávolítása")))
                return Outcome::Cancelled;
            text = HtmlCleanup::joinLineBreaks(m_defs, text, QStringLiteral("html"));
        }
        if (o.strikeToS) {
            if (!step(QStringLiteral("<Strike> cseréje <s>-re")))
                return Outcome::Cancelled;
            text = strikeToS(text);
        }
    }
    if (o.obfuscate) {
        if (!step(QStringLiteral("Kódtitkosítás")))
            return Outcome::Cancelled;
        text = obfuscatePage(text, o.obfuscation);
    }
    if (hooks.cancelled && hooks.cancelled())
        return Outcome::Cancelled;
    return Outcome::Done;
}

int cleanupSaving(qint64 before, qint64 after)
{
    if (before == after || before <= 0)
        return 0;
    const double share = double(before - after) / double(before) * 100.0;
    const int rounded = int(std::nearbyint(share)); // the default rounding mode goes to even
    return rounded == 0 ? 1 : rounded;
}
