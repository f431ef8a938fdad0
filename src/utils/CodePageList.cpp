/*
 * Holds a fixed table of code pages and turns it, or the lines of an edited list, into entries of
 * number, name and description. builtin() copies the table into a shared list, from which
 * builtinLines() makes text by way of line(); parse() reads such text back. The iconv name takes
 * no part in this: an entry has no field for it, and iconvName() looks it up in the table by
 * number. The one state is that list, filled at the first call of builtin() and constant
 * afterwards.
 */
#include "utils/CodePageList.h"

namespace CodePageList {

namespace {
// One row of the table. The number is the key: names do not tell rows apart once case is ignored
// ("EUC-JP" is 20932, "euc-jp" is 51932), and one iconv name may serve several rows, as EUC-KR
// does for 20949 and 51949. The strings are literals, so the pointers stay good for the whole run.
struct Builtin
{
    // Positive in every row, as parse() drops a line whose number is zero or less. It must also be
    // unique, since iconvName() stops at the first row that has it.
    int number;
    const char* name;
    // What iconvName() returns, often not the same as the name: 932 is listed as shift_jis but
    // read as CP932. The UTF-16 and UTF-32 rows name their byte order (UTF-16LE for 1200), because
    // plain UTF-16 leaves it to a byte order mark or a default.
    const char* iconv;
    const char* description;
};

// The Windows code-page identifiers that iconv reads (checked against glibc's iconv): the
// Mac pages other than Roman, Cyrillic, Ukrainian, Central European and Icelandic, the Taiwan
// pages 20000-20005, ISCII, HZ, the Arabic 710 and 720, the EBCDIC 20833, 20924, 50931 and 50936,
// Europa 3, the deprecated 21027 and the SO/SI form of ISO 2022 Japanese (50222) it lacks.
// Thai EBCDIC (20838) is read as its euro form IBM-1160.
constexpr Builtin kPages[] = {
    {37, "IBM037", "IBM037", "IBM EBCDIC US-Canada"},
    {437, "IBM437", "IBM437", "OEM United States"},
    {500, "IBM500", "IBM500", "IBM EBCDIC International"},
    {708, "ASMO-708", "ASMO-708", "Arabic (ASMO 708)"},
    {709, "ASMO_449", "ASMO_449", "Arabic (ASMO-449+, BCON V4)"},
    {737, "ibm737", "CP737", "OEM Greek (formerly 437G); Greek (DOS)"},
    {775, "ibm775", "CP775", "OEM Baltic; Baltic (DOS)"},
    {850, "ibm850", "IBM850", "OEM Multilingual Latin 1; Western European (DOS)"},
    {852, "ibm852", "IBM852", "OEM Latin 2; Central European (DOS)"},
    {855, "IBM855", "IBM855", "OEM Cyrillic (primarily Russian)"},
    {857, "ibm857", "IBM857", "OEM Turkish; Turkish (DOS)"},
    {858, "IBM00858", "IBM858", "OEM Multilingual Latin 1 + Euro symbol"},
    {860, "IBM860", "IBM860", "OEM Portuguese; Portuguese (DOS)"},
    {861, "ibm861", "IBM861", "OEM Icelandic; Icelandic (DOS)"},
    {862, "DOS-862", "IBM862", "OEM Hebrew; Hebrew (DOS)"},
    {863, "IBM863", "IBM863", "OEM French Canadian; French Canadian (DOS)"},
    {864, "IBM864", "IBM864", "OEM Arabic; Arabic (864)"},
    {865, "IBM865", "IBM865", "OEM Nordic; Nordic (DOS)"},
    {866, "cp866", "CP866", "OEM Russian; Cyrillic (DOS)"},
    {869, "ibm869", "IBM869", "OEM Modern Greek; Greek, Modern (DOS)"},
    {870, "IBM870", "IBM870", "IBM EBCDIC Multilingual/ROECE (Latin 2); IBM EBCDIC Multilingual Latin 2"},
    {874, "windows-874", "CP874", "ANSI/OEM Thai (ISO 8859-11); Thai (Windows)"},
    {875, "cp875", "IBM875", "IBM EBCDIC Greek Modern"},
    {932, "shift_jis", "CP932", "ANSI/OEM Japanese; Japanese (Shift-JIS)"},
    {936, "gb2312", "CP936", "ANSI/OEM Simplified Chinese (PRC, Singapore); Chinese Simplified (GB2312)"},
    {949, "ks_c_5601-1987", "CP949", "ANSI/OEM Korean (Unified Hangul Code)"},
    {950, "big5", "CP950", "ANSI/OEM Traditional Chinese (Taiwan; Hong Kong SAR, PRC); Chinese Traditional (Big5)"},
    {1026, "IBM1026", "IBM1026", "IBM EBCDIC Turkish (Latin 5)"},
    {1047, "IBM01047", "IBM1047", "IBM EBCDIC Latin 1/Open System"},
    {1140, "IBM01140", "IBM1140", "IBM EBCDIC US-Canada (037 + Euro symbol); IBM EBCDIC (US-Canada-Euro)"},
    {1141, "IBM01141", "IBM1141", "IBM EBCDIC Germany (20273 + Euro symbol); IBM EBCDIC (Germany-Euro)"},
    {1142, "IBM01142", "IBM1142", "IBM EBCDIC Denmark-Norway (20277 + Euro symbol); IBM EBCDIC (Denmark-Norway-Euro)"},
    {1143, "IBM01143", "IBM1143", "IBM EBCDIC Finland-Sweden (20278 + Euro symbol); IBM EBCDIC (Finland-Sweden-Euro)"},
    {1144, "IBM01144", "IBM1144", "IBM EBCDIC Italy (20280 + Euro symbol); IBM EBCDIC (Italy-Euro)"},
    {1145, "IBM01145", "IBM1145", "IBM EBCDIC Latin America-Spain (20284 + Euro symbol); IBM EBCDIC (Spain-Euro)"},
    {1146, "IBM01146", "IBM1146", "IBM EBCDIC United Kingdom (20285 + Euro symbol); IBM EBCDIC (UK-Euro)"},
    {1147, "IBM01147", "IBM1147", "IBM EBCDIC France (20297 + Euro symbol); IBM EBCDIC (France-Euro)"},
    {1148, "IBM01148", "IBM1148", "IBM EBCDIC International (500 + Euro symbol); IBM EBCDIC (International-Euro)"},
    {1149, "IBM01149", "IBM1149", "IBM EBCDIC Icelandic (20871 + Euro symbol); IBM EBCDIC (Icelandic-Euro)"},
    {1200, "utf-16", "UTF-16LE", "Unicode UTF-16, little endian byte order"},
    {1201, "unicodeFFFE", "UTF-16BE", "Unicode UTF-16, big endian byte order"},
    {1250, "windows-1250", "CP1250", "ANSI Central European; Central European (Windows)"},
    {1251, "windows-1251", "CP1251", "ANSI Cyrillic; Cyrillic (Windows)"},
    {1252, "windows-1252", "CP1252", "ANSI Latin 1; Western European (Windows)"},
    {1253, "windows-1253", "CP1253", "ANSI Greek; Greek (Windows)"},
    {1254, "windows-1254", "CP1254", "ANSI Turkish; Turkish (Windows)"},
    {1255, "windows-1255", "CP1255", "ANSI Hebrew; Hebrew (Windows)"},
    {1256, "windows-1256", "CP1256", "ANSI Arabic; Arabic (Windows)"},
    {1257, "windows-1257", "CP1257", "ANSI Baltic; Baltic (Windows)"},
    {1258, "windows-1258", "CP1258", "ANSI/OEM Vietnamese; Vietnamese (Windows)"},
    {1361, "Johab", "JOHAB", "Korean (Johab)"},
    {10000, "macintosh", "MACINTOSH", "MAC Roman; Western European (Mac)"},
    {10007, "x-mac-cyrillic", "MAC-CYRILLIC", "Cyrillic (Mac)"},
    {10017, "x-mac-ukrainian", "MAC-UK", "Ukrainian (Mac)"},
    {10029, "x-mac-ce", "MAC-CENTRALEUROPE", "MAC Latin 2; Central European (Mac)"},
    {10079, "x-mac-icelandic", "MAC-IS", "Icelandic (Mac)"},
    {12000, "utf-32", "UTF-32LE", "Unicode UTF-32, little endian byte order"},
    {12001, "utf-32BE", "UTF-32BE", "Unicode UTF-32, big endian byte order"},
    {20105, "x-IA5", "ISO_646.IRV:1991", "IA5 (IRV International Alphabet No. 5, 7-bit); Western European (IA5)"},
    {20106, "x-IA5-German", "ISO646-DE", "IA5 German (7-bit)"},
    {20107, "x-IA5-Swedish", "ISO646-SE", "IA5 Swedish (7-bit)"},
    {20108, "x-IA5-Norwegian", "ISO646-NO", "IA5 Norwegian (7-bit)"},
    {20127, "us-ascii", "ASCII", "US-ASCII (7-bit)"},
    {20261, "x-cp20261", "T.61-8BIT", "T.61"},
    {20269, "x-cp20269", "ISO_6937", "ISO 6937 Non-Spacing Accent"},
    {20273, "IBM273", "IBM273", "IBM EBCDIC Germany"},
    {20277, "IBM277", "IBM277", "IBM EBCDIC Denmark-Norway"},
    {20278, "IBM278", "IBM278", "IBM EBCDIC Finland-Sweden"},
    {20280, "IBM280", "IBM280", "IBM EBCDIC Italy"},
    {20284, "IBM284", "IBM284", "IBM EBCDIC Latin America-Spain"},
    {20285, "IBM285", "IBM285", "IBM EBCDIC United Kingdom"},
    {20290, "IBM290", "IBM290", "IBM EBCDIC Japanese Katakana Extended"},
    {20297, "IBM297", "IBM297", "IBM EBCDIC France"},
    {20420, "IBM420", "IBM420", "IBM EBCDIC Arabic"},
    {20423, "IBM423", "IBM423", "IBM EBCDIC Greek"},
    {20424, "IBM424", "IBM424", "IBM EBCDIC Hebrew"},
    {20838, "IBM-Thai", "IBM1160", "IBM EBCDIC Thai"},
    {20866, "koi8-r", "KOI8-R", "Russian (KOI8-R); Cyrillic (KOI8-R)"},
    {20871, "IBM871", "IBM871", "IBM EBCDIC Icelandic"},
    {20880, "IBM880", "IBM880", "IBM EBCDIC Cyrillic Russian"},
    {20905, "IBM905", "IBM905", "IBM EBCDIC Turkish"},
    {20932, "EUC-JP", "EUC-JP", "Japanese (JIS 0208-1990 and 0212-1990)"},
    {20936, "x-cp20936", "GB2312", "Simplified Chinese (GB2312); Chinese Simplified (GB2312-80)"},
    {20949, "x-cp20949", "EUC-KR", "Korean Wansung"},
    {21025, "cp1025", "IBM1025", "IBM EBCDIC Cyrillic Serbian-Bulgarian"},
    {21866, "koi8-u", "KOI8-U", "Ukrainian (KOI8-U); Cyrillic (KOI8-U)"},
    {28591, "iso-8859-1", "ISO-8859-1", "ISO 8859-1 Latin 1; Western European (ISO)"},
    {28592, "iso-8859-2", "ISO-8859-2", "ISO 8859-2 Central European; Central European (ISO)"},
    {28593, "iso-8859-3", "ISO-8859-3", "ISO 8859-3 Latin 3"},
    {28594, "iso-8859-4", "ISO-8859-4", "ISO 8859-4 Baltic"},
    {28595, "iso-8859-5", "ISO-8859-5", "ISO 8859-5 Cyrillic"},
    {28596, "iso-8859-6", "ISO-8859-6", "ISO 8859-6 Arabic"},
    {28597, "iso-8859-7", "ISO-8859-7", "ISO 8859-7 Greek"},
    {28598, "iso-8859-8", "ISO-8859-8", "ISO 8859-8 Hebrew; Hebrew (ISO-Visual)"},
    {28599, "iso-8859-9", "ISO-8859-9", "ISO 8859-9 Turkish"},
    {28603, "iso-8859-13", "ISO-8859-13", "ISO 8859-13 Estonian"},
    {28605, "iso-8859-15", "ISO-8859-15", "ISO 8859-15 Latin 9"},
    {38598, "iso-8859-8-i", "ISO-8859-8", "ISO 8859-8 Hebrew; Hebrew (ISO-Logical)"},
    {50220, "iso-2022-jp", "ISO-2022-JP", "ISO 2022 Japanese with no halfwidth Katakana; Japanese (JIS)"},
    {50221, "csISO2022JP", "ISO-2022-JP-3", "ISO 2022 Japanese with halfwidth Katakana; Japanese (JIS-Allow 1 byte Kana)"},
    {50225, "iso-2022-kr", "ISO-2022-KR", "ISO 2022 Korean"},
    {50227, "x-cp50227", "ISO-2022-CN", "ISO 2022 Simplified Chinese; Chinese Simplified (ISO 2022)"},
    {50229, "ISO-2022-CN-EXT", "ISO-2022-CN-EXT", "ISO 2022 Traditional Chinese"},
    {50930, "IBM930", "IBM930", "EBCDIC Japanese (Katakana) Extended"},
    {50933, "IBM933", "IBM933", "EBCDIC Korean Extended and Korean"},
    {50935, "IBM935", "IBM935", "EBCDIC Simplified Chinese Extended and Simplified Chinese"},
    {50937, "IBM937", "IBM937", "EBCDIC US-Canada and Traditional Chinese"},
    {50939, "IBM939", "IBM939", "EBCDIC Japanese (Latin) Extended and Japanese"},
    {51932, "euc-jp", "EUC-JP-MS", "EUC Japanese"},
    {51936, "EUC-CN", "EUC-CN", "EUC Simplified Chinese; Chinese Simplified (EUC)"},
    {51949, "euc-kr", "EUC-KR", "EUC Korean"},
    {51950, "EUC-TW", "EUC-TW", "EUC Traditional Chinese"},
    {54936, "GB18030", "GB18030", "GB18030 Simplified Chinese (4 byte); Chinese Simplified (GB18030)"},
    {65000, "utf-7", "UTF-7", "Unicode (UTF-7)"},
    {65001, "utf-8", "UTF-8", "Unicode (UTF-8)"},
};
} // namespace

// Built from the table on the first call and returned by reference, so a caller may keep the
// reference but cannot change the list. The order is the table's, ascending by number.
const QList<Entry>& builtin()
{
    static const QList<Entry> entries = [] {
        QList<Entry> out;
        // QLatin1String reads one byte as one character, so the table's texts have to stay within
        // Latin-1; a letter stored as UTF-8 would come out as two or more wrong characters.
        for (const Builtin& b : kPages)
            out.append({b.number, QLatin1String(b.name), QLatin1String(b.description)});
        return out;
    }();
    return entries;
}

// The lines carry no line ends, so whoever writes them to a file has to add them.
QStringList builtinLines()
{
    QStringList out;
    for (const Entry& e : builtin())
        out << line(e);
    return out;
}

QString line(const Entry& entry)
{
    // Pads with zeros up to three digits and never cuts: 37 gives "037 |IBM037 |IBM EBCDIC
    // US-Canada", while 65001 keeps its five digits. The space before each bar is only layout,
    // since parse() trims it away.
    return QString::number(entry.number).rightJustified(3, QLatin1Char('0')) + QStringLiteral(" |") + entry.name + QStringLiteral(" |")
        + entry.description;
}

// Reads what line() writes, and looser text too: spaces round the fields do not matter, and a
// missing name or description becomes empty. Entries keep the order of the lines, and a number
// listed twice gives two entries.
QList<Entry> parse(const QStringList& lines)
{
    QList<Entry> out;
    for (const QString& l : lines) {
        // split() returns at least one part even for an empty line, so first() below is valid.
        const QStringList parts = l.split(QLatin1Char('|'));
        bool ok = false;
        // toInt() reads base 10 here, so the zeros that line() puts in front do no harm: "037"
        // gives 37, not an octal 31. Text that is no number, or one too big for an int, sets ok to
        // false.
        const int number = parts.first().trimmed().toInt(&ok);
        if (!ok || number <= 0)
            continue;
        // value(1) gives an empty string when the line has no bar, where at(1) would run past the
        // end. Everything after the second bar is joined again, so a description with bars
        // survives: "900 |x |a|b" gives "a|b".
        out.append({number, parts.value(1).trimmed(), parts.mid(2).join(QLatin1Char('|')).trimmed()});
    }
    return out;
}

// Looks through the table first, so a built-in number wins over whatever name the caller passes:
// 852 gives IBM852 even when the list calls it something else. A number outside the table gives
// the listed name, trimmed, which is empty when the caller gave none.
QString iconvName(int number, const QString& listedName)
{
    for (const Builtin& b : kPages)
        if (b.number == number)
            return QLatin1String(b.iconv);
    return listedName.trimmed();
}

} // namespace CodePageList
