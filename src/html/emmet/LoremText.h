#pragma once
// Placeholder text: "Lorem Ipsum " followed by words drawn from a word list (one lower-case
// word a line), with now and then a punctuation mark that may capitalise the next word.
#include <QString>
#include <QStringList>
#include <functional>

class LoremText
{
public:
    // `wordFile` is read the first time words are needed; a missing file gives no words.
    explicit LoremText(const QString& wordFile = QString());

    // `count` words (at least the two fixed ones) ending with ".".
    QString generate(int count);

    void setWords(const QStringList& words)
    {
        m_words = words;
        m_loaded = true;
    }
    const QStringList& words();
    // Uniform random numbers in [0, bound); tests fix them.
    void setRandom(std::function<int(int bound)> random) { m_random = std::move(random); }

private:
    QString m_file;
    QStringList m_words;
    bool m_loaded = false;
    std::function<int(int)> m_random;
};
