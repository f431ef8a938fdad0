/*
 * Compares text and mask from left to right and, on a mismatch, goes back to the latest star and
 * lets it cover more.
 */
#include "utils/Wildcards.h"
#include <QDir>
#include <QVector>

bool matchWildcard(const QString& text, const QString& mask, bool* tooManyStars)
{
    if (tooManyStars)
        *tooManyStars = false;
    struct Star
    {
        qsizetype maskPos;
        qsizetype textPos;
    };
    QVector<Star> stars;
    qsizetype t = 0, m = 0;
    const qsizetype tn = text.size(), mn = mask.size();
    for (;;) {
        if (m < mn && mask.at(m) == u'*') {
            if (stars.size() == 8) {
                if (tooManyStars)
                    *tooManyStars = true;
                return false;
            }
            // A star first covers nothing; textPos is where the text behind its run begins.
            stars.append({m, t});
            ++m;
            continue;
        }
        if (t == tn && m == mn)
            return true;
        if (t < tn && m < mn && (mask.at(m) == u'?' || mask.at(m) == text.at(t))) {
            ++t;
            ++m;
            continue;
        }
        // Mismatch: the latest star that can still grow takes one more character.
        while (!stars.isEmpty() && stars.last().textPos >= tn)
            stars.removeLast();
        if (stars.isEmpty())
            return false;
        Star& s = stars.last();
        // For "aab" and "*ab" the empty run fails at the second "a"; grown to one character, it
        // leaves "ab", which matches.
        ++s.textPos;
        t = s.textPos;
        m = s.maskPos + 1;
    }
}
