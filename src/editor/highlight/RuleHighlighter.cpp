/*
 * Cuts a line into coloured pieces by rules supplied at run time: delimiters, keyword groups,
 * ranges within one line and ranges with an end marker that may span lines. Each change to range
 * markers ends in rebuildFilters, because tokenize relies on the tables derived there. scanLine
 * runs tokenize and joins neighbours that share an attribute. Only an int passes from line to
 * line: 0 outside a multi-line range, otherwise one more than the running number of the start
 * marker that opened it. Attribute indexes run over fixed looks, groups, line ranges, multi-line
 * ranges.
 */
#include "editor/highlight/RuleHighlighter.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

// Sorted without regard to case; a text equal to one present under that comparison is not added.
void insertSorted(QStringList& list, const QString& text)
{
    // The binary search finds the first entry not less than the text, so that entry alone can be
    // its duplicate. This holds only while the list is filled through this function.
    auto it = std::lower_bound(list.begin(), list.end(), text,
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (it != list.end() && it->compare(text, Qt::CaseInsensitive) == 0)
        return;
    list.insert(it, text);
}

// Blank-separated pieces, trimmed, empty ones skipped, repeated ones kept once, in written order.
QStringList splitMarkers(const QString& text)
{
    QStringList out;
    // Only the blank character separates, so a tab can survive as a piece of its own. It becomes
    // empty when trimmed below, and for that reason emptiness is tested again there.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (t.isEmpty())
            continue;
        bool seen = false;
        for (const QString& o : out)
            if (o.compare(t, Qt::CaseInsensitive) == 0) {
                seen = true;
                break;
            }
        if (!seen)
            out << t;
    }
    return out;
}

} // namespace

RuleHighlighter::RuleHighlighter()
{
    // A name's position is its index in m_fixed, which the Attr constants index too, so the order
    // here must follow theirs.
    const char* names[FixedCount] = {"Comment", "Identifier", "ReservedWord", "Number", "Space", "String", "Symbol", "Preprocessor"};
    for (int i = 0; i < FixedCount; ++i)
        m_fixed[i].name = QString::fromLatin1(names[i]);
    m_fixed[AttrComment].style = 2;
    m_fixed[AttrReservedWord].style = 1;
    setDelimiters(QStringLiteral(" "));
}

void RuleHighlighter::setDelimiters(const QString& chars)
{
    // Characters below 256 are answered from the bit set and the rest by searching the string. The
    // reset keeps delimiters of an earlier call from lingering in the set.
    m_delimiters = chars;
    m_delimLatin.reset();
    for (QChar c : chars)
        if (c.unicode() < 256)
            m_delimLatin.set(c.unicode());
}

// Whatever is not a delimiter counts, control characters included, so tokenize also tests for
// codes above 32.
bool RuleHighlighter::isIdentChar(QChar c) const
{
    const ushort u = c.unicode();
    if (u < 256)
        return !m_delimLatin[u];
    return !m_delimiters.contains(c);
}

void RuleHighlighter::addKeywordGroup(const QString& key, const QString& name, quint32 background, quint32 foreground, int style,
                                      bool caseSensitive, bool clear, const QString& clickAction)
{
    KeywordGroup* g = nullptr;
    for (KeywordGroup& x : m_groups)
        if (x.key == key) {
            g = &x;
            break;
        }
    // Clearing empties the words but keeps the group, so the attribute indexes behind it do not
    // move. An unknown key is ignored and creates nothing.
    if (clear) {
        if (g) {
            g->words.clear();
            g->lookup.clear();
        }
        return;
    }
    if (!g) {
        // A new group moves the attribute indexes of all line and multi-line ranges up by one, so
        // runs produced earlier no longer fit.
        m_groups.append(KeywordGroup());
        g = &m_groups.last();
        g->key = key;
        g->attr.name = key;
    }
    g->name = name;
    g->attr.background = background;
    g->attr.foreground = foreground;
    g->attr.style = style;
    // Words already stored are not converted when this changes. The case rule has to be settled
    // before addKeyword is called, which stores the word according to it.
    g->caseSensitive = caseSensitive;
    g->clickAction = clickAction;
}

// The group must exist already; a word for an unknown key is dropped. In a group that ignores case
// the word is stored in capitals, because lookupWord compares the capitals of the scanned word.
void RuleHighlighter::addKeyword(const QString& key, const QString& word)
{
    for (KeywordGroup& g : m_groups) {
        if (g.key != key)
            continue;
        const QString w = g.caseSensitive ? word : word.toUpper();
        const int before = int(g.words.size());
        insertSorted(g.words, w);
        // The sorted list refuses duplicates, so growth shows that the word was really added, and
        // list and lookup set keep the same words.
        if (g.words.size() != before)
            g.lookup.insert(w);
        return;
    }
}

void RuleHighlighter::addRangeLine(const QString& key, const QString& name, const QString& starts, quint32 background, quint32 foreground,
                                   bool fromLineStart, int style, bool caseSensitive, const QString& endChars, bool clear,
                                   const QString& clickAction, bool forceNew, const QString& clickType)
{
    RangeLine* r = nullptr;
    // With forceNew the search is skipped, so several ranges may share one key, each with its own
    // look and markers.
    if (!forceNew)
        for (RangeLine& x : m_rangeLines)
            if (x.key == key) {
                r = &x;
                break;
            }
    if (clear) {
        if (r)
            r->starts.clear();
        rebuildFilters();
        return;
    }
    if (!r) {
        m_rangeLines.append(RangeLine());
        r = &m_rangeLines.last();
        r->key = key;
        r->attr.name = key;
    }
    // Redefining a range replaces its markers instead of adding to them. Their sorted order does
    // no harm, as the length of a line-range token does not depend on which marker matched.
    r->starts.clear();
    for (const QString& s : splitMarkers(starts))
        insertSorted(r->starts, caseSensitive ? s : s.toUpper());
    r->name = name;
    r->attr.background = background;
    r->attr.foreground = foreground;
    r->attr.style = style;
    r->fromLineStart = fromLineStart;
    r->caseSensitive = caseSensitive;
    r->endChars = endChars;
    r->clickAction = clickAction;
    r->clickType = clickType;
    rebuildFilters();
}

void RuleHighlighter::addRangeMulti(const QString& key, const QString& name, const QString& starts, const QString& ends, quint32 background,
                                    quint32 foreground, int style, bool caseSensitive, bool clear, const QString& clickAction,
                                    bool forceNew, const QString& clickType)
{
    if (clear) {
        // The markers of all multi-line ranges go, whatever key or name was passed. The entries
        // themselves stay, so attribute indexes are unchanged.
        for (RangeMulti& m : m_multiRanges) {
            m.starts.clear();
            m.ends.clear();
        }
        rebuildFilters();
        return;
    }
    // An existing range is found by its name here, not by its key. When one is reused, it keeps
    // the key and attribute name it was created with.
    RangeMulti* m = nullptr;
    if (!forceNew)
        for (RangeMulti& x : m_multiRanges)
            if (x.name == name) {
                m = &x;
                break;
            }
    if (!m) {
        m_multiRanges.append(RangeMulti());
        m = &m_multiRanges.last();
        m->key = key;
        m->name = name;
        m->attr.name = key;
    }
    // Markers pair in the order they are written.
    m->starts = splitMarkers(starts);
    m->ends = splitMarkers(ends);
    if (m->starts.size() != m->ends.size()) {
        m->starts.clear();
        m->ends.clear();
    }
    if (!caseSensitive) {
        for (QString& s : m->starts)
            s = s.toUpper();
        for (QString& s : m->ends)
            s = s.toUpper();
    }
    m->name = name;
    m->attr.background = background;
    m->attr.foreground = foreground;
    m->attr.style = style;
    m->caseSensitive = caseSensitive;
    m->clickAction = clickAction;
    m->clickType = clickType;
    rebuildFilters();
}

// Removes the entries themselves, unlike the clear flags. A state left from an earlier scan then
// points at no range, and tokenize falls back to plain text.
void RuleHighlighter::clearRanges()
{
    m_rangeLines.clear();
    m_multiRanges.clear();
    rebuildFilters();
}

void RuleHighlighter::rebuildFilters()
{
    m_markerFirst.reset();
    m_markerOther = false;
    auto add = [this](const QString& marker) {
        if (marker.isEmpty())
            return;
        // Both cases are entered even for case-sensitive ranges: a needless hit costs one
        // comparison in tokenize, while a missing entry would hide the marker. One first character
        // from 256 up lets all such characters through to the comparison.
        for (QChar c : {marker.at(0).toLower(), marker.at(0).toUpper(), marker.at(0)}) {
            if (c.unicode() < 256)
                m_markerFirst.set(c.unicode());
            else
                m_markerOther = true;
        }
    };
    for (const RangeLine& r : m_rangeLines)
        for (const QString& s : r.starts)
            add(s);
    m_stateBase.clear();
    int base = 0;
    for (const RangeMulti& m : m_multiRanges) {
        // Each range's base is the number of start markers before it. Ranges with 2 and 1 markers
        // get the bases 0 and 2.
        m_stateBase.append(base);
        base += int(m.starts.size());
        for (const QString& s : m.starts)
            add(s);
    }
}

int RuleHighlighter::lookupWord(QStringView word) const
{
    // Wraps the caller's characters without copying, so this string must not outlive the call.
    const QString raw = QString::fromRawData(word.data(), word.size());
    QVarLengthArray<QChar, 64> buf;
    QString upper;
    bool upperMade = false;
    // Groups are tried in the order they were added, and the first one holding the word wins.
    for (int i = 0; i < m_groups.size(); ++i) {
        const KeywordGroup& g = m_groups.at(i);
        if (g.lookup.isEmpty())
            continue;
        if (g.caseSensitive) {
            if (g.lookup.contains(raw))
                return i;
            continue;
        }
        // The capitals are made once, when the first group that ignores case needs them. Plain
        // ASCII is converted in the buffer, which stays off the heap up to 64 characters; anything
        // else goes through toUpper, as in addKeyword. The result may point into buf, so buf must
        // stay untouched until the loop ends.
        if (!upperMade) {
            upperMade = true;
            bool ascii = true;
            buf.resize(word.size());
            for (qsizetype k = 0; k < word.size(); ++k) {
                const ushort u = word.at(k).unicode();
                if (u >= 128) {
                    ascii = false;
                    break;
                }
                buf[k] = QChar(u >= 'a' && u <= 'z' ? u - 32 : u);
            }
            upper = ascii ? QString::fromRawData(buf.constData(), buf.size()) : raw.toUpper();
        }
        if (g.lookup.contains(upper))
            return i;
    }
    return -1;
}

int RuleHighlighter::findGroupOfWord(const QString& word) const
{
    return lookupWord(word);
}

// The foreground colour is the only clue, so entries of the same colour share the first action
// found: line ranges first, then multi-line ranges, then groups. clickType is written only for a
// range, so the caller should give it a value beforehand.
QString RuleHighlighter::findClickAction(quint32 colour, QString* clickType) const
{
    for (const RangeLine& r : m_rangeLines)
        if (r.attr.foreground == colour && !r.clickAction.isEmpty()) {
            if (clickType)
                *clickType = r.clickType;
            return r.clickAction;
        }
    for (const RangeMulti& m : m_multiRanges)
        if (m.attr.foreground == colour && !m.clickAction.isEmpty()) {
            if (clickType)
                *clickType = m.clickType;
            return m.clickAction;
        }
    for (const KeywordGroup& g : m_groups)
        if (g.attr.foreground == colour && !g.clickAction.isEmpty())
            return g.clickAction;
    return QString();
}

bool RuleHighlighter::startsWithAt(QStringView line, int pos, const QString& marker, bool caseSensitive) const
{
    // An empty marker must not match: it would open a range without moving forward.
    if (marker.isEmpty() || pos + marker.size() > line.size())
        return false;
    return line.mid(pos, marker.size()).compare(marker, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

int RuleHighlighter::tokenize(QStringView line, int state, QVector<Token>& tokens) const
{
    tokens.clear();
    const int n = int(line.size());
    const QChar* s = line.data();
    int pos = 0;
    auto isQuote = [this](QChar c) {
        switch (m_stringDelim) {
        case StringDelim::SingleQuote:
            return c == QLatin1Char('\'');
        case StringDelim::DoubleQuote:
            return c == QLatin1Char('"');
        default:
            return c == QLatin1Char('\'') || c == QLatin1Char('"');
        }
    };
    auto lineBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };

    // Each pass either appends a token beginning where the last one ended or drops a stale state
    // and retries the same position. The token lengths therefore add up to the line length.
    while (pos < n) {
        const int start = pos;
        int kind = Symbol;
        int attr = AttrSymbol;
        const QChar c = s[pos];
        const ushort u = c.unicode();

        if (state != 0) {
            // Inside a multi-range: look for the end marker of the range that is open.
            const int idx = state - 1;
            // Finds the last range whose base does not exceed idx. With the bases 0 and 2, state 3
            // gives idx 2, range 1 and marker 0; state 2 gives idx 1, range 0 and marker 1. Ranges
            // without markers share the base of the next one and are passed over.
            const int mi = int(std::upper_bound(m_stateBase.begin(), m_stateBase.end(), idx) - m_stateBase.begin()) - 1;
            const int ei = mi >= 0 ? idx - m_stateBase.at(mi) : -1;
            // The line break gets a space token of its own and leaves the state alone, so the
            // range goes on in the next line. A CR LF pair is one token.
            if (u == 10 || u == 13) {
                pos += (u == 13 && pos + 1 < n && s[pos + 1] == QLatin1Char('\n')) ? 2 : 1;
                tokens.append({start, pos - start, Space, AttrSpace});
                continue;
            }
            if (mi < 0 || mi >= m_multiRanges.size() || ei >= m_multiRanges.at(mi).ends.size()) {
                state = 0; // the definition changed under this line
                continue;
            }
            const RangeMulti& m = m_multiRanges.at(mi);
            const QString& endMarker = m.ends.at(ei);
            while (pos < n && !lineBreak(s[pos])) {
                if (startsWithAt(line, pos, endMarker, m.caseSensitive)) {
                    pos += int(endMarker.size());
                    state = 0;
                    break;
                }
                ++pos;
            }
            tokens.append({start, pos - start, MultiKind, multiAttr(mi)});
            continue;
        }

        const bool maybeMarker = u < 256 ? m_markerFirst[u] : m_markerOther;
        if (maybeMarker) {
            bool matched = false;
            for (int ri = 0; ri < m_rangeLines.size() && !matched; ++ri) {
                const RangeLine& r = m_rangeLines.at(ri);
                if ((r.fromLineStart && pos != 0) || r.starts.isEmpty())
                    continue;
                for (const QString& st : r.starts) {
                    if (!startsWithAt(line, pos, st, r.caseSensitive))
                        continue;
                    matched = true;
                    ++pos; // the marker's first character always belongs to the token
                    // The end character is left for the next token. With start "&" and end
                    // character ";", the text "&amp;" gives a token of 4 and the ";" is scanned
                    // afresh.
                    while (pos < n && !lineBreak(s[pos]) && !r.endChars.contains(s[pos]))
                        ++pos;
                    tokens.append({start, pos - start, RangeLineKind, rangeLineAttr(ri)});
                    break;
                }
            }
            if (matched)
                continue;
            for (int mi = 0; mi < m_multiRanges.size() && !matched; ++mi) {
                const RangeMulti& m = m_multiRanges.at(mi);
                for (int k = 0; k < m.starts.size(); ++k) {
                    if (!startsWithAt(line, pos, m.starts.at(k), m.caseSensitive))
                        continue;
                    matched = true;
                    pos += int(m.starts.at(k).size());
                    // Keeps the number of the marker as well as the range, so that only the end
                    // marker paired with it closes the range.
                    state = encodeState(mi, k);
                    tokens.append({start, pos - start, MultiKind, multiAttr(mi)});
                    break;
                }
            }
            if (matched)
                continue;
        }

        if (isQuote(c)) {
            // Three quotes in a row open a string together, and the third decides which quote
            // closes it. In """abc""" the first token covers 7 characters and the last two quotes
            // form another string. An unclosed string stops at the line break and carries nothing
            // over.
            if (pos + 2 < n && isQuote(s[pos + 1]) && isQuote(s[pos + 2]))
                pos += 2;
            const QChar close = s[pos];
            ++pos;
            while (pos < n && s[pos] != close && s[pos].unicode() != 0 && !lineBreak(s[pos]))
                ++pos;
            if (pos < n && s[pos] == close)
                ++pos;
            kind = String;
            attr = AttrString;
        } else if (u == 0) {
            ++pos;
            kind = EndOfLine;
            attr = -1;
        } else if (u == 10) {
            ++pos;
            kind = Space;
            attr = AttrSpace;
        } else if (u == 13) {
            ++pos;
            if (pos < n && s[pos] == QLatin1Char('\n'))
                ++pos;
            kind = Space;
            attr = AttrSpace;
        } else if (u <= 32) {
            ++pos;
            while (pos < n && s[pos].unicode() <= 32 && s[pos].unicode() != 10 && s[pos].unicode() != 13 && s[pos].unicode() != 0)
                ++pos;
            kind = Space;
            attr = AttrSpace;
        } else {
            bool ident = false;
            if (u >= '0' && u <= '9') {
                while (pos < n && s[pos].unicode() >= '0' && s[pos].unicode() <= '9')
                    ++pos;
                kind = Number;
                attr = AttrNumber;
                // Digits followed by an identifier character become part of a word, which is
                // looked up whole: "12px" is one word, while "12" before a delimiter stays a
                // number.
                ident = pos < n && isIdentChar(s[pos]) && s[pos].unicode() > 32;
            } else if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || isIdentChar(c)) {
                ident = true;
            } else {
                ++pos;
            }
            if (ident) {
                while (pos < n && isIdentChar(s[pos]) && s[pos].unicode() > 32)
                    ++pos;
                if (pos == start)
                    ++pos; // a letter in the delimiter set: still move on
                const int g = lookupWord(line.mid(start, pos - start));
                if (g >= 0) {
                    kind = KeywordKind;
                    attr = groupAttr(g);
                } else {
                    kind = Identifier;
                    attr = AttrIdentifier;
                }
            }
        }
        tokens.append({start, pos - start, kind, attr});
    }
    return state;
}

int RuleHighlighter::scanLine(QStringView line, int state, QVector<StyleRun>& runs) const
{
    // Keeps its memory between calls to save allocations. It is separate for each thread, so
    // threads sharing one scanner do not disturb each other.
    thread_local QVector<Token> tokens;
    const int out = tokenize(line, state, tokens);
    runs.clear();
    for (const Token& t : tokens) {
        if (!runs.isEmpty() && runs.last().attr == t.attr)
            runs.last().length += t.length;
        else
            runs.append({t.length, t.attr});
    }
    return out;
}

int RuleHighlighter::attributeCount() const
{
    return FixedCount + int(m_groups.size() + m_rangeLines.size() + m_multiRanges.size());
}

HighlightAttribute RuleHighlighter::attribute(int index) const
{
    if (index < 0)
        return HighlightAttribute();
    if (index < FixedCount)
        return m_fixed[index];
    // Peels off one table after another; the order must agree with the indexes tokenize hands out.
    // With 3 groups, index FixedCount + 4 leaves 4, then 1, the second line range. An index past
    // the end gives a default attribute.
    index -= FixedCount;
    if (index < m_groups.size())
        return m_groups.at(index).attr;
    index -= int(m_groups.size());
    if (index < m_rangeLines.size())
        return m_rangeLines.at(index).attr;
    index -= int(m_rangeLines.size());
    if (index < m_multiRanges.size())
        return m_multiRanges.at(index).attr;
    return HighlightAttribute();
}
