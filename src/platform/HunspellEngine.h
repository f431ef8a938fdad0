#pragma once
// One Hunspell dictionary (an affix file and a word list) through the library's C interface,
// opened with the first dictionary (LazyLibrary). Words cross here in UTF-16 and travel to the
// library in the dictionary's own encoding.
// Like the library, an engine serves one thread at a time.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/TextCodec.h"

struct Hunhandle;
struct HunspellLibrary;

class HunspellEngine
{
public:
    // Null, with `error` set, when the library cannot be opened or a file cannot be read or is
    // not a dictionary of its kind. The library reads both files whole here; they may be removed
    // once this returns.
    static std::unique_ptr<HunspellEngine> open(const QString& affixPath, const QString& dicPath, QString* error = nullptr);
    ~HunspellEngine();
    HunspellEngine(const HunspellEngine&) = delete;
    HunspellEngine& operator=(const HunspellEngine&) = delete;

    bool spell(const QString& word) const;
    QStringList suggest(const QString& word) const;
    QStringList analyze(const QString& word) const;
    QStringList stem(const QString& word) const;

    // The encoding the affix file declares (its SET line; ISO8859-1 without one).
    QString encoding() const { return m_codec.encoding(); }
    // The characters besides letters that belong to words (the affix file's WORDCHARS).
    QString wordCharacters() const { return m_wordCharacters; }

private:
    HunspellEngine(const HunspellLibrary& library, Hunhandle* handle, const QString& encoding);
    // A word in the dictionary's encoding, NUL-terminated for the C interface; false when the
    // encoding cannot hold it.
    bool encode(const QString& word, QByteArray& bytes) const;
    // The list the library made (freed here), decoded.
    QStringList takeList(char** list, int count) const;

    const HunspellLibrary& m_library;
    Hunhandle* m_handle;
    TextCodec m_codec;
    QString m_wordCharacters;
};
