/*
 * Turns an abbreviation such as "ul>li*2" into markup, CSS or plain text with the help of a
 * snippets file. expandWithOptions resets the state of the run, splits off the filters and picks a
 * path by the syntax's "type": "xml" goes through the recursive expandAbbreviation and then the
 * filters, "css" and "md" are look-ups, and other types give the abbreviation back. In the xml
 * path opened elements push their closing tags on the shared stack m_closingTags, and a recursion
 * level notes the stack's size when it begins, so it knows which tags are its own to close. The
 * wrap text, the tab stop and lorem counters and the copy and character budgets are members too,
 * so an engine can run one expansion at a time.
 */
#include "html/emmet/EmmetEngine.h"

#include <QRegularExpression>

#include "html/emmet/EmmetFilters.h"

namespace {
// The engine writes its line ends as this pair. toCrLf brings the wrap text to it, because
// wrapLineCount, nextWrapLine and wrapText count, cut and split by exactly these two characters.
const QString kEmmetCrLf = QStringLiteral("\r\n");
// A "|" of the abbreviation or the wrap text while an expansion runs (a private-use character).
constexpr QChar kLiteralBar(0xE000);
// A "$" written as "\\$" in a text while an expansion runs: no copy numbers it.
constexpr QChar kLiteralDollar(0xE002);
// Names go in here in lower case and without blanks: the constructor splits the list at its
// commas, and isInline looks up the lower-cased name as a whole.
const QString kInlineNames =
    QStringLiteral("a,abbr,acronym,applet,b,basefont,bdo,big,br,button,cite,code,del,dfn,em,font,i,iframe,img,input,ins,kbd,"
                   "label,map,object,q,s,samp,select,small,span,strike,strong,sub,sup,textarea,tt,u,var");
// Counts, start numbers and widths written in an abbreviation are read up to this; anything
// larger means "as many as allowed".
constexpr int kNumberCap = 1000000000;
// Word counts of lorem text are capped so that "@lorem999999999" cannot fill the memory.
constexpr int kLoremWordCap = 10000;

// Blanks and control characters off both ends.
QString trimText(const QString& s)
{
    // Codes up to 32 count as blank, so a no-break space (160) stays. In a text of blanks alone b
    // runs up to e and the result is empty.
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString replaceEscapes(QString s)
{
    if (!s.contains(QLatin1Char('\\')))
        return s;
    // Snippet values and abbreviations spell a line end and a tab as a backslash and a letter;
    // from here on they are real characters, which the tests for a trailing line feed rely on.
    s.replace(QStringLiteral("\\n"), kEmmetCrLf);
    s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return s;
}

QString tabs(int count)
{
    // A count below zero is normal here: closeAll lowers the level after a closed tag, which takes
    // level 0 to -1.
    return count > 0 ? QString(count, QLatin1Char('\t')) : QString();
}

// The quote that closes the one at `open`: the next of its kind that no backslash escapes; -1
// without one.
qsizetype closingQuote(const QString& s, qsizetype open)
{
    for (qsizetype i = s.indexOf(s.at(open), open + 1); i >= 0; i = s.indexOf(s.at(open), i + 1))
        if (!EmmetEngine::isEscaped(s, i))
            return i;
    return -1;
}

// The end of an attribute list "[...]" at `open`: a quoted value may hold "]" (a quote that
// never closes is a character of its own).
qsizetype attributesEnd(const QString& s, qsizetype open)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (EmmetEngine::isQuote(s, i)) {
            const qsizetype close = closingQuote(s, i);
            // A quote that never closes leaves i where it is and the scan goes on behind it, so
            // "[title=it's]" still ends at its "]".
            if (close >= 0)
                i = close;
        } else if (c == QLatin1Char(']')) {
            return i;
        }
    }
    return -1;
}

// The end of a text "{...}" at `open`: "\}" and "\{" are characters of the text, nested braces pair.
qsizetype textEnd(const QString& s, qsizetype open)
{
    // The brace at `open` is counted as well, so the depth is back at 0 just at its partner: in
    // "{a{b}c}" it goes 1, 2, 1, 0 and the result is 6. A backslash skips the character after it,
    // whatever that is.
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth == 0)
            return i;
    }
    return -1;
}

// A text's escaped braces, backslashes and "$" as the characters themselves.
QString unescapeText(const QString& text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\\') && next == QLatin1Char('$')) {
            out += kLiteralDollar;
            ++i;
        } else if (c == QLatin1Char('\\') && (next == QLatin1Char('{') || next == QLatin1Char('}') || next == QLatin1Char('\\'))) {
            out += text.at(++i);
        } else {
            out += c;
        }
    }
    return out;
}

// Past a bracketed, braced or quoted part that starts at `i` (its last character), or `i`.
qsizetype skipEnclosed(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    // For a part that never closes the result is `i` itself, so callers, which step one further,
    // treat the opening character as an ordinary one. A single quote encloses nothing at this
    // place, which lets an apostrophe stand in a name or text.
    qsizetype end = -1;
    if (c == QLatin1Char('['))
        end = attributesEnd(s, i);
    else if (c == QLatin1Char('{'))
        end = textEnd(s, i);
    else if (c == QLatin1Char('"') && !EmmetEngine::isEscaped(s, i))
        end = closingQuote(s, i);
    return end < 0 ? i : end;
}

// The end of the children written after a repeated element or group ("li*2>a>b^^..." from
// the first "a"): a climb out of them, a blank or the end. `climbEnds` tells it was a climb.
qsizetype repeatedChildrenEnd(const QString& text, qsizetype from, bool& climbEnds);

// Index of the ")" that closes the group at `open`, nested groups counted and attributes, texts
// and quotes skipped; -1 without one.
qsizetype groupEnd(const QString& s, qsizetype open)
{
    // Example: in "(a>(b+c))*2" the depth goes 1, 2, 1, 0 and the result is 8. A ")" inside an
    // attribute list, text or double quotes is jumped over and does not count.
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{') || c == QLatin1Char('"'))
            i = skipEnclosed(s, i);
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

// Decimal digits at `pos`, read into `value` (capped); `pos` moves past them.
bool readNumber(const QString& s, qsizetype& pos, int& value)
{
    const qsizetype start = pos;
    qint64 v = 0;
    // isDigit also accepts the digits of other scripts, for which subtracting '0' would give
    // nonsense, hence the limit to codes below 128.
    while (pos < s.size() && s.at(pos).isDigit() && s.at(pos).unicode() < 128) {
        // The sum is made in 64 bits because a value at the cap times ten does not fit an int; the
        // minimum then brings it back, so however many digits follow, it cannot overflow.
        v = qMin<qint64>(v * 10 + (s.at(pos).unicode() - '0'), kNumberCap);
        ++pos;
    }
    // Without a digit `value` becomes 0 and the result is false, so a default the caller put in
    // beforehand is lost and has to be set again, as loremExpand does.
    value = int(v);
    return pos > start;
}

// The caret marker an element text gets before its closing tag: "|" after an opening tag.
QString caretMarker(const QString& text)
{
    // The marker goes into empty elements: "<li>" gets it, while "<li>text" does not end with ">"
    // and "<li><b></b>" ends with a closing tag, so both get nothing.
    if (!text.endsWith(QLatin1Char('>')))
        return {};
    const qsizetype lt = text.lastIndexOf(QLatin1Char('<'));
    return lt >= 0 && lt + 1 < text.size() && text.at(lt + 1) != QLatin1Char('/') ? QStringLiteral("|") : QString();
}

// The accumulated text of a level grows by `piece`; after a line end the piece stands as it is,
// else a piece that starts with a tag is trimmed so that it follows on the same line.
void appendText(QString& acc, const QString& piece)
{
    if (piece.isEmpty())
        return;
    if (acc.isEmpty()) {
        acc = piece;
        return;
    }
    if (acc.endsWith(QLatin1Char('\n'))) {
        acc += piece;
        return;
    }
    qsizetype i = 0;
    while (i < piece.size() && (piece.at(i) == QLatin1Char('\t') || piece.at(i) == QLatin1Char(' ') || piece.at(i) == QChar(0xA0)))
        ++i;
    // Trimming removes the indentation in front of the tag, which would otherwise stand in the
    // middle of a line, and also a line end behind it. A piece that starts with text keeps its
    // blanks, since they may separate words.
    acc += (i < piece.size() && piece.at(i) == QLatin1Char('<')) ? trimText(piece) : piece;
}

// Every run of n "$" becomes the number padded to n digits. "$#" (the wrap text's place) and
// "${" (a tab stop) are left alone.
QString numberCopy(const QString& text, int number)
{
    if (!text.contains(QLatin1Char('$')))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    const QString digits = QString::number(number);
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char('$')) {
            out += text.at(i++);
            continue;
        }
        // The run is taken as a whole because its length is the width: "$$$" with 7 gives "007",
        // and with 1234 it gives "1234", since padding never shortens a number.
        qsizetype j = i;
        while (j < text.size() && text.at(j) == QLatin1Char('$'))
            ++j;
        if (j < text.size() && (text.at(j) == QLatin1Char('#') || text.at(j) == QLatin1Char('{'))) {
            out += text.mid(i, j - i);
        } else {
            const qsizetype width = j - i;
            out += width > digits.size() ? QString(width - digits.size(), QLatin1Char('0')) + digits : digits;
        }
        i = j;
    }
    return out;
}

// A value written in the abbreviation as it goes between double quotes: an escaped quote or
// backslash is the character itself, and a double quote is written as an entity so that it
// cannot end the value.
QString unescapeValue(const QString& written)
{
    QString out;
    out.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        QChar c = written.at(i);
        // A backslash before any other character stays in the value. A single quote needs no
        // entity, because the value is put between double quotes whatever quotes it was written
        // with.
        if (c == QLatin1Char('\\') && i + 1 < written.size() && QStringLiteral("\"'\\").contains(written.at(i + 1)))
            c = written.at(++i);
        if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

// "[ ... ]" text as the attributes of a tag: a blank and name="value" for each item.
QStringList attributeItems(const QString& text)
{
    QStringList items;
    QString cur;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            if (!cur.isEmpty())
                items.append(cur);
            cur.clear();
            ++i;
            continue;
        }
        if (EmmetEngine::isQuote(text, i)) {
            const qsizetype close = closingQuote(text, i);
            // A quoted part keeps its blanks and ends the item, so "title="a b" rel=x" gives the
            // items title="a b" and rel=x. A quote without a partner falls through and is added
            // like any other character.
            if (close >= 0) {
                cur += text.mid(i, close - i + 1);
                items.append(cur);
                cur.clear();
                i = close + 1;
                if (i < text.size() && text.at(i) == QLatin1Char(' '))
                    ++i;
                continue;
            }
        }
        cur += c;
        ++i;
    }
    if (!cur.isEmpty())
        items.append(cur);

    QStringList out;
    for (const QString& item : std::as_const(items)) {
        // The first "=" divides the item, so a value may hold more of them: "data=a=b" becomes
        // data="a=b". A name alone gets an empty value, "checked" becoming checked="".
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? item : item.left(eq);
        QString value = eq < 0 ? QString() : item.mid(eq + 1);
        const bool quoted = value.size() >= 2 && EmmetEngine::isQuote(value, 0) && closingQuote(value, 0) == value.size() - 1;
        if (quoted)
            value = QLatin1Char('"') + unescapeValue(value.mid(1, value.size() - 2)) + QLatin1Char('"');
        else if (value.isEmpty())
            value = QStringLiteral("\"\"");
        else if (!value.startsWith(QLatin1Char('"')))
            value = QLatin1Char('"') + unescapeValue(value) + QLatin1Char('"');
        // The blank in front belongs to the item. formatAttributes can therefore join without a
        // separator, and addAttributes can insert an item straight behind a tag name.
        out.append(QLatin1Char(' ') + name + QLatin1Char('=') + value);
    }
    return out;
}

QString formatAttributes(const QString& text)
{
    return attributeItems(text).join(QString());
}

// Where attributes go into a tag text: its first "(", "+", "/", ">" or "^" outside quotes, moved
// before the blanks in front of it ("<br />"); the end of the text without one.
qsizetype attributePlace(const QString& tag)
{
    QChar quote;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const QChar c = tag.at(i);
        // While a quote is open just the same kind of quote is looked for, so the ">" inside <a
        // title="x>y"> is not mistaken for the end of the tag.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (QStringLiteral("(+/>^").contains(c)) {
            qsizetype p = i;
            // In "<br />" the "/" stands at 4 and the blank before it is stepped over, so the
            // result is 3 and an attribute gives <br class="x" />.
            while (p > 0 && tag.at(p - 1) == QLatin1Char(' '))
                --p;
            return p;
        }
    }
    return tag.size();
}

QString addAttributes(const QString& tagText, const QString& attributes, const QString& id, const QString& cls)
{
    if (attributes.isEmpty() && id.isEmpty() && cls.isEmpty())
        return tagText;
    QString t = tagText;
    // An attribute the tag has already takes the one written in the abbreviation; a tag never
    // gets the same attribute twice.
    auto replaceExisting = [&t](QString attribute) {
        if (attribute.startsWith(QLatin1Char(' ')))
            attribute.remove(0, 1);
        const qsizetype eq = attribute.indexOf(QLatin1Char('='));
        // The blank in front makes the whole name match: a search for href alone would also find
        // the end of data-href. Items from attributeItems bring that blank along, id and class do
        // not, so it is removed first and then added for both.
        const QString head = QLatin1Char(' ') + attribute.left(eq + 1) + QLatin1Char('"');
        const qsizetype at = t.indexOf(head, 0, Qt::CaseInsensitive);
        const qsizetype close = at < 0 ? -1 : t.indexOf(QLatin1Char('"'), at + head.size());
        if (close < 0)
            return false;
        // Name, quotes and old value are replaced together: in <a href=""> the part ` href=""`
        // becomes ` href="x"`. The lambda works on t by reference, so the next attribute sees the
        // changed tag.
        t.replace(at, close - at + 1, QLatin1Char(' ') + attribute);
        return true;
    };
    for (const QString& attribute : attributeItems(attributes))
        if (!replaceExisting(attribute))
            t.insert(attributePlace(t), attribute);
    const bool idDone = id.isEmpty() || replaceExisting(id);
    const bool classDone = cls.isEmpty() || replaceExisting(cls);
    // Looked up after the replacements, since these can change the length of the tag and an
    // earlier position would no longer fit.
    const qsizetype p = attributePlace(t);
    if (!idDone)
        t.insert(p, QLatin1Char(' ') + id);
    // p still points in front of the id just inserted, so the class comes first: <div> with id a
    // and class b becomes <div class="b" id="a">.
    if (!classDone)
        t.insert(p, QLatin1Char(' ') + cls);
    return t;
}

// One cleaned line of a wrap text for a copy: trimmed, list markers off when asked.
QString cleanWrapLine(const QString& line, bool trimListMarkers)
{
    // A number needs just its dot to be a marker, while a star or dash needs a blank behind it, so
    // "- milk" becomes "milk" and "-5" stays. The pattern is static so that it is compiled once
    // and not for each line.
    static const QRegularExpression marker(QStringLiteral("^(?:[0-9]+\\.|[*-] )"));
    QString s = trimText(line);
    if (trimListMarkers) {
        const QRegularExpressionMatch m = marker.match(s);
        if (m.hasMatch())
            s = trimText(s.mid(m.capturedLength()));
    }
    return s;
}

bool isBreakChar(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char(')') || c == QLatin1Char(',') || c == QLatin1Char('.')
        || c == QLatin1Char(':') || c == QLatin1Char('>') || c == QLatin1Char(']') || c == QLatin1Char('}') || c == QChar(0xA0);
}

// Line ends of a text from outside (the editor's selection) become CR LF.
QString toCrLf(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString s = text;
    // The pairs have to go first: if single CRs were replaced before them, each CR LF would turn
    // into two line ends.
    s.replace(kEmmetCrLf, QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), kEmmetCrLf);
    return s;
}
qsizetype repeatedChildrenEnd(const QString& text, qsizetype from, bool& climbEnds)
{
    const qsizetype n = text.size();
    qsizetype q = from;
    // Depth 1 is the level of the children themselves. In "li*2>a>b^^p" the ">" before b makes it
    // 2, the first "^" brings it back to 1 and the second one ends the scan; the result is the
    // index of that "^", which the caller reads next.
    int depth = 1;
    for (; q < n; ++q) {
        const QChar ch = text.at(q);
        if (ch == QLatin1Char('[') || ch == QLatin1Char('{') || ch == QLatin1Char('"')) {
            q = skipEnclosed(text, q);
        } else if (ch == QLatin1Char('(')) {
            const qsizetype close = groupEnd(text, q);
            // A group that never closes takes the rest of the text: after n - 1 the loop's own
            // step gives n.
            q = close < 0 ? n - 1 : close;
        } else if (ch == QLatin1Char('>')) {
            ++depth;
        } else if (ch == QLatin1Char('^')) {
            if (depth == 1) {
                climbEnds = true;
                break;
            }
            --depth;
        } else if (ch == QLatin1Char(' ')) {
            break;
        }
    }
    return q;
}
} // namespace

// The running state of one call of expandAbbreviation, handed by reference to closeAll,
// siblingClose and climbUp. Tags on the stack above `base` were opened by this level; the one just
// below belongs to the element it is a child of.
struct EmmetEngine::Level
{
    int level = 0;      // indentation of what this level writes
    qsizetype base = 0; // closing tags on the stack when the level began (after a climb: then)
    // Tells that what was written last is inline, so the next closing tag follows on the same line
    // instead of starting or ending one.
    bool inlineFlag = false;
    QString acc;
};

EmmetEngine::EmmetEngine(const QString& snippetsFile, const QString& loremFile) : m_lorem(loremFile)
{
    m_snippets.load(snippetsFile);
    for (const QString& n : kInlineNames.split(QLatin1Char(',')))
        m_inlineNames.insert(n);
}

bool EmmetEngine::isEscaped(const QString& text, qsizetype at)
{
    // An even number of backslashes are escaped backslashes and leave the character alone; after
    // an odd number the last one escapes it. In \\" the quote therefore counts as a quote.
    qsizetype slashes = 0;
    while (at - 1 - slashes >= 0 && text.at(at - 1 - slashes) == QLatin1Char('\\'))
        ++slashes;
    return slashes % 2 == 1;
}

bool EmmetEngine::isQuote(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    return (c == QLatin1Char('"') || c == QLatin1Char('\'')) && !isEscaped(text, at);
}

EmmetOptions EmmetEngine::defaultOptions(const QString& syntax)
{
    EmmetOptions o;
    // This goes by the syntax name alone, not by the "type" the snippets file gives the syntax.
    o.xmlMode = syntax == QLatin1String("xml");
    return o;
}

QString EmmetEngine::expand(const QString& abbreviation, const QString& syntax, const QString& wrapText)
{
    return expandWithOptions(abbreviation, syntax, wrapText, defaultOptions(syntax));
}

QString EmmetEngine::expandWithOptions(const QString& abbreviation, const QString& syntax, const QString& wrapText,
                                       const EmmetOptions& options)
{
    // Set before parseFilters, which changes m_options when the abbreviation carries a "t" or "w"
    // filter; a later assignment would undo that.
    m_options = options;
    m_closingTags.clear();
    m_depth = 0;
    m_tabStopTotal = 0;
    // Both budgets hold for the whole expansion. Nested repeats multiply, so a limit on the count
    // of one repeat would not bound the size of the result.
    m_copiesLeft = kCopyBudget;
    m_charsLeft = kCharBudget;
    // A "|" the user wrote is text, never a caret marker: kept apart until the result is made.
    m_wrapText = toCrLf(wrapText).replace(QLatin1Char('|'), kLiteralBar);

    // parseFilters has to see the real "|" to find where the filters begin; the bars left after
    // that are text and are replaced.
    const QString abbr = parseFilters(abbreviation, syntax).replace(QLatin1Char('|'), kLiteralBar);
    m_syntax = syntax == QLatin1String("xslt") ? QStringLiteral("xsl") : syntax;
    m_extends = m_snippets.readString(m_syntax, QStringLiteral("extends")).trimmed();
    const QString type = m_snippets.readString(m_syntax, QStringLiteral("type")).trimmed().toLower();
    m_abbreviationSection = QStringLiteral("abbreviations-") + m_syntax;
    m_abbreviationExtendsSection = QStringLiteral("abbreviations-") + m_extends;
    m_snippetSection = QStringLiteral("snippets-") + m_syntax;
    m_snippetExtendsSection = QStringLiteral("snippets-") + m_extends;
    // names() builds its key and sections from m_syntax and m_extends, so both must be set by now.
    m_snippetNames = names(QStringLiteral("snippets-"));
    m_abbreviationNames = names(QStringLiteral("abbreviations-"));

    QString result;
    if (type == QLatin1String("xml"))
        result = applyFilters(expandAbbreviation(abbr, 0));
    else if (type == QLatin1String("css"))
        result = expandCss(abbr);
    else if (type == QLatin1String("md"))
        result = expandPlainSnippet(abbr);
    else
        result = abbr;
    // Bars are turned into numbered stops when the caller wants tab stops or when a snippet has
    // brought some in already, so that a result does not mix the two kinds of caret place.
    if (m_options.caretsToTabStops || (m_tabStopTotal >= 1 && result.contains(QLatin1Char('|'))))
        result = numberCaretMarkers(result);
    m_closingTags.clear();
    // This comes last, so that a bar the user wrote is never numbered as a caret place and an
    // escaped "$" never takes a copy's number.
    return result.replace(kLiteralBar, m_options.literalBar).replace(kLiteralDollar, QLatin1Char('$'));
}

// ---- One level of an HTML/XML abbreviation

QString EmmetEngine::indent(int level) const
{
    return m_options.indentChildren ? tabs(level) : QString();
}

bool EmmetEngine::isInline(const QString& name) const
{
    return m_inlineNames.contains(name.toLower());
}

bool EmmetEngine::isInlineText(const QString& text, bool* hasTag) const
{
    if (hasTag)
        *hasTag = false;
    // Text that is empty or has no tag counts as inline. `hasTag` lets callers tell it from an
    // inline tag, as they trim just the latter and keep the blanks of text.
    if (text.isEmpty())
        return true;
    const qsizetype lt = text.indexOf(QLatin1Char('<'));
    if (lt < 0)
        return true;
    if (hasTag)
        *hasTag = true;
    qsizetype i = lt + 1;
    if (i < text.size() && text.at(i) == QLatin1Char('/'))
        ++i;
    // The first tag alone decides for the whole text. Its name ends at a blank, ">" or "/>", so
    // "</span>" gives span and "<br/>" gives br.
    qsizetype end = i;
    while (end < text.size() && text.at(end) != QLatin1Char(' ') && text.at(end) != QLatin1Char('>')
           && !(text.at(end) == QLatin1Char('/') && end + 1 < text.size() && text.at(end + 1) == QLatin1Char('>')))
        ++end;
    // In XML without HTML's inline rules no tag is inline, so elements stand on lines of their
    // own.
    return (!m_options.xmlMode || m_options.htmlInline) && isInline(text.mid(i, end - i));
}

QString EmmetEngine::expandAbbreviation(const QString& source, int level)
{
    // The value of an abbreviation can be an abbreviation again, so a name that leads back to
    // itself would recurse without end; at the limit the inner part becomes empty.
    if (m_depth >= kMaxDepth)
        return {};
    ++m_depth;
    const QString text = replaceEscapes(source);
    const qsizetype n = text.size();
    Level l;
    l.level = m_options.indentChildren ? level : 0;
    l.base = m_closingTags.size();
    // The characters from segStart up to pos are the element read so far and not yet expanded.
    // Operators expand it and then move both past themselves.
    qsizetype segStart = 0;
    qsizetype pos = 0;
    bool climbIsSibling = false; // a "^" right after repeated children only ends them
    auto pending = [&] { return segStart < pos; };
    auto segment = [&] { return text.mid(segStart, pos - segStart); };
    // An element before an operator, appended; trimmed when it is an inline tag.
    auto appendElement = [&](bool setInline) {
        const QString el = expandElement(segment(), l.level);
        bool tag = false;
        const bool inl = isInlineText(el, &tag);
        if (setInline)
            l.inlineFlag = inl;
        l.acc += (inl && tag) ? trimText(el) : el;
    };

    while (pos < n) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('[') || c == QLatin1Char('{') || c == QLatin1Char('"')) {
            // Operators inside brackets, braces and double quotes are content. The + 1 also gets
            // past an opening character that has no partner.
            pos = skipEnclosed(text, pos) + 1;
            continue;
        }
        if (c == QLatin1Char(' ')) {
            // A blank ends the abbreviation: what follows is dropped.
            l.acc += closeAll(l);
            --m_depth;
            return l.acc;
        }
        if (c == QLatin1Char('+')) {
            if (pos == n - 1) { // "ul+" is a name of its own
                // The "+" stays in the segment, so the code after the loop looks up the name
                // together with its "+".
                ++pos;
                continue;
            }
            // After a group or a repeat nothing is pending. Those have settled their own line
            // ends, so siblingClose must not add another.
            const bool had = pending();
            if (had)
                appendElement(true);
            siblingClose(l, had);
            segStart = ++pos;
            continue;
        }
        if (c == QLatin1Char('>')) {
            const int saved = l.level;
            const QString seg = trimText(segment());
            // The parent has to be expanded before its children: its closing tag is then on the
            // stack when the child level notes its base, which is how a "^" in there finds the tag
            // to close. In "ul>li" the child begins with base 1.
            const QString parent = pending() ? expandElement(seg, l.level) : QString();
            int childLevel = l.level;
            // Outside the "xml" syntax the children of an element whose text starts with "html"
            // stay at its own indentation.
            if (m_options.indentChildren && !(m_syntax != QLatin1String("xml") && seg.startsWith(QLatin1String("html"))))
                ++childLevel;
            const QString child = expandAbbreviation(text.mid(pos + 1), childLevel);
            bool tag = false;
            const bool childInline = isInlineText(child, &tag);
            QString piece;
            if (childInline) {
                // An inline child goes on the parent's line, and the flag makes closeAll put the
                // parent's closing tag there too: <p><span></span></p> when HTML's inline rules
                // hold.
                piece = parent + (tag ? trimText(child) : child);
                l.inlineFlag = true;
            } else {
                // A block child starts a new line. "ul>li" gives <ul>, a line end, a tab with
                // <li>|</li> and a line end; closeAll then adds </ul>.
                piece = parent + kEmmetCrLf + child;
            }
            if (!piece.isEmpty() && !piece.endsWith(QLatin1Char('\n')) && !childInline)
                piece += kEmmetCrLf;
            l.acc += piece;
            l.level = saved;
            // The recursive call has taken all the text to the right, so nothing remains for this
            // level but to close its own tags.
            segStart = pos = n;
            break;
        }
        if (c == QLatin1Char('^')) {
            if (pending())
                appendElement(false);
            if (climbIsSibling) {
                // The repeated children were closed in every copy, so this "^" has nothing left to
                // close; climbing here would leave one element too many.
                climbIsSibling = false;
            } else {
                // In "ul>li>a^^p" the level of "a" has base 2. climbUp closes a and li, the second
                // "^" closes ul, and the level goes from 2 to 0. With the base set to 0, p stands
                // beside ul, and the calling levels find their tags gone and close nothing more.
                climbUp(l);
                while (pos + 1 < n - 1 && text.at(pos + 1) == QLatin1Char('^')) {
                    ++pos;
                    if (!m_closingTags.isEmpty()) {
                        const QString tag = m_closingTags.takeLast();
                        l.acc += caretMarker(l.acc) + tag + (isInlineText(tag) ? QString() : kEmmetCrLf);
                        if (m_options.indentChildren)
                            --l.level;
                    }
                }
                // What follows a climb are siblings of the element climbed to.
                l.base = m_closingTags.size();
            }
            segStart = ++pos;
            continue;
        }
        if (c == QLatin1Char('*')) {
            QString subject = segment();
            qsizetype p = pos + 1;
            int count = 0;
            // `p` is moved past the digits here and past the children below, and the main loop
            // goes on from it.
            const bool hasCount = readNumber(text, p, count);
            // "@n" starts the numbering at n, "@-" counts down.
            int start = 1;
            bool descending = false;
            int startShift = 1;
            // The first "@" outside brackets, texts and quotes starts the numbering part; it is
            // cut off the subject because it is no part of the element's name. "li.i$@3*2" numbers
            // its copies 3 and 4.
            for (qsizetype i = 0; i < subject.size(); ++i) {
                const QChar ch = subject.at(i);
                if (ch == QLatin1Char('[') || ch == QLatin1Char('{') || ch == QLatin1Char('"')) {
                    i = skipEnclosed(subject, i);
                    continue;
                }
                if (ch != QLatin1Char('@'))
                    continue;
                qsizetype q = i + 1;
                int number = 0;
                if (q < subject.size() && subject.at(q) == QLatin1Char('-')) {
                    descending = true;
                    ++q;
                    if (readNumber(subject, q, number))
                        startShift = number;
                } else if (readNumber(subject, q, number)) {
                    start = number;
                }
                subject.truncate(i);
                break;
            }
            // Children written after the count repeat with every copy, up to a climb out of them.
            if (p < n && text.at(p) == QLatin1Char('>')) {
                const qsizetype q = repeatedChildrenEnd(text, p + 1, climbIsSibling);
                // The ">" is taken along, so for "li*2>a" the subject becomes "li>a" and is
                // expanded whole for each copy.
                subject += text.mid(p, q - p);
                p = q;
            }
            // Without a number the wrap text decides: a copy for each of its lines. With neither
            // number nor wrap text the count is 0 and the element produces nothing.
            const bool perCopy = !hasCount && !m_wrapText.isEmpty();
            if (!hasCount)
                count = perCopy ? wrapLineCount(m_wrapText) : 0;
            count = qMin(count, m_repeatLimit);
            // The number written is the lowest one, so counting down starts at count + number - 1:
            // "@-5*3" gives 7, 6, 5 and "@-*3" gives 3, 2, 1. It uses the count after the limit;
            // otherwise a shortened series would not end at that number.
            if (descending)
                start = count + startShift - 1;
            appendText(l.acc, expandMultiplied(subject, count, start, descending, perCopy, l.level));
            segStart = pos = p;
            continue;
        }
        if (c == QLatin1Char('(')) {
            if (pending())
                appendElement(false);
            // expandGroup moves pos behind the group, its count and its children, so pos must be
            // read again afterwards.
            l.acc += expandGroup(text, pos, l.level, climbIsSibling);
            segStart = pos;
            continue;
        }
        ++pos;
    }

    if (segStart < n) {
        // The last element of the level, closed right away when it opened a tag.
        QString el = expandElement(text.mid(segStart), l.level);
        if (m_closingTags.size() > l.base) {
            const QString tag = m_closingTags.takeLast();
            el += caretMarker(el) + tag + ((l.inlineFlag || isInlineText(tag)) ? QString() : kEmmetCrLf);
        }
        // appendText takes the indentation off when the element follows inline output on the same
        // line: the second link of "a+a" gets no tab in front of it.
        appendText(l.acc, el);
        if (m_options.indentChildren)
            --l.level;
    }
    // A parent written before ">" still has its tag on the stack; it is closed now that its
    // children have been written.
    l.acc += closeAll(l);

    --m_depth;
    QString result = l.acc;
    // Only the outermost call may do this, as inner ones hold just a part of the result. Lines
    // that went into copies were taken out of m_wrapText by nextWrapLine, so they are not put in a
    // second time.
    if (m_depth == 0 && !m_wrapText.isEmpty())
        result = insertWholeWrapText(result);
    if (m_depth == 0 && m_closingTags.isEmpty() && l.level == 0)
        result = trimText(result);
    if (!m_options.xhtmlStyle) {
        // The form with the blank goes first; after the second replacement it could no longer be
        // told apart, and "<br />" would become "<br >".
        result.replace(QStringLiteral(" />"), QStringLiteral(">"));
        result.replace(QStringLiteral("/>"), QStringLiteral(">"));
    }
    return result;
}

QString EmmetEngine::closeAll(Level& l)
{
    QString out;
    while (m_closingTags.size() > l.base) {
        const QString tag = m_closingTags.takeLast();
        const bool tagInline = isInlineText(tag);
        // The flag describes what was written just before, so it holds for the first tag closed
        // here. Tags further out get lines of their own again unless they are inline.
        if (l.inlineFlag) {
            out += tag;
            if (!tagInline)
                out += kEmmetCrLf;
            l.inlineFlag = false;
        } else {
            // An inline closing tag gets neither indentation nor a line end in front, since both
            // would show up as blank space in the text.
            const QString t = (tagInline ? QString() : indent(l.level)) + tag;
            if (out.isEmpty() || out.endsWith(QLatin1Char('\n')) || tagInline)
                out += t;
            else
                out += kEmmetCrLf + t;
        }
        if (m_options.indentChildren)
            --l.level;
    }
    return out;
}

void EmmetEngine::siblingClose(Level& l, bool segmentPending)
{
    if (m_closingTags.size() > l.base) {
        const QString tag = m_closingTags.takeLast();
        l.acc += caretMarker(l.acc) + tag + (l.inlineFlag ? QString() : kEmmetCrLf);
    } else if (segmentPending && !l.inlineFlag) {
        // An element that left no closing tag, such as <hr />, still has to end its line before
        // the next sibling; inline ones and plain text do not.
        l.acc += kEmmetCrLf;
    }
}

void EmmetEngine::climbUp(Level& l)
{
    // The tags opened at this level and the tag of the element this level is a child of.
    // Only the enclosing elements move the level out: what follows stands beside the parent.
    while (!m_closingTags.isEmpty() && m_closingTags.size() >= l.base) {
        // The size equals the base just for the tag of the parent, pushed right before this level
        // began. Tags above it were opened on this level and closing them changes no indentation.
        const bool enclosing = m_closingTags.size() <= l.base;
        const QString tag = m_closingTags.takeLast();
        l.acc += caretMarker(l.acc) + tag + (isInlineText(tag) ? QString() : kEmmetCrLf);
        if (m_options.indentChildren && enclosing)
            --l.level;
    }
}

QString EmmetEngine::expandGroup(const QString& text, qsizetype& pos, int level, bool& climbEndsChildren)
{
    const qsizetype close = groupEnd(text, pos);
    // A group without its ")" reaches to the end of the text.
    const qsizetype end = close < 0 ? text.size() : close;
    QString inner = text.mid(pos + 1, end - pos - 1);
    qsizetype after = close < 0 ? text.size() : close + 1;
    const bool repeated = after < text.size() && text.at(after) == QLatin1Char('*');
    int count = 0;
    bool hasCount = false;
    if (repeated) {
        ++after;
        hasCount = readNumber(text, after, count);
    }
    // Children of a group follow its last element as siblings, with every copy of the group.
    if (after < text.size() && text.at(after) == QLatin1Char('>')) {
        const qsizetype childrenEnd = repeatedChildrenEnd(text, after + 1, climbEndsChildren);
        // "(dt+dd)*2>p" becomes the repeated subject "((dt+dd)+p)". The inner parentheses keep the
        // group together, so an operator in it does not reach the added children.
        inner = QLatin1Char('(') + inner + QStringLiteral(")+") + text.mid(after + 1, childrenEnd - after - 1);
        after = childrenEnd;
    }
    QString result;
    if (repeated) {
        const bool perCopy = !hasCount && !m_wrapText.isEmpty();
        if (!hasCount)
            count = perCopy ? wrapLineCount(m_wrapText) : 0;
        count = qMin(count, m_repeatLimit);
        result = expandMultiplied(QLatin1Char('(') + inner + QLatin1Char(')'), count, 1, false, perCopy, level);
    } else {
        result = expandAbbreviation(inner, level);
    }
    // A group ends its line, which lets whatever follows it start without a break of its own.
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('\n')))
        result += kEmmetCrLf;
    pos = after;
    return result;
}

QString EmmetEngine::expandMultiplied(const QString& subject, int count, int start, bool descending, bool perCopy, int level)
{
    QString out;
    // Copies differ only in their numbers unless the first one drew lorem text, used tab stops
    // or climbed out of its level: then every copy is expanded anew.
    QString first;
    bool reuse = false;
    int copiesPerCopy = 0;
    qsizetype charsPerCopy = 0;
    for (int k = 0; k < count; ++k) {
        // When a budget is used up the copies made so far stay and the rest are left out; the
        // result is shorter, but its tags are still closed.
        if (m_copiesLeft <= 0 || m_charsLeft <= 0)
            break;
        QString raw;
        if (reuse) {
            raw = first;
            // A reused copy is charged the same as the expanded one, nested copies included, so
            // reuse does not let a repeat grow beyond the budget.
            m_copiesLeft -= copiesPerCopy;
            m_charsLeft -= charsPerCopy;
        } else {
            const int copiesBefore = m_copiesLeft;
            const qsizetype charsBefore = m_charsLeft;
            const int stopsBefore = m_tabStopTotal;
            const int loremBefore = m_loremCalls;
            // These values are compared after the first copy to see whether expanding it changed
            // anything a second expansion would have to change again.
            const QStringList stackBefore = m_closingTags;
            raw = expandAbbreviation(subject, level);
            // With a wrap line for each copy nothing is reused, since a repeat inside the subject
            // may itself take lines from m_wrapText.
            if (k == 0 && !perCopy) {
                reuse = m_tabStopTotal == stopsBefore && m_loremCalls == loremBefore && m_closingTags == stackBefore;
                // Kept before numbering, with its "$" still in place; otherwise later copies would
                // all repeat the number of the first.
                first = raw;
                copiesPerCopy = copiesBefore - m_copiesLeft;
                charsPerCopy = charsBefore - m_charsLeft;
            }
        }
        --m_copiesLeft;
        // Repeats inside the subject have already numbered their own "$" during
        // expandAbbreviation, so this number reaches just the signs outside them.
        QString copy = numberCopy(raw, descending ? start - k : start + k);
        if (perCopy)
            copy = insertWrapLine(copy, nextWrapLine());
        m_charsLeft -= copy.size();
        if (k > 0 && !out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
            out += kEmmetCrLf;
        out += copy;
    }
    // Copies that end with a closing tag of a block end their line, as single elements do.
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')) && !isInlineText(out))
        out += kEmmetCrLf;
    return out;
}

// ---- One element

QString EmmetEngine::expandElement(const QString& segment, int level)
{
    QString seg = trimText(segment);
    if (seg.isEmpty())
        return {};
    // The whole segment is tried before it is taken apart, so a snippet's name may contain
    // characters such as "." or "[". A snippet comes out as written and pushes no closing tag.
    if (hasSnippet(seg))
        return replaceEscapes(lookupSnippet(seg));

    // Text: the first "{" that is not "${", outside brackets and quotes.
    QString text;
    for (qsizetype i = 0; i < seg.size(); ++i) {
        const QChar c = seg.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            i = skipEnclosed(seg, i);
            continue;
        }
        // "${1}" and "${1:x}" are tab stops; after a numbered name ("li.item${n$}") a brace
        // opens the text.
        const bool tabStop = i > 0 && seg.at(i - 1) == QLatin1Char('$') && i + 1 < seg.size() && seg.at(i + 1).isDigit();
        if (c != QLatin1Char('{') || tabStop)
            continue;
        const qsizetype close = textEnd(seg, i);
        if (close >= 0) {
            text = unescapeText(seg.mid(i + 1, close - i - 1));
            // The text is cut out of the middle, so what stands behind it still counts: "li{a}.x"
            // leaves "li.x".
            seg.remove(i, close - i + 1);
            if (text.contains(QLatin1String("@lorem")))
                text = loremExpand(QStringLiteral("@lorem"), text, level);
        }
        break;
    }
    seg = trimText(seg);

    // A tag written out is taken as it stands; the text goes before its closing tag.
    if (seg.startsWith(QLatin1Char('<'))) {
        pushClosingTag(seg, text);
        return seg;
    }

    // Attributes.
    QString namePart = seg;
    QString attributes;
    const qsizetype bracket = seg.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        // An attribute list without its "]" takes the rest of the segment. Otherwise the parts
        // before and behind it are joined, "a[href=x].y" leaving "a.y".
        const qsizetype close = attributesEnd(seg, bracket);
        attributes = trimText(close < 0 ? seg.mid(bracket + 1) : seg.mid(bracket + 1, close - bracket - 1));
        namePart = seg.left(bracket) + (close < 0 ? QString() : seg.mid(close + 1));
    }

    // Ids and classes.
    QStringList ids;
    QStringList classes;
    qsizetype first = -1;
    for (qsizetype i = 0; i < namePart.size(); ++i)
        if (namePart.at(i) == QLatin1Char('#') || namePart.at(i) == QLatin1Char('.')) {
            first = i;
            break;
        }
    if (first >= 0) {
        static const QString stops = QStringLiteral("\t (*+>[^{");
        qsizetype stop = first;
        while (stop < namePart.size() && !stops.contains(namePart.at(stop)))
            ++stop;
        const QString region = namePart.mid(first, stop - first);
        qsizetype i = 0;
        // From "#a.b.c" come the id a and the classes b and c; several classes end up in one
        // attribute, class="b c". A "#" or "." with no name behind it is dropped.
        while (i < region.size()) {
            const QChar kind = region.at(i);
            qsizetype j = i + 1;
            while (j < region.size() && region.at(j) != QLatin1Char('#') && region.at(j) != QLatin1Char('.'))
                ++j;
            const QString name = region.mid(i + 1, j - i - 1);
            if (!name.isEmpty())
                (kind == QLatin1Char('#') ? ids : classes).append(name);
            i = j;
        }
        namePart = namePart.left(first) + namePart.mid(stop);
    }
    const QString name = trimText(namePart);
    const QString id = ids.isEmpty() ? QString() : QStringLiteral("id=\"") + ids.join(QLatin1Char(' ')) + QLatin1Char('"');
    const QString cls = classes.isEmpty() ? QString() : QStringLiteral("class=\"") + classes.join(QLatin1Char(' ')) + QLatin1Char('"');

    if (!name.isEmpty() && hasAbbreviation(name)) {
        QString value = lookupAbbreviation(name);
        // A value that starts with "<" is a tag taken as it is written; anything else is an
        // abbreviation and is expanded in turn.
        const bool asAbbreviation = !value.startsWith(QLatin1Char('<'));
        if (asAbbreviation)
            value = expandAbbreviation(value, level);
        // The nested expansion has indented itself already, so indenting again would double the
        // tabs.
        const QString ind = asAbbreviation ? QString() : indent(level);
        QString element;
        if (trimText(value).startsWith(QLatin1Char('<')))
            element = ind + addAttributes(value, attributes, id, cls) + text;
        else
            element = ind + value + text;
        // A nested expansion has closed the tags it opened. Pushing one for it as well would write
        // that closing tag twice.
        if (!asAbbreviation)
            pushClosingTag(value, QString());
        return replaceEscapes(element);
    }
    if (!attributes.isEmpty() || !id.isEmpty() || !cls.isEmpty())
        return replaceEscapes(buildTag(name, attributes, id, cls, text, level));
    return replaceEscapes(buildTag(name, QString(), QString(), QString(), text, level));
}

QString EmmetEngine::buildTag(QString name, const QString& attributes, const QString& id, const QString& cls, const QString& text,
                              int level)
{
    // Text without any name, id, class or attribute makes no tag: it gets no indentation and
    // leaves the stack untouched.
    if (name.isEmpty() && attributes.isEmpty() && id.isEmpty() && cls.isEmpty())
        return text;
    QString tag;
    bool begun = false;
    if (!id.isEmpty()) {
        // The implied name is stored in `name`, because the closing tag and the place for
        // attributes are worked out from it below.
        if (name.isEmpty())
            name = implicitTagName();
        tag = QLatin1Char('<') + name + QLatin1Char(' ') + id;
        begun = true;
    }
    if (!cls.isEmpty()) {
        if (!begun) {
            // `name` goes by reference and is filled in when it was empty, so the closing tag
            // pushed below matches the opening one.
            tag = implicitTagWithClass(name, cls);
            begun = true;
        } else if (m_options.xmlMode || !isInline(name)) {
            tag += QLatin1Char(' ') + cls;
        } else {
            // Outside XML mode an inline element with an id gets its class on an inner span: <b
            // id="x"><span class="y"></span>.
            tag += QStringLiteral("><span ") + cls + QStringLiteral("></span>");
        }
    }
    if (!attributes.isEmpty()) {
        if (name.isEmpty())
            name = implicitTagName();
        const QString formatted = formatAttributes(attributes);
        if (begun) {
            // Attributes go right behind the name, in front of id and class: <a class="x"> becomes
            // <a href="y" class="x">. The search starts at 1 to pass the "<".
            const qsizetype at = tag.indexOf(name, 1);
            const qsizetype gt = tag.lastIndexOf(QLatin1Char('>'));
            if (at >= 0)
                tag.insert(at + name.size(), formatted);
            else if (gt >= 0)
                tag.insert(gt, formatted);
            else
                tag += formatted + QLatin1Char('>');
        } else {
            tag = QLatin1Char('<') + name + formatted + QLatin1Char('>');
            begun = true;
        }
    }
    if (!begun)
        tag = QLatin1Char('<') + name + QLatin1Char('>');
    if (!tag.endsWith(QLatin1Char('>')))
        tag += QLatin1Char('>');
    // Pushed after the name is settled, since implicitTagName reads the parent from the top of the
    // stack and would otherwise find this element itself.
    m_closingTags.append(QStringLiteral("</") + name + QLatin1Char('>'));
    return indent(level) + tag + text;
}

QString EmmetEngine::implicitTagName() const
{
    const QString top = m_closingTags.isEmpty() ? QString() : m_closingTags.last();
    // The top of the stack is the closing tag of the element around this one; without "</" and ">"
    // it is the parent's name, "</ul>" giving ul.
    const QString parent = top.size() > 3 ? top.mid(2, top.size() - 3) : QString();
    if (!parent.isEmpty()) {
        const QString mapped = m_snippets.readString(QStringLiteral("elementmap"), parent).trimmed();
        if (!mapped.isEmpty())
            return mapped;
    }
    // The snippets file's element map has the first say. After that plain XML gets div, while
    // under HTML's rules an inline parent gets a span, as a block does not belong inside it.
    // Without a parent the result is div.
    if (m_options.xmlMode && !m_options.htmlInline)
        return QStringLiteral("div");
    return isInline(parent) ? QStringLiteral("span") : QStringLiteral("div");
}

QString EmmetEngine::implicitTagWithClass(QString& name, const QString& cls) const
{
    if (!name.isEmpty()) {
        // A span takes the class itself; wrapping another span into it would add nothing.
        if (!m_options.xmlMode && isInline(name) && name.compare(QLatin1String("span"), Qt::CaseInsensitive) != 0)
            return QLatin1Char('<') + name + QStringLiteral("><span ") + cls + QStringLiteral("></span>");
        return QLatin1Char('<') + name + QLatin1Char(' ') + cls + QLatin1Char('>');
    }
    name = implicitTagName();
    return QLatin1Char('<') + name + QLatin1Char(' ') + cls + QLatin1Char('>');
}

QString EmmetEngine::pushClosingTag(const QString& tagText, const QString& prefix)
{
    // A tag that closes itself has no closing tag to wait for.
    if (tagText.contains(QLatin1String("/>")))
        return {};
    const QString t = trimText(tagText);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const qsizetype gt = t.indexOf(QLatin1Char('>'));
    qsizetype end;
    // The name ends at the blank or ">" that comes first: <a href="x"> gives </a>, and in "<p>a b"
    // the blank belongs to the text and does not count.
    if (blank >= 0 && (gt < 0 || blank < gt))
        end = blank;
    else if (gt >= 0)
        end = gt;
    else
        end = t.size() - 1;
    if (end <= 1)
        return {};
    const QString tag = prefix + QStringLiteral("</") + t.mid(1, end - 1) + QLatin1Char('>');
    m_closingTags.append(tag);
    return tag;
}

// ---- The snippets file

// The names of a syntax and of the one it extends, merged once per syntax: every element of an
// expansion asks, so the look-up must be cheap. A name of the syntax itself wins unless its value
// is empty.
const EmmetEngine::Names& EmmetEngine::names(const QString& prefix)
{
    const QString key = prefix + m_syntax + QLatin1Char('|') + m_extends;
    auto it = m_names.constFind(key);
    if (it != m_names.constEnd())
        return *it;
    Names merged;
    // The extended syntax is read first, so a name of the syntax itself overwrites it. Keys are
    // stored in lower case, which is why the look-ups lower their name too.
    for (const QString& section : {prefix + m_extends, prefix + m_syntax}) {
        for (const QString& k : m_snippets.keys(section)) {
            const QString v = m_snippets.readString(section, k);
            const QString lk = k.toLower();
            if (!v.isEmpty() || !merged.contains(lk))
                merged.insert(lk, v);
        }
    }
    return *m_names.insert(key, merged);
}

bool EmmetEngine::hasSnippet(const QString& name) const
{
    return m_snippetNames.contains(name.toLower());
}

bool EmmetEngine::hasAbbreviation(const QString& name) const
{
    return m_abbreviationNames.contains(name.toLower());
}

QString EmmetEngine::lookupSnippet(const QString& name)
{
    // Renumbering raises m_tabStopTotal, so a look-up counts as a use of the snippet. To test
    // whether a name exists, hasSnippet has to be used.
    return renumberTabStops(m_snippetNames.value(name.toLower()));
}

QString EmmetEngine::lookupAbbreviation(const QString& name)
{
    return renumberTabStops(m_abbreviationNames.value(name.toLower()));
}

bool EmmetEngine::sectionKeys(const QString& prefix, const QString& syntax, QStringList& list) const
{
    // Names are added to what `list` holds already, so one list can collect snippets and
    // abbreviations. A name found in both the syntax and the one it extends appears twice, and the
    // result also counts entries from earlier calls.
    list += m_snippets.keys(prefix + syntax);
    const QString extends = m_snippets.readString(syntax, QStringLiteral("extends")).trimmed();
    if (!extends.isEmpty())
        list += m_snippets.keys(prefix + extends);
    return !list.isEmpty();
}

bool EmmetEngine::snippetKeys(const QString& syntax, QStringList& list) const
{
    return sectionKeys(QStringLiteral("snippets-"), syntax, list);
}

bool EmmetEngine::abbreviationKeys(const QString& syntax, QStringList& list) const
{
    return sectionKeys(QStringLiteral("abbreviations-"), syntax, list);
}

QString EmmetEngine::renumberTabStops(const QString& value)
{
    // Every "${n" moves up by the stops earlier snippets of this expansion used, in one pass so
    // that a renumbered stop is never renumbered again.
    if (!value.contains(QLatin1String("${")))
        return value;
    QString out;
    int placeholders = 0;
    for (qsizetype i = 0; i < value.size();) {
        if (value.at(i) != QLatin1Char('$') || i + 1 >= value.size() || value.at(i + 1) != QLatin1Char('{')) {
            out += value.at(i++);
            continue;
        }
        qsizetype j = i + 2;
        int n = 0;
        // A "${" without a number, or with something other than ":" or "}" behind it, is no tab
        // stop and is copied unchanged.
        if (!readNumber(value, j, n) || j >= value.size() || (value.at(j) != QLatin1Char(':') && value.at(j) != QLatin1Char('}'))) {
            out += value.at(i++);
            continue;
        }
        // Stops with a default text are the ones that count. With a total of 2, "${1:a}${2}"
        // becomes "${3:a}${4}" and the total rises to 3.
        if (value.at(j) == QLatin1Char(':') && value.indexOf(QLatin1Char('}'), j) > j)
            ++placeholders;
        out += QStringLiteral("${") + QString::number(n + m_tabStopTotal);
        i = j;
    }
    // Added after the loop, so that all stops of one value move by the same amount and equal
    // numbers stay equal.
    m_tabStopTotal += placeholders;
    return out;
}

QString EmmetEngine::numberCaretMarkers(const QString& text) const
{
    QString out;
    int k = 0;
    for (QChar c : text) {
        // Numbers go on behind the stops of the snippets: with a total of 2 the first bar becomes
        // "${3}".
        if (c == QLatin1Char('|'))
            out += QStringLiteral("${") + QString::number(m_tabStopTotal + ++k) + QLatin1Char('}');
        else
            out += c;
    }
    return out;
}

// ---- Filters

QString EmmetEngine::parseFilters(const QString& abbreviation, const QString& syntax)
{
    const QString syntaxFilters = m_snippets.readString(syntax, QStringLiteral("filters")).trimmed();
    // The first "|" outside brackets, braces and quotes starts the filters.
    qsizetype bar = -1;
    for (qsizetype i = 0; i < abbreviation.size(); ++i) {
        const QChar c = abbreviation.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{') || c == QLatin1Char('"')) {
            // A bar in a text is content: in "a{x|y}|e" the filters start at the second one.
            i = skipEnclosed(abbreviation, i);
            continue;
        }
        if (c == QLatin1Char('|')) {
            bar = i;
            break;
        }
    }
    QString filterText = bar < 0 ? QString() : abbreviation.mid(bar + 1);
    if (!syntaxFilters.isEmpty())
        filterText += QLatin1Char('|') + syntaxFilters;
    static const QRegularExpression separators(QStringLiteral("[| ]"));
    m_filters = filterText.split(separators, Qt::SkipEmptyParts);
    // "t" and "w" are settings for the expansion, not steps run over the result, so they are taken
    // out of the list that applyFilters works through.
    if (m_filters.removeAll(QStringLiteral("t")) > 0)
        m_options.trimListMarkers = true;
    for (qsizetype i = 0; i < m_filters.size(); ++i) {
        if (!m_filters.at(i).startsWith(QLatin1Char('w')))
            continue;
        const QString item = m_filters.takeAt(i);
        m_options.wrapLines = true;
        bool ok = false;
        const int width = item.mid(1).toInt(&ok);
        // "w80" sets the width to 80. A "w" without a valid number turns wrapping on and keeps the
        // width the options had.
        if (item.size() > 1 && ok)
            m_options.wrapWidth = width;
        break;
    }
    return bar < 0 ? abbreviation : abbreviation.left(bar);
}

QString EmmetEngine::applyFilters(const QString& source) const
{
    QString text = source;
    if (m_options.singleLine)
        text = EmmetFilters::singleLine(text);
    if (m_options.commentFilter)
        text = EmmetFilters::comments(text);
    for (const QString& f : m_filters) {
        // The first letter picks the filter, and filters run in the order written. Empty entries
        // were skipped when splitting, so there is a first letter to read.
        switch (f.at(0).unicode()) {
        case 'c':
            text = EmmetFilters::comments(text);
            break;
        case 'e':
            text = EmmetFilters::escape(text);
            break;
        case 's':
            if (!m_options.singleLine)
                text = EmmetFilters::singleLine(text);
            break;
        default:
            break;
        }
    }
    return text;
}

// ---- Wrap text

int EmmetEngine::wrapLineCount(const QString& text)
{
    const int breaks = int(text.count(kEmmetCrLf));
    if (breaks == 0)
        return 1;
    // A break at the start or end opens no line of its own: "a", break, "b", break has two breaks
    // and gives 2, and a single break alone gives 0.
    int n = breaks + 1;
    if (text.startsWith(kEmmetCrLf))
        --n;
    if (text.endsWith(kEmmetCrLf))
        --n;
    return qMax(n, 0);
}

namespace {
// Where a wrap text goes: just after the last opening tag ("<" not followed by "/"); -1 without
// one. `lt` gets the tag's "<".
qsizetype afterLastOpeningTag(const QString& t, qsizetype* lt)
{
    qsizetype at = t.lastIndexOf(QLatin1Char('<'));
    // Position 0 has to end the search by itself, because lastIndexOf takes a start of -1 as the
    // last character and would begin again from the end.
    while (at >= 0 && at + 1 < t.size() && t.at(at + 1) == QLatin1Char('/'))
        at = at > 0 ? t.lastIndexOf(QLatin1Char('<'), at - 1) : -1;
    *lt = at;
    const qsizetype gt = at < 0 ? -1 : t.indexOf(QLatin1Char('>'), at);
    return gt < 0 ? -1 : gt + 1;
}
} // namespace

QString EmmetEngine::insertWholeWrapText(const QString& source) const
{
    QString t = source;
    // Caret markers are dropped once there is text to wrap. Bars in the user's own text are held
    // as another character at this time and survive.
    t.remove(QLatin1Char('|'));
    if (t.contains(QLatin1String("$#")))
        return t.replace(QStringLiteral("$#"), m_wrapText);
    qsizetype lt = -1;
    const qsizetype point = afterLastOpeningTag(t, &lt);
    if (point < 0)
        return t;
    // One tab more than the tag has in front of it: for a tab and <li></li> c is 2, so the wrap
    // lines get two tabs and </li> goes on a new line with one.
    int c = 1;
    for (qsizetype i = lt - 1; i >= 0 && t.at(i) == QLatin1Char('\t'); --i)
        ++c;
    return t.left(point) + kEmmetCrLf + wrapText(m_wrapText, c) + tabs(c - 1) + t.mid(point);
}

QString EmmetEngine::insertWrapLine(const QString& copy, const QString& line) const
{
    QString t = copy;
    t.remove(QLatin1Char('|'));
    if (t.contains(QLatin1String("$#")))
        return t.replace(QStringLiteral("$#"), line);
    qsizetype lt = -1;
    const qsizetype point = afterLastOpeningTag(t, &lt);
    // Unlike the whole wrap text, a single line goes in without line ends, so the element stays on
    // one line.
    if (point >= 0)
        t.insert(point, line);
    return t;
}

QString EmmetEngine::nextWrapLine()
{
    // Lines are taken out of m_wrapText for good, so each call gives the next one. Lines that are
    // empty after cleaning are passed over, and an empty result means that nothing is left.
    while (!m_wrapText.isEmpty()) {
        const qsizetype br = m_wrapText.indexOf(kEmmetCrLf);
        QString line;
        if (br < 0) {
            line = m_wrapText;
            m_wrapText.clear();
        } else {
            line = m_wrapText.left(br);
            m_wrapText.remove(0, br + 2);
        }
        line = cleanWrapLine(line, m_options.trimListMarkers);
        if (!line.isEmpty())
            return line;
    }
    return {};
}

QStringList EmmetEngine::cutLines(const QString& text, int limit) const
{
    // Callers subtract the indentation from the width, which can give zero or less. With a limit
    // of at least 1 each pass removes a character, so the loop ends.
    limit = qMax(limit, 1);
    QStringList lines;
    QString rest = text;
    while (rest.size() > limit) {
        qsizetype cut = -1;
        // The cut falls behind the last break character within the limit: with 8, "one two three"
        // gives "one two " and "three". A word longer than the limit is cut hard at it.
        for (qsizetype i = limit - 1; i >= 0; --i)
            if (isBreakChar(rest.at(i))) {
                cut = i;
                break;
            }
        if (cut < 0)
            cut = limit - 1;
        lines.append(rest.left(cut + 1));
        rest.remove(0, cut + 1);
    }
    if (!rest.isEmpty())
        lines.append(rest);
    return lines;
}

QString EmmetEngine::wrapText(const QString& text, int indentCount) const
{
    QString out;
    // With line wrapping on the old line ends become blanks and the text is filled anew to the
    // width left beside the indentation; otherwise its own lines are kept. Empty lines are dropped
    // either way.
    const QStringList lines = m_options.wrapLines
        ? cutLines(QString(text).replace(kEmmetCrLf, QStringLiteral(" ")), m_options.wrapWidth - indentCount * m_options.tabWidth)
        : text.split(kEmmetCrLf);
    for (const QString& line : lines) {
        const QString l = trimText(line);
        if (!l.isEmpty())
            out += tabs(indentCount) + l + kEmmetCrLf;
    }
    return out;
}

// ---- Lorem text

QString EmmetEngine::loremExpand(const QString& key, const QString& text, int level)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return text;
    qsizetype p = at + key.size();
    int count = 30;
    // readNumber has overwritten the default with 0 when no digit follows the key, so 30 is set
    // again. "@lorem5" asks for 5 words.
    if (!readNumber(text, p, count) || count < 0)
        count = 30;
    // expandMultiplied watches this counter: when it has moved, the copies are expanded one by
    // one, so that they do not all repeat the same words.
    ++m_loremCalls;
    QString lorem = m_lorem.generate(qMin(count, kLoremWordCap));
    if (m_options.wrapLines) {
        QStringList lines = cutLines(lorem, m_options.wrapWidth - level * m_options.tabWidth);
        for (QString& line : lines)
            line = trimText(line);
        lines.removeAll(QString());
        // The first line follows whatever stands before it, so just the later ones need the
        // indentation.
        lorem = lines.join(kEmmetCrLf + tabs(level));
    }
    return text.left(at) + lorem + text.mid(p);
}

// ---- CSS and plain snippets

QString EmmetEngine::expandCss(const QString& abbreviation) const
{
    if (abbreviation.isEmpty())
        return {};
    QString prefix;
    QString property = abbreviation;
    // The prefix reaches to the second "-": "-w-x" gives "-w-" and property x. Without a second
    // one it is "-" alone, so "-x" asks for property x with both vendor lines.
    if (abbreviation.startsWith(QLatin1Char('-'))) {
        const qsizetype next = abbreviation.indexOf(QLatin1Char('-'), 1);
        prefix = next < 0 ? QStringLiteral("-") : abbreviation.left(next + 1);
        property = abbreviation.mid(prefix.size());
    }
    if (property.isEmpty())
        return {};
    QString value = m_snippets.readString(m_snippetSection, property);
    if (value.isEmpty())
        value = m_snippets.readString(m_snippetExtendsSection, property);
    if (value.isEmpty())
        return {};
    QString r;
    // The unprefixed line stands last, so that in a browser that knows several of them the
    // standard property wins. A prefix not listed here gives the plain value.
    if (prefix == QLatin1String("-") || prefix == QLatin1String("-v-"))
        r = QStringLiteral("-webkit-") + value + kEmmetCrLf + QStringLiteral("-moz-") + value + kEmmetCrLf + value;
    else if (prefix == QLatin1String("-w-"))
        r = QStringLiteral("-webkit-") + value + kEmmetCrLf + value;
    else if (prefix == QLatin1String("-m-"))
        r = QStringLiteral("-moz-") + value + kEmmetCrLf + value;
    else
        r = value;
    // A blank after the property's colon (after every one when prefixed lines repeat it).
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r.at(i) != QLatin1Char(':'))
            continue;
        if (i + 1 >= r.size() || r.at(i + 1) != QLatin1Char(' '))
            r.insert(i + 1, QLatin1Char(' '));
        // Without a prefix just the first colon ends a property name; later ones may belong to the
        // value, as in a web address.
        if (prefix.isEmpty())
            break;
    }
    return replaceEscapes(r);
}

QString EmmetEngine::expandPlainSnippet(const QString& abbreviation)
{
    QString value = m_snippets.readString(m_snippetSection, abbreviation);
    if (value.isEmpty())
        value = m_snippets.readString(m_snippetExtendsSection, abbreviation);
    if (!value.isEmpty()) {
        if (value.contains(QLatin1String("@l")))
            value = loremExpand(QStringLiteral("@l"), value, 0);
    } else if (abbreviation.contains(QLatin1String("@l"))) {
        // Without a snippet of that name the abbreviation itself may ask for lorem text; whatever
        // stands around the key and its number is kept.
        value = loremExpand(QStringLiteral("@l"), abbreviation, 0);
    } else {
        return {};
    }
    if (value.isEmpty())
        return {};
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    // The first colon alone gets a blank behind it, and one that has a blank already is left as it
    // is.
    if (colon >= 0 && (colon + 1 >= value.size() || value.at(colon + 1) != QLatin1Char(' ')))
        value.insert(colon + 1, QLatin1Char(' '));
    return replaceEscapes(value);
}
