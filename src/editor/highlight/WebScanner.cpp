/*
 * Colours a line of a web page in one pass from left to right, telling HTML, JavaScript, CSS and
 * PHP apart by an integer state that comes in with the line and is returned for the next one. At
 * each step scanLine() looks at the state and the next characters, adds a run through Out and sets
 * the state for the step after. The low ten bits hold the place in HTML, script or style, and PHP
 * lies on top in higher bits, so its closing mark uncovers what it interrupted. Lines must be
 * scanned in order, as a line starts from the state the previous one left.
 */
#include "editor/highlight/WebScanner.h"

#include <algorithm>
#include <string_view>

namespace {

// State layout.
enum Mode { MText = 0, MTag = 1, MAttrDq = 2, MAttrSq = 3, MComment = 4, MScript = 5, MStyle = 6, MDecl = 7 };
// Kept in bits 4 to 7. A quoted string has no value here because it ends with its line, while a
// block comment or a template can run over many.
enum JsSub { JsCode = 0, JsBlockComment = 1, JsTemplate = 2 };
// There are two comment values so that a comment between rules leads back to selectors and one
// inside a rule to declarations.
enum CssSub { CssSel = 0, CssDecl = 1, CssSelComment = 2, CssDeclComment = 3, CssVal = 4 };
// Kept in bits 11 to 13. Both kinds of quote need a value, since a PHP string can run over several
// lines.
enum PhpSub { PCode = 0, PBlockComment = 1, PDq = 2, PSq = 3 };
// Set while PHP is being read. It needs a bit of its own because PCode is 0 and could not be told
// from having no PHP at all.
constexpr int PhpBit = 1 << 10;

int mode(int s)
{
    return s & 0xF;
}
int subState(int s)
{
    return (s >> 4) & 0xF;
}
int pending(int s)
{
    // The element an open tag leads into: 1 for script, 2 for style, 0 for other tags. It has to
    // last through attribute values and line ends until the ">" is met.
    return (s >> 8) & 0x3;
}
int phpSub(int s)
{
    return (s >> 11) & 0x7;
}
int make(int m, int sb = 0, int pend = 0)
{
    // The PHP bits come out as 0, so this is for states outside PHP. make(MTag, 0, 1) gives 1 |
    // 256 = 257, a script tag that is still open.
    return m | (sb << 4) | (pend << 8);
}
int withPhp(int outer, int ps)
{
    // Keeps bits 0 to 9 of the outer state and replaces the PHP part. A double-quoted PHP string
    // inside a script gives 5 | 1024 | 4096 = 5125, and masking that with 0x3FF gives back 5.
    return (outer & 0x3FF) | PhpBit | (ps << 11);
}

constexpr quint32 rgb(int r, int g, int b)
{
    // Red goes in the lowest byte and blue in the third, so rgb(0, 0, 160) is 0xA00000.
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

// A binary search, so the table must be sorted by character code. With lower set, A to Z in the
// word are folded first and the table must be in lower case: "Echo" is searched as "echo".
bool lookup(QStringView word, const std::string_view* begin, const std::string_view* end, bool lower)
{
    // Keeps the word within buf; the longest entries in the tables are far shorter.
    if (word.size() > 31)
        return false;
    char buf[32];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const ushort u = word.at(i).unicode();
        // The tables are plain ASCII, so a word with any other character cannot match, and the
        // cast to char below loses nothing.
        if (u >= 128)
            return false;
        buf[i] = char(lower && u >= 'A' && u <= 'Z' ? u + 32 : u);
    }
    return std::binary_search(begin, end, std::string_view(buf, size_t(word.size())));
}

// A new word must go in at its sorted place, or the search may miss it or its neighbours. Case
// counts for these words.
constexpr std::string_view JsWords[] = {"async",     "await",  "break",  "case",   "catch",      "class",   "const", "continue", "debugger",
                                        "default",   "delete", "do",     "else",   "export",     "extends", "false", "finally",  "for",
                                        "function",  "if",     "import", "in",     "instanceof", "let",     "new",   "null",     "of",
                                        "return",    "static", "super",  "switch", "this",       "throw",   "true",  "try",      "typeof",
                                        "undefined", "var",    "void",   "while",  "with",       "yield"};

// The same order rule holds here, and entries must be in lower case because the word is folded
// before the search.
constexpr std::string_view PhpWords[] = {
    "abstract",   "and",      "array",        "as",         "break",     "callable",  "case",     "catch",    "class",   "clone",
    "const",      "continue", "declare",      "default",    "die",       "do",        "echo",     "else",     "elseif",  "empty",
    "enddeclare", "endfor",   "endforeach",   "endif",      "endswitch", "endwhile",  "enum",     "eval",     "exit",    "extends",
    "false",      "final",    "finally",      "fn",         "for",       "foreach",   "function", "global",   "goto",    "if",
    "implements", "include",  "include_once", "instanceof", "insteadof", "interface", "isset",    "list",     "match",   "namespace",
    "new",        "null",     "or",           "print",      "private",   "protected", "public",   "readonly", "require", "require_once",
    "return",     "static",   "switch",       "throw",      "trait",     "true",      "try",      "unset",    "use",     "var",
    "while",      "xor",      "yield"};

bool isIdentStart(QChar c)
{
    // The dollar sign counts as a letter for JavaScript names; the PHP loops in scanLine() stop at
    // it themselves.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Collects the runs of a line. The editor places colours by adding up lengths, so a step must add
// exactly as many characters as it moves pos.
struct Out
{
    QVector<StyleRun>& runs;
    void add(int len, int attr)
    {
        if (len <= 0)
            return;
        if (!runs.isEmpty() && runs.last().attr == attr)
            runs.last().length += len;
        else
            runs.append({len, attr});
    }
};

bool at(QStringView l, int pos, const char* text, bool ci = false)
{
    const int n = int(std::char_traits<char>::length(text));
    // Too few characters left counts as no match, so callers need no bounds test of their own.
    if (pos + n > l.size())
        return false;
    return l.mid(pos, n).compare(QLatin1String(text, n), ci ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

int find(QStringView l, int from, const char* text, bool ci = false)
{
    const qsizetype i = l.indexOf(QLatin1String(text), from, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // A miss gives the length of the text and not -1. Callers can therefore cap the result with
    // std::min() and take "e < n" as the sign of a hit.
    return i < 0 ? int(l.size()) : int(i);
}

// "<?" starts PHP unless it opens an XML declaration.
bool phpStart(QStringView l, int pos)
{
    // Just the beginning is compared, so "<?xml-stylesheet" is left out as well.
    return at(l, pos, "<?") && !at(l, pos, "<?xml", true);
}

// To be called where phpStart() holds: the 2 for a bare "<?" is returned without a test.
int phpOpenLength(QStringView l, int pos)
{
    if (at(l, pos, "<?php", true))
        return 5;
    if (at(l, pos, "<?="))
        return 3;
    return 2;
}

} // namespace

bool WebScanner::isJsKeyword(QStringView word)
{
    return lookup(word, std::begin(JsWords), std::end(JsWords), false);
}

bool WebScanner::isPhpKeyword(QStringView word)
{
    return lookup(word, std::begin(PhpWords), std::end(PhpWords), true);
}

HighlightAttribute WebScanner::attribute(int index) const
{
    struct A
    {
        const char* name;
        quint32 fg;
        quint32 bg;
        // Bit flags as ScannerLexer reads them: 1 is bold, 2 is italic.
        int style;
    };
    // Rows are picked by index, so they must stand in the order of the attribute numbers. A row
    // left out is no compile error: the rows after it move up and the last one is filled with
    // zeros.
    static const A table[AttrCount] = {
        {"Text", NoColor, NoColor, 0},
        {"Tag", rgb(0, 0, 160), NoColor, 1},
        {"Attribute", rgb(160, 0, 0), NoColor, 0},
        {"Attribute value", rgb(0, 0, 255), NoColor, 0},
        {"Comment", rgb(128, 128, 128), NoColor, 2},
        {"Entity", rgb(128, 0, 128), NoColor, 0},
        {"Declaration", rgb(128, 0, 128), NoColor, 0},
        {"Script", rgb(32, 32, 32), rgb(250, 250, 235), 0},
        {"Script keyword", rgb(0, 0, 200), rgb(250, 250, 235), 1},
        {"Script string", rgb(170, 20, 20), rgb(250, 250, 235), 0},
        {"Script comment", rgb(0, 128, 0), rgb(250, 250, 235), 2},
        {"Script number", rgb(0, 130, 130), rgb(250, 250, 235), 0},
        {"Style selector", rgb(128, 0, 0), rgb(240, 248, 255), 1},
        {"Style property", rgb(0, 110, 110), rgb(240, 248, 255), 0},
        {"Style value", rgb(150, 75, 0), rgb(240, 248, 255), 0},
        {"Style comment", rgb(0, 128, 0), rgb(240, 248, 255), 2},
        {"Style punctuation", rgb(64, 64, 64), rgb(240, 248, 255), 0},
        {"PHP delimiter", rgb(200, 0, 0), rgb(255, 240, 225), 1},
        {"PHP", rgb(32, 32, 32), rgb(255, 247, 240), 0},
        {"PHP keyword", rgb(0, 0, 200), rgb(255, 247, 240), 1},
        {"PHP variable", rgb(0, 110, 180), rgb(255, 247, 240), 0},
        {"PHP string", rgb(190, 0, 0), rgb(255, 247, 240), 0},
        {"PHP comment", rgb(230, 110, 0), rgb(255, 247, 240), 2},
        {"PHP number", rgb(0, 130, 130), rgb(255, 247, 240), 0},
    };
    if (index < 0 || index >= AttrCount)
        return HighlightAttribute();
    const A& a = table[index];
    return HighlightAttribute{QString::fromLatin1(a.name), a.fg, a.bg, a.style};
}

// Takes the name and font style from attribute() and replaces both colours, so the two tables must
// keep the same row order. An index out of range gets the empty look from there unchanged.
HighlightAttribute WebScanner::darkAttribute(int index) const
{
    // Chosen by hand for a black page: the derived look of the light table is too pale on the
    // block backgrounds.
    struct A
    {
        quint32 fg;
        quint32 bg;
    };
    constexpr quint32 script = rgb(36, 34, 18), style = rgb(18, 28, 42), php = rgb(40, 26, 18);
    static const A table[AttrCount] = {
        {NoColor, NoColor},
        {rgb(110, 160, 255), NoColor},
        {rgb(235, 145, 120), NoColor},
        {rgb(130, 200, 255), NoColor},
        {rgb(150, 150, 150), NoColor},
        {rgb(215, 145, 235), NoColor},
        {rgb(215, 145, 235), NoColor},
        {rgb(220, 220, 205), script},
        {rgb(120, 170, 255), script},
        {rgb(240, 145, 120), script},
        {rgb(115, 195, 115), script},
        {rgb(100, 210, 210), script},
        {rgb(235, 155, 120), style},
        {rgb(100, 210, 210), style},
        {rgb(230, 185, 100), style},
        {rgb(115, 195, 115), style},
        {rgb(190, 190, 190), style},
        {rgb(255, 115, 115), rgb(64, 32, 20)},
        {rgb(220, 220, 205), php},
        {rgb(120, 170, 255), php},
        {rgb(110, 195, 240), php},
        {rgb(240, 135, 135), php},
        {rgb(240, 165, 85), php},
        {rgb(100, 210, 210), php},
    };
    HighlightAttribute a = attribute(index);
    if (index >= 0 && index < AttrCount) {
        a.foreground = table[index].fg;
        a.background = table[index].bg;
    }
    return a;
}

// The tests run in a fixed order: line break, PHP already open, PHP opening, then the mode. A
// construct that does not end on this line leaves its state standing, and the next line carries on
// inside it. An empty line gives no runs and returns the state it was given.
int WebScanner::scanLine(QStringView l, int state, QVector<StyleRun>& runs) const
{
    runs.clear();
    Out out{runs};
    const int n = int(l.size());
    int pos = 0;
    // Where the next "</script", "</style" and "<?" lie: searched again only once the scan has
    // passed the last place found, so a long minified line stays linear.
    int scriptEnd = -1, styleEnd = -1, phpOpen = -1;
    // Not part of the state, so it starts as true on every line.
    bool regexAllowed = true; // a "/" here starts a regular expression, not a division
    auto nextOf = [&](int& cached, const char* text, bool ci) {
        // A marker that is not found is stored as n, which pos does not pass inside the loop, so
        // an absent marker is searched for once per line.
        if (cached < pos)
            cached = find(l, pos, text, ci);
        return cached;
    };

    while (pos < n) {
        const QChar c = l[pos];

        // Line breaks take the colour of what surrounds them.
        if (isBreak(c)) {
            // The break and whatever follows it become one run. PHP is asked first because it may
            // lie inside a script or style. The attributes chosen carry the block's background,
            // which ScannerLexer lets the editor fill to the window's edge.
            int attr = Text;
            if (state & PhpBit)
                attr = PhpText;
            else if (mode(state) == MScript)
                attr = JsText;
            else if (mode(state) == MStyle)
                attr = CssPunct;
            out.add(n - pos, attr);
            break;
        }

        if (state & PhpBit) {
            const int ps = phpSub(state);
            // Comments and strings come before the "?>" test below, since a "?>" inside them does
            // not end PHP.
            if (ps == PBlockComment) {
                const int e = find(l, pos, "*/");
                const int stop = std::min(n, e + 2);
                out.add(stop - pos, PhpComment);
                pos = stop;
                if (e < n)
                    state = withPhp(state, PCode);
                continue;
            }
            if (ps == PDq || ps == PSq) {
                const QChar q = ps == PDq ? QLatin1Char('"') : QLatin1Char('\'');
                int p = pos;
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string. The test on p + 1 keeps a backslash at the very end from leading
                // past the line.
                while (p < n && l[p] != q && !isBreak(l[p]))
                    p += (l[p] == QLatin1Char('\\') && p + 1 < n) ? 2 : 1;
                if (p < n && l[p] == q) {
                    ++p;
                    state = withPhp(state, PCode);
                }
                out.add(p - pos, PhpString);
                pos = p;
                continue;
            }
            if (at(l, pos, "?>")) {
                out.add(2, PhpDelimiter);
                pos += 2;
                // Drops the PHP bits, which leaves the mode, substate and pending element just as
                // they were when PHP opened.
                state &= 0x3FF;
                continue;
            }
            if (at(l, pos, "/*")) {
                out.add(2, PhpComment);
                pos += 2;
                state = withPhp(state, PBlockComment);
                continue;
            }
            if (at(l, pos, "//") || c == QLatin1Char('#')) {
                // In PHP a one-line comment also ends at "?>", so the loop stops there and leaves
                // the mark to the next step.
                int e = find(l, pos, "?>");
                int p = pos;
                while (p < e && !isBreak(l[p]))
                    ++p;
                out.add(p - pos, PhpComment);
                pos = p;
                continue;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // The quote is taken alone. The string branch above reads the rest, as it does
                // when the string continues on a later line.
                out.add(1, PhpString);
                ++pos;
                state = withPhp(state, c == QLatin1Char('"') ? PDq : PSq);
                continue;
            }
            if (c == QLatin1Char('$') && pos + 1 < n && isIdentStart(l[pos + 1])) {
                int p = pos + 1;
                // The second "$" of "$$name" stops the loop, so it is read as "$" and then
                // "$name". Both have the same attribute and end up as one run.
                while (p < n && isIdentPart(l[p]) && l[p] != QLatin1Char('$'))
                    ++p;
                out.add(p - pos, PhpVariable);
                pos = p;
                continue;
            }
            if (c.isDigit()) {
                int p = pos;
                // Letters and dots are taken along, which keeps 0x1F and 1.5e3 in one piece.
                while (p < n && (l[p].isLetterOrNumber() || l[p] == QLatin1Char('.')))
                    ++p;
                out.add(p - pos, PhpNumber);
                pos = p;
                continue;
            }
            if (isIdentStart(c)) {
                int p = pos;
                while (p < n && isIdentPart(l[p]) && l[p] != QLatin1Char('$'))
                    ++p;
                out.add(p - pos, isPhpKeyword(l.mid(pos, p - pos)) ? PhpKeyword : PhpText);
                pos = p;
                continue;
            }
            out.add(1, PhpText);
            ++pos;
            continue;
        }

        // Tested ahead of the mode, and the outer state is kept below the PHP bits: PHP opened
        // inside a quoted attribute value comes back to that same value.
        if (c == QLatin1Char('<') && phpStart(l, pos)) {
            const int len = phpOpenLength(l, pos);
            out.add(len, PhpDelimiter);
            pos += len;
            state = withPhp(state, PCode);
            continue;
        }

        switch (mode(state)) {
        case MText: {
            if (c == QLatin1Char('<')) {
                // Has to come before the declaration test, as "<!--" begins with "<!" too.
                if (at(l, pos, "<!--")) {
                    out.add(4, HtmlComment);
                    pos += 4;
                    state = make(MComment);
                } else if (at(l, pos, "<!")) {
                    out.add(2, Declaration);
                    pos += 2;
                    state = make(MDecl);
                } else if (pos + 1 < n && (l[pos + 1].isLetter() || l[pos + 1] == QLatin1Char('/'))) {
                    int p = pos + 1;
                    const bool closing = l[p] == QLatin1Char('/');
                    if (closing)
                        ++p;
                    const int nameStart = p;
                    while (p < n && (l[p].isLetterOrNumber() || l[p] == QLatin1Char('-') || l[p] == QLatin1Char(':')))
                        ++p;
                    const QStringView name = l.mid(nameStart, p - nameStart);
                    // Goes into the state now because the ">" may be several lines away. A closing
                    // tag leads into nothing, so "</style>" keeps 0 and is followed by text.
                    int pend = 0;
                    if (!closing) {
                        if (name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
                            pend = 1;
                        else if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
                            pend = 2;
                    }
                    out.add(p - pos, Tag);
                    pos = p;
                    state = make(MTag, 0, pend);
                } else {
                    // No tag name and no "/" follows, as in "a < b", so the sign is plain text.
                    out.add(1, Text);
                    ++pos;
                }
            } else if (c == QLatin1Char('&')) {
                int p = pos + 1;
                // Up to 11 characters may follow the "&", which keeps the look-ahead short. For
                // "&amp;" the loop stops with p at pos + 4 and the run is 5 long; "&;" and a lone
                // "&" remain text.
                while (p < n && p - pos < 12 && (l[p].isLetterOrNumber() || l[p] == QLatin1Char('#')))
                    ++p;
                if (p < n && l[p] == QLatin1Char(';') && p > pos + 1) {
                    out.add(p + 1 - pos, Entity);
                    pos = p + 1;
                } else {
                    out.add(1, Text);
                    ++pos;
                }
            } else {
                int p = pos;
                while (p < n && l[p] != QLatin1Char('<') && l[p] != QLatin1Char('&') && !isBreak(l[p]))
                    ++p;
                out.add(p - pos, Text);
                pos = p;
            }
            break;
        }
        // For <script src="a.js"> the state goes from 257 to 273 at the "=", to 258 at the first
        // quote, back to 257 at the second and to 5, MScript, at the ">". Each change passes
        // pending() on, as make() would otherwise set it to 0 and the script would be read as
        // text.
        case MTag: {
            if (c == QLatin1Char('>') || at(l, pos, "/>")) {
                const int len = c == QLatin1Char('>') ? 1 : 2;
                out.add(len, Tag);
                pos += len;
                // A tag closed with "/>" has no content here, so the pending element is dropped
                // and text follows.
                const int pend = len == 1 ? pending(state) : 0;
                state = pend == 1 ? make(MScript, JsCode) : pend == 2 ? make(MStyle, CssSel) : make(MText);
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                out.add(1, AttrValue);
                ++pos;
                state = make(c == QLatin1Char('"') ? MAttrDq : MAttrSq, 0, pending(state));
            } else if (c == QLatin1Char('=')) {
                out.add(1, Text);
                ++pos;
                state = make(MTag, 1, pending(state)); // a value comes next
            } else if (c.isSpace()) {
                // The state is left alone, so in "a = b" the value is still awaited after the
                // space.
                out.add(1, Text);
                ++pos;
            } else if (subState(state) == 0 && (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('@'))) {
                int p = pos;
                while (p < n && !l[p].isSpace() && l[p] != QLatin1Char('=') && l[p] != QLatin1Char('>') && l[p] != QLatin1Char('/')
                       && l[p] != QLatin1Char('<'))
                    ++p;
                out.add(p - pos, AttrName);
                pos = p;
            } else {
                // Starting one further on makes sure that something is consumed, whatever the
                // character. The state set afterwards ends the wait for a value, so the next word
                // is a name again.
                int p = pos + 1;
                while (p < n && !l[p].isSpace() && l[p] != QLatin1Char('>') && l[p] != QLatin1Char('<'))
                    ++p;
                out.add(p - pos, AttrValue);
                pos = p;
                state = make(MTag, 0, pending(state));
            }
            break;
        }
        case MAttrDq:
        case MAttrSq: {
            const QChar q = mode(state) == MAttrDq ? QLatin1Char('"') : QLatin1Char('\'');
            int p = pos;
            // Stopping at "<?" hands control to the PHP test at the top of the loop. The state is
            // still inside the quotes, so the value goes on after "?>".
            while (p < n && l[p] != q && !isBreak(l[p]) && !(l[p] == QLatin1Char('<') && phpStart(l, p)))
                ++p;
            if (p < n && l[p] == q) {
                ++p;
                state = make(MTag, 0, pending(state));
            }
            out.add(p - pos, AttrValue);
            pos = p;
            break;
        }
        case MComment: {
            // The search runs from pos, so the same code serves a comment just opened and one
            // carried over from an earlier line.
            const int e = find(l, pos, "-->");
            const int stop = std::min(n, e + 3);
            out.add(stop - pos, HtmlComment);
            pos = stop;
            if (e < n)
                state = make(MText);
            break;
        }
        case MDecl: {
            int p = pos;
            // The first ">" ends the declaration; without one the state stays and the next line
            // continues it.
            while (p < n && l[p] != QLatin1Char('>') && !isBreak(l[p]))
                ++p;
            if (p < n && l[p] == QLatin1Char('>')) {
                ++p;
                state = make(MText);
            }
            out.add(p - pos, Declaration);
            pos = p;
            break;
        }
        case MScript: {
            if (at(l, pos, "</script", true)) {
                // Takes just the name part. The rest is read as a tag with nothing pending, so its
                // ">" leads to text.
                out.add(8, Tag);
                pos += 8;
                state = make(MTag);
                break;
            }
            // The script ends at "</script" even inside a string or comment.
            const int limit = std::min(nextOf(scriptEnd, "</script", true), nextOf(phpOpen, "<?", false));
            if (limit <= pos) { // "<?xml" and the like: not ours to read
                // Steps over the "<" so that the scan moves on; the next call of nextOf() then
                // looks for a later mark.
                out.add(1, JsText);
                ++pos;
                break;
            }
            const int s = subState(state);
            if (s == JsBlockComment) {
                // Searching in left(limit) makes a miss come back as limit, so "e < limit" means
                // that the comment really ends first. If PHP cuts in, the state is kept and the
                // comment goes on after it.
                const int e = find(l.left(limit), pos, "*/");
                const int stop = std::min(limit, e + 2);
                out.add(stop - pos, JsComment);
                pos = stop;
                if (e < limit)
                    state = make(MScript, JsCode);
                break;
            }
            if (s == JsTemplate) {
                int p = pos;
                // The template's state lasts over line ends and also through PHP inside it,
                // because neither touches the substate.
                while (p < limit && l[p] != QLatin1Char('`') && !isBreak(l[p]))
                    p += (l[p] == QLatin1Char('\\') && p + 1 < limit) ? 2 : 1;
                if (p < limit && l[p] == QLatin1Char('`')) {
                    ++p;
                    state = make(MScript, JsCode);
                }
                out.add(std::min(p, limit) - pos, JsString);
                pos = std::min(p, limit);
                break;
            }
            if (at(l, pos, "/*")) {
                out.add(2, JsComment);
                pos += 2;
                state = make(MScript, JsBlockComment);
            } else if (at(l, pos, "//") || at(l, pos, "<!--")) {
                // No state is needed, as the comment stops at the line break or at limit. "<!--"
                // counts as a one-line comment in scripts on web pages.
                int p = pos;
                while (p < limit && !isBreak(l[p]))
                    ++p;
                out.add(p - pos, JsComment);
                pos = p;
            } else if (c == QLatin1Char('`')) {
                out.add(1, JsString);
                ++pos;
                state = make(MScript, JsTemplate);
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // No state is set for a quoted string, so one left open ends with its line, unlike
                // a template.
                int p = pos + 1;
                while (p < limit && l[p] != c && !isBreak(l[p]))
                    p += (l[p] == QLatin1Char('\\') && p + 1 < limit) ? 2 : 1;
                if (p < limit && l[p] == c)
                    ++p;
                p = std::min(p, limit);
                out.add(p - pos, JsString);
                pos = p;
            } else if (c.isDigit()) {
                int p = pos;
                while (p < limit && (l[p].isLetterOrNumber() || l[p] == QLatin1Char('.')))
                    ++p;
                out.add(p - pos, JsNumber);
                pos = p;
            } else if (isIdentStart(c)) {
                int p = pos;
                while (p < limit && isIdentPart(l[p]))
                    ++p;
                const bool keyword = isJsKeyword(l.mid(pos, p - pos));
                out.add(p - pos, keyword ? JsKeyword : JsText);
                pos = p;
                regexAllowed = keyword; // "return /x/" but "a / b"
                // Leaves the switch here, as the reset after the chain would undo the value just
                // set.
                break;
            } else if (c == QLatin1Char('/') && regexAllowed) {
                // A regular expression literal: its quotes are no strings.
                int p = pos + 1;
                // Between "[" and "]" a slash does not end the expression: "/[/]/g" is one run of
                // 6 characters.
                bool inClass = false;
                while (p < limit && !isBreak(l[p])) {
                    const QChar d = l[p];
                    if (d == QLatin1Char('\\')) {
                        // There is no bounds test here, so a backslash just before limit puts p
                        // one past it. The std::min() below brings it back.
                        p += 2;
                        continue;
                    }
                    if (d == QLatin1Char('['))
                        inClass = true;
                    else if (d == QLatin1Char(']'))
                        inClass = false;
                    else if (d == QLatin1Char('/') && !inClass) {
                        ++p;
                        break;
                    }
                    ++p;
                }
                // Flags such as "gi" belong to the literal and take its colour.
                while (p < limit && l[p].isLetter())
                    ++p;
                p = std::min(p, limit);
                out.add(p - pos, JsString);
                pos = p;
                // The literal is a finished value, so a slash after it divides.
                regexAllowed = false;
                break;
            } else {
                out.add(1, JsText);
                ++pos;
                // White space keeps the last answer. In "x = /a/" the name sets false, "=" sets
                // true and the space leaves that, so the slash opens an expression. After ")" or
                // "]" a value has ended and a slash divides.
                if (!c.isSpace())
                    regexAllowed = c != QLatin1Char(')') && c != QLatin1Char(']');
                break;
            }
            // Strings and numbers come through here: they are values, so a slash after them
            // divides.
            regexAllowed = false;
            break;
        }
        case MStyle: {
            if (at(l, pos, "</style", true)) {
                out.add(7, Tag);
                pos += 7;
                state = make(MTag);
                break;
            }
            // The same two bounds as in a script, so no run of style text can swallow "</style" or
            // a PHP opening.
            const int limit = std::min(nextOf(styleEnd, "</style", true), nextOf(phpOpen, "<?", false));
            if (limit <= pos) {
                out.add(1, CssPunct);
                ++pos;
                break;
            }
            const int s = subState(state);
            if (s == CssSelComment || s == CssDeclComment) {
                const int e = find(l.left(limit), pos, "*/");
                const int stop = std::min(limit, e + 2);
                out.add(stop - pos, CssComment);
                pos = stop;
                if (e < limit)
                    state = make(MStyle, s == CssSelComment ? CssSel : CssDecl);
                break;
            }
            if (at(l, pos, "/*")) {
                out.add(2, CssComment);
                pos += 2;
                // A comment between rules must remember that it was there, or the selector after
                // it would be coloured as a property.
                state = make(MStyle, s == CssSel ? CssSelComment : CssDeclComment);
                break;
            }
            // In "p{color:red}" the "p" is read here, "{" leads to CssDecl, ":" after "color" to
            // CssVal, and "}" after "red" back to this state.
            if (s == CssSel) {
                if (c == QLatin1Char('{')) {
                    out.add(1, CssPunct);
                    ++pos;
                    state = make(MStyle, CssDecl);
                } else if (c.isSpace() || c == QLatin1Char('}')) {
                    // A "}" met here closes an outer block such as "@media" and changes no state.
                    out.add(1, CssPunct);
                    ++pos;
                } else {
                    int p = pos;
                    // Everything up to the brace shares one colour, so the colon in "a:hover" is
                    // not taken for the start of a value.
                    while (p < limit && l[p] != QLatin1Char('{') && !isBreak(l[p]) && !at(l, p, "/*"))
                        ++p;
                    out.add(p - pos, CssSelector);
                    pos = p;
                }
            } else if (s == CssDecl) {
                if (c == QLatin1Char('}')) {
                    out.add(1, CssPunct);
                    ++pos;
                    state = make(MStyle, CssSel);
                } else if (c == QLatin1Char(':')) {
                    out.add(1, CssPunct);
                    ++pos;
                    state = make(MStyle, CssVal);
                } else if (c.isLetter() || c == QLatin1Char('-')) {
                    // Hyphens may also lead, for names such as "--main" and "-webkit-mask".
                    int p = pos;
                    while (p < limit && (l[p].isLetterOrNumber() || l[p] == QLatin1Char('-')))
                        ++p;
                    out.add(p - pos, CssProperty);
                    pos = p;
                } else {
                    out.add(1, CssPunct);
                    ++pos;
                }
            } else { // a value, up to ";" or "}"
                if (c == QLatin1Char(';')) {
                    out.add(1, CssPunct);
                    ++pos;
                    state = make(MStyle, CssDecl);
                } else if (c == QLatin1Char('}')) {
                    out.add(1, CssPunct);
                    ++pos;
                    // The last value of a rule may lack its ";", so "}" ends the value and the
                    // rule together.
                    state = make(MStyle, CssSel);
                } else {
                    int p = pos;
                    // Stopping at a line break leaves CssVal in force, so a value can go on over
                    // several lines until ";" or "}".
                    while (p < limit && l[p] != QLatin1Char(';') && l[p] != QLatin1Char('}') && !isBreak(l[p]) && !at(l, p, "/*"))
                        ++p;
                    out.add(p - pos, CssValue);
                    pos = p;
                }
            }
            break;
        }
        default:
            // The mode field can hold 8 to 15, which no mode uses. Nothing is consumed, so the
            // same character is read again as text.
            state = make(MText);
            break;
        }
    }
    return state;
}
