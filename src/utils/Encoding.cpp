/*
 * Translates between an encoding value and its stored name. Both directions read the same table,
 * so a name written by one is understood by the other.
 */
#include "utils/Encoding.h"

#include <QStringDecoder>

namespace {
constexpr struct
{
    Encoding::Codec codec;
    const char* name;
} kNames[] = {{Encoding::Ansi, "ANSI"},          {Encoding::Utf8, "UTF-8"},     {Encoding::Utf16Le, "UNICODE"},
              {Encoding::Utf16Be, "BIG-ENDIAN"}, {Encoding::Utf32Le, "UTF-32"}, {Encoding::Utf32Be, "UTF-32BE"},
              {Encoding::Utf7, "UTF-7"}};
constexpr QLatin1StringView kNoMark("[-BOM]");
} // namespace

Encoding Encoding::named(QStringView name)
{
    QStringView n = name.trimmed();
    // The suffix is taken off before the lookup, since the table holds bare names: "utf-8 [-bom]"
    // becomes "utf-8" and matches without a mark. For ANSI the constructor drops the mark, so a
    // bare "ANSI" does not end up with one.
    const bool withoutMark = n.endsWith(kNoMark, Qt::CaseInsensitive);
    if (withoutMark)
        n = n.chopped(kNoMark.size()).trimmed();
    for (const auto& row : kNames)
        if (n.compare(QLatin1StringView(row.name), Qt::CaseInsensitive) == 0)
            return Encoding(row.codec, !withoutMark);
    // Records written by earlier versions carry the misspelt name.
    if (n.compare(QLatin1StringView("BIG-EDIAN"), Qt::CaseInsensitive) == 0)
        return Encoding(Utf16Be, !withoutMark);
    return {};
}

QString Encoding::name() const
{
    for (const auto& row : kNames)
        if (row.codec == codec)
            return QString::fromLatin1(row.name) + (codec != Ansi && !bom ? EncodingSuffixNoBom : QString());
    return QStringLiteral("ANSI");
}

QString textOfUtf8(QByteArrayView utf8)
{
    // Stateless makes a sequence cut off at the end an error at once instead of something kept for
    // a next call.
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom).decode(utf8);
}
