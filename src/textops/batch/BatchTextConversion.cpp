/*
 * Turns one file's read text into the bytes to be saved, or gives the reason why that cannot be
 * done. Operations that change characters act on the text as the loop meets them, while the chosen
 * line end and encoding are just remembered and applied after the loop. `bytes` is set in the last
 * step, so a failed call leaves it as it was.
 */
#include "textops/batch/BatchTextConversion.h"

#include <QRegularExpression>

#include "core/routines/CodePageConversion.h"
#include "documents/text/TextReader.h"
#include "documents/save/DocumentEncoder.h"
#include "utils/LineEnd.h"
#include "editor/commands/AccentConverter.h"
#include "utils/LegacyCodePage.h"

namespace BatchTextConversion {
QString withLineEnds(const QString& text, const QString& lineEnd)
{
    // CR LF stands first in the pattern so that the pair matches as one end; with a lone CR tried
    // first, one CR LF would be replaced by two line ends.
    static const QRegularExpression anyEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    QString out = text;
    out.replace(anyEnd, lineEnd);
    return out;
}

bool convert(const ReadResult& file, const QList<BatchOperation>& operations, QByteArray& bytes, QString& error, QString* note)
{
    if (file.looksBinary) {
        error = QStringLiteral("Nem szöveges állomány, a szöveges műveletek nem futnak rajta.");
        return false;
    }
    QString text = file.text;
    Encoding encoding = Encoding::named(file.encoding);
    QString lineEnd; // empty: the file's own line ends stay
    for (const BatchOperation& o : operations) {
        switch (o.code) {
        case BatchOperation::LineEnds:
            // An unknown name falls back to CR LF. When several line-end operations are listed,
            // the last one counts.
            lineEnd = lineBreak(lineEndFromName(o.argument).value_or(LineEnd::CRLF));
            break;
        case BatchOperation::Encoding:
            encoding = Encoding::named(o.argument);
            break;
        case BatchOperation::CodePage: {
            // The text's legacy-page bytes read again in the chosen code page.
            bool number = false;
            const int page = o.value.trimmed().toInt(&number);
            if (!number || page <= 0) {
                error = QStringLiteral("Érvénytelen kódlap: ") + o.value;
                return false;
            }
            // Tested before the bytes are made: a character outside the legacy page has no byte
            // there that could be read again in `page`.
            if (!DocumentEncoder::fitsLegacyPage(text)) {
                error = QStringLiteral("A szöveg olyan karaktert is tartalmaz, amely a(z) %1 kódlapba nem írható át.")
                            .arg(LegacyCodePage::name());
                return false;
            }
            // The 8-bit page as the program writes it: the bytes an ANSI file was read from.
            const std::optional<CodePageConversion::Decoded> decoded = CodePageConversion::decode(LegacyCodePage::fromUnicode(text), page);
            if (!decoded) {
                error = QStringLiteral("Ismeretlen kódlap: ") + o.value;
                return false;
            }
            if (decoded->dropped && note)
                *note += QStringLiteral("A szöveg egyes bájtjai nem olvashatók a(z) %1 kódlapon, ezek kimaradtak.\n").arg(page);
            text = decoded->text;
            break;
        }
        case BatchOperation::Accents:
            text = AccentConverter::convert(o.argument.toInt(), text);
            break;
        default:
            break;
        }
    }
    if (!lineEnd.isEmpty())
        text = withLineEnds(text, lineEnd);
    // The test runs on the finished text, since accent conversion and code-page reading can bring
    // in or remove characters outside the ANSI page. Other encodings skip it.
    if (encoding.codec == Encoding::Ansi && !DocumentEncoder::fitsLegacyPage(text)) {
        error =
            QStringLiteral("A szöveg olyan karaktert is tartalmaz, amely ANSI (%1) kódolásban nem írható le; az állomány nem változott.")
                .arg(LegacyCodePage::name());
        return false;
    }
    bytes = DocumentEncoder::encode(text, encoding);
    return true;
}
} // namespace BatchTextConversion
