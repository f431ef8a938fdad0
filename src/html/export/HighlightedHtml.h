#pragma once
// A text as an HTML page in the colours and font styles of its highlighter: every distinct look
// becomes a CSS class "c0", "c1", ... in order of first use, and a page template receives the
// style sheet at "$$style$$" and the coloured lines at "$$body$$". Text in the highlighter's
// default looks (identifiers, white space, symbols) carries no span; the first such look is the
// page's body style. The tokens come from a line scanner or from an editor's styles, so the
// page builder itself needs neither.
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>

#include "editor/capabilities/HtmlPageExport.h"
#include "editor/highlight/LineScanner.h"

class HighlighterStore;
class DocEditor;

struct ExportToken
{
    enum Kind {
        Plain,      // has a look of its own
        Default,    // identifier or symbol: no span, closes one
        WhiteSpace, // no tag at all, stays inside the span around it
        NoLook      // no attribute: keeps the style before it
    };
    QString text;
    Kind kind = Plain;
    HighlightAttribute look;
};

using ExportLine = QVector<ExportToken>;

struct ExportFont
{
    QString family = QStringLiteral("Courier New");
    int pointSize = 10;
};

class HighlightedHtml
{
public:
    // ";font-weight:bold;font-style:italic" style: the CSS of a font style set (1 bold,
    // 2 italic, 4 underline, 8 strike-out), empty for none.
    static QString fontStyleCss(int style);
    // "background-color:#RRGGBB;color:#RRGGBB" + fontStyleCss; a look without its own colour
    // takes the base colour given (0x00BBGGRR).
    static QString styleText(const HighlightAttribute& look, quint32 baseForeground, quint32 baseBackground);
    // "&" first, then "<" and ">".
    static QString escape(const QString& text);

    // The lines of `text` cut into tokens by the scanner. The scanner's attributes named
    // "Identifier", "Symbol" and "Text" are its default looks, "Space" its white space; `dark` takes
    // the scanner's dark looks.
    static QVector<ExportLine> tokensOf(const QString& text, const LineScanner& scanner, bool dark = false);
    // The lines of an editor's whole text in its styles: with one of our highlighters through
    // its scanner, otherwise by the editor's style runs (style 0 the default look).
    static QVector<ExportLine> tokensOf(DocEditor* editor);
    // The editor's colours and font of text no attribute colours.
    static void baseLookOf(DocEditor* editor, quint32& foreground, quint32& background, ExportFont& font);

    struct Page
    {
        QString styleSheet;  // the class lines (and the body line first)
        QString body;        // the coloured lines, each ended by CR LF
        QStringList classes; // style texts, class "c" + index
    };
    // Stops early (with what it has) when `closing` becomes true.
    static Page build(const QVector<ExportLine>& lines, const ExportFont& font, quint32 baseForeground = 0x000000,
                      quint32 baseBackground = 0xFFFFFF, const std::atomic_bool* closing = nullptr);
    // The template with "$$style$$" and then "$$body$$" replaced (exact spelling only).
    static QString fill(const QString& templateText, const Page& page);

    // The template file: setting 326 ("Patterns/exportcode.html" by default) below the data
    // folder unless absolute.
    static QString templatePath();
    // The whole export of an editor's text to a page: empty with `error` set to the message
    // (and the path) when the template is missing or unreadable, or when the editor has no
    // highlighter.
    static QString exportEditor(DocEditor* editor, QString* error);
    // Without an editor: the text (or the file's text when `text` is empty) in the highlighter
    // chosen for the file by its extension, from `store`.
    static QString exportFile(HighlighterStore& store, const QString& text, const QString& fileName, QString* error);

private:
    static bool readTemplate(QString& templateText, QString* error);
};

// The page export as the editor's export command takes it.
class HighlightedHtmlExport final : public HtmlPageExport
{
public:
    QString pageOf(DocEditor* editor, QString* error) const override { return HighlightedHtml::exportEditor(editor, error); }
};
