/*
 * Builds the HTML that the tag dialogs insert and reads a mail link back into its parts. A builder
 * takes a plain state, joins its values into a "name=value|name=value" string, has a numbered
 * template filled with it through the Templates callbacks, and returns the text with the caret
 * position. Text that belongs inside an element is either put behind the first ">" of a template
 * that holds both tags, or followed by the end-tag entry. Nothing is kept between calls, so the
 * result depends on the arguments and on what the callbacks return.
 */
#include "html/tagdialogs/TagCode.h"

#include <QColor>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>
#include <cctype>

namespace tagCode {

namespace {

// The wrap of the templates: `inner` after the first ">" of `outer`.
QString wrapped(const QString& inner, const QString& outer)
{
    // Without a ">" the inner text goes in front of the whole of `outer`. With "<b></b>" and "x"
    // the result is "<b>x</b>".
    const qsizetype close = outer.indexOf(u'>');
    const qsizetype open = close < 0 ? 0 : close + 1;
    return outer.left(open) + inner + outer.mid(open);
}

QString crlf()
{
    return QStringLiteral("\r\n");
}

// Entry numbers for Templates::fill and Templates::body. They must agree with the template list,
// and TagDialogs.cpp repeats some of them for its opening check.
constexpr int kBold = 3, kItalic = 4, kUnderline = 5, kStrike = 6;
constexpr int kBlink = 9, kMarquee = 10, kMarqueeWithEnd = 11, kMarqueeStart = 12;
constexpr int kFont = 17, kFontEnd = 18, kImage = 19;
constexpr int kLink = 21, kLinkWithStatus = 22, kLinkEnd = 23, kAnchor = 24, kJump = 25;
constexpr int kEmail = 26, kEmailWithStatus = 27, kRule = 28, kDownload = 72, kNoshade = 73;

// Every line break as CR LF.
QString withCrLf(QString text)
{
    // CR LF is folded to LF first; otherwise its CR and its LF would each become a break of their
    // own. "a\r\nb\rc" becomes "a\nb\nc" and then gets CR LF twice.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// A field value of a mailto address (RFC 6068): UTF-8, percent-encoded but for the unreserved
// characters, line breaks as CR LF.
QString mailtoField(const QString& text)
{
    // The encoded form is pure ASCII, so reading it as Latin-1 loses nothing. "a b&c" gives
    // "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(withCrLf(text)));
}

// A field value read back: UTF-8, else Latin-1 for a link written by a program of another
// code page.
QString mailtoFieldText(const QString& value)
{
    // Only "%" and two hex digits is an encoded byte; any other "%" is itself.
    const QByteArray encoded = value.toUtf8();
    // The bytes are collected first and decoded together, because one character may be spread over
    // several escapes: "%C3%A9" is two bytes but one letter.
    QByteArray bytes;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        // Both digits must lie inside the value, so the "%" of "100%" or "5%x" stays as it is. The
        // uchar casts matter: isxdigit is undefined for negative values, which bytes above 127 can
        // be.
        if (encoded[i] == '%' && i + 2 < encoded.size() && std::isxdigit(uchar(encoded[i + 1])) && std::isxdigit(uchar(encoded[i + 2]))) {
            bytes += char(encoded.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += encoded[i];
        }
    }
    // Stateless makes a sequence cut off at the end count as an error. The conversion runs when
    // the result is stored in `text`, so hasError() may only be asked after that. A lone "%E9"
    // fails as UTF-8 and is read as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

// The search goes on behind each replaced marker in `text`, so a "%s" inside an inserted value is
// left alone: "%s-%s" with the values "%s" and "b" gives "%s-b". Surplus values are dropped, and
// surplus markers stay in the result.
QString formatted(const QString& text, const QStringList& values)
{
    QString out;
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        out += text.mid(from, at - from) + v;
        from = at + 2;
    }
    return out + text.mid(from);
}

// Hex digits made of letters alone, such as "facade", pass the letter test but are no known name,
// so the last check turns them down. "ff0000" already fails at its digits.
bool isColourName(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u'#'))
        return false;
    for (QChar c : t)
        if (!c.isLetter())
            return false;
    return QColor::isValidColorName(t);
}

// Negative numbers pass; "12.5" and values beyond the range of int do not.
bool isWholeNumberOrEmpty(const QString& text)
{
    if (text.isEmpty() || text == QStringLiteral(" "))
        return true;
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// ---- font ----

QString fontText(const QString& text, bool lineEnds, const QString& lineEndCode)
{
    // Line ends are recognised by their CR. Without the line-end code the CRs go and the LFs stay.
    // With it, "a\r\nb" becomes a CR LF followed by "a<br>\nb"; text with no CR is returned
    // unchanged.
    if (!lineEnds) {
        QString t = text;
        return t.remove(u'\r');
    }
    if (!text.contains(u'\r'))
        return text;
    QString t = text;
    t.replace(u'\r', lineEndCode);
    return crlf() + t;
}

// In modify mode only the new start tag is returned, so the text and the four styles are ignored.
Code fontCode(const FontState& s, const Templates& t)
{
    QString colour;
    // "#" is added only to what is no name: "ff0000" becomes "#ff0000" while "red" stays. An empty
    // colour stays empty instead of turning into a lone "#".
    if (!s.colour.isEmpty())
        colour = s.colourIsName || isColourName(s.colour) ? s.colour : QStringLiteral("#") + s.colour;
    const QString params = QStringLiteral("face=") + t.quote(s.face) + QStringLiteral("|size=") + t.quote(s.size)
        + QStringLiteral("|color=") + t.quote(colour);
    const QString start = t.fill(kFont, params);
    if (s.modify)
        return {start, 0};
    const QString text = fontText(s.text, s.lineEnds, s.lineEndCode);
    QString code = wrapped(text, start) + t.body(kFontEnd);
    // Each ticked style goes around the code so far, so a later one ends up outside: bold and
    // italic give the italic tags around the bold ones. The style entries must hold start and end
    // tag together, as in "<b></b>".
    const std::pair<bool, int> styles[] = {{s.bold, kBold}, {s.italic, kItalic}, {s.underline, kUnderline}, {s.strike, kStrike}};
    for (const auto& [on, number] : styles)
        if (on)
            code = wrapped(code, t.body(number));
    return {code, text.isEmpty() ? -1 : 0};
}

// ---- links ----

bool linkAddressAccepted(const QString& address)
{
    // Trimming and lower-casing come first, so blanks in front or capitals do not change the
    // answer.
    const QString a = address.trimmed().toLower();
    return !a.isEmpty() && !a.startsWith(QStringLiteral("javascript:")) && !a.startsWith(QStringLiteral("vbscript:"));
}

// The two anchor modes return a start tag alone and ignore text, status and target; the remaining
// modes share the code below the switch. Backslashes become slashes in every mode, so a Windows
// path can serve as an address.
Code linkCode(const LinkState& s, const Templates& t)
{
    QString address = s.address;
    address.replace(u'\\', u'/');
    switch (s.mode) {
    case LinkMode::AnchorName:
        return {t.fill(kAnchor, QStringLiteral("|name=") + t.quote(address)), 0};
    case LinkMode::AnchorJump: {
        // A "#" already typed is not doubled: "top" and "#top" both give "#top".
        const QString href = address.startsWith(u'#') ? address : QStringLiteral("#") + address;
        return {t.fill(kJump, QStringLiteral("|href=") + t.quote(href)), 0};
    }
    default:
        break;
    }
    const QString params = QStringLiteral("|href=") + t.quote(address) + QStringLiteral("|target=") + t.quote(s.target);
    QString code = s.status.isEmpty() ? t.fill(kLink, params) : t.fill(kLinkWithStatus, params).replace(QStringLiteral("%s"), s.status);
    // With the text disabled, only the start tag is inserted, with no end tag either.
    if (s.textEnabled)
        code += s.text + t.body(kLinkEnd);
    return {code, s.text.isEmpty() ? -1 : 0};
}

bool emailAddressDoubtful(const QString& address)
{
    // The "@" test applies only from two characters on, but a missing "." is enough by itself, so
    // an empty address is doubtful too.
    return (address.size() > 1 && !address.contains(u'@') && !address.contains(QStringLiteral("&#64;"))) || !address.contains(u'.');
}

Code emailCode(const EmailState& s, const Templates& t)
{
    const QString subject = mailtoField(s.subject);
    const QString message = mailtoField(s.message);
    // The filled template must still hold its "%s" markers, in the order address, subject, message
    // and, in the entry with a status, status. The address goes in as typed; only the subject and
    // the message are encoded.
    QString code = s.status.isEmpty()
        ? formatted(t.fill(kEmail, QStringLiteral("href=")), {s.address, subject, message})
        : formatted(t.fill(kEmailWithStatus, QStringLiteral("href=")), {s.address, subject, message, s.status});
    if (!s.textEnabled)
        return {code, 0};
    return {code + s.text + t.body(kLinkEnd), -1};
}

// Taking "mailto:A?subject=Hi&amp;body=x%0Ay", the address is "A", the subject "Hi" and the
// message "x" and "y" on two lines. Without "mailto:" the whole text is read the same way.
EmailState emailFromHref(const QString& href)
{
    EmailState s;
    const qsizetype mail = href.indexOf(QStringLiteral("mailto:"), 0, Qt::CaseInsensitive);
    QString rest = mail < 0 ? href : href.mid(mail + 7);
    // The address ends at a quote too, when the value came with its attribute's end.
    for (const QChar quote : {u'"', u'\''})
        if (const qsizetype end = rest.indexOf(quote); end >= 0)
            rest.truncate(end);
    // The address ends at its fields; "&#64;" (the dialog's "@") is part of it.
    qsizetype end = 0;
    // An "&" ends the address unless "#" follows it, since it then starts a character reference.
    while (end < rest.size() && rest.at(end) != u'?' && !(rest.at(end) == u'&' && rest.mid(end + 1, 1) != QStringLiteral("#")))
        ++end;
    s.address = rest.left(end);
    // The fields, written apart by "&amp;" in an attribute or by a bare "&".
    const QStringList fields = rest.mid(end + 1).replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive).split(u'&');
    // The first non-empty subject and body win, and unknown fields are skipped. section() from 1
    // keeps further "=" signs, so "body=a=b" yields "a=b". An address without fields gives one
    // empty entry that matches nothing.
    for (const QString& field : fields) {
        const QString name = field.section(u'=', 0, 0).toLower();
        const QString value = field.section(u'=', 1);
        if (name == QStringLiteral("subject") && s.subject.isEmpty())
            s.subject = mailtoFieldText(value);
        else if (name == QStringLiteral("body") && s.message.isEmpty())
            s.message = mailtoFieldText(value);
    }
    s.message = withCrLf(s.message);
    return s;
}

// Only the path has its backslashes turned into slashes; the link text is inserted as given.
Code downloadCode(const QString& file, const QString& text, const Templates& t)
{
    QString path = file;
    path.replace(u'\\', u'/');
    return {t.fill(kDownload, QStringLiteral("href=") + t.quote(path)) + text + t.body(kLinkEnd), text.isEmpty() ? -1 : 0};
}

// The caret count is the length of the jump link, so exactly that link is selected and the anchor
// before it is not. `name` is expected without "#", which is put in front for the link only.
Code anchorCode(const QString& name, bool withJump, const QString& jumpText, const Templates& t)
{
    const QString anchor = t.fill(kAnchor, QStringLiteral("name=") + t.quote(name)) + t.body(kLinkEnd);
    if (!withJump)
        return {anchor, 0};
    const QString jump = t.fill(kJump, QStringLiteral("|href=") + t.quote(QStringLiteral("#") + name)) + jumpText + t.body(kLinkEnd);
    return {anchor + jump, int(jump.size()), true};
}

// The name shown as text loses its "#", so "top" and "#top" both read "top". Several links stand
// on lines of their own; an empty list gives empty code.
Code jumpCode(const QStringList& names, const QString& text, bool nameAsText, const Templates& t)
{
    QStringList links;
    for (const QString& n : names) {
        const QString href = n.startsWith(u'#') ? n : QStringLiteral("#") + n;
        const QString linkText = nameAsText ? href.mid(1) : text;
        links << t.fill(kJump, QStringLiteral("|href=") + t.quote(href)) + linkText + t.body(kLinkEnd);
    }
    if (links.size() == 1)
        return {links.first(), text.isEmpty() && !nameAsText ? -1 : 0};
    return {links.join(crlf()), 0};
}

// ---- rule, marquee, blink ----

Code ruleCode(const RuleState& s, const Templates& t)
{
    // A single blank, which isWholeNumberOrEmpty accepts, counts as no value here. Width "50" in
    // per cent gives "50%", while a blank width stays empty instead of becoming a lone "%".
    const auto plain = [](const QString& v) { return v == QStringLiteral(" ") ? QString() : v; };
    const QString width = plain(s.width);
    const QString params = QStringLiteral("align=") + s.align + QStringLiteral("|width=")
        + (width.isEmpty() ? QString() : width + (s.percent ? QStringLiteral("%") : QString())) + QStringLiteral("|size=") + plain(s.height)
        + QStringLiteral("|color=") + s.colour + QStringLiteral("|noshade=") + (s.noshade ? t.body(kNoshade) : QString());
    return {t.fill(kRule, params), 0};
}

// Three entries are in use: the plain element without parameters, the start tag alone when
// modifying, and otherwise the element with its end tag, which takes the text behind its first
// ">".
Code marqueeCode(const MarqueeState& s, const Templates& t)
{
    if (!s.parameters) {
        if (s.modify)
            return {};
        return {wrapped(s.text, t.fill(kMarquee, QString())), -1};
    }
    // A value whose box is not ticked is passed as empty, even if its field still holds something.
    const auto valueOf = [](bool on, const QString& v) { return on ? v : QString(); };
    const auto sized = [](bool on, const QString& v, bool percent) {
        return on && !v.isEmpty() ? v + (percent ? QStringLiteral("%") : QString()) : QString();
    };
    const QString params = QStringLiteral("direction=") + s.direction + QStringLiteral("|behavior=") + s.behaviour
        + QStringLiteral("|scrolldelay=") + valueOf(s.delayOn, s.delay) + QStringLiteral("|scrollamount=") + valueOf(s.amountOn, s.amount)
        + QStringLiteral("|width=") + sized(s.widthOn, s.width, s.widthPercent) + QStringLiteral("|height=")
        + sized(s.heightOn, s.height, s.heightPercent);
    if (s.modify)
        return {t.fill(kMarqueeStart, params), 0};
    return {wrapped(s.text, t.fill(kMarqueeWithEnd, params)), 0};
}

// The entry must hold both tags, because the text goes between them.
Code blinkCode(const QString& text, const Templates& t)
{
    return {wrapped(text, t.fill(kBlink, QString())), -1};
}

// ---- pictures ----

QString imageDataUrl(const QString& prefix, const QString& fileName, const QByteArray& bytes)
{
    // Of the file name only the part after the last "." is used, in its own case: "a.b.PNG" gives
    // "PNG".
    return formatted(prefix, {QFileInfo(fileName).suffix()}) + QString::fromLatin1(bytes.toBase64());
}

// For "<img |'src'||'alt'|>" the parts behind the first bar are "'src'", an empty one, "'alt'" and
// ">". The last is dropped and the empty one skipped, which leaves src and alt.
QStringList imageColumns(const QString& templateBody)
{
    const qsizetype bar = templateBody.indexOf(u'|');
    if (bar < 0)
        return {};
    QStringList parts = templateBody.mid(bar + 1).split(u'|');
    parts.removeLast(); // the text after the last "|" is no marker
    QStringList columns;
    for (QString p : parts) {
        p.remove(u'\'');
        if (!p.trimmed().isEmpty())
            columns << p.trimmed();
    }
    return columns;
}

// `border` and `dataUrl` stay empty for the caller to set. For "a.b.png" the base name is "a".
ImageRow pictureRow(const QString& src, int width, int height, const QString& fileName, const PictureNaming& naming)
{
    ImageRow r;
    r.src = src;
    r.width = QString::number(width);
    r.height = QString::number(height);
    const QString base = QFileInfo(fileName).fileName().section(u'.', 0, 0);
    if (naming.name)
        r.name = base;
    if (naming.title)
        r.title = base;
    if (naming.alt)
        r.alt = base;
    return r;
}

// A data URL takes precedence over the path, and a row with neither is skipped. Rows that fill to
// nothing are left out too, so no blank lines appear between the tags.
Code imageCode(const QList<ImageRow>& rows, const Templates& t)
{
    QStringList lines;
    for (const ImageRow& r : rows) {
        if (r.src.isEmpty() && r.dataUrl.isEmpty())
            continue;
        const QString src = r.dataUrl.isEmpty() ? r.src : r.dataUrl;
        const QString params = QStringLiteral("name=") + t.quote(r.name) + QStringLiteral("|src=") + t.quote(src)
            + QStringLiteral("|width=") + t.quote(r.width) + QStringLiteral("|height=") + t.quote(r.height) + QStringLiteral("|border=")
            + r.border + QStringLiteral("|title=") + t.quote(r.title) + QStringLiteral("|alt=") + t.quote(r.alt);
        const QString code = t.fill(kImage, params);
        if (!code.isEmpty())
            lines << code;
    }
    return {lines.join(crlf()), 0};
}

} // namespace tagCode
