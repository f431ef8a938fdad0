#pragma once
// The text the search benchmarks work on: 10 million characters of HTML-like Hungarian text in
// lines of about 100 characters, each holding the word "alma" once, so 100,000 hits in all.
#include <QString>

#include "SmokeRun.h"

namespace bench {

inline const qsizetype kChars = sized<qsizetype>(10'000'000, 100'000);
inline const int kHits = sized(100'000, 1'000);

inline const QString& sampleText()
{
    static const QString text = [] {
        const QString line = QString::fromUtf8("<p class=\"x\">Árvíztűrő tükörfúrógép, alma és körte; ");
        const QString filler = QString::fromUtf8("szép őszi délután a kertben ülünk.\r\n");
        QString t;
        t.reserve(kChars + 256);
        const qsizetype per = kChars / kHits;
        while (t.size() < kChars) {
            const qsizetype start = t.size();
            t += line;
            while (t.size() - start < per)
                t += filler.left(per - (t.size() - start));
        }
        t.truncate(kChars);
        return t;
    }();
    return text;
}

} // namespace bench
