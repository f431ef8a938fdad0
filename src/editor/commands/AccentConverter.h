#pragma once
// Converts the Hungarian accented letters of a text: into HTML entities and back, into a
// plain-ASCII notation ("a'", "o:", "o\"") and back, or strips the accents. Every pair of the
// table is replaced literally and case-sensitively, in table order, over the whole text.
#include <QString>

class AccentConverter
{
public:
    enum Mode {
        ToEntities = 1,   // á -> "&aacute;", ő -> "&#337;"
        FromEntities = 2, // the entities above (and "&odblac;" and friends) back to letters
        ToNotation = 3,   // á -> "a'", ö -> "o:", ő -> "o\""
        FromNotation = 4, // the notation back to letters, wherever it occurs
        StripAccents = 5, // á -> "a", Ő -> "O"
    };

    // Any other mode returns the text unchanged.
    static QString convert(int mode, const QString& text);
};
