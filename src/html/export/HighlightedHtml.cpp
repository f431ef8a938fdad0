/*
 * Turns highlighted text into an HTML page in three steps: tokensOf cuts the text into lines of
 * tokens, build makes a style sheet and a body of spans from them, and fill puts both into the
 * page template. exportEditor and exportFile run these steps and read the template first, so a
 * missing template ends the export before any text is scanned. Colours travel as 0x00BBGGRR
 * numbers until styleText writes them as CSS. That CSS text is also the identity of a look: two
 * tokens share a class when their style texts are equal.
 */
#include "html/export/HighlightedHtml.h"

#include <QFile>
#include <QFileInfo>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterStore.h"
#include "utils/ColorTexts.h"
#include "core/SoftAssert.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The test for NoColor comes before the mask, because the masked value might no longer equal the
// marker. The mask keeps the 24 colour bits.
QString hexOf(quint32 colour, quint32 base)
{
    return colorToHtmlHex(int((colour == NoColor ? base : colour) & 0xFFFFFF));
}

// A font name inside a double-quoted CSS string: quotes and backslashes escaped, and "<" so
// that no "</style>" can end the style element early.
QString cssString(const QString& text)
{
    QString out;
    for (QChar c : text) {
        // The blank after "\3C" ends the hex escape; without it the "b" of "<b" would be read as
        // one more hex digit. A raw line break would end the CSS string, so it becomes a space.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("\\3C ");
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

// Lines without their breaks ("\r\n", "\n" or "\r"); a final break ends the last line.
QStringList splitLines(const QString& text)
{
    // "a\r\nb\n" gives "a" and "b", while "a\n\nb" keeps its empty line in the middle.
    QStringList lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines << text.mid(start, i - start);
            // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a second, empty
            // line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // An empty text still gives one empty line, so the result is never an empty list.
    if (start < text.size() || lines.isEmpty())
        lines << text.mid(start);
    return lines;
}

// The comparison is exact, including case. A look with an unknown or empty name counts as Plain
// and gets a span.
ExportToken::Kind kindOfName(const QString& name)
{
    if (name == QLatin1String("Space"))
        return ExportToken::WhiteSpace;
    // "Text" is the plain text of the built-in web highlighter.
    if (name == QLatin1String("Identifier") || name == QLatin1String("Symbol") || name == QLatin1String("Text"))
        return ExportToken::Default;
    return ExportToken::Plain;
}

// Red goes into the lowest byte, the order hexOf expects: red 0x12, green 0x34 and blue 0x56 give
// 0x563412. Alpha is dropped.
quint32 bgrOf(const QColor& c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

} // namespace

QString HighlightedHtml::fontStyleCss(int style)
{
    QString css;
    if (style & 1)
        css += QStringLiteral("font-weight:bold;");
    if (style & 2)
        css += QStringLiteral("font-style:italic;");
    if (style & 4)
        css += QStringLiteral("text-decoration:underline;");
    if (style & 8)
        css += QStringLiteral("text-decoration:line-through;");
    if (css.isEmpty())
        return css;
    // Moves the semicolon from the end to the front, so that the result can be appended straight
    // to the colours in styleText.
    css.chop(1);
    return QLatin1Char(';') + css;
}

// The result has no semicolon at its end; build relies on this when it appends ";font-family" for
// the body rule.
QString HighlightedHtml::styleText(const HighlightAttribute& look, quint32 baseForeground, quint32 baseBackground)
{
    return QStringLiteral("background-color:#") + hexOf(look.background, baseBackground) + QStringLiteral(";color:#")
        + hexOf(look.foreground, baseForeground) + fontStyleCss(look.style);
}

QString HighlightedHtml::escape(const QString& text)
{
    QString out = text;
    // "&" has to go first: after the others it would also hit the new entities and turn "<" into
    // "&amp;lt;". Quotes stay as they are, since the text goes between tags and not into an
    // attribute.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

// The state returned for one line is the start state of the next, which carries constructs over
// line breaks, so the lines must be scanned in order from the first, which starts with state 0.
QVector<ExportLine> HighlightedHtml::tokensOf(const QString& text, const LineScanner& scanner, bool dark)
{
    QVector<ExportLine> out;
    QVector<StyleRun> runs;
    int state = 0;
    for (const QString& line : splitLines(text)) {
        // The scanner sees the line with its break, as in the editor; the break is not exported.
        state = scanner.scanLine(QString(line + QLatin1Char('\n')), state, runs);
        ExportLine tokens;
        int pos = 0;
        for (const StyleRun& run : std::as_const(runs)) {
            // The runs may also cover the break added for the scanner. For the line "ab" a run of
            // 3 is cut to 2 characters, and a run that starts behind the text is dropped.
            if (pos >= line.size())
                break;
            const int length = qMin(run.length, int(line.size()) - pos);
            ExportToken token;
            token.text = line.mid(pos, length);
            if (run.attr < 0) {
                token.kind = ExportToken::NoLook;
            } else {
                token.look = dark ? scanner.darkAttribute(run.attr) : scanner.attribute(run.attr);
                token.kind = kindOfName(token.look.name);
            }
            tokens.append(token);
            pos += length;
        }
        // Text the runs do not reach is kept without a look, so no character of the line is lost.
        if (pos < line.size())
            tokens.append({line.mid(pos), ExportToken::NoLook, HighlightAttribute()});
        out.append(tokens);
    }
    return out;
}

// With a scanner the text is scanned afresh and the editor's stored styles are not used. Otherwise
// those styles are the source, so the highlighter has to run before they are read.
QVector<ExportLine> HighlightedHtml::tokensOf(DocEditor* editor)
{
    NRV_CHECK(editor, return {});
    if (auto* lexer = qobject_cast<ScannerLexer*>(editor->look().lexer()); lexer && lexer->scanner())
        return tokensOf(editor->buffer().text(), *lexer->scanner(), lexer->isDark());

    // A built-in highlighter: runs of one style; style 0 is its default look, and blanks in it
    // are white space.
    editor->look().highlightRange();
    QVector<ExportLine> out;
    for (int line = 1; line <= editor->buffer().lineCount(); ++line) {
        const QString text = editor->buffer().lineText(line);
        const QList<int> styles = editor->buffer().stylesOf(editor->buffer().indexFromCoord({1, line}), int(text.size()));
        // Text and styles are read at the same position, so the loop stops at the end of the
        // shorter one.
        const qsizetype end = std::min(text.size(), styles.size());
        ExportLine tokens;
        qsizetype runStart = 0;
        // Makes one token of the characters from runStart up to `to` and starts the next run
        // there. An empty range is ignored, so an empty line never reaches styles.at(0).
        auto flush = [&](qsizetype to) {
            if (to <= runStart)
                return;
            const int style = styles.at(runStart);
            const TokenAttribute painted = editor->look().styleLook(style);
            ExportToken token;
            token.text = text.mid(runStart, to - runStart);
            token.look.foreground = bgrOf(painted.foreground);
            token.look.background = bgrOf(painted.background);
            token.look.style = painted.fontStyle;
            // Other styles keep the kind Plain and so get a span.
            if (style == 0)
                token.kind = token.text.trimmed().isEmpty() ? ExportToken::WhiteSpace : ExportToken::Default;
            tokens.append(token);
            runStart = to;
        };
        auto isBlank = [&](qsizetype at) { return text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t'); };
        for (qsizetype pos = 0; pos < end; ++pos) {
            const int style = styles.at(pos);
            const int runStyle = styles.at(runStart);
            // In style 0 a change between blank and non-blank also ends a run: "a  b" becomes
            // Default, WhiteSpace, Default. In any other style it stays one token, blanks
            // included.
            if (style != runStyle || (style == 0 && isBlank(pos) != isBlank(runStart)))
                flush(pos);
        }
        // The last run has no change of style behind it, so it is closed here.
        flush(end);
        out.append(tokens);
    }
    return out;
}

void HighlightedHtml::baseLookOf(DocEditor* editor, quint32& foreground, quint32& background, ExportFont& font)
{
    const TokenAttribute base = editor->look().styleLook(EditorLook::DefaultStyle);
    foreground = bgrOf(base.foreground);
    background = bgrOf(base.background);
    const QFont f = editor->look().textFont();
    font.family = f.family();
    // QFont reports -1 as point size when the font was set in pixels; 10 stands in for it.
    font.pointSize = f.pointSize() > 0 ? f.pointSize() : 10;
}

HighlightedHtml::Page HighlightedHtml::build(const QVector<ExportLine>& lines, const ExportFont& font, quint32 baseForeground,
                                             quint32 baseBackground, const std::atomic_bool* closing)
{
    Page page;
    QString bodyStyle;
    for (const ExportLine& line : lines) {
        // Asked once a line, so a stopped build still holds whole lines with closed spans, and the
        // style sheet below covers the classes used so far.
        if (closing && closing->load())
            break;
        QString html;
        QString current; // the style of the open span; empty: none open
        for (const ExportToken& token : line) {
            QString tag;
            // Taken from the first token of either kind on whichever line it comes; later default
            // looks do not change it.
            if (token.kind == ExportToken::WhiteSpace || token.kind == ExportToken::Default) {
                if (bodyStyle.isEmpty())
                    bodyStyle = styleText(token.look, baseForeground, baseBackground);
            }
            if (token.kind == ExportToken::WhiteSpace) {
                html += escape(token.text); // stays inside the span around it
                continue;
            }
            // An empty style means "no span", which is what Default keeps, so it closes an open
            // span. NoLook copies the open style and therefore causes no tag.
            QString style;
            if (token.kind == ExportToken::Plain)
                style = styleText(token.look, baseForeground, baseBackground);
            else if (token.kind == ExportToken::NoLook)
                style = current;
            // Neighbours of one look share a span, even across white space: "if", " ", "for" in
            // the same look give one span with "if for", and a Default "x" after them gives
            // "</span>x".
            if (style != current) {
                if (!current.isEmpty())
                    tag = QStringLiteral("</span>");
                if (!style.isEmpty()) {
                    // The position in the list is the class number already written into the body,
                    // so entries may only be appended.
                    qsizetype index = page.classes.indexOf(style);
                    if (index < 0) {
                        page.classes << style;
                        index = page.classes.size() - 1;
                    }
                    tag += QStringLiteral("<span class=c") + QString::number(index) + QLatin1Char('>');
                }
                current = style;
            }
            html += tag + escape(token.text);
        }
        // Spans do not cross lines: `current` starts empty on the next line, so an open span has
        // to be closed here.
        if (!current.isEmpty())
            html += QStringLiteral("</span>");
        page.body += html + CrLf;
    }
    // Without a Default or WhiteSpace token there is no body rule, and then the font is not
    // written either.
    if (!bodyStyle.isEmpty())
        page.styleSheet = QStringLiteral("body {") + bodyStyle + QStringLiteral(";font-family:\"") + cssString(font.family)
            + QStringLiteral("\",monospace;font-size:") + QString::number(font.pointSize) + QStringLiteral("px}") + CrLf;
    for (int i = 0; i < page.classes.size(); ++i)
        page.styleSheet +=
            QStringLiteral("span.c") + QString::number(i) + QStringLiteral(" {") + page.classes.at(i) + QLatin1Char('}') + CrLf;
    return page;
}

QString HighlightedHtml::fill(const QString& templateText, const Page& page)
{
    QString out = templateText;
    // The style sheet goes in before the body, so a "$$style$$" in the exported text is still
    // plain text when the body arrives and stays as it is.
    out.replace(QStringLiteral("$$style$$"), page.styleSheet);
    out.replace(QStringLiteral("$$body$$"), page.body);
    return out;
}

QString HighlightedHtml::templatePath()
{
    QString path = nrv::settings().text(Setting::FileExportFile);
    if (path.isEmpty())
        path = QStringLiteral("Patterns/exportcode.html");
    // Backslashes become slashes so that a path written the Windows way also works on other
    // platforms.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).isAbsolute() ? path : ProgramFolders::dataPath(path);
}

bool HighlightedHtml::readTemplate(QString& templateText, QString* error)
{
    const QString path = templatePath();
    QFile file(path);
    // The isFile test also turns away a folder. On failure templateText is left untouched, and
    // `error` may be null.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = nrv::texts().message(26) + QLatin1Char('\n') + path;
        return false;
    }
    templateText = QString::fromUtf8(file.readAll());
    return true;
}

QString HighlightedHtml::exportEditor(DocEditor* editor, QString* error)
{
    QString templateText;
    if (!readTemplate(templateText, error))
        return QString();
    // The lexer is checked here because without one there are no styles to export; `error` is
    // written on failure and left alone on success.
    if (!editor || !editor->look().lexer()) {
        if (error)
            *error = nrv::texts().message(137);
        return QString();
    }
    quint32 fore = 0, back = 0xFFFFFF;
    ExportFont font;
    baseLookOf(editor, fore, back, font);
    return fill(templateText, build(tokensOf(editor), font, fore, back));
}

QString HighlightedHtml::exportFile(HighlighterStore& store, const QString& text, const QString& fileName, QString* error)
{
    QString templateText;
    if (!readTemplate(templateText, error))
        return QString();
    QString source = text;
    // Text passed in wins over the file's content, so text that is not saved yet can be exported.
    if (source.isEmpty() && QFileInfo(fileName).isFile()) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            source = QString::fromUtf8(file.readAll());
    }
    std::shared_ptr<const LineScanner> scanner;
    // The highlighter is looked up just for a file that exists on disk. For any other name the
    // scanner stays null and the export ends with message 137, even when a text was given.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        scanner = store.scannerFor(HighlighterChoice::languageFileFor(fileName));
    if (!scanner) {
        if (error)
            *error = nrv::texts().message(137);
        return QString();
    }
    // There is no editor to ask for colours, so the light looks, black on white and the default
    // ExportFont apply.
    return fill(templateText, build(tokensOf(source, *scanner), ExportFont()));
}
