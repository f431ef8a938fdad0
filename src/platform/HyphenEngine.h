#pragma once
// One hyphenation pattern file from libhyphen, opened with the first pattern file
// (LazyLibrary). Words cross here in UTF-16.
// Like the library, an engine serves one thread at a time.
#include <QString>
#include <memory>

#include "platform/TextCodec.h"

struct _HyphenDict;
struct HyphenLibrary;

class HyphenEngine
{
public:
    // Null, with `error` set, when the library cannot be opened or the file cannot be read as
    // patterns. The library reads the file whole here; it may be removed once this returns.
    static std::unique_ptr<HyphenEngine> open(const QString& path, QString* error = nullptr);
    ~HyphenEngine();
    HyphenEngine(const HyphenEngine&) = delete;
    HyphenEngine& operator=(const HyphenEngine&) = delete;

    // The word with "=" at every hyphenation point, letters kept in their case; where the
    // patterns change letters at a point (Hungarian "ssz" -> "sz=sz") the changed form. A word
    // without points, or one the patterns' encoding cannot hold, comes back unchanged.
    QString hyphenate(const QString& word) const;

    QString encoding() const { return m_codec.encoding(); }

private:
    HyphenEngine(const HyphenLibrary& library, _HyphenDict* dict, const QString& encoding);

    const HyphenLibrary& m_library;
    _HyphenDict* m_dict;
    TextCodec m_codec;
};
