#include "html/cleanup/HtmlCleanupEngine.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <vector>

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

struct TagSwap
{
    QString from; // compared without regard to case
    QString to;
};

// Every `from` becomes its `to`, left to right and without overlaps, in one pass over the text.
// All patterns start with "<" and end with ">", so two of them never overlap and one pass gives
// what a replace per pattern would (a replace per pattern moves the tail of a large text again
// and again).
QString swapTags(const QString& text, const std::vector<TagSwap>& swaps, HtmlCleanup::WalkProgress& progress)
{
    const QStringView view(text);
    QString out;
    qsizetype done = 0;
    for (qsizetype i = view.indexOf(QLatin1Char('<')); i >= 0;) {
        progress.at(i);
        // The character after "<" sorts out most patterns before a whole comparison.
        const QChar second = i + 1 < view.size() ? view.at(i + 1).toCaseFolded() : QChar();
        const TagSwap* hit = nullptr;
        for (const TagSwap& swap : swaps) {
            if (swap.from.at(1) == second && view.mid(i, swap.from.size()).compare(swap.from, Qt::CaseInsensitive) == 0) {
                hit = &swap;
                break;
            }
        }
        if (!hit) {
            i = view.indexOf(QLatin1Char('<'), i + 1);
            continue;
        }
        if (out.isNull())
            out.reserve(text.size());
        out += view.mid(done, i - done);
        out += hit->to;
        done = i + hit->from.size();
        i = view.indexOf(QLatin1Char('<'), done);
    }
    if (done == 0)
        return text;
    out += view.mid(done);
    return out;
}
} // namespace

QString removeComments(const QString& text, CommentKind kind, MarkupClassifier::Context language, HtmlCleanup::WalkProgress progress)
{
    const MarkupClassifier kinds(text, language);
    const QStringView view(text);
    QString out;
    out.reserve(text.size());
    qsizetype kept = 0; // start of the run of kept characters not yet copied
    for (qsizetype i = 0; i < text.size(); ++i) {
        progress.at(i);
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
        if (drop && c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out += view.mid(kept, i - kept);
            kept = i + 1;
        }
    }
    if (kept == 0)
        return text;
    out += view.mid(kept);
    return out;
}

QString HtmlCleanupEngine::removeDoubleFormatting(const QString& text, HtmlCleanup::WalkProgress progress)
{
    static const std::vector<TagSwap> swaps = [] {
        static const char* const kTags[] = {"center", "b",   "i",     "u",    "s",    "blink", "marquee", "sub",
                                            "sup",    "big", "small", "html", "body", "head",  "title"};
        std::vector<TagSwap> list;
        for (const char* tag : kTags) {
            const QString open = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
            const QString close = QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
            list.push_back({open + open, open});
            list.push_back({close + close, close});
        }
        return list;
    }();
    return swapTags(text, swaps, progress);
}

QString HtmlCleanupEngine::collapseDoubleSpaces(const QString& text, bool protectQuoted, HtmlCleanup::WalkProgress progress)
{
    if (!text.contains(QLatin1String("  ")))
        return text;
    std::optional<MarkupClassifier> kinds;
    if (protectQuoted)
        kinds.emplace(text);
    const QStringView view(text);
    QString out;
    out.reserve(text.size());
    qsizetype kept = 0;      // start of the run of kept characters not yet copied
    bool atLineStart = true; // only blanks and tabs since the last line break
    for (qsizetype i = 0; i < text.size(); ++i) {
        progress.at(i);
        const QChar c = text.at(i);
        const bool lineStart = atLineStart;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            atLineStart = true;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            atLineStart = false;
        if (c == QLatin1Char(' ') && i > 0 && text.at(i - 1) == QLatin1Char(' ') && !lineStart
            && (!protectQuoted || kinds->kind(i) != MarkupClassifier::Protected)) {
            out += view.mid(kept, i - kept);
            kept = i + 1;
        }
    }
    if (kept == 0)
        return text;
    out += view.mid(kept);
    return out;
}

QString HtmlCleanupEngine::cutBeforeHtml(const QString& text)
{
    const MarkupClassifier kinds(text);
    const qsizetype at = findTag(kinds.lowered(), kinds, QStringLiteral("<html"));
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
    const qsizetype at = findTag(kinds.lowered(), kinds, QStringLiteral("</html>"));
    return at < 0 ? text : text.left(at + 7);
}

QString HtmlCleanupEngine::cutBetweenBodyAndHtml(const QString& text)
{
    const MarkupClassifier kinds(text);
    const QString& lower = kinds.lowered();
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

QString HtmlCleanupEngine::strikeToS(const QString& text, HtmlCleanup::WalkProgress progress)
{
    static const std::vector<TagSwap> swaps = {{QStringLiteral("<strike>"), QStringLiteral("<s>")},
                                               {QStringLiteral("</strike>"), QStringLiteral("</s>")}};
    return swapTags(text, swaps, progress);
}

HtmlCleanupEngine::Outcome HtmlCleanupEngine::clean(QString& text, const CleanupOptions& o, const CleanupHooks& hooks) const
{
    if (text.isEmpty())
        return Outcome::Empty;
    // The gauge starts at 0 with every rule and is full when the rule ends.
    bool ruleRunning = false;
    auto endRule = [&] {
        if (ruleRunning && hooks.progress)
            hooks.progress(100);
        ruleRunning = false;
    };
    auto step = [&](const QString& label) {
        endRule();
        if (hooks.cancelled && hooks.cancelled())
            return false;
        if (hooks.step)
            hooks.step(label);
        if (hooks.progress)
            hooks.progress(0);
        ruleRunning = true;
        return true;
    };
    auto walk = [&] { return HtmlCleanup::WalkProgress(hooks.progress, text.size()); };
    if (o.optimise) {
        const bool protectPre = o.protectPre && text.contains(QLatin1String("<pre"), Qt::CaseInsensitive);
        if (o.removeComments) {
            if (o.markupComments && text.contains(QLatin1String("<!--"))) {
                if (!step(QStringLiteral("Megjegyzések eltávolítása (<!-- -->)")))
                    return Outcome::Cancelled;
                text = removeComments(text, CommentKind::Markup, MarkupClassifier::Markup, walk());
            }
            if (o.blockComments && (text.contains(QLatin1String("/*")) || text.contains(QLatin1String("//")))) {
                if (!step(QStringLiteral("Megjegyzések eltávolítása (/* */)")))
                    return Outcome::Cancelled;
                text = removeComments(text, CommentKind::Code, MarkupClassifier::Markup, walk());
            }
            if (o.parenComments && text.contains(QLatin1String("(*"))) {
                if (!step(QStringLiteral("Megjegyzések eltávolítása ((* *))")))
                    return Outcome::Cancelled;
                text = removeComments(text, CommentKind::Paren, MarkupClassifier::Markup, walk());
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
            text = HtmlCleanup::compactLines(text, lines, walk());
        }
        if (o.removeDoubleFormatting) {
            if (!step(QStringLiteral("Dupla formázás eltávolítása")))
                return Outcome::Cancelled;
            text = removeDoubleFormatting(text, walk());
        }
        if (o.trimLineEnds) {
            if (!step(QStringLiteral("Soreleji és sorvégi szóközök/tabulátorok eltávolítása")))
                return Outcome::Cancelled;
            lines.removeEmptyLines = false;
            lines.trimLineEnds = true;
            lines.breakAfterEveryLine = true;
            text = HtmlCleanup::compactLines(text, lines, walk());
        }
        if (o.collapseDoubleSpaces) {
            if (!step(QStringLiteral("Dupla szóközök eltávolítása")))
                return Outcome::Cancelled;
            text = collapseDoubleSpaces(text, o.protectQuotedText, walk());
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
            text = HtmlCleanup::joinLineBreaks(m_defs, text, QStringLiteral("html"), false, walk());
        }
        if (o.strikeToS) {
            if (!step(QStringLiteral("<Strike> cseréje <s>-re")))
                return Outcome::Cancelled;
            text = strikeToS(text, walk());
        }
    }
    if (o.obfuscate) {
        if (!step(QStringLiteral("Kódtitkosítás")))
            return Outcome::Cancelled;
        text = obfuscatePage(text, o.obfuscation);
    }
    endRule();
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
