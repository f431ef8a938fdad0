/*
 * Compacts code in two passes: compactLines drops empty lines, trims and collapses blanks line by
 * line, and joinLineBreaks then walks the characters and turns line breaks into blanks.
 * cleanTextMode runs them in that order, since trimming needs the breaks that the second pass
 * removes. The first pass finds protected lines by tag depths that Protection carries from line to
 * line; the second skips whole spans and takes its comment markers from the embedded language it
 * is in. When a caller supplies marks, MarkedOutput keeps them in step with the copied characters.
 */
#include "editor/format/TextModeCleanup.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "editor/lang/LangDefinitions.h"

namespace HtmlCleanup {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Calls `take` with every line of `text` (without its break); CR LF, CR and LF each end a
// line, and the text after the last break is a line too, even when empty.
template <typename Take> void forEachLine(QStringView text, Take take)
{
    // "a\r\nb\n" gives three lines: "a", "b" and the empty one after the last break. The views
    // point into `text` itself, and compactMarkedLines computes offsets from that.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            take(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    take(text.mid(start));
}

// Whether `line` holds `tag` ("<" and lower-case ASCII) in any case. Only ASCII letters lower to
// the ASCII letters of the block tags, so this finds whatever the lower-case copy would.
bool holdsTag(QStringView line, QLatin1String tag)
{
    for (qsizetype at = line.indexOf(QLatin1Char('<')); at >= 0 && line.size() - at >= tag.size();
         at = line.indexOf(QLatin1Char('<'), at + 1)) {
        qsizetype k = 1;
        while (k < tag.size()) {
            const char16_t c = line.at(at + k).unicode();
            const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
            if (lower != char16_t(tag.at(k).unicode()))
                break;
            ++k;
        }
        if (k == tag.size())
            return true;
    }
    return false;
}

// Protected spans: preformatted blocks always, script blocks when asked.
struct Protection
{
    bool scripts = false;
    bool preBlocks = true;
    int pre = 0;
    int script = 0;
    // Answers after counting the line's tags, so lines must come in order: the line that opens a
    // block is protected, the line that brings the depth back to 0 is not, and neither is
    // "<pre>a</pre>" on one line.
    bool judge(QStringView line)
    {
        // Most lines name no block: they are judged without a lower-case copy.
        const bool namesPre = preBlocks && (holdsTag(line, QLatin1String("<pre")) || holdsTag(line, QLatin1String("</pre>")));
        const bool namesScript = scripts && (holdsTag(line, QLatin1String("<script")) || holdsTag(line, QLatin1String("</script")));
        if (!namesPre && !namesScript)
            return pre != 0 || script != 0;
        const QString l = line.toString().toLower();
        // "<pre>" and "<pre " (with attributes) both open a block.
        if (namesPre && (l.contains(QLatin1String("<pre")) || l.contains(QLatin1String("</pre>")))) {
            for (qsizetype i = 0; i < l.size(); ++i) {
                const QStringView rest = QStringView(l).mid(i);
                // The character after "<pre" is checked so that a longer name such as "<preview>"
                // does not count.
                if (rest.startsWith(QLatin1String("<pre")) && rest.size() > 4 && (rest.at(4) == QLatin1Char('>') || rest.at(4).isSpace()))
                    ++pre;
                else if (rest.startsWith(QLatin1String("</pre>")))
                    --pre;
            }
        }
        if (namesScript)
            trackBlockDepth(l, QStringLiteral("<script"), QStringLiteral("</script"), script);
        return pre != 0 || script != 0;
    }
};

// The output of a step that copies runs of its input: keeps the marks of the copied characters
// when the input has marks.
class MarkedOutput
{
public:
    // Marks are kept only when both vectors are given and the source has marks; otherwise m_marks
    // is null and only text is written.
    MarkedOutput(const QString& source, QString& text, const CharMarks* marks, CharMarks* keptMarks)
        : m_source(source), m_text(text), m_marks(marks && keptMarks && !marks->empty() ? marks : nullptr), m_kept(keptMarks)
    {
        if (m_marks)
            m_kept->reserve(size_t(m_text.capacity()));
    }

    // `part` lies inside the source.
    void copy(QStringView part)
    {
        m_text += part;
        if (m_marks) {
            // The distance of the part's pointer from the source's start is the index of its first
            // mark, so a view into a copy of the text would not do.
            const auto from = m_marks->begin() + (part.constData() - m_source.constData());
            m_kept->insert(m_kept->end(), from, from + part.size());
        }
    }

    // A line break standing for the one at `sourceAt` (or the last character when none is there).
    void lineBreak(qsizetype sourceAt)
    {
        m_text += kCrLf;
        if (m_marks) {
            // The clamp serves a last line without a break, where `sourceAt` is one past the last
            // mark. The mark is then stored twice, for CR and LF, so that marks and text stay
            // equally long.
            const std::uint8_t mark = (*m_marks)[size_t(std::clamp<qsizetype>(sourceAt, 0, m_source.size() - 1))];
            m_kept->insert(m_kept->end(), 2, mark);
        }
    }

private:
    const QString& m_source;
    QString& m_text;
    const CharMarks* m_marks;
    CharMarks* m_kept;
};

// Appends `line` with its runs of blanks made one blank outside quotes (quotes counted on the
// line only).
void appendCollapsed(MarkedOutput& out, QStringView line)
{
    if (!line.contains(u"  ")) {
        out.copy(line);
        return;
    }
    QChar quote;
    bool lastBlank = false;
    qsizetype kept = 0; // start of the run of kept characters not yet copied
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // An unclosed quote, such as the apostrophe in "don't", keeps the blanks up to the end of
        // this line but has no effect on the next.
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
            quote = c;
        else if (!quote.isNull() && c == quote)
            quote = QChar();
        // In `a  b "c  d"` the blank at index 2 is dropped: "a " is copied and the next run starts
        // at 3. The blanks between the quotes stay because `quote` is set there.
        if (c == QLatin1Char(' ') && quote.isNull() && lastBlank) {
            out.copy(line.mid(kept, i - kept));
            kept = i + 1;
            continue;
        }
        lastBlank = c == QLatin1Char(' ');
    }
    out.copy(line.mid(kept));
}

struct BlockMarkers
{
    QString language, begin, end;
};

// What the cleanup asks of a block's language, looked up once per call and not per block.
struct BlockLanguage
{
    QString endChar, singleLineComment, commentBegin, commentEnd;
};
} // namespace

WalkProgress::WalkProgress(std::function<void(int percent)> report, qsizetype total) : m_report(std::move(report)), m_total(total)
{
    // Without a report function m_next keeps its largest value, so at() does not go on to call an
    // empty function.
    if (m_report)
        m_next = 0;
}

void WalkProgress::reportAt(qsizetype done)
{
    const int percent = m_total > 0 ? int(std::min<qsizetype>(100, done * 100 / m_total)) : 100;
    m_report(percent);
    // Rounded up to the first position that reaches the next per cent: with a total of 250, the
    // report at 0 sets 3 (300 / 250 gives 1 per cent) and the one at 3 sets 5. After 100 per cent
    // the threshold is out of reach.
    m_next = percent >= 100 ? std::numeric_limits<qsizetype>::max() : ((percent + 1) * m_total + 99) / 100;
}

// Changes `depth` in place, so the count carries over from earlier lines; "<script></script>"
// leaves it as it was. Matches are by prefix, and an empty marker counts nothing.
void trackBlockDepth(const QString& line, const QString& open, const QString& close, int& depth)
{
    const QString l = line.toLower();
    const QString o = open.toLower();
    const QString c = close.toLower();
    if (!l.contains(o) && !l.contains(c))
        return;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const QStringView rest = QStringView(l).mid(i);
        if (!o.isEmpty() && rest.startsWith(o))
            ++depth;
        else if (!c.isEmpty() && rest.startsWith(c))
            --depth;
    }
}

namespace {
QString compactMarkedLines(const QString& source, const CharMarks* marks, CharMarks* keptMarks, const CompactSteps& steps,
                           WalkProgress& progress)
{
    QString text;
    text.reserve(source.size() + source.size() / 8 + 2);
    MarkedOutput out(source, text, marks, keptMarks);
    // Two counters follow the same tags because one is asked before the early return and the other
    // after it. They stay equal, as the lines that skip the second are empty and name no tag.
    Protection empty{steps.protectScripts, steps.protectPre};
    Protection ends{steps.protectScripts, steps.protectPre};
    bool first = true;
    forEachLine(source, [&](QStringView raw) {
        const qsizetype at = raw.constData() - source.constData();
        progress.at(at);
        const bool keepEmpty = empty.judge(raw);
        // Only a line without any character goes. One made of blanks is not empty here; trimming
        // leaves its last blank or tab.
        if (steps.removeEmptyLines && raw.isEmpty() && !keepEmpty)
            return;
        // In this mode the break goes before each kept line but the first, so none follows the
        // last. `at - 1` is the last character of the preceding break.
        if (!steps.breakAfterEveryLine && !first)
            out.lineBreak(at - 1);
        QStringView line = raw;
        if (ends.judge(raw)) {
            out.copy(line);
        } else {
            if (steps.trimLineEnds) {
                qsizetype b = 0;
                while (line.size() - b >= 2 && isBlankOrTab(line.at(b)))
                    ++b;
                line = line.mid(b);
                qsizetype e = line.size();
                while (e >= 2 && isBlankOrTab(line.at(e - 1)))
                    --e;
                line = line.left(e);
            }
            if (steps.collapseBlanks)
                appendCollapsed(out, line);
            else
                out.copy(line);
        }
        if (steps.breakAfterEveryLine)
            out.lineBreak(at + raw.size());
        first = false;
    });
    return text;
}
} // namespace

QString compactLines(const QString& source, const CompactSteps& steps, WalkProgress progress)
{
    return compactMarkedLines(source, nullptr, nullptr, steps, progress);
}

QString compactLines(const QString& source, const CharMarks& marks, CharMarks& keptMarks, const CompactSteps& steps, WalkProgress progress)
{
    // `keptMarks` must be another vector than `marks`, as it is emptied before the marks are read.
    // `marks` holds one byte for each character of `source`, or nothing.
    keptMarks.clear();
    return compactMarkedLines(source, &marks, &keptMarks, steps, progress);
}

bool cleanTextMode(LangDefinitions& defs, const QString& source, bool protectScripts, const QString& language, QString& result,
                   bool keepLineBreaks)
{
    result.clear();
    if (source.isEmpty())
        return false;
    CompactSteps steps;
    steps.protectScripts = protectScripts;
    result = joinLineBreaks(defs, compactLines(source, steps), language, keepLineBreaks);
    return true;
}

QString joinLineBreaks(LangDefinitions& defs, const QString& text, const QString& language, bool keepLineBreaks, WalkProgress progress)
{
    // Line breaks: outside preformatted blocks and comments a line break becomes one blank.
    const bool html = language == QLatin1String("html");
    const bool ignoreCase = defs.languageDefinitionValue(language, QStringLiteral("CaseSensitive")) == QLatin1String("0");
    const QString pre = defs.languageDefinitionValue(language, QStringLiteral("BeginSpaceEndPreTag"));
    const qsizetype sp = pre.indexOf(QLatin1Char(' '));
    // The setting holds begin and end marker with a blank between them: "<a </a>" would give "<a"
    // and "</a>". Without a blank the whole value is the begin marker, and the span runs to the
    // end of the text.
    QString keepBegin = sp < 0 ? pre : pre.left(sp);
    QString keepEnd = sp < 0 ? QString() : pre.mid(sp + 1).trimmed();
    if (ignoreCase) {
        keepBegin = keepBegin.toLower();
        keepEnd = keepEnd.toLower();
    }
    QString singleLineComment, commentBegin, commentEnd;
    // For a page the markers stay empty until a block of an embedded language begins and sets
    // them.
    if (!html) {
        singleLineComment = defs.languageDefinitionValue(language, QStringLiteral("SingleLineComment"));
        commentBegin = defs.languageDefinitionValue(language, QStringLiteral("MultiLineCommentBegin"));
        commentEnd = defs.languageDefinitionValue(language, QStringLiteral("MultiLineCommentEnd"));
    }
    QList<BlockMarkers> blocks;
    if (html) {
        for (const QStringList& l : defs.itemLists())
            blocks.append({l.at(0), l.at(7), l.at(8)});
    }
    // These first characters let the walk pass plain text without comparing whole markers. Each
    // marker must be represented, or it would be copied as plain text.
    QString firstChars;
    for (const BlockMarkers& b : std::as_const(blocks)) {
        if (!b.begin.isEmpty())
            firstChars += b.begin.at(0);
        if (!b.end.isEmpty())
            firstChars += b.end.at(0);
    }
    std::array<bool, 128> asciiFirst{};
    for (QChar f : std::as_const(firstChars)) {
        if (size_t(f.unicode()) < asciiFirst.size())
            asciiFirst[f.unicode()] = true;
    }
    auto startsBlockMarker = [&](QChar c) {
        return size_t(c.unicode()) < asciiFirst.size() ? asciiFirst[c.unicode()] : firstChars.contains(c);
    };
    std::vector<std::optional<BlockLanguage>> languages(size_t(blocks.size()));
    auto languageOf = [&](const BlockMarkers& b) -> const BlockLanguage& {
        // The index is the distance of `b` from the start of `blocks`, so `b` must be a reference
        // into that list, not a copy. The vector has its full size from the start, which keeps
        // returned references valid.
        std::optional<BlockLanguage>& known = languages[size_t(&b - blocks.constData())];
        if (!known) {
            known = BlockLanguage{defs.languageDefinitionValue(b.language, QStringLiteral("HtmlBlockBeginEndChar")),
                                  defs.languageDefinitionValue(b.language, QStringLiteral("SingleLineComment")),
                                  defs.languageDefinitionValue(b.language, QStringLiteral("MultiLineCommentBegin")),
                                  defs.languageDefinitionValue(b.language, QStringLiteral("MultiLineCommentEnd"))};
        }
        return *known;
    };

    const Qt::CaseSensitivity keepCase = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QStringView tv(text);
    auto at = [&](qsizetype i, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        // An empty marker never matches, so a language that defines none switches the branch off.
        return !what.isEmpty() && tv.mid(i, what.size()).compare(what, cs) == 0;
    };
    // Characters that may start something other than plain text; the rest is copied in runs.
    auto isPlain = [&](QChar c) {
        // This test must return false for each character at which a branch of the loop below can
        // act; a new kind of span needs its first character here too. The comment markers are read
        // afresh each time, so the answer follows the current block.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
        if (html && startsBlockMarker(c))
            return false;
        if (!keepBegin.isEmpty() && c.toLower() == keepBegin.at(0).toLower())
            return false;
        if (!singleLineComment.isEmpty() && c == singleLineComment.at(0))
            return false;
        return commentBegin.isEmpty() || c != commentBegin.at(0);
    };
    QString out;
    out.reserve(text.size() + 64);
    // Source characters from `run` on are copied as they are once something new must be written.
    qsizetype run = 0;
    auto write = [&](qsizetype upTo, QStringView inserted, qsizetype resumeAt) {
        // The source between `upTo` and `resumeAt` is replaced by `inserted`. For "a\r\nb" the
        // break at 1 calls write(1, " ", 3), which leads to "a b". With both positions equal it is
        // a pure insertion.
        out += tv.mid(run, upTo - run);
        out += inserted;
        run = resumeAt;
    };
    // Set at the end of a block: the next break outside the skipped spans then stays a break
    // instead of becoming a blank.
    bool keepNextBreak = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        progress.at(i);
        const QChar c = text.at(i);
        if (isPlain(c)) {
            ++i;
            continue;
        }
        if (at(i, keepBegin, keepCase)) {
            // The keep span stays as written, up to and with its end.
            const qsizetype end = keepEnd.isEmpty() ? -1 : tv.indexOf(keepEnd, i + keepBegin.size(), keepCase);
            i = end < 0 ? n : end + keepEnd.size();
            continue;
        }
        if (html && startsBlockMarker(c)) {
            int kind = 0;
            const BlockMarkers* found = nullptr;
            // The first matching entry decides, so the order of the lists matters where markers of
            // two languages start alike.
            for (const BlockMarkers& b : std::as_const(blocks)) {
                if (at(i, b.begin))
                    kind = 1;
                if (at(i, b.end))
                    kind = 2;
                if (kind) {
                    found = &b;
                    break;
                }
            }
            if (kind == 1) {
                const BlockLanguage& language = languageOf(*found);
                const QString& endChar = language.endChar;
                qsizetype j = i + found->begin.size();
                if (!endChar.isEmpty()) {
                    const qsizetype q = text.indexOf(endChar, i);
                    // The opening tag is passed over up to its end character, so line breaks among
                    // its attributes stay as written. If that character is missing, the rest of
                    // the text is passed over.
                    j = q < 0 ? n : q + 1;
                    if (!keepLineBreaks)
                        write(j, u" \r\n", j);
                } else {
                    // Without an end character the marker reaches to the next blank or break: with
                    // the marker "<?", the word "<?php" is taken whole.
                    while (j < n && text.at(j) != QLatin1Char(' ') && text.at(j) != QLatin1Char('\r') && text.at(j) != QLatin1Char('\n'))
                        ++j;
                    if (!keepLineBreaks)
                        write(j, u"  \r\n", j);
                }
                singleLineComment = language.singleLineComment;
                commentBegin = language.commentBegin;
                commentEnd = language.commentEnd;
                i = j;
                continue;
            }
            if (kind == 2) {
                // Left set, the marker would make a "//" in ordinary page text protect the rest of
                // its line and the break after it.
                singleLineComment.clear();
                if (!keepLineBreaks)
                    write(i, kCrLf, i);
                i += found->end.size();
                keepNextBreak = true;
                continue;
            }
        }
        if (at(i, singleLineComment)) {
            // The comment and the line break that ends it stay, whole.
            qsizetype end = i + singleLineComment.size();
            while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
                ++end;
            // If this break became a blank, the next line would join the comment: "// a" and
            // "b();" would turn into "// a b();".
            if (end < n)
                end += (text.at(end) == QLatin1Char('\r') && end + 1 < n && text.at(end + 1) == QLatin1Char('\n')) ? 2 : 1;
            i = end;
            continue;
        }
        if (at(i, commentBegin)) {
            const qsizetype end = commentEnd.isEmpty() ? -1 : tv.indexOf(commentEnd, i + commentBegin.size());
            // An unclosed comment takes the rest of the text.
            i = end < 0 ? n : end + commentEnd.size();
            continue;
        }
        // CR LF, a lone CR and a lone LF are each one line break.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const qsizetype next = i + ((c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1);
            // One break uses up the flag. A kept break is written as CR LF even where the source
            // has a lone CR or LF; breaks inside skipped spans are not converted.
            if (keepNextBreak || keepLineBreaks) {
                keepNextBreak = false;
                write(i, kCrLf, next);
            } else {
                write(i, u" ", next);
            }
            i = next;
            continue;
        }
        ++i;
    }
    out += tv.mid(run);
    return out;
}

} // namespace HtmlCleanup
