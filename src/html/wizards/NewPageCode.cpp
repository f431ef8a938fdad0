/*
 * Builds an HTML page as a list of lines from numbered code templates and the values in a
 * NewPageState. pageLines works from top to bottom: it opens html and head, adds the head entries
 * that are switched on, then the tag from bodyTag, the sample text if asked for, and the closing
 * parts. Template texts pass through addPageEntry, which turns their line breaks into separate
 * lines. Nothing is kept between calls and no error is reported, so a caller has to run
 * marginsValid first: bodyTag writes the margins unchecked.
 */
#include "html/wizards/NewPageCode.h"

#include <QRegularExpression>

#include "core/TextTables.h"
#include "html/CodeTemplateFill.h"
#include "utils/ReferenceTables.h"

namespace {
// The html, head and body templates are each used twice, once for the opening part and once for
// the closing part; comment and link have a separate number for their end.
constexpr int kHtmlTemplate = 34, kCommentStartTemplate = 35, kCommentEndTemplate = 36, kLineBreakTemplate = 7, kLinkTemplate = 21,
              kLinkEndTemplate = 23;
constexpr int kBodyTemplate = 53, kHeadTemplate = 54, kTitleTemplate = 55, kEnglishCharsetTemplate = 56, kCharsetTemplate = 57,
              kDescription = 58, kKeywords = 59;
// An index into the general texts, not into the code templates.
constexpr int kSampleText = 142;

void addPageEntry(QStringList& lines, const QString& entry)
{
    QString text = entry;
    // "\r\n" has to go first, or it would become two breaks: "a\r\nb\rc" gives the three lines a,
    // b, c.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines << text.split(u'\n');
}

QString colourValue(const QString& value)
{
    // "ff0000" becomes "#ff0000" and a known colour name stays as it is, so the field must not
    // bring its own "#".
    return tagCode::isColourName(value) ? value : QStringLiteral("#") + value;
}

void addAttribute(QString& tag, const char* name, const QString& value)
{
    tag += u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

void addColour(QString& tag, const char* name, const QString& field)
{
    if (!field.isEmpty())
        addAttribute(tag, name, colourValue(field));
}

void addPlain(QString& tag, const char* name, const QString& field)
{
    if (!field.isEmpty())
        addAttribute(tag, name, field);
}
} // namespace

namespace newPage {

QStringList charsetEntries()
{
    // pageLines compares with the entries at 0 and 1, so the order of the list matters.
    return charsetList().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString pickedCharset(const QString& entry)
{
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.left(blank + 1);
}

bool marginsValid(const NewPageState& s)
{
    static const QRegularExpression whole(QStringLiteral("^\\d+$"));
    // An empty margin is valid and gets no attribute; "10%", "-5" and "1.5" are refused.
    for (const QString* m : {&s.marginLeft, &s.marginTop, &s.marginRight, &s.marginBottom})
        if (!m->isEmpty() && !whole.match(*m).hasMatch())
            return false;
    return true;
}

QString bodyTag(const NewPageState& s, const tagCode::Templates& t)
{
    QString tag = codeTemplate::part(t.body(kBodyTemplate), false, true);
    // Colour and image exclude each other. With the image chosen but its field empty neither is
    // written, and "fixed" goes out only together with an image.
    if (!s.backgroundImageOn) {
        addColour(tag, "bgcolor", s.backgroundColour);
    } else if (!s.backgroundImage.isEmpty()) {
        addAttribute(tag, "background", s.backgroundImage);
        if (s.backgroundFixed)
            addAttribute(tag, "bgproperties", QStringLiteral("fixed"));
    }
    addColour(tag, "text", s.textColour);
    addColour(tag, "link", s.linkColour);
    addColour(tag, "vlink", s.visitedColour);
    addColour(tag, "alink", s.activeColour);
    addPlain(tag, "leftmargin", s.marginLeft);
    addPlain(tag, "rightmargin", s.marginRight);
    addPlain(tag, "topmargin", s.marginTop);
    addPlain(tag, "bottommargin", s.marginBottom);
    if (!s.otherBody.isEmpty())
        tag += u' ' + s.otherBody;
    return tag + u'>';
}

QStringList pageLines(const NewPageState& s, const tagCode::Templates& t, const QString& homePage)
{
    QStringList lines;
    addPageEntry(lines, codeTemplate::part(t.body(kHtmlTemplate), false) + codeTemplate::part(t.body(kHeadTemplate), false));
    if (s.titleOn)
        addPageEntry(lines, tagCode::formatted(t.body(kTitleTemplate), {s.title}));
    if (s.charsetOn) {
        const QStringList entries = charsetEntries();
        if (!entries.isEmpty() && s.charset == entries.at(0)) {
            addPageEntry(lines, t.body(kEnglishCharsetTemplate));
        } else if (entries.size() > 1 && s.charset == entries.at(1)) {
            addPageEntry(lines, tagCode::formatted(t.body(kCharsetTemplate), {QStringLiteral("iso-8859-2")}));
        } else {
            // A picked or typed name is cut at "<" and trimmed, so "utf-8 <Unicode>" gives
            // "utf-8"; an empty name writes no charset line.
            const QString name = s.charset.section(u'<', 0, 0).trimmed();
            if (!name.isEmpty())
                addPageEntry(lines, tagCode::formatted(t.body(kCharsetTemplate), {name}));
        }
    }
    addPageEntry(lines,
                 QStringLiteral("<meta name=\"generator\" content=\"Norvane\"> ") + t.body(kCommentStartTemplate) + homePage
                     + t.body(kCommentEndTemplate));
    if (s.descriptionOn)
        addPageEntry(lines, tagCode::formatted(t.body(kDescription), {s.description}));
    if (s.keywordsOn)
        addPageEntry(lines, tagCode::formatted(t.body(kKeywords), {s.keywords}));
    if (s.otherHeadOn) {
        QString other = s.otherHead;
        other.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The user's own lines keep their division but are indented by two blanks, and empty ones
        // are dropped.
        for (const QString& line : other.split(u'\n'))
            if (!line.isEmpty())
                lines << QStringLiteral("  ") + line;
    }
    addPageEntry(lines, codeTemplate::part(t.body(kHeadTemplate), true));
    addPageEntry(lines, bodyTag(s, t));
    if (s.sampleText) {
        const QString br = t.body(kLineBreakTemplate);
        const QString link = t.fill(
            kLinkTemplate, QStringLiteral("href=") + t.quote(homePage) + QStringLiteral("|target=") + t.quote(QStringLiteral("_blank")));
        // The link is opened inside the sample text and closed after it, so the text that follows
        // the placeholder is what can be clicked.
        addPageEntry(lines, tagCode::formatted(nrv::texts().general(kSampleText), {br + br + link}) + t.body(kLinkEndTemplate));
    }
    addPageEntry(lines, codeTemplate::part(t.body(kBodyTemplate), true));
    addPageEntry(lines, codeTemplate::part(t.body(kHtmlTemplate), true));
    return lines;
}

} // namespace newPage
