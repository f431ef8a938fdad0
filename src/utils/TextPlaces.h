#pragma once
// The "%s" places of a text: the interface's numbered texts, code templates, a user's masks.
#include <QString>
#include <QStringList>

// Fills the "%s" places of `text` in order, each with the next value. When the values run out,
// the last one fills every remaining place, so one value fills them all (most texts want line
// breaks in every place); without values the places are removed, so no bare "%s" is ever shown.
// Values beyond the places are ignored. A value goes in as it is: a "%s" inside it is no place.
QString fillPlaces(const QString& text, const QStringList& values);
inline QString fillPlaces(const QString& text, const QString& value)
{
    return fillPlaces(text, QStringList{value});
}
