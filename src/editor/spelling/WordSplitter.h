#pragma once
// Splits text into the words a spelling dictionary checks, the way Hunspell's own text
// checker does: letters with their combining marks and the dictionary's extra word characters
// (WORDCHARS) make words; an apostrophe between two word characters belongs to the word when
// the dictionary counts an apostrophe as a word character, one at a word's edge or alone never
// does; a colon ending a word is dropped; web addresses, mail addresses and paths are not words.
#include <QList>
#include <QString>
#include <QStringView>

class WordSplitter
{
public:
    struct Span
    {
        qsizetype position = 0;
        qsizetype length = 0;
    };

    explicit WordSplitter(const QString& wordCharacters = QString());

    QList<Span> split(QStringView text) const;
    // The words themselves.
    QStringList words(QStringView text) const;

    bool isWordCharacter(QChar c) const;

private:
    void splitLine(QStringView text, qsizetype offset, QList<Span>& out) const;

    QString m_extra;
    bool m_apostrophe = false;            // "'" inside words
    bool m_typographicApostrophe = false; // U+2019 inside words
};
