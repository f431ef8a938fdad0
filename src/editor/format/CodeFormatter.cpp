#include "editor/format/CodeFormatter.h"

#include <QHash>
#include <QStringList>
#include <atomic>

#include "editor/format/GapText.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/format/TextModeCleanup.h"
#include "editor/format/VerbatimParts.h"
#include "core/Services.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
std::atomic_bool g_closing{false};
// Elements whose white space is their content.
const QString kPreformatted = QStringLiteral(" pre textarea listing xmp plaintext ");
// Block elements that hold blocks: each is indented as a "div" is, whatever the word lists say.
const QString kBlockContainers = QStringLiteral(
    " address article aside blockquote details dialog dl fieldset figure footer header hgroup main menu nav ol search section tfoot thead ");
// Block elements that hold text: each starts a line of its own, as a heading does.
const QString kBlockLines = QStringLiteral(" html p dt dd caption figcaption legend summary ");
// Inline elements: a line break before or after one is a blank in the text the page shows, so
// none is ever broken, whatever the word lists say ("<br>" ends a line itself and stays).
const QString kInlineElements = QStringLiteral(
    " a abbr acronym b bdi bdo big button cite code data del dfn em font i img input ins kbd label mark meter output progress q s "
    "samp select small span strike strong sub sup time tt u var ");

// The word list without the inline elements.
QString withoutInline(const QString& words)
{
    QString out = QStringLiteral(" ");
    for (const QString& w : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!kInlineElements.contains(QLatin1Char(' ') + w + QLatin1Char(' ')))
            out += w + QLatin1Char(' ');
    return out;
}

QString padded(const QString& s)
{
    return QLatin1Char(' ') + s.trimmed() + QLatin1Char(' ');
}

bool isFormatterLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

struct SubLanguage
{
    QStringList entries; // 21 fixed entries, then the Parse_ values
};

struct Rule
{
    QString r;
    QString a;
};

class Formatter
{
public:
    Formatter(const QString& text, LangDefinitions& defs) : buffer(text), d(defs) {}

    void prepare()
    {
        indentUnit = d.languageDefinitionValue(QStringLiteral("global"), QStringLiteral("Parse_Indent"));
        tagBegin = d.languageDefinitionValue(QStringLiteral("html"), QStringLiteral("TagCharBegin"));
        endTagPrefix = d.languageDefinitionValue(QStringLiteral("html"), QStringLiteral("EndTagPrefix"));
        if (tagBegin.isEmpty())
            tagBegin = QStringLiteral("<");
        const auto html = [&](const char* key) {
            return padded(d.languageDefinitionValue(QStringLiteral("html"), QString::fromLatin1(key))).toLower();
        };
        lineBreakAndIndentTags = withoutInline(html("Parse_LineBreakAndIndent")) + kBlockContainers.mid(1);
        lineBreakBeforeTags = withoutInline(html("Parse_LineBreakBefore")) + kBlockLines.mid(1);
        lineBreakAfterTags = html("Parse_LineBreakAfter");
        endTagSameLineTags = html("Parse_EndTagSomeLine");
        endTagNewLineTags = html("Parse_EndTagNewLine");
        // Block markers: begin word, end word, per embedded language in this order.
        const char* const langs[3] = {"style", "php", "script"};
        for (const char* l : langs) {
            const QString lang = QString::fromLatin1(l);
            const QString pair = d.languageDefinitionValue(lang, QStringLiteral("BeginTagSpaceEndTag"));
            const QStringList words = pair.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() >= 2)
                blockMarkerWords.append({words.at(0), words.at(1)});
            QStringList e;
            e << pair << indentUnit
              << (lang == QLatin1String("php") ? QString() : d.languageDefinitionValue(lang, QStringLiteral("HtmlBlockBeginEndChar")))
              << d.languageDefinitionValue(lang, QStringLiteral("Order_BeginChar"))
              << d.languageDefinitionValue(lang, QStringLiteral("Order_EndChar"))
              << d.languageDefinitionValue(lang, QStringLiteral("Order_OrderedLineEndChar")) << lang;
            while (e.size() < 21)
                e << QString();
            const QString mpl = d.sectionValues(lang);
            if (!mpl.isEmpty())
                e << mpl.split(kCrLf);
            // The combined list is keyed by the block's begin marker.
            const QString prefix = lang == QLatin1String("style") ? QStringLiteral("<style")
                : lang == QLatin1String("script")                 ? QStringLiteral("<script")
                                                                  : QStringLiteral("<?php");
            subLists.insert(prefix, SubLanguage{e});
        }
    }

    void run()
    {
        qsizetype P = 1;
        while (P != 0) {
            if (g_closing)
                break;
            bool started = false;
            if (blockBegin.isEmpty()) {
                qsizetype found = buffer.indexOf(tagBegin, P - 1);
                if (found < 0) {
                    indentLines(P - 1, buffer.size());
                    break;
                }
                found += indentLines(P - 1, found);
                P = found + 1;
                const QString word = wordFrom(P, false);
                for (const auto& m : std::as_const(blockMarkerWords)) {
                    // Whole markers only: "<s" is no "<style".
                    if (m.first == word) {
                        blockBegin = m.first;
                        blockEnd = m.second;
                        startBlock(P, P);
                        started = true;
                        break;
                    }
                }
                P += 1;
                const QChar c = ch(P);
                if (!started && !c.isNull()) {
                    const bool endTag = (!endTagPrefix.isEmpty() && c == endTagPrefix.at(0)) || c == QLatin1Char(' ');
                    if (!endTag) {
                        const QString w = QLatin1Char(' ') + wordFrom(P, false).toLower() + QLatin1Char(' ');
                        // What a preformatted element holds is passed over as it stands.
                        if (kPreformatted.contains(w)) {
                            P = endOfPreformatted(P, w.trimmed());
                            continue;
                        }
                        if (lineBreakAndIndentTags.contains(w)) {
                            // The tag stands at the current level, what it holds one deeper.
                            rebuildIndent();
                            P += breakAt(P - 1);
                            ++level;
                            rebuildIndent();
                        }
                        if (lineBreakBeforeTags.contains(w))
                            P += breakAt(P - 1);
                        if (lineBreakAfterTags.contains(w))
                            breakAfterTag(P);
                    } else {
                        const QString w = QLatin1Char(' ') + wordFrom(P + 1, false).toLower() + QLatin1Char(' ');
                        // A line break before the end tag of a preformatted element would be
                        // part of what it holds.
                        const bool endsPreformatted = kPreformatted.contains(w);
                        if (endTagNewLineTags.contains(w) && !endsPreformatted)
                            P += breakAt(P - 1);
                        if (endTagSameLineTags.contains(w)) {
                            level = qMax(0, level - 1);
                            rebuildIndent();
                        }
                        if (lineBreakAndIndentTags.contains(w)) {
                            // The end tag goes back to its opening tag's level, and what follows
                            // it starts a line of its own.
                            level = qMax(0, level - 1);
                            rebuildIndent();
                            if (!endsPreformatted)
                                P += breakAt(P - 1);
                            breakAfterTag(P);
                        } else {
                            const QString w2 = QLatin1Char(' ') + wordFrom(P, false).toLower() + QLatin1Char(' ');
                            if (lineBreakAfterTags.contains(w2))
                                breakAfterTag(P);
                        }
                    }
                }
            }
            if (!blockBegin.isEmpty()) {
                applyRules(P);
                if (!ch(P).isNull() && buffer.startsWith(P - 1, blockEnd)) {
                    // What follows the block starts a line of its own (it may have one already).
                    if (const QChar next = ch(P + blockEnd.size()); !next.isNull() && !isFormatterLineBreak(next))
                        insertAt(P + blockEnd.size(), kCrLf);
                    rebuildIndent();
                    // The end tag starts a line. The marker may be its tail ("/style>"): the
                    // break goes before the tag's "<", never into the text before it.
                    qsizetype endTag = P;
                    if (endTag > 1 && ch(endTag - 1) == tagBegin.at(0))
                        --endTag;
                    if (!onlyBlanksBefore(endTag - 1)) {
                        P += insertAt(endTag, kCrLf + indent);
                    } else {
                        // The blanks the code's last line break left take the element's level.
                        qsizetype from = endTag;
                        while (from > 1 && buffer.at(from - 2) == QLatin1Char(' '))
                            --from;
                        buffer.remove(from - 1, endTag - from);
                        insertAt(from, indent);
                        P += indent.size() - (endTag - from);
                    }
                    P += closingTagLength(P);
                    compactBlock(P);
                    blockBegin.clear();
                    blockEnd.clear();
                }
                if (!blockBegin.isEmpty())
                    P += 1;
                if (P > buffer.size())
                    P = 0;
            }
        }
        // A block whose end never came still loses its protecting lines.
        if (blockStart > 0) {
            qsizetype end = buffer.size() + 1;
            compactBlock(end);
        }
    }

    QString result() const { return buffer.toString(); }

private:
    QChar ch(qsizetype p) const { return p >= 1 && p <= buffer.size() ? buffer.at(p - 1) : QChar(); }
    qsizetype insertAt(qsizetype p, const QString& s)
    {
        buffer.insert(p - 1, s);
        return s.size();
    }
    void rebuildIndent() { indent = indentUnit.repeated(level); }

    // The lines that start between 0-based from and to get the current indent in place of the
    // blanks they start with. Returns the change of length.
    qsizetype indentLines(qsizetype from, qsizetype to)
    {
        qsizetype delta = 0;
        for (qsizetype i = qMax<qsizetype>(0, from); i < to + delta; ++i) {
            if (buffer.at(i) != QLatin1Char('\n'))
                continue;
            qsizetype blanks = 0;
            while (i + 1 + blanks < buffer.size() && buffer.at(i + 1 + blanks) == QLatin1Char(' '))
                ++blanks;
            const bool empty = i + 1 + blanks >= buffer.size() || isFormatterLineBreak(buffer.at(i + 1 + blanks));
            buffer.remove(i + 1, blanks);
            if (!empty)
                buffer.insert(i + 1, indent);
            delta += (empty ? 0 : indent.size()) - blanks;
        }
        return delta;
    }

    // The 1-based position of the end tag of the preformatted element `name` opened before p
    // (the text's end when it has none).
    qsizetype endOfPreformatted(qsizetype p, const QString& name) const
    {
        const QString close = tagBegin + endTagPrefix + name;
        for (qsizetype i = p; i <= buffer.size(); ++i)
            if (buffer.at(i - 1) == tagBegin.at(0) && buffer.mid(i - 1, close.size()).toLower() == close)
                return i;
        return buffer.size() + 1;
    }

    // Characters from p up to a blank or ">" (or a line break).
    QString wordFrom(qsizetype p, bool) const
    {
        QString w;
        for (qsizetype i = p; i <= buffer.size(); ++i) {
            const QChar c = buffer.at(i - 1);
            if (c == QLatin1Char(' ') || c == QLatin1Char('>') || isFormatterLineBreak(c))
                break;
            w += c;
            if (w.size() > 64)
                break;
        }
        return w;
    }

    void breakAfterTag(qsizetype& P)
    {
        const qsizetype q = buffer.indexOf(QStringLiteral(">"), P - 1);
        if (q >= 0) {
            P = q + 2;
            // Nothing after the tag, or a line break already: no line is added.
            if (P <= buffer.size() && !isFormatterLineBreak(buffer.at(P - 1)))
                P += breakAt(P);
        }
    }

    // A line break and the indent at 1-based p; where p already starts a line (only blanks
    // since the last break, or the text's start) the blanks become the indent instead, so
    // breaks never stack into empty lines. Returns the change of length.
    qsizetype breakAt(qsizetype p)
    {
        qsizetype from = p;
        while (from > 1 && buffer.at(from - 2) == QLatin1Char(' '))
            --from;
        if (from == 1 || isFormatterLineBreak(buffer.at(from - 2))) {
            const qsizetype blanks = p - from;
            buffer.remove(from - 1, blanks);
            insertAt(from, indent);
            return indent.size() - blanks;
        }
        return insertAt(p, kCrLf + indent);
    }

    bool onlyBlanksBefore(qsizetype p) const
    {
        for (qsizetype i = p; i >= 1; --i) {
            const QChar c = buffer.at(i - 1);
            if (isFormatterLineBreak(c))
                return true;
            if (c != QLatin1Char(' '))
                return false;
        }
        return false;
    }

    qsizetype closingTagLength(qsizetype x) const
    {
        const QString endChar = block.entries.value(2);
        for (qsizetype i = x; i <= buffer.size(); ++i) {
            const QChar c = buffer.at(i - 1);
            if (!endChar.isEmpty() ? buffer.startsWith(i - 1, endChar) : (c == QLatin1Char(' ') || isFormatterLineBreak(c)))
                return i - x + (endChar.isEmpty() ? 1 : endChar.size());
        }
        return buffer.size() + 1 - x;
    }

    void startBlock(qsizetype S, qsizetype& P)
    {
        blockStart = S;
        block = subLists.value(blockBegin);
        rules.clear();
        for (qsizetype i = 21; i + 1 < block.entries.size(); i += 2)
            rules.append({block.entries.at(i), block.entries.at(i + 1)});
        unit = block.entries.size() > 1 ? block.entries.at(1) : QString();
        const QString lang = block.entries.value(6);
        blockLanguage = lang;
        // In a page the rules and statements of a style or script element stand one level
        // deeper than its tags.
        curIndent = indent;
        if (nestsBlockCode && (lang == QLatin1String("style") || lang == QLatin1String("script")))
            curIndent += unit;
        orderBegin = block.entries.value(3);
        orderEnd = block.entries.value(4);
        orderLineEnd = block.entries.value(5);
        orderStart = orderBegin.isEmpty() ? kDisabled : kIdle;
        S += breakAt(S);
        qsizetype e = closingTagLength(S);
        // The code starts on the line after the marker, which may have its line break already.
        if (isFormatterLineBreak(ch(S + e - 1)))
            --e;
        if (ch(S + e) == QLatin1Char('\r') && ch(S + e + 1) == QLatin1Char('\n'))
            P = S + e + 2 + insertAt(S + e + 2, curIndent);
        else
            P = S + e + insertAt(S + e, kCrLf + curIndent);
        delimiters = d.languageDefinitionValue(lang, QStringLiteral("DelimiterChars"));
        if (delimiters.isEmpty())
            delimiters = nrv::settings().text(Setting::EditorTextDelimiterChars);
        delimiters += QStringLiteral("\r\n\r\n");
        quotes = d.languageDefinitionValue(lang, QStringLiteral("TextDelimiter"));
        if (quotes.isEmpty())
            quotes = QStringLiteral("'\"");
        singleLineComment = d.languageDefinitionValue(lang, QStringLiteral("SingleLineComment"));
        commentBegin = d.languageDefinitionValue(lang, QStringLiteral("MultiLineCommentBegin"));
        commentEnd = d.languageDefinitionValue(lang, QStringLiteral("MultiLineCommentEnd"));
        inComment = false;
    }

    // Whether the rule text at 1-based x stands in a selector or an at-rule's head of a style
    // sheet ("a:hover", "@media (width:1px)"): a blank there changes what it selects. Body
    // characters themselves are not.
    bool inSelector(const QString& r, qsizetype x) const
    {
        if (r.contains(QLatin1Char('{')) || r.contains(QLatin1Char('}')) || r.contains(QLatin1Char(';')))
            return false;
        for (qsizetype i = x + r.size(); i <= buffer.size(); ++i) {
            const QChar c = buffer.at(i - 1);
            if (c == QLatin1Char('{'))
                return true;
            if (c == QLatin1Char(';') || c == QLatin1Char('}'))
                return false;
        }
        return false;
    }

    // Whether a line break after the 1-based position `x` (blanks before it passed over) would end
    // a statement of a script: after "return", "throw", "yield" and "async" a line break ends
    // it ("return" and a line break return nothing).
    bool endsStatementWithBreak(qsizetype x) const
    {
        while (x >= 1 && (ch(x) == QLatin1Char(' ') || ch(x) == QLatin1Char('\t')))
            --x;
        const qsizetype end = x;
        while (x >= 1 && (ch(x).isLetterOrNumber() || ch(x) == QLatin1Char('_') || ch(x) == QLatin1Char('$')))
            --x;
        static const QStringList words = {QStringLiteral("return"), QStringLiteral("throw"), QStringLiteral("yield"),
                                          QStringLiteral("async")};
        return end > x && words.contains(buffer.mid(x, end - x));
    }

    // Whether a rule at 1-based x stands in code (not in a word, a string or a comment).
    bool codeTest(const QString& r, qsizetype x) const
    {
        if (!delimiters.contains(r)) {
            const QChar before = ch(x - 1);
            const QChar after = ch(x + r.size());
            if ((!before.isNull() && !delimiters.contains(before)) || (!after.isNull() && !delimiters.contains(after)))
                return false;
        }
        qsizetype lb = x - 1;
        while (lb >= 1 && !isFormatterLineBreak(buffer.at(lb - 1)))
            --lb;
        if (lb < 1)
            return true;
        const QString stretch = buffer.mid(lb, x - 1 - lb);
        if (!singleLineComment.isEmpty() && stretch.contains(singleLineComment))
            return false;
        int q = 0;
        int open = 0;
        for (QChar c : stretch) {
            if (quotes.contains(c))
                ++q;
            else if (q % 2 == 0 && c == QLatin1Char('('))
                ++open;
            else if (q % 2 == 0 && c == QLatin1Char(')') && open > 0)
                --open;
        }
        if (q % 2)
            return false;
        // Inside parentheses ("for (i = 0; i < 3; i++)") a rule breaks nothing.
        if (open > 0 && !r.contains(QLatin1Char('(')) && !r.contains(QLatin1Char(')')))
            return false;
        return !inComment;
    }

    void applyRules(qsizetype& P)
    {
        const bool lineBreakHere = ch(P) == QLatin1Char('\r');
        bool insertedHere = false;
        // The end of a body that holds bodies ("@media"), whose inner ones were ordered already.
        if (orderStart == kIdle && buffer.startsWith(P - 2, orderEnd) && codeTest(orderEnd, P - 1))
            P += placeOuterClosing(P - 2);
        if (orderStart > 0 && buffer.startsWith(P - 2, orderEnd)) {
            const qsizetype s = orderStart;
            const QString body = buffer.mid(s - 1, (P - 2) - s + 1);
            if (!body.contains(orderBegin) && !body.contains(orderEnd)) {
                QStringList lines = body.split(kCrLf);
                QStringList kept;
                for (QString& l : lines) {
                    if (l.trimmed().isEmpty() || l == curIndent)
                        continue;
                    if (!orderLineEnd.isEmpty() && !l.endsWith(orderLineEnd))
                        l += orderLineEnd;
                    kept << l;
                }
                // The line break that the rules put after the body's opening stays.
                QString joined = kept.join(kCrLf);
                if (body.startsWith(kCrLf) && !kept.isEmpty())
                    joined.prepend(kCrLf);
                // The closing character keeps its own line, at the level of the opening one.
                if (!kept.isEmpty()) {
                    QString outer = curIndent;
                    if (!unit.isEmpty() && outer.endsWith(unit))
                        outer.chop(unit.size());
                    joined += kCrLf + outer;
                }
                buffer.remove(s - 1, body.size());
                insertAt(s, joined);
                P += joined.size() - body.size();
                orderStart = kIdle;
            }
        }
        // Every opening starts a body: the innermost one is ordered when it ends.
        const bool orderStartsHere = orderStart != kDisabled && buffer.startsWith(P - 2, orderBegin);
        for (const Rule& rule : std::as_const(rules)) {
            if (rule.a.size() <= 1 || !buffer.startsWith(P - 2, rule.r) || !codeTest(rule.r, P - 1))
                continue;
            const bool after = rule.a.startsWith(QLatin1Char('>'));
            if (blockLanguage == QLatin1String("style") && inSelector(rule.r, P - 1))
                continue;
            if (blockLanguage == QLatin1String("script") && !after && rule.a.contains(QLatin1String("\\n"))
                && endsStatementWithBreak(P - 2))
                continue;
            QString t = rule.a.mid(1);
            const int n = t.count(QStringLiteral("\\n"));
            const bool hasBreak = n > 0;
            t.replace(QStringLiteral("\\n"), kCrLf);
            // After a line break the indent comes from the level alone.
            if (hasBreak)
                while (t.endsWith(QLatin1Char(' ')))
                    t.chop(1);
            qsizetype k;
            while ((k = t.indexOf(QStringLiteral("\\i-"))) >= 0) {
                curIndent.remove(0, unit.size());
                t.remove(k, 3);
            }
            while ((k = t.indexOf(QStringLiteral("\\i"))) >= 0) {
                curIndent += unit;
                t.remove(k, 2);
            }
            qsizetype at = after ? P - 1 + rule.r.size() : P - 1;
            // A blank the text has already is not doubled; a line break takes the blanks
            // beside it, which would end one line and start the next one crooked.
            const bool blanksOnly = !t.isEmpty() && t.count(QLatin1Char(' ')) == t.size();
            if (blanksOnly && (after ? ch(at) == QLatin1Char(' ') : ch(at - 1) == QLatin1Char(' ')))
                continue;
            if (hasBreak && after) {
                while (ch(at) == QLatin1Char(' '))
                    buffer.remove(at - 1, 1);
            } else if (hasBreak) {
                while (ch(at - 1) == QLatin1Char(' ')) {
                    buffer.remove(at - 2, 1);
                    --at;
                    --P;
                }
            }
            insertAt(at, t);
            insertedHere = insertedHere || at == P;
            if (hasBreak)
                insertAt(at + t.size(), curIndent);
            if (!after)
                P += t.size() + (hasBreak ? curIndent.size() : 0);
            for (int i = 1; i < n; ++i)
                insertAt(P - 1 + rule.r.size(), kCrLf + sentinel + kCrLf);
        }
        // A line break of the text gets the indent the rules left; one that a rule pushed on
        // gets it when the walk reaches it. A line a rule has indented already (the cleaning took
        // the text's own blanks at line starts) keeps its indent.
        if (lineBreakHere && !insertedHere && ch(P) == QLatin1Char('\r') && ch(P + 2) != QLatin1Char(' ') && ch(P + 2) != QLatin1Char('\t'))
            insertAt(P + 2, curIndent);
        if (orderStartsHere)
            orderStart = P - 1 + orderBegin.size();
        // Comment state for the positions already passed.
        if (!commentBegin.isEmpty() && buffer.startsWith(P - 2, commentBegin))
            inComment = true;
        else if (!commentEnd.isEmpty() && buffer.startsWith(P - 2, commentEnd))
            inComment = false;
    }

    // The closing character at 0-based `at` of a body that holds bodies goes on a line of its own
    // at the level of its opening line, with no empty line before it. Returns the change of length.
    qsizetype placeOuterClosing(qsizetype at)
    {
        QString outer = curIndent;
        if (!unit.isEmpty() && outer.endsWith(unit))
            outer.chop(unit.size());
        qsizetype from = at;
        while (from > 0 && buffer.at(from - 1) == QLatin1Char(' '))
            --from;
        buffer.remove(from, at - from);
        qsizetype delta = -(at - from);
        if (from > 0 && !isFormatterLineBreak(buffer.at(from - 1))) {
            buffer.insert(from, kCrLf + outer);
            return delta + kCrLf.size() + outer.size();
        }
        buffer.insert(from, outer);
        delta += outer.size();
        while (from >= 2 && buffer.at(from - 1) == QLatin1Char('\n') && buffer.at(from - 2) == QLatin1Char('\r')) {
            qsizetype lineStart = from - 2;
            while (lineStart > 0 && buffer.at(lineStart - 1) != QLatin1Char('\n'))
                --lineStart;
            const QString line = buffer.mid(lineStart, from - 2 - lineStart).trimmed();
            if (lineStart == 0 || !(line.isEmpty() || line == sentinel))
                break;
            buffer.remove(lineStart, from - lineStart);
            delta -= from - lineStart;
            from = lineStart;
        }
        return delta;
    }

    void compactBlock(qsizetype& P)
    {
        if (blockStart <= 0)
            return;
        const qsizetype len = P - blockStart;
        if (len > 0) {
            const QString region = buffer.mid(blockStart - 1, len);
            QStringList lines = region.split(kCrLf);
            const bool endsWithBreak = region.endsWith(kCrLf);
            if (endsWithBreak)
                lines.removeLast();
            QStringList out;
            for (int i = 0; i < lines.size(); ++i) {
                const QString& l = lines.at(i);
                if (i > 0 && l.trimmed() == sentinel) {
                    out << QString();
                    continue;
                }
                if (i > 0 && l.trimmed().isEmpty())
                    continue;
                out << l;
            }
            QString joined = out.join(kCrLf);
            if (endsWithBreak)
                joined += kCrLf;
            if (joined != region) {
                buffer.remove(blockStart - 1, region.size());
                buffer.insert(blockStart - 1, joined);
                P -= region.size() - joined.size();
            }
        }
        blockStart = 0;
    }

    static constexpr qsizetype kDisabled = -2;
    static constexpr qsizetype kIdle = -1;

public:
    QString sentinel;
    // A page: the code of its style and script elements is indented under their tags.
    bool nestsBlockCode = false;

private:
    GapText buffer;
    LangDefinitions& d;
    QString indentUnit, tagBegin, endTagPrefix, lineBreakAndIndentTags, lineBreakBeforeTags, lineBreakAfterTags, endTagSameLineTags,
        endTagNewLineTags;
    QList<QPair<QString, QString>> blockMarkerWords;
    QHash<QString, SubLanguage> subLists;
    int level = 0;
    QString indent;
    QString blockBegin, blockEnd;
    qsizetype blockStart = 0;
    SubLanguage block;
    QList<Rule> rules;
    QString curIndent, unit, orderBegin, orderEnd, orderLineEnd, blockLanguage;
    qsizetype orderStart = kDisabled;
    QString delimiters, quotes, singleLineComment, commentBegin, commentEnd;
    bool inComment = false;
};

// Blanks at line ends go, except inside preformatted elements.
QString withoutTrailingBlanks(const QString& text)
{
    QStringList lines = text.split(kCrLf);
    int depth = 0;
    for (QString& line : lines) {
        const int before = depth;
        for (const QString& name : {QStringLiteral("pre"), QStringLiteral("textarea")})
            HtmlCleanup::trackBlockDepth(line, QLatin1Char('<') + name, QStringLiteral("</") + name, depth);
        if (before > 0 || depth > 0)
            continue;
        qsizetype end = line.size();
        while (end > 0 && (line.at(end - 1) == QLatin1Char(' ') || line.at(end - 1) == QLatin1Char('\t')))
            --end;
        line.truncate(end);
    }
    return lines.join(kCrLf);
}

// Removes the block that wrapped a non-HTML text; keeps everything else.
QString unwrap(const QString& w, const QString& begin, const QString& beginEndChar, const QString& end, bool endedWithBreak)
{
    QString s = w;
    qsizetype lead = 0;
    while (lead < s.size() && s.at(lead).isSpace())
        ++lead;
    if (QStringView(s).mid(lead).startsWith(begin)) {
        qsizetype cut = lead + begin.size();
        if (!beginEndChar.isEmpty()) {
            const qsizetype q = s.indexOf(beginEndChar, cut);
            if (q >= 0 && s.mid(cut, q - cut).trimmed().isEmpty())
                cut = q + beginEndChar.size();
        }
        s.remove(0, cut);
        qsizetype k = 0;
        while (k < s.size() && s.at(k).isSpace())
            ++k;
        s.remove(0, k);
    }
    qsizetype tail = s.size();
    while (tail > 0 && s.at(tail - 1).isSpace())
        --tail;
    if (QStringView(s).left(tail).endsWith(end)) {
        s.truncate(tail - end.size());
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        if (endedWithBreak)
            s += kCrLf;
    }
    return s;
}
} // namespace

namespace CodeFormatter {
QString sentinel()
{
    return QStringLiteral("\x01\x02~nrv~keep~empty~line~\x02\x01");
}
void setClosing(bool closing)
{
    g_closing = closing;
}
} // namespace CodeFormatter

QString formattedCode(LangDefinitions& d, const QString& text, const QString& language)
{
    const bool html = language == QLatin1String("html");
    // What preformatted elements and text areas hold, attribute values, comments and the
    // literals of code are content: no rule reaches inside them.
    const VerbatimParts verbatim(text, VerbatimParts::kindOf(language));
    QString source = verbatim.masked();
    QString begin, beginEndChar, end;
    if (!html) {
        begin = d.languageDefinitionValue(language, QStringLiteral("HtmlBlockBegin"));
        beginEndChar = d.languageDefinitionValue(language, QStringLiteral("HtmlBlockBeginEndChar"));
        end = d.languageDefinitionValue(language, QStringLiteral("HtmlBlockEnd"));
        source = begin + QLatin1Char(' ') + beginEndChar + source + end;
    }
    // The lines stay as they were written; the formatter only adds breaks and indentation.
    QString cleaned;
    if (!HtmlCleanup::cleanTextMode(d, source, false, language, cleaned, true))
        return QString();

    nrv::messages().showInfo(QStringLiteral("Külalak formázása... (") + language.toUpper() + QLatin1Char(')'), MessageLevel::Plain);
    Formatter f(cleaned, d);
    f.sentinel = CodeFormatter::sentinel();
    f.nestsBlockCode = html;
    f.prepare();
    f.run();
    QString w = withoutTrailingBlanks(f.result());
    const bool endedWithBreak = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    if (!html) {
        w = unwrap(w, begin, beginEndChar, end, endedWithBreak);
    } else {
        // The cleaning turns the last line break into a blank: the text ends as it came in.
        while (!w.isEmpty() && w.back().isSpace())
            w.chop(1);
        // A block at the very start gets no empty first line.
        const bool startedWithBreak = text.startsWith(QLatin1Char('\n')) || text.startsWith(QLatin1Char('\r'));
        if (!startedWithBreak)
            while (!w.isEmpty() && isFormatterLineBreak(w.front()))
                w.remove(0, 1);
        if (endedWithBreak)
            w += kCrLf;
    }
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    const std::optional<QString> restored = verbatim.restored(w);
    if (!restored) {
        nrv::messages().showBox(QStringLiteral("A kód formázása elmaradt: a szöveg egy része nem maradt volna változatlan."),
                                Notice::Warning);
        return QString();
    }
    return *restored;
}
