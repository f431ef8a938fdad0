#include "textops/batch/BatchTextConversion.h"

#include <QRegularExpression>

#include "documents/text/TextReader.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/save/LineEnds.h"
#include "editor/commands/AccentConverter.h"
#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"

namespace BatchTextConversion {
QString encodingName(const QString& argument)
{
    static const QRegularExpression noMark(QStringLiteral("\\s*\\[-bom\\]"), QRegularExpression::CaseInsensitiveOption);
    QString name = argument;
    const bool withoutMark = name.contains(noMark);
    name.remove(noMark);
    name = name.trimmed().toLower();
    return withoutMark ? name + EncodingSuffixNoBom : name;
}

QString withLineEnds(const QString& text, const QString& lineEnd)
{
    static const QRegularExpression anyEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    QString out = text;
    out.replace(anyEnd, lineEnd);
    return out;
}

bool convert(const ReadResult& file, const QList<BatchOperation>& operations, QByteArray& bytes, QString& error)
{
    if (file.looksBinary) {
        error = QStringLiteral("Nem szöveges állomány, a szöveges műveletek nem futnak rajta.");
        return false;
    }
    QString text = file.text;
    QString encoding = encodingName(file.encoding);
    QString lineEnd; // empty: the file's own line ends stay
    for (const BatchOperation& o : operations) {
        switch (o.code) {
        case BatchOperation::LineEnds:
            lineEnd = LineEnds::toText(LineEnds::fromName(o.argument));
            break;
        case BatchOperation::Encoding:
            encoding = encodingName(o.argument);
            break;
        case BatchOperation::CodePage: {
            // The text's legacy-page bytes read again in the chosen code page.
            bool number = false;
            const int page = o.value.trimmed().toInt(&number);
            if (!number || page <= 0) {
                error = QStringLiteral("Érvénytelen kódlap: ") + o.value;
                return false;
            }
            if (!DocumentEncoder::fitsLegacyPage(text)) {
                error = QStringLiteral("A szöveg olyan karaktert is tartalmaz, amely a(z) %1 kódlapba nem írható át.")
                            .arg(LegacyCodePage::name());
                return false;
            }
            const QByteArray legacy = LegacyCodePage::fromUnicode(text);
            const QString decoded = decodeCodePage(legacy, page);
            if (decoded.isEmpty() && !legacy.isEmpty()) {
                error = QStringLiteral("Ismeretlen kódlap: ") + o.value;
                return false;
            }
            text = decoded;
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
    if (DocumentEncoder::formatOf(encoding) == DocumentEncoder::Ansi && !DocumentEncoder::fitsLegacyPage(text)) {
        error =
            QStringLiteral("A szöveg olyan karaktert is tartalmaz, amely ANSI (%1) kódolásban nem írható le; az állomány nem változott.")
                .arg(LegacyCodePage::name());
        return false;
    }
    bytes = DocumentEncoder::encode(text, encoding);
    return true;
}
} // namespace BatchTextConversion
