#include "editor/highlight/ScannerLexer.h"

#include <Qsci/qsciscintilla.h>

namespace {
// Styles 32-39 are the editor's own (default, line numbers, braces, ...).
int styleNumber(int i)
{
    const int s = i + 1; // 0 is plain text
    return s < 32 ? s : s + 8;
}
constexpr int MaxStyles = 255 - 8;
} // namespace

ScannerLexer::ScannerLexer(std::shared_ptr<const LineScanner> scanner, QObject* parent)
    : QsciLexerCustom(parent), m_scanner(std::move(scanner))
{
    m_font = QFont(QStringLiteral("Monospace"), 10);
    m_font.setStyleHint(QFont::TypeWriter);
    buildStyles();
    applyStyles();
}

void ScannerLexer::setScanner(std::shared_ptr<const LineScanner> scanner)
{
    m_scanner = std::move(scanner);
    buildStyles();
    applyStyles();
    if (QsciScintilla* ed = editor()) {
        ed->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
        ed->recolor();
    }
}

void ScannerLexer::setEditor(QsciScintilla* editor)
{
    QsciLexerCustom::setEditor(editor);
    if (editor)
        editor->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
}

void ScannerLexer::setBase(const QColor& fore, const QColor& back, const QFont& font)
{
    m_fore = fore;
    m_back = back;
    m_font = font;
    applyStyles();
}

void ScannerLexer::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // Looks that were alike may differ in the other set: styles are given out again.
    setScanner(m_scanner);
}

void ScannerLexer::buildStyles()
{
    m_attrStyle.clear();
    m_looks.clear();
    m_lookStyle.clear();
    m_language = m_scanner ? m_scanner->languageName().toUtf8() : QByteArray("Text");
    const int count = m_scanner ? m_scanner->attributeCount() : 0;
    m_attrStyle.resize(count);
    for (int a = 0; a < count; ++a) {
        const HighlightAttribute look = m_dark ? m_scanner->darkAttribute(a) : m_scanner->attribute(a);
        if (look.foreground == NoColor && look.background == NoColor && look.style == 0) {
            m_attrStyle[a] = 0;
            continue;
        }
        int found = -1;
        for (int i = 0; i < m_looks.size(); ++i)
            if (m_looks.at(i).sameLook(look)) {
                found = i;
                break;
            }
        if (found < 0 && m_looks.size() < MaxStyles) {
            m_looks.append(look);
            m_lookStyle.append(styleNumber(int(m_looks.size()) - 1));
            found = int(m_looks.size()) - 1;
        }
        m_attrStyle[a] = found < 0 ? 0 : m_lookStyle.at(found);
    }
}

void ScannerLexer::applyStyles()
{
    setDefaultColor(m_fore);
    setDefaultPaper(m_back);
    setDefaultFont(m_font);
    auto apply = [this](int style, const HighlightAttribute& look) {
        setColor(look.foreground == NoColor ? m_fore : toQColor(look.foreground), style);
        setPaper(look.background == NoColor ? m_back : toQColor(look.background), style);
        QFont f = m_font;
        f.setBold(look.style & 1);
        f.setItalic(look.style & 2);
        f.setUnderline(look.style & 4);
        f.setStrikeOut(look.style & 8);
        setFont(f, style);
        // A coloured background (an embedded language, a block) reaches the window's edge.
        setEolFill(look.background != NoColor, style);
    };
    apply(0, HighlightAttribute());
    apply(QsciScintillaBase::STYLE_DEFAULT, HighlightAttribute());
    for (int i = 0; i < m_looks.size(); ++i)
        apply(m_lookStyle.at(i), m_looks.at(i));
}

const char* ScannerLexer::language() const
{
    return m_language.constData();
}

QString ScannerLexer::description(int style) const
{
    if (style == 0)
        return QStringLiteral("Default");
    for (int i = 0; i < m_lookStyle.size(); ++i)
        if (m_lookStyle.at(i) == style)
            return m_looks.at(i).name.isEmpty() ? QStringLiteral("Style %1").arg(style) : m_looks.at(i).name;
    return QString();
}

int ScannerLexer::styleForAttr(int attr) const
{
    return attr >= 0 && attr < m_attrStyle.size() ? m_attrStyle.at(attr) : 0;
}

HighlightAttribute ScannerLexer::lookOfStyle(int style) const
{
    for (int i = 0; i < m_lookStyle.size(); ++i)
        if (m_lookStyle.at(i) == style)
            return m_looks.at(i);
    return HighlightAttribute();
}

void ScannerLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || !m_scanner)
        return;
    using B = QsciScintillaBase;
    const long length = ed->SendScintilla(B::SCI_GETLENGTH);
    end = int(std::min<long>(end, length));
    int line = int(ed->SendScintilla(B::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(ed->SendScintilla(B::SCI_LINEFROMPOSITION, std::max(start, end - 1)));
    int state = line > 0 ? int(ed->SendScintilla(B::SCI_GETLINESTATE, line - 1)) : 0;
    const long from = ed->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    long to = ed->SendScintilla(B::SCI_POSITIONFROMLINE, lastLine + 1);
    if (to < 0 || to < from)
        to = length;
    const long total = to - from;
    if (total <= 0)
        return;
    const bool utf8 = ed->isUtf8();
    // One pointer for the whole stretch and one styling call: the editor's per-call cost is
    // what makes large files slow, not the scanning.
    const auto* bytes = reinterpret_cast<const unsigned char*>(ed->SendScintilla(B::SCI_GETRANGEPOINTER, from, total));
    m_styles.resize(total);
    char* styles = m_styles.data();
    QString text;
    long pos = 0;
    while (pos < total) {
        long next = pos;
        while (next < total && bytes[next] != '\n' && bytes[next] != '\r')
            ++next;
        if (next < total) {
            if (bytes[next] == '\r' && next + 1 < total && bytes[next + 1] == '\n')
                ++next;
            ++next;
        }
        const int n = int(next - pos);
        const char* p = reinterpret_cast<const char*>(bytes + pos);
        text = utf8 ? QString::fromUtf8(p, n) : QString::fromLatin1(p, n);
        state = m_scanner->scanLine(text, state, m_runs);

        int done = 0;
        if (!utf8 || text.size() == n) {
            for (const StyleRun& r : m_runs) {
                const int len = std::min(r.length, n - done);
                if (len <= 0)
                    break;
                memset(styles + pos + done, styleForAttr(r.attr), size_t(len));
                done += len;
            }
        } else {
            // Count the UTF-8 bytes of each run's UTF-16 units.
            const unsigned char* u = bytes + pos;
            for (const StyleRun& r : m_runs) {
                int units = r.length;
                const int runFrom = done;
                while (units > 0 && done < n) {
                    const unsigned char b = u[done];
                    int len = 1, cost = 1;
                    if (b >= 0xF0 && b < 0xF8) {
                        len = 4;
                        cost = 2;
                    } else if (b >= 0xE0 && b < 0xF0)
                        len = 3;
                    else if (b >= 0xC0 && b < 0xE0)
                        len = 2;
                    done = std::min(n, done + len);
                    units -= cost;
                }
                if (done > runFrom)
                    memset(styles + pos + runFrom, styleForAttr(r.attr), size_t(done - runFrom));
            }
        }
        if (done < n)
            memset(styles + pos + done, 0, size_t(n - done));
        ed->SendScintilla(B::SCI_SETLINESTATE, (unsigned long)line, long(state));
        ++line;
        pos = next;
    }
    ed->SendScintilla(B::SCI_STARTSTYLING, from);
    ed->SendScintilla(B::SCI_SETSTYLINGEX, (unsigned long)total, styles);
}
