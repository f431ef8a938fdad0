#include "preview/engine/PreviewCopy.h"

#include "documents/model/Document.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/save/LineEnds.h"
#include "utils/HtmlBlocks.h"
#include "utils/LegacyCodePage.h"

namespace PreviewCopy {

PreviewFormat formatOf(const Document& document, const QString& defaultLineEnd)
{
    PreviewFormat f;
    f.encodingName = document.encodingName().isEmpty() ? QStringLiteral("ANSI") : document.encodingName();
    f.lineEnd = document.lineEnd().isEmpty() ? defaultLineEnd : document.lineEnd();
    f.codePage = document.codePage();
    return f;
}

QString codecOfPage(const QString& codePage)
{
    bool ok = false;
    const int page = codePage.trimmed().toInt(&ok);
    if (!ok || page <= 0)
        return {};
    for (const QString& name :
         {QStringLiteral("windows-%1").arg(page), QStringLiteral("cp%1").arg(page), QStringLiteral("ibm-%1").arg(page)})
        if (LegacyCodePage::isKnown(name))
            return name;
    return {};
}

QString charsetOf(const PreviewFormat& format)
{
    switch (DocumentEncoder::formatOf(format.encodingName)) {
    case DocumentEncoder::Utf8:
        return QStringLiteral("utf-8");
    case DocumentEncoder::Utf16Le:
        return QStringLiteral("utf-16le");
    case DocumentEncoder::Utf16Be:
        return QStringLiteral("utf-16be");
    case DocumentEncoder::Utf32Le:
        return QStringLiteral("utf-32le");
    case DocumentEncoder::Utf32Be:
        return QStringLiteral("utf-32be");
    case DocumentEncoder::Utf7:
        return QStringLiteral("utf-7");
    case DocumentEncoder::Ansi:
        break;
    }
    const QString codec = codecOfPage(format.codePage);
    return codec.isEmpty() ? LegacyCodePage::name() : codec;
}

QByteArray bytes(const QString& text, const PreviewFormat& format)
{
    const QString eol = LineEnds::toText(LineEnds::fromName(format.lineEnd));
    const QString joined = LineEnds::splitLines(text).join(eol);
    const DocumentEncoder::Format enc = DocumentEncoder::formatOf(format.encodingName);
    if (enc == DocumentEncoder::Ansi) {
        const QString codec = codecOfPage(format.codePage);
        return codec.isEmpty() ? LegacyCodePage::fromUnicode(joined) : LegacyCodePage::fromUnicode(joined, codec);
    }
    return DocumentEncoder::encode(joined, enc, DocumentEncoder::writesMark(format.encodingName));
}

QString selectionPage(const QString& documentText, const QString& selection)
{
    QString page = HtmlBlocks::collect(documentText, QStringLiteral("<html"), QStringLiteral("<body"), false, true).code;
    page += selection;
    const QString lower = selection.toLower();
    if (!lower.contains(QLatin1String("</body>")))
        page += QLatin1String("</body>");
    if (!lower.contains(QLatin1String("</html>")))
        page += QLatin1String("</html>");
    return page;
}

} // namespace PreviewCopy
