/*
 * Makes filler text of a wanted word count: a fixed two-word start, then random picks from a word
 * file that is read on first use.
 */
#include "html/emmet/LoremText.h"

#include <QFile>
#include <QRandomGenerator>

LoremText::LoremText(const QString& wordFile)
    : m_file(wordFile), m_random([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{}

const QStringList& LoremText::words()
{
    // An empty list is read again on the next call, so a word file that could not be opened at
    // first is still picked up later.
    if (!m_loaded || m_words.isEmpty()) {
        m_loaded = true;
        QFile f(m_file);
        if (!m_file.isEmpty() && f.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(f.readAll());
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                const QString w = line.trimmed();
                if (!w.isEmpty())
                    m_words.append(w);
            }
        }
    }
    return m_words;
}

QString LoremText::generate(int count)
{
    const QStringList& list = words();
    static const QString marks = QStringLiteral(",.;!?");
    QString text = QStringLiteral("Lorem Ipsum ");
    bool capital = false;
    // Counting starts at 3 because the fixed start supplies two words: a count of 5 draws three. A
    // count below 3 or an empty list leaves "Lorem Ipsum.", and no draw has bound 0.
    for (int n = 3; n <= count && !list.isEmpty(); ++n) {
        QString word = list.at(m_random(int(list.size())));
        if (capital && !word.isEmpty() && word.at(0) > QLatin1Char('Z')) {
            word[0] = word.at(0).toUpper();
            capital = false;
        }
        // About one word in eight is followed by a mark; never the last one.
        if (n < count && m_random(60) < 8) {
            const QChar mark = marks.at(m_random(int(marks.size())));
            word += mark;
            if (mark != QLatin1Char(','))
                capital = true;
        }
        text += word + QLatin1Char(' ');
    }
    // Trimming drops the last word's blank so the full stop touches it.
    return text.trimmed() + QLatin1Char('.');
}
