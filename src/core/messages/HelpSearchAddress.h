#pragma once
// The web look-up of a help phrase.
#include <QString>
#include <functional>

namespace frame {

// Address of the web look-up of a help phrase: targets 1 web search, 2 PHP manual,
// 3 encyclopedia, 4 standards body, 5 JavaScript reference (address rows 39 to 43). The phrase is
// percent-encoded before it goes into the address. Empty for an empty phrase or another target.
QString helpSearchAddress(int target, const QString& phrase, const QString& languageCode, const std::function<QString(int)>& referenceUrl);

} // namespace frame
