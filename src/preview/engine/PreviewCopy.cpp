/*
 * Turns document text into the bytes of a preview copy and names their charset. formatOf() takes
 * the encoding, line end and code page from the document, so the later steps need only that small
 * value. bytes() and charsetOf() both choose the ANSI page through pageOf(), which keeps the
 * announced charset in step with the bytes. Changing the choice in one alone would garble accented
 * letters.
 */
#include "preview/engine/PreviewCopy.h"

#include "core/routines/CodePageConversion.h"
#include "documents/model/Document.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/save/LineEnds.h"
#include "utils/HtmlBlocks.h"
#include "utils/LegacyCodePage.h"

namespace PreviewCopy {

PreviewFormat formatOf(const Document& document, LineEnd defaultLineEnd)
{
    PreviewFormat f;
    f.encoding = document.encoding();
    f.lineEnd = document.lineEnd().value_or(defaultLineEnd);
    f.codePage = document.codePage();
    return f;
}

std::optional<int> pageOf(const QString& codePage)
{
    bool ok = false;
    const int page = codePage.trimmed().toInt(&ok);
    // Encoding an empty string probes whether the page can be written at all; "abc", "0" and "-5"
    // are refused before that.
    if (!ok || page <= 0 || !CodePageConversion::encode(QString(), page))
        return std::nullopt;
    return page;
}

QString charsetOf(const PreviewFormat& format)
{
    switch (format.encoding.codec) {
    case Encoding::Utf8:
        return QStringLiteral("utf-8");
    case Encoding::Utf16Le:
        return QStringLiteral("utf-16le");
    case Encoding::Utf16Be:
        return QStringLiteral("utf-16be");
    case Encoding::Utf32Le:
        return QStringLiteral("utf-32le");
    case Encoding::Utf32Be:
        return QStringLiteral("utf-32be");
    case Encoding::Utf7:
        return QStringLiteral("utf-7");
    case Encoding::Ansi:
        // ANSI has no fixed name; it depends on the code page looked up below.
        break;
    }
    const std::optional<int> page = pageOf(format.codePage);
    return page ? CodePageConversion::listedName(*page) : LegacyCodePage::name();
}

QByteArray bytes(const QString& text, const PreviewFormat& format)
{
    // Splitting and joining again gives mixed line breaks one uniform form before encoding.
    const QString joined = LineEnds::splitLines(text).join(lineBreak(format.lineEnd));
    if (format.encoding.codec == Encoding::Ansi) {
        // In the document's own page as the code-page panel read it, with that page's "?" for
        // what it lacks.
        const std::optional<int> page = pageOf(format.codePage);
        // The result is dereferenced unchecked, relying on the probe pageOf() made with the same
        // page.
        return page ? CodePageConversion::encode(joined, *page)->bytes : LegacyCodePage::fromUnicode(joined);
    }
    return DocumentEncoder::encode(joined, format.encoding);
}

QString selectionPage(const QString& documentText, const QString& selection)
{
    QString page = HtmlBlocks::collect(documentText, QStringLiteral("<html"), QStringLiteral("<body"), false, true).code;
    page += selection;
    // The lowered copy serves the searches only; the page keeps the selection's own case. A
    // selection ending in "</BODY>" gets just "</html>" added.
    const QString lower = selection.toLower();
    if (!lower.contains(QLatin1String("</body>")))
        page += QLatin1String("</body>");
    if (!lower.contains(QLatin1String("</html>")))
        page += QLatin1String("</html>");
    return page;
}

} // namespace PreviewCopy
