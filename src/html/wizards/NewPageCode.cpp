#include "html/wizards/NewPageCode.h"

#include <QRegularExpression>

#include "core/TextTables.h"
#include "html/CodeTemplateFill.h"
#include "utils/ReferenceTables.h"

namespace {
constexpr int kHtml = 34, kCommentStart = 35, kCommentEnd = 36, kLineBreak = 7, kLink = 21, kLinkEnd = 23;
constexpr int kBody = 53, kHead = 54, kTitle = 55, kEnglishCharset = 56, kCharset = 57, kDescription = 58, kKeywords = 59;
constexpr int kSampleText = 142;

void addEntry(QStringList& lines, const QString& entry)
{
    QString text = entry;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines << text.split(u'\n');
}

QString colourValue(const QString& value)
{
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
    for (const QString* m : {&s.marginLeft, &s.marginTop, &s.marginRight, &s.marginBottom})
        if (!m->isEmpty() && !whole.match(*m).hasMatch())
            return false;
    return true;
}

QString bodyTag(const NewPageState& s, const tagCode::Templates& t)
{
    QString tag = codeTemplate::part(t.body(kBody), false, true);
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
    addEntry(lines, codeTemplate::part(t.body(kHtml), false) + codeTemplate::part(t.body(kHead), false));
    if (s.titleOn)
        addEntry(lines, tagCode::formatted(t.body(kTitle), {s.title}));
    if (s.charsetOn) {
        const QStringList entries = charsetEntries();
        if (!entries.isEmpty() && s.charset == entries.at(0)) {
            addEntry(lines, t.body(kEnglishCharset));
        } else if (entries.size() > 1 && s.charset == entries.at(1)) {
            addEntry(lines, tagCode::formatted(t.body(kCharset), {QStringLiteral("iso-8859-2")}));
        } else {
            const QString name = s.charset.section(u'<', 0, 0).trimmed();
            if (!name.isEmpty())
                addEntry(lines, tagCode::formatted(t.body(kCharset), {name}));
        }
    }
    addEntry(lines,
             QStringLiteral("<meta name=\"generator\" content=\"Norvane\"> ") + t.body(kCommentStart) + homePage + t.body(kCommentEnd));
    if (s.descriptionOn)
        addEntry(lines, tagCode::formatted(t.body(kDescription), {s.description}));
    if (s.keywordsOn)
        addEntry(lines, tagCode::formatted(t.body(kKeywords), {s.keywords}));
    if (s.otherHeadOn) {
        QString other = s.otherHead;
        other.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& line : other.split(u'\n'))
            if (!line.isEmpty())
                lines << QStringLiteral("  ") + line;
    }
    addEntry(lines, codeTemplate::part(t.body(kHead), true));
    addEntry(lines, bodyTag(s, t));
    if (s.sampleText) {
        const QString br = t.body(kLineBreak);
        const QString link =
            t.fill(kLink, QStringLiteral("href=") + t.quote(homePage) + QStringLiteral("|target=") + t.quote(QStringLiteral("_blank")));
        addEntry(lines, tagCode::formatted(nrv::texts().general(kSampleText), {br + br + link}) + t.body(kLinkEnd));
    }
    addEntry(lines, codeTemplate::part(t.body(kBody), true));
    addEntry(lines, codeTemplate::part(t.body(kHtml), true));
    return lines;
}

} // namespace newPage
