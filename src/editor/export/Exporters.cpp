/*
 * Turns a StyledText, which holds lines of runs and a look for each style number, into a complete
 * RTF, HTML or TeX document. Each exporter walks the lines and runs in order, looks up the run's
 * style, escapes its text for the target format and wraps it in that look's markup. RTF refers to
 * colours by their place in a table and HTML to looks by a CSS class, so both collect these before
 * writing the text. TeX writes the colour into every run.
 */
#include "editor/export/Exporters.h"

#include <QMap>

#include "utils/LegacyCodePage.h"

namespace {

QString hex(const QColor& c)
{
    // Two digits per part with leading zeros, in upper case: (255, 128, 0) gives "FF8000". Alpha
    // is left out, so colours that differ only in alpha share one key in the RTF colour table.
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QByteArray rtfEscape(const QString& s)
{
    QByteArray out;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would become part of the word.
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(short(u)) + '?';
        }
    }
    return out;
}

QString texEscape(const QString& s)
{
    // One pass over the source characters, so the backslashes and braces put in by a replacement
    // are not escaped again. The "{}" after a command name ends it, so that a following letter or
    // space is not taken as part of it.
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\textbackslash{}");
            break;
        case '{':
            out += QLatin1String("\\{");
            break;
        case '}':
            out += QLatin1String("\\}");
            break;
        case '$':
            out += QLatin1String("\\$");
            break;
        case '&':
            out += QLatin1String("\\&");
            break;
        case '%':
            out += QLatin1String("\\%");
            break;
        case '#':
            out += QLatin1String("\\#");
            break;
        case '_':
            out += QLatin1String("\\_");
            break;
        case '^':
            out += QLatin1String("\\textasciicircum{}");
            break;
        case '~':
            out += QLatin1String("\\textasciitilde{}");
            break;
        case '<':
            out += QLatin1String("\\textless{}");
            break;
        case '>':
            out += QLatin1String("\\textgreater{}");
            break;
        case '|':
            out += QLatin1String("\\textbar{}");
            break;
        case '"':
            out += QLatin1String("\\textquotedbl{}");
            break;
        case '-':
            // The empty group keeps neighbouring hyphens apart; otherwise TeX would join "--" into
            // a dash.
            out += QLatin1String("-{}");
            break;
        case ' ':
            // A control space is kept as it is, while TeX would shrink several plain spaces to
            // one.
            out += QLatin1String("\\ ");
            break;
        case '\t':
            // A tab becomes four fixed spaces, whatever column it stands in.
            out += QLatin1String("\\ \\ \\ \\ ");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QByteArray Exporters::rtf(const StyledText& text, const QString& title)
{
    QMap<QString, int> colours; // hex -> index (1-based in the table)
    QList<QColor> order;
    auto colourIndex = [&](const QColor& c) {
        const QString k = hex(c);
        if (!colours.contains(k)) {
            order << c;
            // The size after appending is the index, so the first colour gets 1. Entry 0 is the
            // automatic colour, made by the lone ";" that opens the table.
            colours.insert(k, int(order.size()));
        }
        return colours.value(k);
    };
    // The background and the colours of all looks must be registered before the table is written:
    // an index given out later would have no entry in it.
    colourIndex(text.background);
    for (auto it = text.looks.cbegin(); it != text.looks.cend(); ++it) {
        colourIndex(it->fore);
        colourIndex(it->back);
    }
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 " + rtfEscape(text.fontFamily) + ";}}\n{\\colortbl;";
    for (const QColor& c : order)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue())
            + ';';
    out += "}\n{\\info{\\title " + rtfEscape(title) + "}}\n";
    // RTF counts font sizes in half points: size 10 becomes \fs20.
    out += "\\f0\\fs" + QByteArray::number(text.fontSize * 2) + '\n';
    const auto lines = text.lines();
    for (int i = 0; i < lines.size(); ++i) {
        for (const StyledRun& r : lines.at(i)) {
            const StyleLook look = text.looks.value(r.style);
            // The braces keep a run's formatting from reaching the next run. The background is
            // given both as \chcbpat and as \cb, since readers differ in which one they follow.
            out += "{\\cf" + QByteArray::number(colourIndex(look.fore)) + "\\chcbpat" + QByteArray::number(colourIndex(look.back)) + "\\cb"
                + QByteArray::number(colourIndex(look.back));
            if (look.bold)
                out += "\\b";
            if (look.italic)
                out += "\\i";
            if (look.underline)
                out += "\\ul";
            out += ' ' + rtfEscape(r.text) + '}';
        }
        // The paragraph mark stands between lines only, so the text does not gain an empty line at
        // its end.
        if (i + 1 < lines.size())
            out += "\\par\n";
    }
    out += "}\n";
    return out;
}

QString Exporters::html(const StyledText& text, const QString& title, const QString& templateText)
{
    QString css;
    QMap<int, QString> classOf;
    QList<StyleLook> seen;
    // Styles with equal looks share one class: if styles 3 and 7 look the same and come first,
    // both map to "s0" and the rule is written once.
    for (auto it = text.looks.cbegin(); it != text.looks.cend(); ++it) {
        int idx = -1;
        for (int i = 0; i < seen.size(); ++i)
            if (seen.at(i) == *it) {
                idx = i;
                break;
            }
        if (idx < 0) {
            seen << *it;
            idx = int(seen.size()) - 1;
            css += QStringLiteral(".s%1{background-color:#%2;color:#%3;%4%5%6}\n")
                       .arg(idx)
                       .arg(hex(it->back), hex(it->fore))
                       .arg(it->bold ? QStringLiteral("font-weight:bold;") : QString())
                       .arg(it->italic ? QStringLiteral("font-style:italic;") : QString())
                       .arg(it->underline ? QStringLiteral("text-decoration:underline;") : QString());
        }
        classOf.insert(it.key(), QStringLiteral("s%1").arg(idx));
    }
    QString body;
    const auto lines = text.lines();
    for (int i = 0; i < lines.size(); ++i) {
        // Class and text are filled in by one arg call, so a "%1" in the document's text is not
        // taken for a place to fill.
        for (const StyledRun& r : lines.at(i))
            body += QStringLiteral("<span class=\"%1\">%2</span>").arg(classOf.value(r.style), r.text.toHtmlEscaped());
        if (i + 1 < lines.size())
            body += QLatin1Char('\n');
    }
    // The body goes in with the last arg call for the same reason: places that look like "%1"
    // inside it are no longer searched.
    body = QStringLiteral("<pre style=\"font-family:'%1',monospace;font-size:%2pt;background-color:#%3\">%4</pre>")
               .arg(text.fontFamily.toHtmlEscaped())
               .arg(text.fontSize)
               .arg(hex(text.background), body);
    QString page = templateText;
    // A template without the body mark, the empty default included, is replaced by a small
    // built-in page.
    if (!page.contains(QLatin1String("$$body$$")))
        page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                              "<style>\n$$style$$</style>\n</head>\n<body>\n$$body$$\n</body>\n</html>\n")
                   .arg(title.toHtmlEscaped());
    // The styles go in before the body; the other way round, a "$$style$$" in the document's own
    // text would be replaced by the CSS.
    page.replace(QLatin1String("$$style$$"), css);
    page.replace(QLatin1String("$$body$$"), body);
    return page;
}

QByteArray Exporters::tex(const StyledText& text, const QString& title)
{
    const QString codec = LegacyCodePage::name().toLower();
    // "windows-1250" becomes "cp1250", the name inputenc knows. It is derived from the code page
    // that also encodes the result at the end, and the two must agree.
    const QString inputenc = codec.startsWith(QLatin1String("windows-")) ? QStringLiteral("cp") + codec.mid(8)
        : codec == QLatin1String("iso-8859-2")                           ? QStringLiteral("latin2")
                                                                         : QStringLiteral("latin1");
    QString out = QStringLiteral("\\documentclass{article}\n\\usepackage[%1]{inputenc}\n\\usepackage[T1]{fontenc}\n"
                                 "\\usepackage{xcolor}\n\\usepackage[margin=2cm]{geometry}\n"
                                 "\\title{%2}\n\\begin{document}\n\\ttfamily\\noindent\n")
                      .arg(inputenc, texEscape(title));
    const auto lines = text.lines();
    for (const auto& line : lines) {
        // The empty box gives the line break something to end; on an empty line LaTeX would
        // otherwise report that there is no line to end.
        out += QLatin1String("\\mbox{}");
        for (const StyledRun& r : line) {
            const StyleLook look = text.looks.value(r.style);
            QString piece = texEscape(r.text);
            // The wrappers nest from the inside out: bold, italic, underline, then the colour
            // around them all.
            if (look.bold)
                piece = QStringLiteral("\\textbf{%1}").arg(piece);
            if (look.italic)
                piece = QStringLiteral("\\textit{%1}").arg(piece);
            if (look.underline)
                piece = QStringLiteral("\\underline{%1}").arg(piece);
            out += QStringLiteral("\\textcolor[RGB]{%1,%2,%3}{%4}")
                       .arg(look.fore.red())
                       .arg(look.fore.green())
                       .arg(look.fore.blue())
                       .arg(piece);
        }
        out += QLatin1String("\\\\\n");
    }
    out += QLatin1String("\\end{document}\n");
    return LegacyCodePage::fromUnicode(out);
}
