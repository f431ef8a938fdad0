/*
 * Translates between locale codes and numeric language identifiers by scanning one constant table
 * in both directions. fromLocale() goes from code to number and falls back twice, so it gives a
 * number for every input; name() goes from number to code and asks QLocale for the language's own
 * name. Row order affects both results, so moving or inserting a row can change them.
 */
#include "editor/spelling/LanguageIds.h"

#include <QLocale>
#include <iterator>

namespace {

struct Row
{
    // Two letters, optionally followed by a hyphen and a region; name() cuts the code at these
    // fixed positions.
    const char16_t* code;
    int id;
};

// Searched top down: where a code or an identifier occurs twice, the first row wins.
const Row Rows[] = {
    {u"af", 1078},     {u"sq", 1052},     {u"ar-sa", 1025},  {u"ar-iq", 2049},  {u"ar-eg", 3073},  {u"ar-ly", 4097},  {u"ar-dz", 5121},
    {u"ar-ma", 6145},  {u"ar-tn", 7169},  {u"ar-om", 8193},  {u"ar-ye", 9217},  {u"ar-sy", 10241}, {u"ar-jo", 11265}, {u"ar-lb", 12289},
    {u"ar-kw", 13313}, {u"ar-ae", 14337}, {u"ar-bh", 15361}, {u"ar-qa", 16385}, {u"eu", 1069},     {u"be", 1059},     {u"bg", 1026},
    {u"ca", 1027},     {u"zh", 1028},     {u"zh-tw", 1028},  {u"zh-cn", 2052},  {u"zh-hk", 3076},  {u"zh-sg", 4100},  {u"hr", 1050},
    {u"cs", 1029},     {u"da", 1030},     {u"nl-nl", 1043},  {u"nl-be", 2067},  {u"en-us", 1033},  {u"en-uk", 2057},  {u"en-gb", 2057},
    {u"en-au", 3081},  {u"en-ca", 4105},  {u"en-nz", 5129},  {u"en-ie", 6153},  {u"en-za", 7177},  {u"en-jm", 8201},  {u"en-cb", 9225},
    {u"en-bz", 10249}, {u"en-tt", 11273}, {u"et", 1061},     {u"fo", 1080},     {u"fa", 1065},     {u"fi", 1035},     {u"fr-fr", 1036},
    {u"fr-be", 2060},  {u"fr-ca", 3084},  {u"fr-ch", 4108},  {u"fr-lu", 5132},  {u"de-de", 1031},  {u"de-ch", 2055},  {u"de-at", 3079},
    {u"de-lu", 4103},  {u"de-li", 5127},  {u"el", 1032},     {u"he", 1037},     {u"hu", 1038},     {u"is", 1039},     {u"id", 1057},
    {u"it-it", 1040},  {u"it-ch", 2064},  {u"ja", 1041},     {u"ko", 1042},     {u"ko-ko", 1042},  {u"ko-kp", 2066},  {u"lv", 1062},
    {u"lt", 1063},     {u"no", 1044},     {u"no-no", 2068},  {u"pl", 1045},     {u"pt-pt", 2070},  {u"pt-br", 1046},  {u"ro", 1048},
    {u"ru", 1049},     {u"sr", 1050},     {u"sr", 2074},     {u"sr", 3098},     {u"sk", 1051},     {u"sl", 1060},     {u"es", 1034},
    {u"es-mx", 2058},  {u"es", 3082},     {u"es-gt", 4106},  {u"es-cr", 5130},  {u"es-pa", 6154},  {u"es-do", 7178},  {u"es-ve", 8202},
    {u"es-co", 9226},  {u"es-pe", 10250}, {u"es-ar", 11274}, {u"es-ec", 12298}, {u"es-cl", 13322}, {u"es-uy", 14346}, {u"es-py", 15370},
    {u"es-bo", 16394}, {u"es-sv", 17418}, {u"es-hn", 18442}, {u"es-ni", 19466}, {u"es-pr", 20490}, {u"sv", 1053},     {u"sv-fi", 2077},
    {u"th", 1054},     {u"tr", 1055},     {u"uk", 1058},     {u"vi", 1066},
};

} // namespace

namespace LanguageIds {

int fromLocale(const QString& code)
{
    // The exact pass must finish before the prefix pass starts: by prefix alone "de-AT" would stop
    // at "de-de" (1031) and never reach its own 3079.
    for (const Row& r : Rows) {
        if (code.compare(QStringView(r.code), Qt::CaseInsensitive) == 0)
            return r.id;
    }
    // "hu-HU" has no row of its own, so its "hu" finds 1038; "de-DE de-AT" likewise gives 1031. A
    // code shorter than two letters skips this pass and gets 1033.
    const QString two = code.left(2);
    if (two.size() == 2) {
        for (const Row& r : Rows) {
            if (two.compare(QStringView(r.code).left(2), Qt::CaseInsensitive) == 0)
                return r.id;
        }
    }
    return 1033;
}

QString name(int languageId)
{
    QLocale locale;
    if (languageId == 0 || languageId == Unknown) {
        // For a "C" system locale name() calls itself once; 1033 is listed, so that call takes the
        // other branch and ends.
        locale = QLocale::system();
        // The bare "C" locale names no language: English stands for it.
        if (locale.language() == QLocale::C)
            return name(1033);
    } else {
        const Row* found = nullptr;
        for (const Row& r : Rows) {
            if (r.id == languageId) {
                found = &r;
                break;
            }
        }
        if (!found)
            return QString();
        // 2057 finds "en-uk" before "en-gb"; 1038 finds "hu", whose mid(3) is empty, so its
        // territory stays open.
        const QString code = QString::fromUtf16(found->code);
        const QLocale::Language language = QLocale::codeToLanguage(code.left(2));
        // "en-uk" stands for Great Britain.
        const QString region = code.mid(3).compare(QLatin1String("uk"), Qt::CaseInsensitive) == 0 ? QStringLiteral("gb") : code.mid(3);
        const QLocale::Territory territory = region.isEmpty() ? QLocale::AnyTerritory : QLocale::codeToTerritory(region);
        locale = QLocale(language, territory);
        // QLocale falls back to another locale when it has no data for the language; the bare code
        // is returned then instead of another language's name.
        if (locale.language() != language)
            return code;
    }
    QString text = locale.nativeLanguageName();
    if (text.isEmpty())
        text = QLocale::languageToString(locale.language());
    return text.left(79);
}

} // namespace LanguageIds
