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

// Appends `line` with its runs of blanks made one blank outside quotes (quotes counted on the
// line only).
void appendCollapsed(QString& out, QStringView line)
{
    if (!line.contains(u"  ")) {
        out += line;
        return;
    }
    QChar quote;
    bool lastBlank = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
            quote = c;
        else if (!quote.isNull() && c == quote)
            quote = QChar();
        if (c == QLatin1Char(' ') && quote.isNull() && lastBlank)
            continue;
        out += c;
        lastBlank = c == QLatin1Char(' ');
    }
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
    if (m_report)
        m_next = 0;
}

void WalkProgress::reportAt(qsizetype done)
{
    const int percent = m_total > 0 ? int(std::min<qsizetype>(100, done * 100 / m_total)) : 100;
    m_report(percent);
    m_next = percent >= 100 ? std::numeric_limits<qsizetype>::max() : ((percent + 1) * m_total + 99) / 100;
}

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

QString compactLines(const QString& source, const CompactSteps& steps, WalkProgress progress)
{
    QString text;
    text.reserve(source.size() + source.size() / 8 + 2);
    Protection empty{steps.protectScripts, steps.protectPre};
    Protection ends{steps.protectScripts, steps.protectPre};
    bool first = true;
    forEachLine(source, [&](QStringView raw) {
        progress.at(raw.constData() - source.constData());
        const bool keepEmpty = empty.judge(raw);
        if (steps.removeEmptyLines && raw.isEmpty() && !keepEmpty)
            return;
        if (!steps.breakAfterEveryLine && !first)
            text += kCrLf;
        QStringView line = raw;
        if (ends.judge(raw)) {
            text += line;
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
                appendCollapsed(text, line);
            else
                text += line;
        }
        if (steps.breakAfterEveryLine)
            text += kCrLf;
        first = false;
    });
    return text;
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
    QString keepBegin = sp < 0 ? pre : pre.left(sp);
    QString keepEnd = sp < 0 ? QString() : pre.mid(sp + 1).trimmed();
    if (ignoreCase) {
        keepBegin = keepBegin.toLower();
        keepEnd = keepEnd.toLower();
    }
    QString singleLineComment, commentBegin, commentEnd;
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
        std::optional<BlockLanguage>& known = languages[size_t(&b - blocks.constData())];
        if (!known) {
            known = BlockLanguage{defs.languageDefinitionValue(b.language, QStringLiteral("HtmlBlockBeginEndChar")),
                                  defs.languageDefinitionValue(b.language, QStringLiteral("SingleLineComment")),
                                  defs.languageDefinitionValue(b.language, QStringLiteral("MultiLineCommentBegin")),
                                  defs.languageDefinitionValue(b.language, QStringLiteral("MultiLineCommentEnd"))};
        }
        return *known;
    };

    const QString cmp = ignoreCase ? text.toLower() : text;
    const QStringView tv(text);
    const QStringView cv(cmp);
    QString out;
    out.reserve(text.size() + 64);
    bool inKeep = false, inSingle = false, inMulti = false, keepNextBreak = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        progress.at(i);
        const QChar c = text.at(i);
        if (inKeep) {
            if (!keepEnd.isEmpty() && cv.mid(i).startsWith(keepEnd)) {
                out += tv.mid(i, keepEnd.size());
                i += keepEnd.size();
                inKeep = false;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        if (inSingle) {
            // The line break that ends the comment stays, whole.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                inSingle = false;
                if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
                    out += c;
                    ++i;
                }
            }
            out += text.at(i);
            ++i;
            continue;
        }
        if (inMulti) {
            if (!commentEnd.isEmpty() && tv.mid(i).startsWith(commentEnd)) {
                out += commentEnd;
                i += commentEnd.size();
                inMulti = false;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        if (!keepBegin.isEmpty() && cv.mid(i).startsWith(keepBegin)) {
            inKeep = true;
            out += tv.mid(i, keepBegin.size());
            i += keepBegin.size();
            continue;
        }
        if (html && startsBlockMarker(c)) {
            int kind = 0;
            const BlockMarkers* found = nullptr;
            for (const BlockMarkers& b : std::as_const(blocks)) {
                if (!b.begin.isEmpty() && tv.mid(i).startsWith(b.begin))
                    kind = 1;
                if (!b.end.isEmpty() && tv.mid(i).startsWith(b.end))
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
                    const qsizetype stop = q < 0 ? n : q + 1;
                    out += tv.mid(i, stop - i);
                    if (!keepLineBreaks)
                        out += QLatin1Char(' ') + kCrLf;
                    j = stop;
                } else {
                    while (j < n && text.at(j) != QLatin1Char(' ') && text.at(j) != QLatin1Char('\r') && text.at(j) != QLatin1Char('\n'))
                        ++j;
                    out += tv.mid(i, j - i);
                    if (!keepLineBreaks)
                        out += QStringLiteral("  ") + kCrLf;
                }
                singleLineComment = language.singleLineComment;
                commentBegin = language.commentBegin;
                commentEnd = language.commentEnd;
                i = j;
                continue;
            }
            if (kind == 2) {
                singleLineComment.clear();
                if (!keepLineBreaks)
                    out += kCrLf;
                out += found->end;
                i += found->end.size();
                keepNextBreak = true;
                continue;
            }
        }
        if (!singleLineComment.isEmpty() && tv.mid(i).startsWith(singleLineComment)) {
            inSingle = true;
            out += singleLineComment;
            i += singleLineComment.size();
            continue;
        }
        if (!commentBegin.isEmpty() && tv.mid(i).startsWith(commentBegin)) {
            inMulti = true;
            out += commentBegin;
            i += commentBegin.size();
            continue;
        }
        // CR LF, a lone CR and a lone LF are each one line break.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (keepNextBreak || keepLineBreaks) {
                keepNextBreak = false;
                out += kCrLf;
            } else {
                out += QLatin1Char(' ');
            }
            i += (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace HtmlCleanup
