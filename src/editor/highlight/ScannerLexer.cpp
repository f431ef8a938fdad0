/*
 * Turns the attribute numbers a scanner reports into the editor's numbered styles and gives those
 * styles their colours and fonts. A new scanner or a change of dark mode runs buildStyles(), which
 * hands out the numbers, then applyStyles(), which sets their look, then restyleAll(). The order
 * matters, since applyStyles() reads the tables that buildStyles() fills. During drawing,
 * scanLine() hands the line and its state to the scanner and maps the runs that come back through
 * the same tables.
 */
#include "editor/highlight/ScannerLexer.h"

#include "editor/control/EditorView.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/IniHighlighter.h"
#include "editor/highlight/PageScanner.h"

namespace {
// Styles 32-39 are the editor's own (default, line numbers, braces, ...).
int styleNumber(int i)
{
    // Looks 0 to 30 get styles 1 to 31. Look 31 would land on 32, so from there on 8 is added and
    // it gets 40.
    const int s = i + 1; // 0 is plain text
    return s < 32 ? s : s + 8;
}
// The last look, number 246, then gets style 255, the highest that 8 style bits can hold.
constexpr int MaxStyles = 255 - 8;
} // namespace

ScannerLexer::ScannerLexer(std::shared_ptr<const LineScanner> scanner, QObject* parent) : LineLexer(parent), m_scanner(std::move(scanner))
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
    restyleAll();
}

void ScannerLexer::setBase(const QColor& fore, const QColor& back, const QFont& font)
{
    m_fore = fore;
    m_back = back;
    m_font = font;
    // Style numbers do not depend on the base, so they stay valid and are just given new colours.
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
        // An attribute with no look of its own takes style 0 and so follows the base colours and
        // font.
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
        // Once the numbers have run out, a further new look falls back to plain text.
        m_attrStyle[a] = found < 0 ? 0 : m_lookStyle.at(found);
    }
}

void ScannerLexer::applyStyles()
{
    setDefaultColor(m_fore);
    setDefaultPaper(m_back);
    setDefaultFont(m_font);
    auto apply = [this](int style, const HighlightAttribute& look) {
        setColor(look.foreground == NoColor ? m_fore : colorOfBgr(look.foreground), style);
        setPaper(look.background == NoColor ? m_back : colorOfBgr(look.background), style);
        QFont f = m_font;
        f.setBold(look.style & 1);
        f.setItalic(look.style & 2);
        f.setUnderline(look.style & 4);
        f.setStrikeOut(look.style & 8);
        setFont(f, style);
        // A coloured background (an embedded language, a block) reaches the window's edge.
        setEolFill(look.background != NoColor, style);
    };
    // These two have no entry in m_looks, so the loop below would miss them.
    apply(0, HighlightAttribute());
    apply(DefaultStyle, HighlightAttribute());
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
    // A style shared by several attributes goes by the name of the first one that needed it.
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

int ScannerLexer::scanLine(const QString& line, int state, QList<Run>& runs)
{
    // canScan() must hold here, as the scanner is used without a null test. The runs go into a
    // member so that its storage can be reused from line to line.
    state = m_scanner->scanLine(line, state, m_scanRuns);
    runs.reserve(m_scanRuns.size());
    for (const StyleRun& r : std::as_const(m_scanRuns))
        runs.append({r.length, styleForAttr(r.attr)});
    return state;
}

const IniHighlighter* ScannerLexer::definitionHighlighterOf(const EditorView* editor)
{
    auto* lexer = editor ? qobject_cast<ScannerLexer*>(editor->look().lexer()) : nullptr;
    if (!lexer || !lexer->scanner())
        return nullptr;
    const LineScanner* scanner = lexer->scanner().get();
    // A page scanner holds its markup scanner inside, so the final cast has to be made on that
    // one.
    if (auto* page = dynamic_cast<const PageScanner*>(scanner))
        scanner = page->markup().get();
    return dynamic_cast<const IniHighlighter*>(scanner);
}
