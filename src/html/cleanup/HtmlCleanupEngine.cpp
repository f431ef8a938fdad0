/*
 * Cleans an HTML page held in memory by running the chosen rules over it in a fixed order, and
 * works out the saving as a percentage. Inside clean the page travels as a ClassifiedText, text
 * plus one mark per character. Each rule takes it by rvalue and hands back a new one, so a
 * classification made for one rule can serve the next. Rules that drop or swap characters assemble
 * their result through ClassifiedBuilder, which keeps text and marks in step. Once the marks are
 * no longer needed, the remaining rules work on the plain string.
 */
#include "html/cleanup/HtmlCleanupEngine.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
using Classes = HtmlCleanup::CharMarks;
const QString kCleanupCrLf = QStringLiteral("\r\n");

// A page and, once a rule needed them, the classes of its characters (empty before).
struct ClassifiedText
{
    // Either `classes` is empty or it holds one entry per character of `text`. A rule that changes
    // the text has to change the classes with it, or later lookups read the mark of another
    // character.
    QString text;
    Classes classes;

    // An empty text counts as classified, since it can never have marks and would otherwise be
    // classified again on every request.
    bool classified() const { return !classes.empty() || text.isEmpty(); }
    // Does nothing when marks are present, so a rule can call it without knowing whether an
    // earlier rule already paid for the classification.
    void classify()
    {
        if (!classified())
            classes = MarkupClassifier(text).takeClasses();
    }
    // Positions outside the marks, which means every position of an unclassified page, read as
    // Text. A rule that looks for comments, tags or protected text therefore finds none unless
    // classify() ran first.
    MarkupClassifier::Kind kind(qsizetype i) const
    {
        return i >= 0 && i < qsizetype(classes.size()) ? MarkupClassifier::kindOf(classes[size_t(i)]) : MarkupClassifier::Text;
    }
    MarkupClassifier::Context context(qsizetype i) const
    {
        return i >= 0 && i < qsizetype(classes.size()) ? MarkupClassifier::contextOf(classes[size_t(i)]) : MarkupClassifier::Markup;
    }
};

// A rule's output, made of runs of its input and of new text; the runs keep their classes, new
// text takes the class it is given. Unclassified input gives unclassified output.
class ClassifiedBuilder
{
public:
    // Only a reference to the source is kept, so the source must stay alive and unchanged until
    // take(). The classes of the output are filled only if the source has them.
    explicit ClassifiedBuilder(const ClassifiedText& source) : m_source(source)
    {
        m_out.text.reserve(source.text.size() + 64);
        if (!source.classes.empty())
            m_out.classes.reserve(source.classes.size() + 64);
    }

    void copy(qsizetype from, qsizetype to)
    {
        // Empty or reversed runs are ignored, so callers can pass adjoining cuts without testing:
        // dropping characters 5 and 6 leads to copy(6, 6), which adds nothing.
        if (to <= from)
            return;
        m_out.text += QStringView(m_source.text).mid(from, to - from);
        if (!m_source.classes.empty())
            m_out.classes.insert(m_out.classes.end(), m_source.classes.begin() + from, m_source.classes.begin() + to);
    }
    // New text with the class of the input character at `like`.
    void insert(QStringView text, qsizetype like)
    {
        m_out.text += text;
        if (!m_source.classes.empty()) {
            // Clamping lets `like` point just past the end. The upper bound cannot fall below zero
            // here, because non-empty classes imply a non-empty text.
            const std::uint8_t c = m_source.classes[size_t(std::clamp<qsizetype>(like, 0, m_source.text.size() - 1))];
            m_out.classes.insert(m_out.classes.end(), size_t(text.size()), c);
        }
    }
    // Moves the result out and leaves the builder without it, so this is the last call on a
    // builder.
    ClassifiedText take() { return std::move(m_out); }

private:
    const ClassifiedText& m_source;
    ClassifiedText m_out;
};

// The first `marker` (compared without case, starting with "<") from `from` on whose "<" the
// classes call a tag.
qsizetype findTag(const ClassifiedText& page, QLatin1String marker, qsizetype from = 0)
{
    // The page must be classified, otherwise the result is -1. Comparing the text comes last,
    // after the two cheaper class tests, and the search is by prefix, so "<html" also finds "<html
    // lang=...>".
    const QStringView text(page.text);
    for (qsizetype i = text.indexOf(QLatin1Char('<'), from); i >= 0; i = text.indexOf(QLatin1Char('<'), i + 1)) {
        // The mark is tested at i + 2 as well because that is a letter of the name in both forms:
        // "t" in "<html" and "h" in "</html>".
        if (page.kind(i) == MarkupClassifier::TagName && page.kind(i + 2) == MarkupClassifier::TagName
            && text.mid(i, marker.size()).compare(marker, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// True when only blanks and tabs stand between position i and the previous line break or the start
// of the text.
bool isLineStart(const QString& text, qsizetype i)
{
    while (i > 0 && (text.at(i - 1) == QLatin1Char(' ') || text.at(i - 1) == QLatin1Char('\t')))
        --i;
    return i == 0 || text.at(i - 1) == QLatin1Char('\n') || text.at(i - 1) == QLatin1Char('\r');
}

// `from` needs at least two characters, the second in lower case: swapTags compares that one
// directly with the case-folded character of the page, so "<B>" as a pattern would never match.
struct TagSwap
{
    QString from; // compared without regard to case
    QString to;
};

// Every `from` becomes its `to`, left to right and without overlaps, in one pass over the text.
// All patterns start with "<" and end with ">", so two of them never overlap and one pass gives
// what a replace per pattern would (a replace per pattern moves the tail of a large text again
// and again).
ClassifiedText swapTags(ClassifiedText&& page, const std::vector<TagSwap>& swaps, HtmlCleanup::WalkProgress progress)
{
    const QStringView view(page.text);
    // Created at the first hit only. A page without a hit is moved straight through, with no copy
    // of its text or classes.
    std::optional<ClassifiedBuilder> out;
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
        if (!out)
            out.emplace(page);
        out->copy(done, i);
        out->insert(hit->to, i);
        // The search resumes behind the matched input and the replacement is not scanned again.
        // With "<b><b>" to "<b>", four "<b>" in a row give two.
        done = i + hit->from.size();
        i = view.indexOf(QLatin1Char('<'), done);
    }
    if (!out)
        return std::move(page);
    out->copy(done, page.text.size());
    return out->take();
}

// Drops comment characters one by one by their class, without looking for delimiters. Markup means
// comments in the HTML itself, Code means comments in any other context such as a script or style
// sheet, and Paren takes its own class whatever the context.
ClassifiedText removeClassifiedComments(ClassifiedText&& page, CommentKind kind, HtmlCleanup::WalkProgress progress)
{
    std::optional<ClassifiedBuilder> out;
    qsizetype kept = 0; // start of the run of kept characters not yet copied
    const qsizetype n = page.text.size();
    for (qsizetype i = 0; i < n; ++i) {
        progress.at(i);
        const MarkupClassifier::Kind k = page.kind(i);
        bool drop = false;
        switch (kind) {
        case CommentKind::Markup:
            drop = k == MarkupClassifier::Comment && page.context(i) == MarkupClassifier::Markup;
            break;
        case CommentKind::Code:
            drop = k == MarkupClassifier::Comment && page.context(i) != MarkupClassifier::Markup;
            break;
        case CommentKind::Paren:
            drop = k == MarkupClassifier::ParenComment;
            break;
        }
        const QChar c = page.text.at(i);
        // Line breaks inside a comment stay, so the code before and after it is not joined on one
        // line: "a<!--x", break, "y-->b" becomes "a", break, "b". The emptied lines are left to
        // the empty line rule.
        if (drop && c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            if (!out)
                out.emplace(page);
            out->copy(kept, i);
            kept = i + 1;
        }
    }
    if (!out)
        return std::move(page);
    out->copy(kept, n);
    return out->take();
}

ClassifiedText removeDoubleFormatting(ClassifiedText&& page, HtmlCleanup::WalkProgress progress)
{
    // Built once, on the first call. Each tag gives two swaps, an opening pair and a closing pair.
    // Only tags without attributes that touch each other match, so "<b> <b>" stays.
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
    return swapTags(std::move(page), swaps, progress);
}

ClassifiedText compactLines(ClassifiedText&& page, const HtmlCleanup::CompactSteps& steps, HtmlCleanup::WalkProgress progress)
{
    ClassifiedText out;
    out.text = HtmlCleanup::compactLines(page.text, page.classes, out.classes, steps, progress);
    return out;
}

// Keeps the first blank of a run and drops the rest, but leaves indentation alone: two blanks,
// "a", three blanks, "b" becomes two blanks, "a", one blank, "b". Tabs are never dropped. With
// protectQuoted the page must be classified, or nothing counts as protected.
ClassifiedText collapseDoubleSpaces(ClassifiedText&& page, bool protectQuoted, HtmlCleanup::WalkProgress progress)
{
    const QString& text = page.text;
    if (!text.contains(QLatin1String("  ")))
        return std::move(page);
    std::optional<ClassifiedBuilder> out;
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
        // The previous character is read from the input, not from the output, so every blank after
        // the first in a run is recognised even though its neighbour was dropped.
        if (c == QLatin1Char(' ') && i > 0 && text.at(i - 1) == QLatin1Char(' ') && !lineStart
            && (!protectQuoted || page.kind(i) != MarkupClassifier::Protected)) {
            if (!out)
                out.emplace(page);
            out->copy(kept, i);
            kept = i + 1;
        }
    }
    if (!out)
        return std::move(page);
    out->copy(kept, text.size());
    return out->take();
}

ClassifiedText cutBeforeHtml(ClassifiedText&& page)
{
    const qsizetype at = findTag(page, QLatin1String("<html"));
    // Zero means the tag already opens the page and -1 that there is none. Without a tag to cut
    // at, the whole page is kept.
    if (at <= 0)
        return std::move(page);
    // The document type and an XML declaration stay: without them a browser renders the page
    // in another mode.
    ClassifiedBuilder out(page);
    static const QRegularExpression declaration(QStringLiteral("<\\?xml[^>]*\\?>|<!doctype[^>]*>"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Only the part before "<html" is searched, and each declaration found is kept on a line of
    // its own. "junk<!DOCTYPE html>junk<html>" becomes the declaration, a line break and "<html>".
    for (auto it = declaration.globalMatch(QStringView(page.text).left(at)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A declaration inside a comment is not in force, so it goes with the rest of the text
        // before the tag.
        if (page.kind(m.capturedStart()) != MarkupClassifier::Comment) {
            out.copy(m.capturedStart(), m.capturedEnd());
            out.insert(kCleanupCrLf, at);
        }
    }
    out.copy(at, page.text.size());
    return out.take();
}

ClassifiedText cutAfterHtml(ClassifiedText&& page)
{
    const qsizetype at = findTag(page, QLatin1String("</html>"));
    // 7 is the length of "</html>". If the tag ends the text there is nothing to cut and the page
    // passes through uncopied.
    if (at < 0 || at + 7 == page.text.size())
        return std::move(page);
    ClassifiedBuilder out(page);
    out.copy(0, at + 7);
    return out.take();
}

ClassifiedText cutBetweenBodyAndHtml(ClassifiedText&& page)
{
    const qsizetype html = findTag(page, QLatin1String("</html>"));
    if (html < 0)
        return std::move(page);
    qsizetype body = -1;
    // Walks on to the last "</body>" before "</html>", so an earlier one does not cause the
    // content behind it to be cut.
    for (qsizetype b = findTag(page, QLatin1String("</body>")); b >= 0 && b < html; b = findTag(page, QLatin1String("</body>"), b + 1))
        body = b;
    if (body < 0 || body + 7 == html)
        return std::move(page);
    ClassifiedBuilder out(page);
    out.copy(0, body + 7);
    out.copy(html, page.text.size());
    return out.take();
}

// In a script, "<!--" and a "-->" that starts a line hide the rest of the line; once the line
// breaks are gone they would hide the whole script. Written inside a block comment they are
// harmless. A "-->" elsewhere in a script is a decrement and a comparison, and stays.
QString neutraliseCommentMarkers(const ClassifiedText& page)
{
    const QString& in = page.text;
    const QLatin1String open("<!--"), close("-->");
    qsizetype nextOpen = in.indexOf(open);
    qsizetype nextClose = in.indexOf(close);
    if (nextOpen < 0 && nextClose < 0)
        return in;
    QString out;
    out.reserve(in.size() + 64);
    qsizetype done = 0;
    while (nextOpen >= 0 || nextClose >= 0) {
        // Both markers are followed in parallel and the nearer one is handled first, which keeps
        // the output in page order. Only the search for the marker just taken moves on.
        const bool isOpen = nextOpen >= 0 && (nextClose < 0 || nextOpen < nextClose);
        const qsizetype i = isOpen ? nextOpen : nextClose;
        const QLatin1String marker = isOpen ? open : close;
        if (isOpen)
            nextOpen = in.indexOf(open, i + open.size());
        else
            nextClose = in.indexOf(close, i + close.size());
        // In "<!-->" the opening marker covers 0 to 3 and the closing one starts at 2. After the
        // first is wrapped, `done` is 4 and the second is skipped, so no character is written
        // twice.
        if (i < done)
            continue; // inside a marker already wrapped
        const MarkupClassifier::Context context = page.context(i);
        // Only plain code of a script or style sheet is touched. Markers in the markup, or in
        // characters classed as something other than Text, are copied as they are.
        if (page.kind(i) != MarkupClassifier::Text || (context != MarkupClassifier::Script && context != MarkupClassifier::StyleSheet))
            continue;
        if (!isOpen && context == MarkupClassifier::Script && !isLineStart(in, i))
            continue;
        out += QStringView(in).mid(done, i - done);
        out += QLatin1String("/*") + marker + QLatin1String("*/");
        done = i + marker.size();
    }
    out += QStringView(in).mid(done);
    return out;
}

QString strikeToS(QString&& text, HtmlCleanup::WalkProgress progress)
{
    static const std::vector<TagSwap> swaps = {{QStringLiteral("<strike>"), QStringLiteral("<s>")},
                                               {QStringLiteral("</strike>"), QStringLiteral("</s>")}};
    return swapTags(ClassifiedText{std::move(text), {}}, swaps, progress).text;
}
} // namespace

// Classifies a copy of the text from scratch, with `language` as the context to start in, so it
// can serve a text that is not a whole HTML page.
QString removeComments(const QString& text, CommentKind kind, MarkupClassifier::Context language, HtmlCleanup::WalkProgress progress)
{
    ClassifiedText page{text, MarkupClassifier(text, language).takeClasses()};
    return removeClassifiedComments(std::move(page), kind, progress).text;
}

// `text` is both input and output. On Cancelled it holds the page as the finished rules left it,
// not the original, so a caller that wants the original must keep a copy. An empty text returns
// before any hook is called.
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
    // Closes the gauge of the previous rule, then asks for cancellation before announcing the next
    // one. A false return means that the rule must not start. Each hook may be unset.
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
    ClassifiedText page{std::move(text), {}};
    // The rules keep the page's text and classes in `page` until the last rule that asks for
    // classes has run; `text` holds the page again whenever the run stops.
    bool inPage = true;
    // Moves the page back to the caller's string once. The flag keeps a second call from
    // overwriting `text` with the emptied page, and also tells walk() which string to measure.
    auto giveBack = [&] {
        if (inPage)
            text = std::move(page.text);
        inPage = false;
    };
    // Called in the argument list of a rule that receives its page by rvalue reference. Nothing
    // has been moved out at that point, so the length is still that of the whole page.
    auto walk = [&] { return HtmlCleanup::WalkProgress(hooks.progress, inPage ? page.text.size() : text.size()); };
    // For the rules that run while the page is in `page`; a cancelled run must hand the text back
    // before returning. After giveBack() the plain step() is enough.
    auto start = [&](const QString& label) {
        if (step(label))
            return true;
        giveBack();
        return false;
    };
    if (!o.optimise)
        giveBack();
    if (o.optimise) {
        // The search for "<pre" switches the protection off for pages that have no such tag.
        const bool protectPre = o.protectPre && page.text.contains(QLatin1String("<pre"), Qt::CaseInsensitive);
        if (o.removeComments) {
            const struct
            {
                // `found` is a quick text search made before any pass runs. It spares a page
                // without the opening characters the classification and the step message; the
                // classes still decide what is a comment.
                bool on;
                bool found;
                CommentKind kind;
                QString label;
            } passes[] = {
                {o.markupComments, page.text.contains(QLatin1String("<!--")), CommentKind::Markup,
                 QStringLiteral("Megjegyzések eltávolítása (<!-- -->)")},
                {o.blockComments, page.text.contains(QLatin1String("/*")) || page.text.contains(QLatin1String("//")), CommentKind::Code,
                 QStringLiteral("Megjegyzések eltávolítása (/* */)")},
                {o.parenComments, page.text.contains(QLatin1String("(*")), CommentKind::Paren,
                 QStringLiteral("Megjegyzések eltávolítása ((* *))")},
            };
            for (const auto& pass : passes) {
                if (!pass.on || !pass.found)
                    continue;
                if (!start(pass.label))
                    return Outcome::Cancelled;
                page.classify();
                // The classes come back with the shortened text, so the next pass needs no new
                // classification.
                page = removeClassifiedComments(std::move(page), pass.kind, walk());
            }
        }
        // Shared by the two line rules below. What the first sets is still there for the second,
        // which is why the second sets all three of its switches again.
        HtmlCleanup::CompactSteps lines;
        lines.protectPre = protectPre;
        lines.collapseBlanks = false;
        if (o.removeEmptyLines) {
            if (!start(QStringLiteral("Üres sorok eltávolítása")))
                return Outcome::Cancelled;
            lines.trimLineEnds = false;
            lines.breakAfterEveryLine = false;
            page = compactLines(std::move(page), lines, walk());
        }
        if (o.removeDoubleFormatting) {
            if (!start(QStringLiteral("Dupla formázás eltávolítása")))
                return Outcome::Cancelled;
            page = removeDoubleFormatting(std::move(page), walk());
        }
        if (o.trimLineEnds) {
            if (!start(QStringLiteral("Soreleji és sorvégi szóközök/tabulátorok eltávolítása")))
                return Outcome::Cancelled;
            lines.removeEmptyLines = false;
            lines.trimLineEnds = true;
            lines.breakAfterEveryLine = true;
            page = compactLines(std::move(page), lines, walk());
        }
        if (o.collapseDoubleSpaces) {
            if (!start(QStringLiteral("Dupla szóközök eltávolítása")))
                return Outcome::Cancelled;
            // The classes are read only for protected text, so without that option the cost of
            // classifying is saved.
            if (o.protectQuotedText)
                page.classify();
            page = collapseDoubleSpaces(std::move(page), o.protectQuotedText, walk());
        }
        if (o.cut) {
            const struct
            {
                bool on;
                // The three cut rules share one signature so that the loop can classify, announce
                // and run them alike. They run in the order listed, each on the result of the one
                // before.
                ClassifiedText (*rule)(ClassifiedText&&);
                QString label;
            } cuts[] = {
                {o.cutBeforeHtml, cutBeforeHtml, QStringLiteral("Dokumentum csonkítása (- <html>)")},
                {o.cutAfterHtml, cutAfterHtml, QStringLiteral("Dokumentum csonkítása (</html> -)")},
                {o.cutBetweenBodyAndHtml, cutBetweenBodyAndHtml, QStringLiteral("Dokumentum csonkítása (</body> - </html>)")},
            };
            for (const auto& cut : cuts) {
                if (!cut.on)
                    continue;
                if (!start(cut.label))
                    return Outcome::Cancelled;
                page.classify();
                page = cut.rule(std::move(page));
            }
        }
        // Has to come before the line breaks are joined, both because the markers become harmful
        // then and because the test for a line start needs the breaks.
        if (o.removeComments && o.markupComments) {
            if (!start(QStringLiteral("Kis türelmet...")))
                return Outcome::Cancelled;
            page.classify();
            // Each wrapped marker makes the text four characters longer while the classes stay as
            // they were. From here on they no longer match, and they are discarded right after.
            page.text = neutraliseCommentMarkers(page);
        }
        // No later rule asks for classes.
        page.classes = Classes();
        giveBack();
        if (o.removeLineBreaks) {
            if (!step(QStringLiteral("Sorvégi soremelések eltávolítása")))
                return Outcome::Cancelled;
            text = HtmlCleanup::joinLineBreaks(m_defs, text, QStringLiteral("html"), false, walk());
        }
        if (o.strikeToS) {
            if (!step(QStringLiteral("<Strike> cseréje <s>-re")))
                return Outcome::Cancelled;
            text = strikeToS(std::move(text), walk());
        }
    }
    // Runs last, on the finished page, and does not depend on `optimise`: with that off, the text
    // arrives here unchanged.
    if (o.obfuscate) {
        if (!step(QStringLiteral("Kódtitkosítás")))
            return Outcome::Cancelled;
        text = obfuscatePage(text, o.obfuscation);
    }
    // No further step follows that would fill the gauge of the last rule, so it is done here. The
    // final check reports a cancellation that came in during that rule.
    endRule();
    if (hooks.cancelled && hooks.cancelled())
        return Outcome::Cancelled;
    return Outcome::Done;
}

int cleanupSaving(qint64 before, qint64 after)
{
    // Also keeps the division below from a zero size.
    if (before == after || before <= 0)
        return 0;
    const double share = double(before - after) / double(before) * 100.0;
    // A half goes to the even neighbour: from 8 to 7 bytes is 12.5 and gives 12.
    const int rounded = int(std::nearbyint(share)); // the default rounding mode goes to even
    // Zero is kept for files whose size did not change. From 1000 to 999 bytes is 0.1, which
    // rounds to 0 and is reported as 1.
    return rounded == 0 ? 1 : rounded;
}
