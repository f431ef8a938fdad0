/*
 * Rewrites one string step by step into HTML. Line ends are first brought to CR LF, which the
 * later steps split and search by; then rule lines are replaced, addresses linked and line ends
 * turned into markup. Only after that are the document frame and the extra items put around the
 * text, so addresses in a title, style sheet or extra item are not linked. A final pass makes the
 * line ends uniform again.
 */
#include "html/convert/TextToHtml.h"

#include "html/convert/ConversionChoices.h"

namespace {
const QString kHtmlLineBreak = QStringLiteral("\r\n");
using Item = TextToHtmlOptions::Item;
using conversion::linesOf;

QString joined(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += line + kHtmlLineBreak;
    return out;
}

// Blanks do not count and the four characters may mix: with a minimum of 4, "- - -" has three and
// stays text, while "-=-=" is a rule.
bool isRuleLine(const QString& line, int minimum)
{
    QString bare = line;
    bare.remove(QLatin1Char(' '));
    static const QString ruleChars = QStringLiteral("*-=_");
    return bare.size() >= minimum && std::all_of(bare.begin(), bare.end(), [](QChar c) { return ruleChars.contains(c); });
}

// Serves one text, since `m_widened` carries over from one call to the next. It refers to the
// options without copying them, so they must outlive it.
class LinkScanner
{
public:
    LinkScanner(const TextToHtmlOptions& o) : m_options(o) {}

    QString linked(const QString& text)
    {
        // given() rules out an empty item, so at(0) is valid. Both sides are lowered, so a letter
        // used as the sign matches in either case.
        const bool mail = m_options.given(Item::AtSign);
        const QChar at = mail ? m_options.at(Item::AtSign).at(0).toLower() : QChar();
        QString out;
        out.reserve(text.size() + text.size() / 8);
        qsizetype emitted = 0; // the text before this is in `out`, links included
        // The link around [start, end); the scan goes on after it, so that an address never
        // gets a second link inside its first.
        const auto link = [&](qsizetype start, qsizetype end, const QString& open) {
            out += QStringView(text).mid(emitted, start - emitted);
            out += open;
            out += QStringView(text).mid(start, end - start);
            out += QStringLiteral("</a>");
            emitted = end;
            return end - 1;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype start = -1;
            if (endsWithLower(text, i, u"http://"))
                start = i - 6;
            else if (endsWithLower(text, i, u"https://"))
                start = i - 7;
            if (start >= emitted) {
                // Must precede runEnd: ":" and "/" are in the widened set only, so the run would
                // otherwise stop after "http".
                m_widened = true;
                const qsizetype end = runEnd(text, start);
                QString open = QStringLiteral("<a href=\"") + text.mid(start, end - start) + QLatin1Char('"');
                if (m_options.linkAttributes != QStringLiteral(" ") && !m_options.linkAttributes.isEmpty())
                    open += QLatin1Char(' ') + m_options.linkAttributes;
                open += QLatin1Char('>');
                i = link(start, end, open);
            } else if (mail && text.at(i).toLower() == at) {
                qsizetype localStart = i;
                while (localStart > emitted && inSet(text.at(localStart - 1)))
                    --localStart;
                const qsizetype domainEnd = runEnd(text, i + 1);
                QString address = text.mid(localStart, domainEnd - localStart);
                if (address.endsWith(QLatin1Char('.')))
                    address.chop(1);
                i = link(localStart, domainEnd, QStringLiteral("<a href=\"mailto:") + address + QStringLiteral("\">"));
            }
        }
        out += QStringView(text).mid(emitted);
        return out;
    }

private:
    bool inSet(QChar c) const
    {
        static const QString basic = QStringLiteral("-_.");
        static const QString widened = QStringLiteral("%=?&#|/:@");
        const QChar l = c.toLower();
        return (l >= QLatin1Char('a') && l <= QLatin1Char('z')) || (l >= QLatin1Char('0') && l <= QLatin1Char('9')) || basic.contains(l)
            || (m_widened && widened.contains(l));
    }
    qsizetype runEnd(const QString& text, qsizetype from) const
    {
        while (from < text.size() && inSet(text.at(from)))
            ++from;
        return from;
    }
    static bool endsWithLower(const QString& text, qsizetype at, QStringView word)
    {
        const qsizetype start = at - word.size() + 1;
        return start >= 0 && QStringView(text).mid(start, word.size()).compare(word, Qt::CaseInsensitive) == 0;
    }

    const TextToHtmlOptions& m_options;
    // Set at the first web address and kept for the rest of the text, so it also applies to e-mail
    // addresses after it.
    bool m_widened = false;
};
} // namespace

std::optional<QString> TextToHtml::convert(const QString& input, const TextToHtmlOptions& o)
{
    QString text = joined(linesOf(input));
    const QString m = o.on(Item::Formatted) ? kHtmlLineBreak : QString();
    const bool blankPairs = o.at(Item::BlankPairs) != QStringLiteral(" ");
    const auto nb = [blankPairs](QString s) { return blankPairs ? s.replace(QStringLiteral("  "), QStringLiteral("&nbsp;&nbsp;")) : s; };

    if (o.given(Item::RuleMinimum) && o.at(Item::RuleMinimum) != QStringLiteral("0")) {
        bool ok = false;
        const int minimum = o.at(Item::RuleMinimum).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        // Trimming the end gives a plain "<hr>" without attributes, and "<hr size=2>" for "size=2
        // ".
        QString attributes = QLatin1Char(' ') + (o.ruleAttributes == QStringLiteral(" ") ? QString() : o.ruleAttributes);
        while (attributes.endsWith(QLatin1Char(' ')))
            attributes.chop(1);
        QStringList lines = linesOf(text);
        for (QString& line : lines)
            if (isRuleLine(line, minimum))
                line = QStringLiteral("<hr") + attributes + QLatin1Char('>');
        text = joined(lines);
    }
    if (o.on(Item::Links))
        text = LinkScanner(o).linked(text);
    // The text ends in CR LF here, so "</pre>" starts a line. In the other case two lines "a" and
    // "b" become "a<br>b<br>", with a line end after each "<br>" when Formatted is on.
    if (o.on(Item::Pre))
        text = QStringLiteral("<pre>") + kHtmlLineBreak + text + QStringLiteral("</pre>");
    else
        text.replace(kHtmlLineBreak, QStringLiteral("<br>") + m);

    QString leading = o.given(Item::BeforeHtml) ? nb(o.at(Item::BeforeHtml)) : QString();
    const bool styled = o.given(Item::StyleSheet);
    // A style sheet takes precedence over the Frame flag, so at most one frame is written.
    const bool plainFrame = !styled && o.on(Item::Frame);
    if (styled) {
        const QString t = o.at(Item::Title);
        text = QStringLiteral("<html>") + m + QStringLiteral("<head>") + m + QStringLiteral("<title>") + t
            + QStringLiteral("</title><style type=\"text/css\">") + o.at(Item::StyleSheet) + QStringLiteral("</style></head>") + m
            + QStringLiteral("<body>") + m + QStringLiteral("<table width=100%>") + m + QStringLiteral("<tr><td class=t1>") + t
            + QStringLiteral("<br><hr>") + m + QStringLiteral("</td></tr>") + m + QStringLiteral("<tr><td>") + text + m
            + QStringLiteral("</td></tr></table>") + m + QStringLiteral("</body></html>");
    } else if (plainFrame) {
        leading += QStringLiteral("<html>") + m + QStringLiteral("<head>") + m;
        if (o.given(Item::Charset))
            leading += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + o.at(Item::Charset)
                + QStringLiteral("\">") + m;
        // Only an empty title leaves the element out; the default single blank gives "<title>
        // </title>".
        if (!o.at(Item::Title).isEmpty())
            leading += QStringLiteral("<title>") + nb(o.at(Item::Title)) + QStringLiteral("</title>") + m;
        leading += QStringLiteral("</head>") + m + QStringLiteral("<body>") + m;
    }
    if (o.given(Item::AfterBody))
        leading += nb(o.at(Item::AfterBody));
    text = leading + text;
    if (o.given(Item::BeforeBodyEnd))
        text += o.at(Item::BeforeBodyEnd);
    // The plain frame is closed only now, so that BeforeBodyEnd falls inside the body.
    if (plainFrame)
        text += QStringLiteral("</body>") + m + QStringLiteral("</html>");
    if (o.given(Item::AfterHtml)) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
            text += kHtmlLineBreak;
        text += o.at(Item::AfterHtml);
    }
    // The items may bring line ends of their own; splitting and joining once more gives each line
    // its CR LF, the last included.
    return joined(linesOf(text));
}

QStringList TextToHtml::schemeStyleSheet(int scheme)
{
    // Scheme 1 is blue and every other value green. The page colour is also that of the rules, and
    // the table colour that of the ".t1" title cell in the styled frame.
    const bool blue = scheme == 1;
    const QString page = blue ? QStringLiteral("#E0E1F8") : QStringLiteral("#D6E8D2");
    const QString table = blue ? QStringLiteral("#BCC9E7") : QStringLiteral("#C8E0C2");
    return {QStringLiteral("body {background-color:%1;}").arg(page),
            QStringLiteral("table {background-color:%1; font-family:Arial; font-size:11px;}").arg(table),
            QStringLiteral("h1 {font-family:Arial; font-size:15px;}"), QStringLiteral("hr {color:%1;}").arg(page),
            QStringLiteral(".t1 {background-color:%1; font-family:Arial; font-size:15px; font-weight:bold; text-align:center}").arg(table)};
}
