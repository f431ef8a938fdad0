/*
 * Fills in "$...$" variables and builds the HTML code that refers to a file. The expansion first
 * collects which variables the text holds in their exact spelling, then walks the text once and
 * appends either plain text or values to the output. The tag builder works apart from that: it
 * picks a code template by the file's extension and fills it through the caller's lookup
 * functions. The caller supplies document values and templates, while the time, the program's path
 * and picture sizes are read here.
 */
#include "utils/TemplateVars.h"
#include "utils/ReferenceTables.h"
#include "utils/TextSearch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QSet>

#include "utils/DateTimePattern.h"
#include "utils/FileRoutines.h"
#include "utils/TextPlaces.h"

namespace {
const QString kPatternStart = QStringLiteral("$DateTimeToString(");

const QStringList& variableNames()
{
    // Each name has "$" only at its two ends, so none is the beginning of another and the order of
    // the list does not affect matching.
    static const QStringList names = {
        QStringLiteral("$UserName$"),      QStringLiteral("$ComputerName$"),      QStringLiteral("$Date$"),
        QStringLiteral("$Path$"),          QStringLiteral("$PathFile$"),          QStringLiteral("$File$"),
        QStringLiteral("$SeletedText$"),   QStringLiteral("$WordAtCursor$"),      QStringLiteral("$ActualLine$"),
        QStringLiteral("$WordAtMouse$"),   QStringLiteral("$ApplicationExe$"),    QStringLiteral("$ApplicationExe/$"),
        QStringLiteral("$ClipboardText$"), QStringLiteral("$ActualProgLanguage$")};
    return names;
}

} // namespace

QString templateVariableList()
{
    // The "$repeat_...$" entries are offered here but are not in variableNames(), so
    // expandTemplateVariables() copies them through unchanged.
    return QStringList{QStringLiteral("$SeletedText$"),
                       QStringLiteral("$WordAtCursor$"),
                       QStringLiteral("$WordAtMouse$"),
                       QStringLiteral("$ActualLine$"),
                       QStringLiteral("$ActualProgLanguage$"),
                       QStringLiteral("-"),
                       QStringLiteral("$ClipboardText$"),
                       QStringLiteral("-"),
                       QStringLiteral("$UserName$"),
                       QStringLiteral("$ComputerName$"),
                       QStringLiteral("$Date$"),
                       QStringLiteral("$DateTimeToString()$"),
                       QStringLiteral("$Path$"),
                       QStringLiteral("$PathFile$"),
                       QStringLiteral("$File$"),
                       QStringLiteral("$ApplicationExe$"),
                       QStringLiteral("$ApplicationExe/$"),
                       QStringLiteral("-"),
                       QStringLiteral("$repeat_begin$"),
                       QStringLiteral("$repeat_end$"),
                       QStringLiteral("$repeat_index$")}
        .join(QLatin1Char('\n'));
}

namespace {
// The token "$DateTimeToString(...)$" starting at i (up to the next "$" or the end).
QString patternTokenAt(const QString& text, qsizetype i)
{
    // A length of -1 makes mid() take everything up to the end of the text.
    const qsizetype close = text.indexOf(QLatin1Char('$'), i + 1);
    return text.mid(i, close < 0 ? -1 : close - i + 1);
}

QString patternOf(const QString& token)
{
    // From "$DateTimeToString(yyyy)$" this takes "yyyy"; without a ")" it takes all that follows
    // the "(".
    const qsizetype open = token.indexOf(QLatin1Char('('));
    const qsizetype close = token.indexOf(QLatin1Char(')'), open + 1);
    return token.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

// Kind of a file by its extension: 1 page, 2 image, 3 script, 4 PHP, 5 style sheet, 0 other.
int fileKind(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator belongs to a folder: "a.b/readme" has its dot at 1 and its
    // separator at 3, so it has no extension. With neither in the name both are -1, which also
    // ends here.
    if (dot <= cut)
        return 0;
    const QString ext = name.mid(dot + 1).toLower();
    static const QStringList images = {"png", "jpg", "jpeg", "gif", "bmp", "ico", "emf", "wmf", "tif", "tiff", "svg", "webp"};
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return 1;
    if (images.contains(ext))
        return 2;
    if (ext == QLatin1String("js"))
        return 3;
    if (ext == QLatin1String("php") || ext == QLatin1String("php3") || ext == QLatin1String("phtml") || ext == QLatin1String("inc"))
        return 4;
    if (ext == QLatin1String("css"))
        return 5;
    return 0;
}

} // namespace

QString expandTemplateVariables(const QString& text, const TemplateValues& values)
{
    if (text.isEmpty())
        return {};
    const TemplateValues& c = values;
    const bool editor = c.hasDocument;
    // Read once, so that all dates and times inserted by one call agree.
    const QDateTime now = QDateTime::currentDateTime();

    // Which variables occur spelled exactly; only those are replaced, in any case.
    const QStringList& names = variableNames();
    // Held in lower case because the main loop compares that way: in "$Date$ $DATE$" both are
    // replaced, while "$DATE$" on its own stays.
    QSet<QString> present;
    for (const QString& n : names)
        if (text.contains(n))
            present.insert(n.toLower());
    // Whole tokens are collected, pattern included. One exactly spelled "$DateTimeToString("
    // therefore admits only tokens that are equal to it apart from case, not every token with
    // another pattern.
    QSet<QString> patternTokens;
    for (qsizetype at = text.indexOf(kPatternStart); at >= 0; at = text.indexOf(kPatternStart, at + 1))
        patternTokens.insert(patternTokenAt(text, at).toLower());
    if (present.isEmpty() && patternTokens.isEmpty())
        return text;

    // Without a document the folder stands in for the file; when it ends in "/", "$File$" becomes
    // empty.
    const QString pathFile = editor ? c.fileName : c.documentFolder;
    // Expects the name in lower case. It runs only when a variable is reached in the text, and
    // again for each further occurrence.
    auto valueOf = [&](const QString& lowerName) -> QString {
        if (lowerName == QLatin1String("$username$"))
            return userNameText();
        if (lowerName == QLatin1String("$computername$"))
            return computerNameText();
        if (lowerName == QLatin1String("$date$"))
            return QLocale().toString(now, QLocale::ShortFormat);
        if (lowerName == QLatin1String("$path$"))
            return c.documentFolder;
        if (lowerName == QLatin1String("$pathfile$"))
            return pathFile;
        if (lowerName == QLatin1String("$file$"))
            return pathFile.endsWith(QLatin1Char('/')) ? QString() : QFileInfo(pathFile).fileName();
        if (lowerName == QLatin1String("$seletedtext$"))
            return editor ? c.selectedText : QString();
        if (lowerName == QLatin1String("$wordatcursor$"))
            return editor ? c.wordAtCursor : QString();
        if (lowerName == QLatin1String("$actualline$"))
            return editor ? c.actualLine : QString();
        if (lowerName == QLatin1String("$wordatmouse$"))
            return editor ? c.wordAtMouse : QString();
        if (lowerName == QLatin1String("$applicationexe$") || lowerName == QLatin1String("$applicationexe/$"))
            return QCoreApplication::applicationFilePath();
        if (lowerName == QLatin1String("$clipboardtext$"))
            return c.clipboardText;
        if (lowerName == QLatin1String("$actualproglanguage$"))
            return editor ? c.language : QString();
        return {};
    };

    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // The run up to the next "$" is copied in one piece, since no variable can start inside
        // it.
        if (text.at(i) != QLatin1Char('$')) {
            const qsizetype next = text.indexOf(QLatin1Char('$'), i);
            const qsizetype end = next < 0 ? text.size() : next;
            out += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        const QStringView rest = QStringView(text).mid(i);
        if (!patternTokens.isEmpty() && rest.startsWith(kPatternStart, Qt::CaseInsensitive)) {
            const QString token = patternTokenAt(text, i);
            if (patternTokens.contains(token.toLower())) {
                // The pattern comes from the token as it stands here, not from the lower-case copy
                // in the set, because letter case can matter in a date pattern.
                out += formatDateTimePattern(patternOf(token), now);
                i += token.size();
                continue;
            }
        }
        bool done = false;
        for (const QString& n : names) {
            if (rest.startsWith(n, Qt::CaseInsensitive) && present.contains(n.toLower())) {
                out += valueOf(n.toLower());
                i += n.size();
                done = true;
                break;
            }
        }
        // A "$" that starts no known variable is copied alone and the scan resumes right after it,
        // so the date in "$5 $Date$" is still found.
        if (!done)
            out += text.at(i++);
    }
    return out;
}

QString attributeText(const QString& name, const QString& value, bool space, const ValueQuoting& quoting)
{
    if (value.isEmpty())
        return {};
    QString r = name + QLatin1Char('=') + quoteValue(value, QStringLiteral(" "), quoting);
    if (space)
        r += QLatin1Char(' ');
    return r;
}

// Two forms of the address are in use: `target`, possibly made relative, goes into the code, while
// `file` serves for measuring and for the link text. An empty address returns before any template
// is asked for, with both flags false.
FileTag composeFileTag(const QString& file, const QString& linkText, bool nameAsText, bool relative, bool noMeasuring, bool forceLink,
                       const FileTagInputs& inputs)
{
    FileTag tag;
    const bool address = hasBrowserPrefix(file, inputs.browserPrefixes);
    QString target = file;
    // An address with a browser prefix is not a path in the file system and is never made
    // relative.
    if (relative && !file.isEmpty() && !address)
        target = QDir(inputs.documentFolder).relativeFilePath(file);
    QString text = linkText;
    if (nameAsText)
        text = QFileInfo(file).fileName();
    if (target.isEmpty())
        return tag;
    // Such an address cannot be opened as a local file, so the measuring branch is closed to it.
    if (address)
        noMeasuring = true;
    auto filled = [&inputs](int n, const QString& parameters) {
        return inputs.templates.filled ? inputs.templates.filled(n, parameters) : QString();
    };
    auto plain = [&inputs](int n) { return inputs.templates.plain ? inputs.templates.plain(n) : QString(); };
    const QString q = quoteValue(target, QStringLiteral(" "), inputs.quoting);
    // With forceLink a picture or script also gets a plain link, because kind 0 leads to the
    // default branch.
    const int kind = forceLink ? 0 : fileKind(target);
    switch (kind) {
    case 2: {
        if (noMeasuring) {
            tag.code = filled(20, QStringLiteral("name=|src=") + q);
            // No width or height is passed here, so these two words are taken out where the filled
            // template holds them. The match includes the blanks on both sides, and one goes back
            // to keep the neighbours apart.
            tag.code.replace(QLatin1String(" 'width' 'height' "), QLatin1String(" "));
            return tag;
        }
        // Set before the file is looked for: a missing picture gives measured = true,
        // unreadablePicture = false and a size of 0 by 0.
        tag.measured = true;
        QSize size(0, 0);
        const QString full = absoluteFromBase(file, inputs.documentFolder);
        if (isExistingFile(full)) {
            QImageReader reader(full);
            // size() asks for the dimensions without decoding the picture, and gives an invalid
            // size when it cannot tell.
            size = reader.size();
            if (!size.isValid()) {
                tag.unreadablePicture = true;
                // An invalid QSize holds -1 for both sides, which would otherwise be written into
                // the tag.
                size = QSize(0, 0);
            }
        }
        // The arg() with several texts fills all places in one pass. Chained calls would take the
        // "%2" of an address such as "a%2Fb" for the place of the width.
        tag.code = filled(
            20, QStringLiteral("name=|src=%1|width=%2|height=%3").arg(q, QString::number(size.width()), QString::number(size.height())));
        return tag;
    }
    case 3:
        // A template that keeps a "%s" slot (quoted by the template itself) takes the bare address.
        tag.code = fillPlaces(filled(32, QStringLiteral("|src=") + q), target);
        return tag;
    case 4:
        // The address is passed as the src parameter, then the text " src=" is removed so that the
        // value can stand without an attribute name.
        tag.code = filled(33, QStringLiteral("|src=") + q + QLatin1Char('|')).remove(QLatin1String(" src="));
        return tag;
    case 5:
        // Template 49 is used as it stands and its places get the quoted address, unlike the
        // script branch, which passes the bare one to fillPlaces().
        tag.code = fillPlaces(plain(49), q);
        return tag;
    default:
        // Pages, other files and forced links end here: template 25 with the address, then the
        // link text, then template 23. The text is used in this branch only.
        tag.code = filled(25, QStringLiteral("|href=") + q) + text + plain(23);
        return tag;
    }
}
