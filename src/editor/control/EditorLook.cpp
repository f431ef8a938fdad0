/*
 * Passes look settings on to one ScintillaView, through QScintilla's methods where they serve and
 * raw Scintilla messages elsewhere. A few settings, such as the gutter, the right edge and the
 * line spacing, are also remembered here, and their getters return the remembered value instead of
 * asking the view. Token queries first bring the styling up to date as far as the wanted position,
 * then combine Scintilla's style number with the lexer's description of it.
 */
#include "editor/control/EditorLook.h"

#include <Qsci/qscilexer.h>

#include "editor/control/EditorTheme.h"
#include "editor/control/ScintillaText.h"
#include "editor/control/ScintillaView.h"

namespace {
using B = QsciScintillaBase;
}

EditorLook::EditorLook(ScintillaView& view) : m_view(view)
{}

// ---- colours and fonts ----------------------------------------------------------------

QColor EditorLook::paper() const
{
    return m_view.paper();
}

void EditorLook::setPaper(const QColor& colour)
{
    m_view.setPaper(colour);
}

QColor EditorLook::color() const
{
    return m_view.color();
}

void EditorLook::setColor(const QColor& colour)
{
    m_view.setColor(colour);
}

QFont EditorLook::font() const
{
    return m_view.font();
}

void EditorLook::setFont(const QFont& font)
{
    m_view.setFont(font);
}

QFont EditorLook::textFont() const
{
    return m_view.lexer() ? m_view.lexer()->defaultFont() : m_view.font();
}

void EditorLook::setSelectionColors(const QColor& back, const QColor& fore)
{
    if (back.isValid())
        m_view.setSelectionBackgroundColor(back);
    if (fore.isValid())
        m_view.setSelectionForegroundColor(fore);
}

int EditorLook::selectionAlpha() const
{
    return int(m_view.SendScintilla(B::SCI_GETSELALPHA));
}

void EditorLook::setSelectionAlpha(int alpha)
{
    m_view.SendScintilla(B::SCI_SETSELALPHA, long(alpha));
}

void EditorLook::setCaretForegroundColor(const QColor& colour)
{
    m_view.setCaretForegroundColor(colour);
}

void EditorLook::setCaretLineBackgroundColor(const QColor& colour)
{
    m_view.setCaretLineBackgroundColor(colour);
}

void EditorLook::setActiveLineColor(const QColor& c)
{
    // Keeps the colour as it was asked for, while the view gets the one shownLineBackground()
    // makes of it. An invalid colour only hides the line highlight and leaves the view's
    // background colour untouched.
    m_activeLineColor = c;
    m_view.setCaretLineVisible(c.isValid());
    // The light default grey would sit under light text in the dark theme.
    if (c.isValid())
        m_view.setCaretLineBackgroundColor(EditorTheme::shownLineBackground(c));
}

void EditorLook::setFoldMarginColors(const QColor& fore, const QColor& back)
{
    m_view.setFoldMarginColors(fore, back);
}

// ---- margins --------------------------------------------------------------------------

void EditorLook::setGutterVisible(bool on)
{
    m_gutterVisible = on;
    // Margin 0 is sized to fit five digits. When hiding, the pixel overload below sets it to
    // exactly 0 rather than to a measured text width. Margin 1 is switched along with it, between
    // 12 pixels and none.
    m_view.setMarginWidth(0, on ? QStringLiteral("00000") : QString());
    if (!on)
        m_view.setMarginWidth(0, 0);
    m_view.setMarginWidth(1, on ? 12 : 0);
}

void EditorLook::setGutterColors(const QColor& back, const QColor& fore)
{
    m_view.setMarginsBackgroundColor(back);
    m_view.setMarginsForegroundColor(fore);
}

void EditorLook::showLineNumbers(const QString& widthSample)
{
    m_view.setMarginType(0, QsciScintilla::NumberMargin);
    // This is the same margin that setGutterVisible() sizes, so whichever of the two runs last
    // decides its width.
    m_view.setMarginWidth(0, widthSample);
    m_view.setMarginLineNumbers(0, true);
}

void EditorLook::setMarginWidth(int margin, int pixels)
{
    m_view.setMarginWidth(margin, pixels);
}

void EditorLook::setMarginWidth(int margin, const QString& sample)
{
    m_view.setMarginWidth(margin, sample);
}

int EditorLook::marginWidth(int margin) const
{
    return m_view.marginWidth(margin);
}

void EditorLook::setMarginSensitivity(int margin, bool on)
{
    m_view.setMarginSensitivity(margin, on);
}

// ---- the text's layout ----------------------------------------------------------------

void EditorLook::setWordWrap(bool on)
{
    m_view.setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

bool EditorLook::wordWrap() const
{
    // Any wrap mode other than none counts as wrapping, not just the word wrap set above.
    return m_view.wrapMode() != QsciScintilla::WrapNone;
}

void EditorLook::setShowSpecialChars(bool on)
{
    m_specialChars = on;
    m_view.setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    m_view.setEolVisibility(on);
}

void EditorLook::setRightEdge(int column)
{
    m_rightEdge = column;
    m_view.setEdgeMode(column > 0 ? QsciScintilla::EdgeLine : QsciScintilla::EdgeNone);
    m_view.setEdgeColumn(column);
    // Takes the paper colour as it is at this moment; setPaper() does not touch the edge, so the
    // order of the two calls matters.
    m_view.setEdgeColor(m_view.paper());
}

void EditorLook::setExtraLineSpacing(int pixels)
{
    // Negative values become 0. The spacing is split above and below the text, with the odd pixel
    // going below: 5 gives 2 of ascent and 3 of descent.
    m_extraLineSpacing = qMax(0, pixels);
    m_view.setExtraAscent(m_extraLineSpacing / 2);
    m_view.setExtraDescent(m_extraLineSpacing - m_extraLineSpacing / 2);
}

void EditorLook::setTabWidth(int width)
{
    m_view.setTabWidth(width);
}

void EditorLook::zoomIn()
{
    m_view.zoomIn();
}

void EditorLook::zoomOut()
{
    m_view.zoomOut();
}

void EditorLook::zoomTo(int size)
{
    m_view.zoomTo(size);
}

int EditorLook::zoom() const
{
    // Asked from Scintilla each time, so zooming done with the wheel is included.
    return int(m_view.SendScintilla(B::SCI_GETZOOM));
}

int EditorLook::textHeight(int line0) const
{
    return m_view.textHeight(line0);
}

void EditorLook::setFrameStyle(int style)
{
    m_view.setFrameStyle(style);
}

void EditorLook::setScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_view.setVerticalScrollBarPolicy(policy);
    m_view.setHorizontalScrollBarPolicy(policy);
}

// ---- the highlighter ------------------------------------------------------------------

QsciLexer* EditorLook::lexer() const
{
    return m_view.lexer();
}

void EditorLook::setLexer(QsciLexer* lexer)
{
    m_view.setLexer(lexer);
}

void EditorLook::highlightRange(int from, int to)
{
    const ScintillaText text(m_view);
    m_view.styleNow([&] {
        // Scintilla counts in bytes, so the text indexes are converted first. A negative end is
        // passed as -1, which Scintilla takes as the end of the document.
        m_view.SendScintilla(B::SCI_COLOURISE, (unsigned long)text.byteFromIndex(from), to < 0 ? -1L : long(text.byteFromIndex(to)));
    });
}

void EditorLook::ensureStyled(int bytePos) const
{
    long styled = m_view.SendScintilla(B::SCI_GETENDSTYLED);
    // The end-styled position is the first byte without a valid style, so being equal to bytePos
    // still means that byte needs styling.
    if (styled <= bytePos) {
        int line0 = int(m_view.SendScintilla(B::SCI_LINEFROMPOSITION, bytePos));
        long end = m_view.SendScintilla(B::SCI_GETLINEENDPOSITION, line0);
        // Styles from the old end through the whole line, plus one byte of its line ending. With
        // 100 styled and a line ending at 180 in a text of 500 bytes, the range is 100 to 181. On
        // a last line ending at 180 in a text of 180 bytes, 181 would pass the end, so -1 is sent.
        m_view.styleNow(
            [&] { m_view.SendScintilla(B::SCI_COLOURISE, styled, end + 1 > m_view.SendScintilla(B::SCI_GETLENGTH) ? -1L : end + 1); });
    }
}

TokenAttribute EditorLook::attributeAt(int line, int column) const
{
    TokenAttribute a;
    QsciLexer* lx = m_view.lexer();
    const ScintillaText text(m_view);
    // Line and column count from 1, but lineLengthUnits() takes a line counted from 0. A rejected
    // position returns the default attribute, with valid false and style -1.
    if (!lx || line < 1 || line > text.lineCount() || column < 1 || column > text.lineLengthUnits(line - 1))
        return a;
    int b = text.byteFromCoord({column, line});
    // Has to come before the style is read, since text not yet styled would report an outdated
    // style number.
    ensureStyled(b);
    // The mask keeps the number within 0 to 255, even if the style byte comes back sign-extended.
    a.style = int(m_view.SendScintilla(B::SCI_GETSTYLEAT, b)) & 0xff;
    a.valid = true;
    a.name = lx->description(a.style);
    a.foreground = lx->color(a.style);
    a.background = lx->paper(a.style);
    QFont f = lx->font(a.style);
    // The bits add up: bold and underlined text gives 1 + 4 = 5.
    a.fontStyle = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
    return a;
}

TokenAttribute EditorLook::styleLook(int style) const
{
    // Scintilla packs colours with red in the lowest byte: 0x112233 becomes red 0x33, green 0x22,
    // blue 0x11.
    auto colour = [](long v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); };
    TokenAttribute a;
    a.valid = true;
    a.style = style;
    // Reads what Scintilla itself holds for the style, so unlike attributeAt() it needs no lexer.
    // The name stays empty and the strike-out bit is never set.
    a.foreground = colour(m_view.SendScintilla(B::SCI_STYLEGETFORE, long(style)));
    a.background = colour(m_view.SendScintilla(B::SCI_STYLEGETBACK, long(style)));
    a.fontStyle = (m_view.SendScintilla(B::SCI_STYLEGETBOLD, long(style)) ? 1 : 0)
        | (m_view.SendScintilla(B::SCI_STYLEGETITALIC, long(style)) ? 2 : 0)
        | (m_view.SendScintilla(B::SCI_STYLEGETUNDERLINE, long(style)) ? 4 : 0);
    return a;
}

// ---- indicators -----------------------------------------------------------------------

void EditorLook::setIndicatorLook(int indicator, IndicatorLook look, long colour, bool underText, int alpha)
{
    // Underline has no test of its own: it is the fallback at the end of the chain, and so is any
    // look added to the enum without a case here.
    const long kind = look == IndicatorLook::Box ? B::INDIC_FULLBOX
        : look == IndicatorLook::TextColour      ? B::INDIC_TEXTFORE
        : look == IndicatorLook::Hidden          ? B::INDIC_HIDDEN
                                                 : B::INDIC_PLAIN;
    m_view.setLook(B::SCI_INDICGETSTYLE, B::SCI_INDICSETSTYLE, indicator, kind);
    m_view.setLook(B::SCI_INDICGETFORE, B::SCI_INDICSETFORE, indicator, colour);
    m_view.setLook(B::SCI_INDICGETUNDER, B::SCI_INDICSETUNDER, indicator, long(underText));
    // Only a negative alpha is skipped; 0 is a real value and is set.
    if (alpha >= 0)
        m_view.setLook(B::SCI_INDICGETALPHA, B::SCI_INDICSETALPHA, indicator, long(alpha));
}

void EditorLook::setIndicatorColour(int indicator, long colour)
{
    m_view.setLook(B::SCI_INDICGETFORE, B::SCI_INDICSETFORE, indicator, colour);
}
