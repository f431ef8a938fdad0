/*
 * Holds the tables and text rules behind the formatting commands; the functions work on their
 * arguments alone and touch no editor. For comments, commentMarkers picks a pair of markers, and
 * toggledSelection or toggledLine adds that pair or takes it away again.
 */
#include "html/formatting/FormattingCode.h"

#include "core/commands/CommandIds.h"

namespace formatting {

std::span<const TemplateCommand> templateCommands()
{
    // Static, because the returned span merely points at the array and must stay valid after the
    // call.
    static const TemplateCommand commands[] = {
        {cmd::mi_sub, 13, "", -1, true},
        {cmd::mi_sup, 14, "", -1, true},
        {cmd::mi_big, 15, "", -1, true},
        {cmd::mi_small, 16, "", -1, true},
        {cmd::mi_bold, 3, "", -1, true},
        {cmd::mi_italic, 4, "", -1, true},
        {cmd::mi_underline, 5, "", -1, true},
        {cmd::mi_strike, 6, "", -1, true},
        {cmd::mi_alignleft, 1, "align=left", -1, true},
        {cmd::mi_aligncenter, 2, "", -1, true},
        {cmd::mi_aligncenterbr, 1, "align=center", -1, true},
        {cmd::mi_alignright, 1, "align=right", -1, true},
        {cmd::mi_br, 7, "", 0, false},
        {cmd::mi_nbsp, 8, "", 0, false},
    };
    return commands;
}

// The caption serves as the tag name: "H1" gives "<h1></h1>".
QString headingCode(const QString& caption)
{
    const QString tag = caption.toLower();
    return QLatin1Char('<') + tag + QStringLiteral("></") + tag + QLatin1Char('>');
}

QString entityMenuCharacters()
{
    return QStringLiteral("éáíúüűóöőÉÁÍÚÜŰÓÖŐ<>");
}

QString htmlEntities(const QString& text)
{
    struct Entity
    {
        char16_t character;
        const char* entity;
    };
    static const Entity entities[] = {
        {u'á', "&aacute;"}, {u'é', "&eacute;"}, {u'í', "&iacute;"}, {u'ó', "&oacute;"}, {u'ú', "&uacute;"},
        {u'ö', "&ouml;"},   {u'ő', "&#337;"},   {u'ü', "&uuml;"},   {u'ű', "&#369;"},   {u'Á', "&Aacute;"},
        {u'É', "&Eacute;"}, {u'Í', "&Iacute;"}, {u'Ó', "&Oacute;"}, {u'Ú', "&Uacute;"}, {u'Ö', "&Ouml;"},
        {u'Ő', "&#336;"},   {u'Ü', "&Uuml;"},   {u'Ű', "&#368;"},   {u'<', "&lt;"},     {u'>', "&gt;"},
    };
    QString out;
    out.reserve(text.size());
    // Characters outside the table pass unchanged, "&" among them, so entities already in the text
    // survive. "ő<" gives "&#337;&lt;".
    for (const QChar c : text) {
        const Entity* found = nullptr;
        for (const Entity& e : entities)
            if (c.unicode() == e.character)
                found = &e;
        if (found)
            out += QLatin1String(found->entity);
        else
            out += c;
    }
    return out;
}

QString dateStamp(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd."));
}

CommentMarkers commentMarkers(const QString& language, const QString& singleLine, const QString& blockBegin, const QString& blockEnd,
                              bool hasSelection)
{
    const QString lang = language.toLower();
    // The line marker has no end marker, so it serves just for commenting without a selection.
    // HTML and XML take the block markers even if a line marker is given.
    if (!singleLine.trimmed().isEmpty() && !hasSelection && lang != QLatin1String("html") && lang != QLatin1String("xml"))
        return {singleLine.trimmed(), QString()};
    return {blockBegin.trimmed(), blockEnd.trimmed()};
}

QString toggledSelection(const QString& selection, const CommentMarkers& markers)
{
    const qsizetype endAt = markers.end.isEmpty() ? selection.size() : selection.indexOf(markers.end, markers.begin.size());
    const bool wrapped =
        selection.startsWith(markers.begin) && endAt >= markers.begin.size() && endAt == selection.size() - markers.end.size();
    if (wrapped)
        return selection.mid(markers.begin.size(), endAt - markers.begin.size());
    return markers.begin + selection + markers.end;
}

LineToggle toggledLine(const QString& line, const CommentMarkers& markers)
{
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent).isSpace())
        ++indent;
    qsizetype trimmedEnd = line.size();
    while (trimmedEnd > 0 && line.at(trimmedEnd - 1).isSpace())
        --trimmedEnd;
    const QStringView view(line);
    const qsizetype beginLength = markers.begin.size();
    // The markers go around the whole line, indentation included. The number returned is the
    // length added at the front, negative when the marker is removed.
    if (!view.mid(indent).startsWith(markers.begin))
        return {markers.begin + line + markers.end, int(beginLength)};
    const qsizetype endAt = trimmedEnd - markers.end.size();
    // The end marker must lie wholly behind the begin marker; if it is missing, just the begin
    // marker is removed.
    const bool endsWithMarker = endAt >= indent + beginLength && view.mid(endAt, markers.end.size()) == markers.end;
    QString out = line;
    if (endsWithMarker)
        out.remove(endAt, markers.end.size());
    out.remove(indent, beginLength);
    return {out, -int(beginLength)};
}

} // namespace formatting
