/*
 * Turns the text of pages and style sheets into rows of selector, declarations and source, and
 * builds from a row the texts that are inserted, shown or searched for. Style blocks and linked
 * sheets are first cut down to text without comments and line breaks, then joined into one
 * collected string that parseDefinitions reads character by character. In that string a newline
 * ends a source, and a leading "|source|" names the sheet; a row without it belongs to the
 * document itself. The functions pass data on through arguments and results alone, though
 * linkedSheets also looks at the disk.
 */
#include "html/stylesheets/StyleDefinitions.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "html/cleanup/HtmlCleanupEngine.h"
#include "html/cleanup/MarkupClassifier.h"
#include "utils/TagAttributes.h"

namespace styles {
namespace {

bool isAddress(const QString& path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString oneLine(QString text)
{
    // Line breaks have to go because parseDefinitions takes a newline as the end of a source and
    // would drop a definition that ran across it.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString withoutCodeComments(const QString& css)
{
    return removeComments(css, CommentKind::Code, MarkupClassifier::StyleSheet);
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

} // namespace

QString sheetName(const QString& pathOrAddress)
{
    const qsizetype cut = std::max(pathOrAddress.lastIndexOf(QLatin1Char('/')), pathOrAddress.lastIndexOf(QLatin1Char('\\')));
    return pathOrAddress.mid(cut + 1);
}

QString styleBlockText(const QString& page)
{
    QString joined;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = page.indexOf(QLatin1String("<style"), from, Qt::CaseInsensitive);
        if (open < 0)
            break;
        const qsizetype body = page.indexOf(QLatin1Char('>'), open);
        if (body < 0)
            break;
        // A block that is not closed runs to the end of the page. The next search starts at the
        // closing tag, whose slash keeps it from matching as an opening one.
        qsizetype close = page.indexOf(QLatin1String("</style"), body, Qt::CaseInsensitive);
        if (close < 0)
            close = page.size();
        joined += page.mid(body + 1, close - body - 1);
        from = close;
    }
    return oneLine(withoutCodeComments(joined));
}

QList<SheetLink> linkedSheets(const QString& page, const QString& documentFolder)
{
    QList<SheetLink> links;
    const qsizetype headStart = page.indexOf(QLatin1String("<head"), 0, Qt::CaseInsensitive);
    if (headStart < 0)
        return links;
    qsizetype headEnd = page.indexOf(QLatin1String("</head"), headStart, Qt::CaseInsensitive);
    if (headEnd < 0)
        headEnd = page.size();
    // The classifier sees the head alone, so positions given to it are those in `head`, not in the
    // page.
    const QString head = page.mid(headStart, headEnd - headStart);
    const MarkupClassifier classes(head);
    const QDir folder(documentFolder);
    for (qsizetype at = head.indexOf(QLatin1String("<link"), 0, Qt::CaseInsensitive); at >= 0;
         at = head.indexOf(QLatin1String("<link"), at + 5, Qt::CaseInsensitive)) {
        if (classes.kind(at + 1) == MarkupClassifier::Comment)
            continue;
        const qsizetype end = head.indexOf(QLatin1Char('>'), at);
        const QString tag = head.mid(at, end < 0 ? -1 : end - at + 1);
        if (tagAttributes::value(tag, QStringLiteral("rel")).trimmed().compare(QLatin1String("stylesheet"), Qt::CaseInsensitive) != 0)
            continue;
        const QString href = tagAttributes::value(tag, QStringLiteral("href")).trimmed();
        if (href.isEmpty())
            continue;
        SheetLink link;
        if (isAddress(href)) {
            link.web = true;
            link.path = href;
        } else {
            QString local = href;
            local.replace(QLatin1Char('\\'), QLatin1Char('/'));
            link.path = QDir::cleanPath(folder.absoluteFilePath(local));
            link.ticked = QFileInfo(link.path).isFile();
        }
        link.name = sheetName(link.path);
        links << link;
    }
    return links;
}

// Cuts behind each closing brace, so that a part holds a selector with its declarations. With
// source s.css, "a{x}b{y}" gives the lines "|s.css|a{x}" and "|s.css|b{y}". Text behind the last
// brace becomes a line of its own, which parseDefinitions drops at the newline because no brace
// closes it.
QString sheetLines(const QString& css, const QString& source)
{
    const QString text = oneLine(withoutCodeComments(css));
    QString lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype close = text.indexOf(QLatin1Char('}'), start);
        close = close < 0 ? text.size() : close + 1;
        const QString part = text.mid(start, close - start);
        start = close;
        if (part.isEmpty() || part == QLatin1String(" ") || part.trimmed().isEmpty())
            continue;
        lines += QLatin1Char('|') + source + QLatin1Char('|') + part + QLatin1Char('\n');
    }
    return lines;
}

// Characters go to the selector until an opening brace, then to the declarations until a closing
// one, where `store` makes a row and starts over. Tabs become blanks, and blanks before the first
// character of a part are skipped.
QList<Definition> parseDefinitions(const QString& collected, const QString& documentName, const QString& documentFolder)
{
    QList<Definition> rows;
    QString selector;
    QString declarations;
    bool inDeclarations = false;
    const auto store = [&] {
        // The opening brace was kept as the first character of the declarations, so the blanks
        // behind it got through the scan; they are stripped further down.
        for (QString* part : {&selector, &declarations}) {
            part->remove(QLatin1Char('{'));
            part->remove(QLatin1Char('}'));
            part->remove(QLatin1Char('\r'));
            part->remove(QLatin1Char('\n'));
        }
        selector.remove(QLatin1String("<!--"));
        selector.remove(QLatin1String("-->"));
        Definition d;
        QString name = selector;
        // "|C:/css/s.css|.b" gives the file "s.css", the folder "C:/css/" and the name ".b". For a
        // web sheet the folder is the full address; baseOf and describe count on that, and so does
        // the style manager when it looks up a downloaded text.
        if (name.startsWith(QLatin1Char('|'))) {
            const qsizetype bar = name.indexOf(QLatin1Char('|'), 1);
            const QString source = name.mid(1, bar < 0 ? -1 : bar - 1);
            name = bar < 0 ? QString() : name.mid(bar + 1);
            d.file = sheetName(source);
            d.folder = isAddress(source) ? source : source.left(source.size() - d.file.size());
        } else {
            d.file = documentName;
            d.folder =
                documentFolder.isEmpty() || documentFolder.endsWith(QLatin1Char('/')) ? documentFolder : documentFolder + QLatin1Char('/');
        }
        name = name.trimmed();
        name.remove(QLatin1Char('\\'));
        name.remove(QLatin1Char('/'));
        QString body = declarations;
        while (body.startsWith(QLatin1Char(' ')))
            body.remove(0, 1);
        while (body.contains(QLatin1String("  ")))
            body.replace(QLatin1String("  "), QLatin1String(" "));
        d.selector = name;
        d.declarations = body;
        if (!d.selector.isEmpty() || !d.declarations.isEmpty())
            rows << d;
        selector.clear();
        declarations.clear();
        inDeclarations = false;
    };
    for (const QChar c : collected) {
        QString& part = inDeclarations ? declarations : selector;
        if (c == QLatin1Char('}')) {
            store();
        } else if (c == QLatin1Char('{')) {
            inDeclarations = true;
            declarations += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (!part.isEmpty())
                part += QLatin1Char(' ');
        } else if (c == QLatin1Char('\n')) {
            // Each source is one line: an unclosed definition ends with it.
            selector.clear();
            declarations.clear();
            inDeclarations = false;
        } else {
            part += c;
        }
    }
    return rows;
}

// Searches from the end, and the first dot or blank met decides. A dot keeps what follows it. A
// blank means that the last part has no class, so the text before the first blank is taken
// instead: "p.a b" becomes "p.a", and the search for a last dot at the end leaves "a". Without
// either, "h1,h2" is cut at the comma to "h1".
QString className(const QString& selector)
{
    QString s = selector.trimmed();
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s[i] == QLatin1Char('.')) {
            s = s.mid(i + 1);
            break;
        }
        if (s[i] == QLatin1Char(' ')) {
            s = s.left(s.indexOf(QLatin1Char(' ')));
            break;
        }
    }
    if (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    s.remove(QLatin1Char('*'));
    s.remove(QLatin1Char('#'));
    for (QChar stop : {QLatin1Char(':'), QLatin1Char(',')})
        if (const qsizetype at = s.indexOf(stop); at >= 0)
            s = s.left(at);
    if (const qsizetype dot = s.lastIndexOf(QLatin1Char('.')); dot >= 0)
        s = s.mid(dot + 1);
    return s;
}

QString insertText(const QString& mask, const QString& reference)
{
    QString text = mask;
    if (!text.contains(QLatin1String("$N$")))
        text += QLatin1String("$N$");
    return text.replace(QLatin1String("$N$"), reference);
}

QString describe(const Definition& d)
{
    return d.selector + QLatin1String(" {") + d.declarations + QLatin1String("}  [") + d.folder
        + (d.folder.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? QString() : d.file) + QLatin1Char(']');
}

QString baseOf(const Definition& d)
{
    if (isAddress(d.folder))
        return d.folder.left(d.folder.lastIndexOf(QLatin1Char('/')) + 1);
    return d.folder;
}

QString testPage(const Definition& d, const QString& quotedClass, const QString& bodyMask, const QString& background)
{
    QString css = d.selector + QLatin1String(" {") + d.declarations + QLatin1Char('}');
    css.replace(QLatin1String("</"), QLatin1String("<\\/"));
    const QString base = baseOf(d).toHtmlEscaped();
    // A class name comes from a sheet that may be a web page's: it never opens a tag of its own.
    QString attribute = quotedClass;
    // Ampersands go first; done last, this step would escape the ampersands that the other two
    // replacements had just put in. Quotes stay as they are, since quotedClass brings its own
    // around the value.
    attribute.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    QString body = bodyMask;
    body.replace(QLatin1String("$P$"), background.isEmpty() ? attribute : attribute + QLatin1String(" bgcolor=#") + background);
    body.replace(QLatin1String("$N$"), d.declarations.toHtmlEscaped());
    // A mask with a body tag of its own (with attributes, as the default one) is not wrapped again.
    static const QRegularExpression bodyTag(QStringLiteral("<body[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    if (!body.contains(bodyTag))
        body = QLatin1String("<body>") + body + QLatin1String("</body>");
    return QLatin1String("<html><head><base href=\"") + base + QLatin1String("\" /><base target=\"_self\" /><style type=\"text/css\">")
        + css + QLatin1String("</style></head>") + body + QLatin1String("</html>");
}

// Case is ignored. Braces are counted, so a rule nested inside another block, at depth 1 or more,
// is not found.
qsizetype findDefinition(const QString& text, const QString& selector, bool isSheet)
{
    QString s = selector.toLower();
    // With more than one dot or comma the last piece is searched for: ".a .b" gives ".b", and
    // "h1,h2,h3" gives "h3". With one at the most, as in "h1,h2", the whole selector is.
    if (s.count(QLatin1Char('.')) + s.count(QLatin1Char(',')) > 1)
        s = s.mid(std::max(s.lastIndexOf(QLatin1Char('.')), s.lastIndexOf(QLatin1Char(','))));
    if (s.startsWith(QLatin1Char(',')))
        s = s.mid(1).trimmed();
    if (s.isEmpty())
        return -1;
    const MarkupClassifier classes(text, isSheet ? MarkupClassifier::StyleSheet : MarkupClassifier::Markup);
    const QString lower = text.toLower();
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (classes.context(i) != MarkupClassifier::StyleSheet || classes.kind(i) != MarkupClassifier::Text)
            continue;
        const QChar c = text[i];
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            depth = std::max(0, depth - 1);
        if (depth != 0 || !QStringView(lower).mid(i).startsWith(s))
            continue;
        // A match at the end of a longer name does not count: "box" in "my-box" is passed over. A
        // selector that starts with a dot is not held to this, so ".b" is also found in "p.b".
        if (i > 0 && isNameChar(text[i - 1]) && isNameChar(s[0]))
            continue;
        const qsizetype after = i + s.size();
        // A blank, a line break or the opening brace has to follow, which keeps ".note" from
        // stopping at ".notes" or ".note:hover".
        if (after >= text.size()
            || (text[after] != QLatin1Char(' ') && text[after] != QLatin1Char('{') && text[after] != QLatin1Char('\t')
                && text[after] != QLatin1Char('\n') && text[after] != QLatin1Char('\r')))
            continue;
        qsizetype caret = after;
        while (caret < text.size() && (text[caret].isSpace() || classes.kind(caret) == MarkupClassifier::Comment))
            ++caret;
        return caret;
    }
    return -1;
}

// Leaves the name out for the user to type and keeps just the dot of a class. A copy of ".a" with
// "color:red" and a line end of two characters puts ". {color:red;}" on a new line and sets nameAt
// to 3, right behind the dot. nameAt may be null.
QString copyText(const Definition& d, const QString& lineEnd, int* nameAt)
{
    const QString prefix = d.selector.startsWith(QLatin1Char('.')) ? QStringLiteral(".") : QString();
    QString body = d.declarations;
    const QString solid = body.trimmed();
    if (!solid.isEmpty() && !solid.endsWith(QLatin1Char(';'))) {
        // The semicolon goes in before trailing blanks, so "color:red " becomes "color:red; ".
        qsizetype last = body.size();
        while (last > 0 && body[last - 1] == QLatin1Char(' '))
            --last;
        body.insert(last, QLatin1Char(';'));
    }
    if (nameAt)
        *nameAt = int(lineEnd.size() + prefix.size());
    return lineEnd + prefix + QLatin1String(" {") + body + QLatin1Char('}');
}

QString safeFileName(const QString& name)
{
    QString safe = name;
    // The query of an address is part of the sheet's name, so "s.css?v=2" becomes "s.css_v=2". An
    // address that ends in a slash has an empty name and gets the fallback.
    for (QChar c : QStringLiteral("<>:/\\|?*\""))
        safe.replace(c, QLatin1Char('_'));
    return safe.isEmpty() ? QStringLiteral("style.css") : safe;
}

} // namespace styles
