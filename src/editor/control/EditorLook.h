#pragma once
// How an editor paints its text: colours and fonts, the margins, wrapping and what shows of
// blanks, zoom, the highlighter and the looks of its styles and marks. One per editor, reached
// as editor.look(); the text and the caret are not its business.
#include <QColor>
#include <QFont>
#include <QString>

class QsciLexer;
class ScintillaView;

// The highlighter attribute of a token: the style number is its identity.
struct TokenAttribute
{
    bool valid = false;
    int style = -1;
    QString name;
    QColor foreground;
    QColor background;
    int fontStyle = 0; // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
};

class EditorLook
{
public:
    explicit EditorLook(ScintillaView& view);

    // Colours and fonts.
    QColor paper() const; // the text's background
    void setPaper(const QColor& colour);
    QColor color() const; // the text's foreground
    void setColor(const QColor& colour);
    // The text's font (QWidget's own font is not the one QScintilla paints with).
    QFont font() const;
    void setFont(const QFont& font);
    QFont textFont() const;                                          // the highlighter's base font, or the editor's without one
    void setSelectionColors(const QColor& back, const QColor& fore); // an invalid colour stays as it was
    // The selection's see-through value (0 fully transparent, 256 opaque).
    int selectionAlpha() const;
    void setSelectionAlpha(int alpha);
    void setCaretForegroundColor(const QColor& colour);
    void setCaretLineBackgroundColor(const QColor& colour); // the active line's colour, shown or not
    void setActiveLineColor(const QColor& c);               // invalid colour: none
    QColor activeLineColor() const { return m_activeLineColor; }
    void setFoldMarginColors(const QColor& fore, const QColor& back);

    // Margins.
    void setGutterVisible(bool on);
    bool gutterVisible() const { return m_gutterVisible; }
    void setGutterColors(const QColor& back, const QColor& fore);
    void showLineNumbers(const QString& widthSample); // in the first margin, as wide as the sample
    void setMarginWidth(int margin, int pixels);
    void setMarginWidth(int margin, const QString& sample); // as wide as the sample text
    int marginWidth(int margin) const;
    void setMarginSensitivity(int margin, bool on); // clicks in it emit marginClicked

    // The text's layout.
    void setWordWrap(bool on);
    bool wordWrap() const;
    void setShowSpecialChars(bool on);
    bool showSpecialChars() const { return m_specialChars; }
    void setRightEdge(int column); // drawn in the editor's own background colour
    int rightEdge() const { return m_rightEdge; }
    void setExtraLineSpacing(int pixels);
    int extraLineSpacing() const { return m_extraLineSpacing; }
    void setTabWidth(int width);
    void zoomIn();
    void zoomOut();
    void zoomTo(int size); // 0: no zoom
    int zoom() const;
    int textHeight(int line0) const;
    void setFrameStyle(int style);
    void setScrollBarPolicy(Qt::ScrollBarPolicy policy); // both scroll bars

    // The highlighter and its styles. The style the editor paints text without a highlighter's
    // word on it:
    static constexpr int DefaultStyle = 32;
    QsciLexer* lexer() const;
    void setLexer(QsciLexer* lexer);                // nullptr: plain text
    void highlightRange(int from = 0, int to = -1); // styles the range now; to -1: the text's end
    // The highlighter attribute of the character at (line, column); invalid without a
    // highlighter or outside the text.
    TokenAttribute attributeAt(int line, int column) const;
    // The colours and font bits (1 bold, 2 italic, 4 underline) the editor paints a style with.
    TokenAttribute styleLook(int style) const;

    // Marked ranges (matching tags, highlighted words, misspellings) are drawn by Scintilla
    // indicators 8-31; the marks themselves are the text's (TextBuffer::fillIndicator).
    enum class IndicatorLook { Box, TextColour, Underline, Hidden }; // Hidden: a mark the program reads, never drawn
    // colour as 0xBBGGRR; alpha 0-255 for a box, -1 to keep the editor's
    void setIndicatorLook(int indicator, IndicatorLook look, long colour, bool underText, int alpha = -1);
    void setIndicatorColour(int indicator, long colour);

private:
    void ensureStyled(int bytePos) const;

    ScintillaView& m_view;
    int m_rightEdge = 0;
    QColor m_activeLineColor;
    bool m_gutterVisible = true;
    bool m_specialChars = false;
    int m_extraLineSpacing = 0;
};
