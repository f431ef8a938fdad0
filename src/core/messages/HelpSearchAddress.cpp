/*
 * Builds a help look-up address: the target picks an address row, and fillPlaces() sets the
 * percent-encoded phrase into it.
 */
#include "core/messages/HelpSearchAddress.h"

#include <QUrl>

#include "utils/TextPlaces.h"

namespace frame {

QString helpSearchAddress(int target, const QString& phrase, const QString& languageCode, const std::function<QString(int)>& referenceUrl)
{
    // Tested first, because an empty std::function throws when called.
    if (phrase.isEmpty() || !referenceUrl)
        return {};
    const QString word = QString::fromLatin1(QUrl::toPercentEncoding(phrase));
    const bool hu = languageCode == QLatin1String("hu");
    switch (target) {
    case 1:
        return fillPlaces(referenceUrl(39), {word});
    case 2:
        // For "hu" the fills are "hu.", the phrase and "hu"; otherwise an empty prefix, the phrase
        // and "en".
        return fillPlaces(referenceUrl(40),
                          {hu ? QStringLiteral("hu.") : QString(), word, hu ? QStringLiteral("hu") : QStringLiteral("en")});
    case 3:
        return fillPlaces(referenceUrl(41), {word});
    case 4:
        return fillPlaces(referenceUrl(42), {word});
    case 5:
        return fillPlaces(referenceUrl(43), {word});
    default:
        return {};
    }
}

} // namespace frame
