/*
 * Converts Hungarian accented letters by running one table over the text, each row holding a
 * letter with its HTML entity, its ASCII notation and its plain letter. The mode picks which
 * column is searched for and which one is written, so a new letter needs only a new row.
 */
#include "editor/commands/AccentConverter.h"

namespace {
// The strings have to stay ASCII, since they are read as Latin-1 when replaced.
struct Accent
{
    char16_t letter;
    const char* entity;
    const char* notation;
    char plain;
    const char* namedEntity = nullptr; // a second entity of the same letter, read back too
};

// ő, ű, Ő and Ű are no Latin-1 letters: their entities are the numeric references, never
// "&otilde;" or "&ucirc;" (which are õ and û).
const Accent kAccents[] = {
    {u'á', "&aacute;", "a'", 'a'},
    {u'é', "&eacute;", "e'", 'e'},
    {u'í', "&iacute;", "i'", 'i'},
    {u'ó', "&oacute;", "o'", 'o'},
    {u'ú', "&uacute;", "u'", 'u'},
    {u'ö', "&ouml;", "o:", 'o'},
    {u'ő', "&#337;", "o\"", 'o', "&odblac;"},
    {u'ü', "&uuml;", "u:", 'u'},
    {u'ű', "&#369;", "u\"", 'u', "&udblac;"},
    {u'Á', "&Aacute;", "A'", 'A'},
    {u'É', "&Eacute;", "E'", 'E'},
    {u'Í', "&Iacute;", "I'", 'I'},
    {u'Ó', "&Oacute;", "O'", 'O'},
    {u'Ú', "&Uacute;", "U'", 'U'},
    {u'Ö', "&Ouml;", "O:", 'O'},
    {u'Ő', "&#336;", "O\"", 'O', "&Odblac;"},
    {u'Ü', "&Uuml;", "U:", 'U'},
    {u'Ű', "&#368;", "U\"", 'U', "&Udblac;"},
};
} // namespace

// Each row makes a pass over the result of the rows before it. What is written for a letter is
// pure ASCII, so no later row finds a letter in it. "fű" becomes "fu"" in the notation and returns
// as "fű". Stripping cannot be undone, as ó, ö and ő all become "o".
QString AccentConverter::convert(int mode, const QString& text)
{
    if (mode < ToEntities || mode > StripAccents)
        return text;
    QString out = text;
    for (const Accent& a : kAccents) {
        const QString letter(QChar(a.letter));
        switch (mode) {
        case ToEntities:
            out.replace(letter, QLatin1String(a.entity));
            break;
        case FromEntities:
            out.replace(QLatin1String(a.entity), letter);
            // Writing uses the numeric reference only, so "&odblac;" read here and converted again
            // comes out as "&#337;".
            if (a.namedEntity)
                out.replace(QLatin1String(a.namedEntity), letter);
            break;
        case ToNotation:
            out.replace(letter, QLatin1String(a.notation));
            break;
        case FromNotation:
            out.replace(QLatin1String(a.notation), letter);
            break;
        case StripAccents:
            out.replace(letter, QChar(QLatin1Char(a.plain)));
            break;
        }
    }
    return out;
}
