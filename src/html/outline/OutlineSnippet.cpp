/*
 * Builds the inserted text by filling the markers of a node's template. A style node has its one
 * marker filled by className(); other nodes have their caption cut into a name and a count of
 * parameters. A missing template or language gives an empty snippet.
 */
#include "html/outline/OutlineSnippet.h"

#include "html/outline/OutlineNode.h"

QString OutlineSnippet::className(const QString& selector)
{
    QString s = selector;
    const qsizetype mark = qMax(s.lastIndexOf(QLatin1Char('#')), s.lastIndexOf(QLatin1Char('>')));
    if (mark >= 0)
        s = s.mid(mark + 1);
    // ".menu a:hover" becomes "menu a:hover" here, and the loop below stops at the space.
    const qsizetype dot = s.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        s = s.mid(dot + 1);
    s = s.trimmed();
    qsizetype end = 0;
    while (end < s.size() && s.at(end) != QLatin1Char(':') && s.at(end) != QLatin1Char(',') && !s.at(end).isSpace())
        ++end;
    return s.left(end);
}

OutlineSnippet OutlineSnippet::forNode(const OutlineNode& node)
{
    OutlineSnippet snippet;
    if (node.insertTemplate.isEmpty() || node.language.isEmpty())
        return snippet;
    QString text = node.insertTemplate;
    if (node.language == QLatin1String("style")) {
        text.replace(QStringLiteral("$classname$"), className(node.caption));
        snippet.text = text;
        return snippet;
    }
    const QString& open = node.paramListBegin;
    const qsizetype listStart = open.isEmpty() ? -1 : node.caption.indexOf(open);
    const QString name = listStart < 0 ? node.caption.trimmed() : node.caption.left(listStart).trimmed();
    int dividers = 0;
    if (listStart >= 0 && !node.paramDivider.isEmpty()) {
        // An unclosed list counts to the caption's end. With "(", ")" and ",", "f(a, b, c)" holds
        // two dividers, so the call becomes "f(,,)".
        qsizetype listEnd = node.paramListEnd.isEmpty() ? -1 : node.caption.indexOf(node.paramListEnd, listStart + open.size());
        if (listEnd < 0)
            listEnd = node.caption.size();
        dividers = int(node.caption.mid(listStart + open.size(), listEnd - listStart - open.size()).count(node.paramDivider));
    }
    // Taken before the replacement, which removes the marker.
    const qsizetype namePlace = text.indexOf(QStringLiteral("$function_name$"));
    text.replace(QStringLiteral("$function_name$"), name);
    text.replace(QStringLiteral("$function_params$"), node.paramDivider.repeated(dividers));
    snippet.text = text;
    // The caret goes right after the parameter list's opening, ready for the first argument.
    if (!open.isEmpty()) {
        // Searching past the name skips an opening that stands earlier in the template; "f(,,)"
        // gives offset 2.
        const qsizetype at = text.indexOf(open, namePlace < 0 ? 0 : namePlace + name.size());
        if (at >= 0)
            snippet.caretOffset = int(at + open.size());
    }
    return snippet;
}
