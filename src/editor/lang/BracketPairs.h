#pragma once
// Brackets typed in pairs. The pairs come from setting 91: triples of the opening character,
// "1" (on) or "0" (off) and the closing character; quotes always pair.
#include <QChar>
#include <QString>

namespace BracketPairs {
// The closing partner of `ch`; "" when it has none. A setting that is empty or not whole
// triples gives the default pairs "(1)[1]{1}".
QString partnerOf(QChar ch, const QString& pairsSetting);
// False when the text starts with a control character, a blank or one of
// ( ) , . / : ; < = > ? \ " ' - [ ] { } (a partner may follow it); true otherwise, and for "".
bool startsWithWordCharacter(const QString& text);
} // namespace BracketPairs
