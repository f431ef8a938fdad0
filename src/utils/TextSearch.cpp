/*
 * Finds, counts, replaces and reshapes text. The replace functions end in replaceLiteralRun or,
 * for whole words, in replaceRegexRun; both build a new string from the pieces between the hits,
 * so a pass never searches what it has inserted. regexReplaceLiteral chooses between the two,
 * counts by the same case and word rule, and can put the result into an editor, with EditorGuard
 * ending what was switched on there. The functions share no state between calls; the shapers
 * further down work from their arguments alone, except that convertLineBreaks may also ask the
 * editor for its selection.
 */
#include "utils/TextSearch.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One pass over the text: the pieces between hits are copied once, the replacement is
// inserted as it stands (no "$" syntax).
QString replaceLiteralRun(QStringView text, QStringView what, QStringView replacement, Qt::CaseSensitivity cs, bool all,
                          qsizetype* hits = nullptr)
{
    // An empty needle is found at every position without moving the search on, so it has to count
    // as no hit or the loop would not end.
    qsizetype pos = what.isEmpty() ? -1 : text.indexOf(what, 0, cs);
    if (pos < 0) {
        if (hits)
            *hits = 0;
        return text.toString();
    }
    QString out;
    // Only an estimate to save reallocations: a replacement longer than the needle gets a quarter
    // more room.
    out.reserve(replacement.size() > what.size() ? text.size() + text.size() / 4 : text.size());
    qsizetype from = 0;
    qsizetype n = 0;
    while (pos >= 0) {
        out.append(text.mid(from, pos - from));
        out.append(replacement);
        // Going on behind the hit keeps hits from overlapping: "aa" is found once in "aaa".
        from = pos + what.size();
        ++n;
        if (!all)
            break;
        pos = text.indexOf(what, from, cs);
    }
    out.append(text.mid(from));
    if (hits)
        *hits = n;
    return out;
}

// Steps over hits just as replaceLiteralRun does, so the count equals the replacements made.
// `what` must not be empty, or the loop would never advance; regexReplaceLiteral returns before
// that can happen.
qsizetype countLiteral(QStringView text, QStringView what, Qt::CaseSensitivity cs)
{
    qsizetype n = 0;
    for (qsizetype pos = text.indexOf(what, 0, cs); pos >= 0; pos = text.indexOf(what, pos + what.size(), cs))
        ++n;
    return n;
}

// Whole words: a Unicode word boundary, so accented letters are word characters.
QRegularExpression wholeWordPattern(const QString& what, Qt::CaseSensitivity cs)
{
    QRegularExpression::PatternOptions opts = QRegularExpression::UseUnicodePropertiesOption;
    if (cs == Qt::CaseInsensitive)
        opts |= QRegularExpression::CaseInsensitiveOption;
    // Escaped, so that a "." or "(" in the searched text stands for itself.
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(what) + QStringLiteral("\\b"), opts);
}

QString replaceRegexRun(const QString& text, const QRegularExpression& re, const QString& replacement, qsizetype* hits = nullptr)
{
    QString out;
    qsizetype from = 0;
    qsizetype n = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out.append(QStringView(text).mid(from, m.capturedStart() - from));
        out.append(replacement);
        from = m.capturedEnd();
        ++n;
    }
    if (hits)
        *hits = n;
    // `out` holds nothing yet without a hit, so the text goes back as it came.
    if (n == 0)
        return text;
    out.append(QStringView(text).mid(from));
    return out;
}

qsizetype countRegex(const QString& text, const QRegularExpression& re)
{
    qsizetype n = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// Undoes the editor's temporary state on every way out of regexReplaceLiteral. `editor` must not
// be null, and `locked` must be true exactly when beginUpdate is called, so that the two update
// calls stay paired.
struct EditorGuard
{
    IReplaceEditor* editor;
    bool locked;
    ~EditorGuard()
    {
        if (locked)
            editor->endUpdate();
        editor->setPlainSelectionPaint(false);
    }
};

} // namespace

int findFrom(QStringView what, QStringView text, int start, int backward)
{
    // This also keeps the size differences below from going negative.
    if (what.isEmpty() || what.size() > text.size())
        return 0;
    if (start <= 1) // below 1 is no valid start; treat it as the start of the text
        return int(text.indexOf(what, 0, Qt::CaseSensitive) + 1);
    if (backward == 0) {
        // In a text of 5 a needle of 2 can start at position 4 at the latest; start 5 gives 4 > 3
        // and finds nothing.
        if (start - 1 > text.size() - what.size())
            return 0;
        // Adding 1 makes the position 1-based and turns the -1 of a failed search into 0.
        return int(text.indexOf(what, start - 1, Qt::CaseSensitive) + 1);
    }
    if (backward == 1) {
        // Clamped to the last place where the needle still fits: "ab" in "abab" from start 4
        // searches back from index 2 and gives 3.
        const qsizetype from = qMin<qsizetype>(start - 1, text.size() - what.size());
        return int(text.lastIndexOf(what, from, Qt::CaseSensitive) + 1);
    }
    return 0;
}

QString regexReplaceLiteral(const QString& text, const QString& what, const QString& replacement, int& count, int caseSensitive,
                            int wholeWord, int countFirst, IReplaceEditor* editor, int wholeText)
{
    const Qt::CaseSensitivity cs = caseSensitive == 1 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Short cut with the same case rule as the replacement itself.
    if (what.isEmpty() || QStringView(text).indexOf(what, 0, cs) < 0)
        return text;

    const bool word = wholeWord == 1;
    QRegularExpression re;
    if (word)
        re = wholeWordPattern(what, cs);
    // Set only after the short cut, so an untouched count tells the caller that the letters do not
    // occur at all. Whole words can still have no match here: "cat" in "concat" gets this far and
    // counts 0.
    count = -1;

    auto replaceIn = [&](const QString& t) {
        return word ? replaceRegexRun(t, re, replacement) : replaceLiteralRun(t, what, replacement, cs, true);
    };
    auto countIn = [&](const QString& t) { return int(word ? countRegex(t, re) : countLiteral(t, what, cs)); };

    if (!editor) {
        if (countFirst == 1)
            count = countIn(text);
        return replaceIn(text);
    }

    EditorGuard guard{editor, wholeText == 1};
    if (guard.locked)
        editor->beginUpdate();
    // The count is taken from `text`, while the replacement below reads the editor's selection;
    // the two agree only when the caller passes the same text.
    if (countFirst == 1)
        count = countIn(text);
    editor->setPlainSelectionPaint(true);
    // Has to come before selectedText() is read, since the selection decides what is replaced.
    if (wholeText == 1)
        editor->selectAll();
    editor->replaceSelectedText(replaceIn(editor->selectedText()));
    return QString();
}

QString replaceAllText(const QString& text, const QString& what, const QString& replacement, int caseFlag)
{
    int count = 0;
    // The count is of no interest here, and without an editor the last argument has no effect.
    return regexReplaceLiteral(text, what, replacement, count, caseFlag == 1 ? 1 : 0, 0, 0, nullptr, 1);
}

QString replaceLiteral(const QString& text, const QString& what, const QString& replacement, int ignoreCase)
{
    if (text.isEmpty() || what.isEmpty())
        return text;
    // 3 is replace all and ignore case, 1 is replace all with exact case.
    return replaceLiteralRegex(text, what, replacement, ignoreCase == 1 ? 3 : 1);
}

QString replaceLiteralRegex(const QString& text, const QString& what, const QString& replacement, int flags)
{
    return replaceLiteralRun(text, what, replacement, (flags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive, (flags & 1) != 0);
}

QString middleText(const QString& text, int index, int count)
{
    // An index below 1 is raised without shortening the count: index 0 and count 2 still give the
    // first two characters.
    if (index < 1)
        index = 1;
    if (index > text.size() || count <= 0)
        return QString();
    return text.mid(index - 1, count);
}

// Tab, CR and LF fall under the control characters. Hyphens, quotes and apostrophes are no
// separators, so capitalizeWords gives "well-known" one capital only.
bool isWordSeparator(char16_t c)
{
    if (c < 32)
        return true;
    switch (c) {
    case u' ':
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u'/':
    case u':':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'?':
    case u'\\':
        return true;
    default:
        return false;
    }
}

QString capitalizeWords(const QString& text)
{
    QString out = text;
    bool wordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (wordStart) {
            out[i] = out.at(i).toUpper();
            wordStart = false;
        }
        // A separator at a word start uses the flag up and sets it again here, so in " (a" the "a"
        // still becomes a capital. Letters inside a word keep their case.
        if (isWordSeparator(c))
            wordStart = true;
    }
    return out;
}

QString convertLineBreaks(const QString& text, int mode, IReplaceEditor* editor, const QString& replacement)
{
    if (mode == 1) {
        // CR LF has to go first: the later passes would take its halves for two breaks and insert
        // the replacement twice.
        QString t = replaceAllText(text, kCrLf, replacement, 1);
        t = replaceAllText(t, QStringLiteral("\r"), replacement, 1);
        return replaceAllText(t, QStringLiteral("\n"), replacement, 1);
    }
    if (editor) {
        int startLine = 0, endLine = 0, endColumn = 0;
        editor->selectionLines(startLine, endLine, endColumn);
        // A selection that ends at the start of a line keeps its final line break.
        if (startLine != endLine && endColumn == 0)
            return text;
    }
    // Tested before the single characters, so that a CR LF goes as a whole and leaves no CR
    // behind.
    if (text.endsWith(kCrLf))
        return text.left(text.size() - 2);
    if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        return text.left(text.size() - 1);
    return text;
}

QString quoteValue(const QString& value, const QString& quote, const ValueQuoting& quoting)
{
    if (value.isEmpty() || !quoting.on)
        return value;
    const QString& border = quoting.quote;
    // The size test keeps a value that is one lone quote character from passing as quoted, since
    // that character is both its start and its end.
    if (!border.isEmpty() && value.startsWith(border) && value.endsWith(border) && value.size() >= 2 * border.size())
        return value;
    // A single blank asks for the setting's quote; an empty `quote` adds nothing.
    const QString q = quote == QLatin1String(" ") ? border : quote;
    return q + value + q;
}

QString replaceChar(const QString& text, QChar find, QChar put)
{
    QString out = text;
    out.replace(find, put);
    return out;
}

// Walks the text with a small state machine: 0 looks for the start mark, 1 collects characters, 2
// has met the end mark and stores the item. An empty mark never matches, and an item whose end
// mark is missing is dropped.
QString collectBetween(const QString& text, const QString& startMark, const QString& endMark, int unique, int lineNumbers, int skipBlank,
                       int trim)
{
    QStringList output;
    QStringList listed;
    QString current;
    int state = 0;
    int line = 1;
    const qsizetype n = text.size();
    auto holdsAt = [&](qsizetype p, const QString& mark) { return !mark.isEmpty() && QStringView(text).mid(p).startsWith(mark); };

    for (qsizetype p = 0; p < n; ++p) {
        if (state == 0 && holdsAt(p, startMark)) {
            state = 1;
            // Jumps to the first character behind the mark, which may already begin the end mark
            // and so give an empty item.
            p += startMark.size();
            if (p >= n)
                break;
        }
        if (state == 1 && holdsAt(p, endMark))
            state = 2;
        const QChar c = text.at(p);
        // A CR LF counts once, at its CR; an LF counts only when no CR stands before it.
        if (lineNumbers == 1 && (c == u'\r' || (c == u'\n' && (p == 0 || text.at(p - 1) != u'\r'))))
            ++line;
        if (state == 1)
            current.append(c);
        if (state == 2) {
            if (!(unique != 0 && listed.contains(current))) {
                QString item = current;
                bool keep = true;
                if (skipBlank == 1) {
                    // CR LF pairs leave the item itself, while blanks are removed only from a copy
                    // used for the test.
                    item.remove(kCrLf);
                    keep = !QString(item).remove(u' ').isEmpty();
                }
                if (keep && trim == 1) {
                    qsizetype a = 0, b = item.size();
                    // Trims everything up to code 32, control characters included; a no-break
                    // space stays.
                    while (a < b && item.at(a).unicode() <= 32)
                        ++a;
                    while (b > a && item.at(b - 1).unicode() <= 32)
                        --b;
                    item = item.mid(a, b - a);
                }
                if (keep) {
                    listed.append(item);
                    output.append(lineNumbers == 1 ? QString::number(line) + u':' + item : item);
                }
            }
            current.clear();
            state = 0;
        }
    }
    QString result;
    // Every item ends in CR LF, the last one too; no items give an empty text.
    for (const QString& s : output)
        result += s + kCrLf;
    return result;
}

// Splits at the first bar only: "a|b|c" gives "a" or "b|c". Without a bar the whole text counts as
// the part before it.
QString pipeSeparatedPart(const QString& text, int before)
{
    const qsizetype p = text.indexOf(u'|');
    if (before != 0)
        return p < 0 ? text : text.left(p);
    return p < 0 ? QString() : text.mid(p + 1);
}

QString cleanCaption(const QString& caption)
{
    QString out = caption;
    out.remove(QStringLiteral("..."));
    out.remove(u'&');
    return out;
}

QString stripTrailingColon(const QString& text)
{
    return text.endsWith(u':') ? text.left(text.size() - 1) : text;
}

QString stripLabelSuffix(const QString& text)
{
    // The order matters, as each step uncovers the next ending: "Size (px):" becomes "Size (px)",
    // then "Size " and at last "Size".
    QString out = stripTrailingColon(text);
    if (out.endsWith(u')')) {
        const qsizetype open = out.lastIndexOf(u'(');
        if (open >= 0) // a ")" without "(" is no bracket group; keep the text
            out.truncate(open);
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString zeroPadded(int number, int width)
{
    // 7 at width 3 gives "007"; a number already wider than that is not cut.
    QString s = QString::number(number);
    if (s.size() < width)
        s.prepend(QString(width - s.size(), u'0'));
    return s;
}

QString groupThousands(const QString& digits)
{
    QString out = digits;
    // Working from the right keeps the positions still to come valid: "1234567" gets its dots at 4
    // and then at 1, giving "1.234.567". Stopping above 0 avoids a leading dot for "123".
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, u'.');
    return out;
}
