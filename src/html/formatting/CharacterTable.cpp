/*
 * Decodes the legacy code page byte by byte and writes a character as a numeric reference.
 */
#include "html/formatting/CharacterTable.h"

#include "utils/LegacyCodePage.h"

namespace characterTable {

QStringList codePageCharacters(const QString& codec)
{
    QStringList characters;
    characters.reserve(kLastCode - kFirstCode + 1);
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const QString text = LegacyCodePage::toUnicode(QByteArray(1, char(code)), codec);
        // A code the page leaves undefined decodes to the replacement character or a control.
        const bool printable =
            text.size() == 1 && text.at(0) != QChar::ReplacementCharacter && text.at(0).category() != QChar::Other_Control;
        // An unprintable code keeps its place as an empty entry, because CharacterPanel::fill
        // derives the cell from the index.
        characters << (printable ? text : QString());
    }
    return characters;
}

QString characterReference(const QString& character)
{
    if (character.isEmpty())
        return {};
    // toUcs4 joins a surrogate pair into one code point; of a longer text just the first character
    // counts.
    return QStringLiteral("&#%1;").arg(character.toUcs4().constFirst());
}

} // namespace characterTable
