/*
 * Reads the header lines of a template memo, collects the entries that belong together, and
 * exchanges the text under one of them. parseTemplateHeader() decides for both templateVariants()
 * and replaceTemplateBody() what counts as a header, so a change to its pattern also moves the
 * place where a body ends. No state is kept between calls.
 */
#include "editor/templates/TemplateVariants.h"

#include <QRegularExpression>

TemplateHeader parseTemplateHeader(const QString& line)
{
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+) - (.*)$"));
    QString text = line.trimmed();
    // A missing "]" is added, so "[5 - List" is a header too, and the chop below removes exactly
    // that one character.
    if (!text.endsWith(u']'))
        text += u']';
    const auto m = header.match(text);
    TemplateHeader h;
    if (!m.hasMatch())
        return h;
    h.number = m.captured(1).toInt();
    QString rest = m.captured(2);
    rest.chop(1); // the closing "]"
    // From "[12 - Table |7]" the rest is now "Table |7": group 7, description "Table".
    const int bar = rest.indexOf(u'|');
    if (bar >= 0) {
        bool ok = false;
        const int group = rest.mid(bar + 1).trimmed().toInt(&ok);
        h.group = ok ? group : -1;
        rest.truncate(bar);
    }
    while (rest.endsWith(u' ') || rest.endsWith(u']'))
        rest.chop(1);
    h.description = rest;
    return h;
}

TemplateVariants templateVariants(const QStringList& lines, int number)
{
    TemplateVariants v;
    QList<TemplateHeader> headers;
    QStringList texts;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const TemplateHeader h = parseTemplateHeader(line);
        if (h.number < 0)
            continue;
        headers << h;
        texts << line.trimmed();
        // The first header with the number decides the group. The variants are picked in a second
        // pass, because entries before it may belong as well.
        if (v.group < 0 && h.number == number)
            v.group = h.group < 0 ? number : h.group;
    }
    if (v.group < 0)
        v.group = number;
    for (int i = 0; i < headers.size(); ++i) {
        const TemplateHeader& h = headers[i];
        // With "[5 - a]" and "[9 - b |5]", number 9 gives group 5 and takes both, the unmarked
        // first entry by its own number.
        if (h.number != v.group && h.number != number && h.group != v.group)
            continue;
        if (h.number == number && v.selected < 0) {
            v.selected = v.headers.size();
            v.description = h.description;
        }
        v.headers << texts[i];
        v.descriptions << h.description;
        v.numbers << h.number;
    }
    return v;
}

int variantNumber(const QString& header)
{
    QString text = header.section(QLatin1Char('-'), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
    text.remove(QLatin1Char(' '));
    if (text.startsWith(QLatin1Char('[')))
        text.remove(0, 1);
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

QStringList replaceTemplateBody(const QStringList& lines, int number, const QString& body)
{
    int at = -1;
    for (int i = 0; i < lines.size() && at < 0; ++i)
        if (parseTemplateHeader(lines[i]).number == number && lines[i].trimmed().startsWith(u'['))
            at = i;
    if (at < 0)
        return lines;
    int end = at + 1;
    while (end < lines.size() && parseTemplateHeader(lines[end]).number < 0)
        ++end;
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList out = lines.mid(0, at + 1);
    // An empty body still leaves one blank line, as split() gives one empty part.
    out << text.split(u'\n');
    out << lines.mid(end);
    return out;
}
