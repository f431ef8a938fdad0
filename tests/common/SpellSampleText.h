#pragma once
// A made-up text for spelling checks: words drawn from a Hunspell word list, some of them
// misspelt, in sentences with capitals, commas and full stops, a dozen words a line. The same
// seed gives the same text. Shared by the spelling tests and the spelling bench.
#include <QFile>
#include <QString>
#include <QStringList>
#include <random>

namespace SpellSample {

// The stems of a UTF-8 word list (".dic"): the part before "/" and before any blank, only
// words of letters, at least two of them.
inline QStringList stems(const QString& dicPath)
{
    QFile f(dicPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    f.readLine(); // the word count
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        qsizetype end = 0;
        while (end < line.size() && line.at(end) != u'/' && !line.at(end).isSpace())
            ++end;
        const QString word = line.left(end);
        if (word.size() < 2)
            continue;
        bool letters = true;
        for (QChar c : word)
            letters = letters && c.isLetter();
        if (letters)
            out.append(word);
    }
    return out;
}

// `count` words; about one in twenty-five is misspelt (two letters swapped, one dropped or
// one doubled).
inline QString text(const QStringList& stems, int count, unsigned seed)
{
    if (stems.isEmpty())
        return QString();
    std::mt19937 random(seed);
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    QString out;
    out.reserve(count * 9);
    int sentence = 0;
    int onLine = 0;
    for (int i = 0; i < count; ++i) {
        QString word = stems.at(below(int(stems.size())));
        if (below(25) == 0 && word.size() > 3) {
            const int at = 1 + below(int(word.size()) - 2);
            switch (below(3)) {
            case 0:
                std::swap(word[at], word[at + 1]);
                break;
            case 1:
                word.remove(at, 1);
                break;
            default:
                word.insert(at, word.at(at));
                break;
            }
        }
        if (sentence == 0)
            word[0] = word.at(0).toUpper();
        out += word;
        ++sentence;
        ++onLine;
        if (sentence > 4 && below(8) == 0) {
            out += QLatin1Char('.');
            sentence = 0;
        } else if (below(10) == 0) {
            out += QLatin1Char(',');
        }
        if (onLine >= 12) {
            out += QLatin1Char('\n');
            onLine = 0;
        } else {
            out += QLatin1Char(' ');
        }
    }
    out += QLatin1Char('\n');
    return out;
}

} // namespace SpellSample
