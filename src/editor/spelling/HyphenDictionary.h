#pragma once
// A hyphenation dictionary: one pattern file inside a package.
#include <memory>

#include "editor/spelling/Dictionary.h"

class HyphenEngine;

class HyphenDictionary : public Dictionary
{
public:
    // The path is the one inside the package, with "\" separators.
    HyphenDictionary(const QString& packageFile, const PackageDescription& description, int languageId, const QString& dicPath);
    ~HyphenDictionary() override;

    QString dicPath() const { return m_dicPath; }

    // "<package file name>::<pattern file path>"
    QString name() const override;
    bool load() override;
    void unload() override;

    // The word with "=" at its hyphenation points; the word unchanged when not loaded.
    QString hyphenate(const QString& word) const;

private:
    QString m_dicPath;
    std::unique_ptr<HyphenEngine> m_engine;
};
