#pragma once
// A spelling dictionary: an affix file and a word list inside a package.
#include <QStringList>
#include <memory>

#include "editor/spelling/Dictionary.h"

class HunspellEngine;

class SpellDictionary : public Dictionary
{
public:
    // The paths are those inside the package, with "\" separators.
    SpellDictionary(const QString& packageFile, const PackageDescription& description, int languageId, const QString& affixPath,
                    const QString& dicPath);
    ~SpellDictionary() override;

    QString affixPath() const { return m_affixPath; }
    QString dicPath() const { return m_dicPath; }

    // "<package file name>::<affix path>::<word list path>"
    QString name() const override;
    bool load() override;
    void unload() override;

    // False when not loaded.
    bool spell(const QString& word) const;
    // The library's suggestions, after its analysis of the word (as the checker has always
    // asked); none when not loaded.
    QStringList suggest(const QString& word) const;
    QStringList stem(const QString& word) const;
    // The characters besides letters that belong to words; empty when not loaded.
    QString wordCharacters() const;

private:
    QString m_affixPath;
    QString m_dicPath;
    std::unique_ptr<HunspellEngine> m_engine;
};
