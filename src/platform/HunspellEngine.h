#pragma once
// One Hunspell dictionary (an affix file and a word list) from the linked library. Words
// cross here in UTF-16 and travel to the library in the dictionary's own encoding.
// Like the library, an engine serves one thread at a time.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/TextCodec.h"

class Hunspell;

class HunspellEngine
{
public:
    // Null, with `error` set, when a file cannot be read or is not a dictionary of its kind.
    // The library reads both files whole here; they may be removed once this returns.
    static std::unique_ptr<HunspellEngine> open(const QString& affixPath, const QString& dicPath, QString* error = nullptr);
    ~HunspellEngine();

    bool spell(const QString& word) const;
    QStringList suggest(const QString& word) const;
    QStringList analyze(const QString& word) const;
    QStringList stem(const QString& word) const;

    // The encoding the affix file declares (its SET line; ISO8859-1 without one).
    QString encoding() const { return m_codec.encoding(); }
    // The characters besides letters that belong to words (the affix file's WORDCHARS).
    QString wordCharacters() const { return m_wordCharacters; }

private:
    HunspellEngine(std::unique_ptr<Hunspell> hunspell, const QString& encoding);
    QStringList decodeAll(const std::vector<std::string>& items) const;

    std::unique_ptr<Hunspell> m_hunspell;
    TextCodec m_codec;
    QString m_wordCharacters;
};
