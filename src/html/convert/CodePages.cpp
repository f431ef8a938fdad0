#include "html/convert/CodePages.h"

#include "platform/TextCodec.h"
#include "utils/LegacyCodePage.h"

namespace CodePages {

namespace {
constexpr int kUtf8 = 65001;

// The text's bytes in the codec; a character it has no form for becomes "?", and the first
// such character is `missing`.
QByteArray bytesOf(const TextCodec& codec, const QString& text, QString& missing)
{
    QByteArray bytes;
    if (codec.encode(text, bytes))
        return bytes;
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        QByteArray one;
        if (codec.encode(character, one)) {
            bytes += one;
        } else {
            bytes += '?';
            if (missing.isEmpty())
                missing = character;
        }
        i += width;
    }
    return bytes;
}
} // namespace

const QList<Entry>& builtin()
{
    static const QList<Entry> entries = {
        {37, "IBM037", "IBM EBCDIC US-Canada"},
        {437, "CP437", "OEM United States"},
        {737, "CP737", "OEM Greek (formerly 437G); Greek (DOS)"},
        {775, "CP775", "OEM Baltic; Baltic (DOS)"},
        {850, "CP850", "OEM Multilingual Latin 1; Western European (DOS)"},
        {852, "CP852", "OEM Latin 2; Central European (DOS)"},
        {855, "CP855", "OEM Cyrillic (primarily Russian)"},
        {857, "CP857", "OEM Turkish; Turkish (DOS)"},
        {860, "CP860", "OEM Portuguese; Portuguese (DOS)"},
        {861, "CP861", "OEM Icelandic; Icelandic (DOS)"},
        {862, "CP862", "OEM Hebrew; Hebrew (DOS)"},
        {863, "CP863", "OEM French Canadian; French Canadian (DOS)"},
        {864, "CP864", "OEM Arabic; Arabic (864)"},
        {865, "CP865", "OEM Nordic; Nordic (DOS)"},
        {866, "CP866", "OEM Russian; Cyrillic (DOS)"},
        {869, "CP869", "OEM Modern Greek; Greek, Modern (DOS)"},
        {874, "CP874", "ANSI/OEM Thai; Thai (Windows)"},
        {932, "CP932", "ANSI/OEM Japanese; Japanese (Shift-JIS)"},
        {936, "CP936", "ANSI/OEM Simplified Chinese; Chinese Simplified (GB2312)"},
        {949, "CP949", "ANSI/OEM Korean (Unified Hangul Code)"},
        {950, "CP950", "ANSI/OEM Traditional Chinese; Chinese Traditional (Big5)"},
        {1250, "CP1250", "ANSI Central European; Central European (Windows)"},
        {1251, "CP1251", "ANSI Cyrillic; Cyrillic (Windows)"},
        {1252, "CP1252", "ANSI Latin 1; Western European (Windows)"},
        {1253, "CP1253", "ANSI Greek; Greek (Windows)"},
        {1254, "CP1254", "ANSI Turkish; Turkish (Windows)"},
        {1255, "CP1255", "ANSI Hebrew; Hebrew (Windows)"},
        {1256, "CP1256", "ANSI Arabic; Arabic (Windows)"},
        {1257, "CP1257", "ANSI Baltic; Baltic (Windows)"},
        {1258, "CP1258", "ANSI/OEM Vietnamese; Vietnamese (Windows)"},
        {10000, "MACINTOSH", "MAC Roman; Western European (Mac)"},
        {20866, "KOI8-R", "Russian (KOI8-R); Cyrillic (KOI8-R)"},
        {21866, "KOI8-U", "Ukrainian (KOI8-U); Cyrillic (KOI8-U)"},
        {28591, "ISO-8859-1", "ISO 8859-1 Latin 1; Western European (ISO)"},
        {28592, "ISO-8859-2", "ISO 8859-2 Central European; Central European (ISO)"},
        {28593, "ISO-8859-3", "ISO 8859-3 Latin 3"},
        {28594, "ISO-8859-4", "ISO 8859-4 Baltic"},
        {28595, "ISO-8859-5", "ISO 8859-5 Cyrillic"},
        {28596, "ISO-8859-6", "ISO 8859-6 Arabic"},
        {28597, "ISO-8859-7", "ISO 8859-7 Greek"},
        {28598, "ISO-8859-8", "ISO 8859-8 Hebrew; Hebrew (ISO-Visual)"},
        {28599, "ISO-8859-9", "ISO 8859-9 Turkish"},
        {28603, "ISO-8859-13", "ISO 8859-13 Estonian"},
        {28605, "ISO-8859-15", "ISO 8859-15 Latin 9"},
        {65001, "UTF-8", "Unicode (UTF-8)"},
    };
    return entries;
}

QStringList comboLines()
{
    QStringList lines;
    for (const Entry& e : builtin())
        lines << QStringLiteral("%1 - %2 - %3")
                     .arg(QString::number(e.number).rightJustified(3, QLatin1Char('0')), QLatin1String(e.name),
                          QLatin1String(e.description));
    return lines;
}

std::optional<int> numberOf(const QString& line)
{
    bool ok = false;
    const int n = line.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int systemCodePage()
{
    const QString name = LegacyCodePage::name();
    for (const Entry& e : builtin())
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.number;
    // "windows-1250", "cp1250": the digits at its end.
    qsizetype i = name.size();
    while (i > 0 && name.at(i - 1).isDigit())
        --i;
    bool ok = false;
    const int n = name.mid(i).toInt(&ok);
    return ok ? n : 1250;
}

QString nameOf(int number)
{
    for (const Entry& e : builtin())
        if (e.number == number)
            return QLatin1String(e.name);
    return {};
}

int documentPage(const QString& stored, Encoding encoding)
{
    bool ok = false;
    const int page = stored.toInt(&ok);
    if (ok && page > 0)
        return page;
    return encoding.codec == Encoding::Ansi ? systemCodePage() : kUtf8;
}

int proposedTarget(int source)
{
    return source == kUtf8 ? systemCodePage() : kUtf8;
}

std::optional<Reread> reread(const QString& text, int from, int to, QString* error)
{
    const TextCodec source(nameOf(from)), target(nameOf(to));
    const bool sourceKnown = !nameOf(from).isEmpty() && source.isValid();
    if (!sourceKnown || nameOf(to).isEmpty() || !target.isValid()) {
        if (error)
            *error = QStringLiteral("Ismeretlen kódlap: %1").arg(sourceKnown ? to : from);
        return std::nullopt;
    }
    QString missing;
    const QByteArray bytes = bytesOf(source, text, missing);
    Reread result{target.decode(bytes), {}};
    QByteArray back;
    if (!missing.isEmpty())
        result.loss =
            QStringLiteral("A szöveg olyan karaktert tartalmaz („%1”), amely nem szerepel a(z) %2 kódlapon.").arg(missing).arg(from);
    else if (!target.encode(result.text, back) || source.decode(back) != text)
        result.loss = QStringLiteral("A szöveg bájtjai nem olvashatók hiánytalanul a(z) %1 kódlapon.").arg(to);
    return result;
}

} // namespace CodePages
