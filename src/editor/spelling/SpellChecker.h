#pragma once
// The program's one spell checker: finds spelling and hyphenation dictionaries in dictionary
// packages (".oxt") and among plain dictionary files (Debian's /usr/share/hunspell and
// /usr/share/hyphen), keeps them in two lists sorted by language name, loads the ones the
// user switched on and frees the others, and keeps the user's own words.
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

#include "editor/spelling/HyphenDictionary.h"
#include "editor/spelling/SpellDictionary.h"
#include "editor/spelling/UserWordList.h"

class SpellChecker : public QObject
{
    Q_OBJECT
public:
    explicit SpellChecker(QObject* parent = nullptr);
    // Frees every dictionary and waits for the user words' save.
    ~SpellChecker() override;

    // Reads every "*.oxt" package of the folder, and its plain dictionaries: "<name>.aff" with
    // "<name>.dic", and hyphenation patterns "hyph_<name>.dic". False when the folder does not
    // exist or nothing in it gave a dictionary. Reading a folder again adds only dictionaries
    // whose names are new.
    bool loadFolder(const QString& folder);
    // Reads one package; true when its configuration lists a spelling or hyphenation
    // dictionary (also when all of them were listed already). The user word file becomes the
    // package's name with ".usr".
    bool loadPackage(const QString& packageFile);

    int spellDictionaryCount() const { return int(m_spell.size()); }
    int hyphenDictionaryCount() const { return int(m_hyphen.size()); }
    // The dictionary at a sorted index; null outside the list.
    SpellDictionary* spellDictionary(int index) const;
    HyphenDictionary* hyphenDictionary(int index) const;
    // The dictionary of that name (as settings store it); null when none has it.
    SpellDictionary* findSpellDictionary(const QString& name) const;
    HyphenDictionary* findHyphenDictionary(const QString& name) const;

    // Loads every active dictionary not loaded yet and frees every loaded one switched off:
    // spelling dictionaries in list order, then hyphenation dictionaries.
    void updateDictionaries();
    // Frees every dictionary of both lists and empties them.
    void clearDictionaries();

    // Why packages and plain files of the last loadFolder/loadPackage gave nothing (one line
    // each, the file first).
    QStringList readErrors() const { return m_readErrors; }

    UserWordList& userWords() { return m_userWords; }
    QString userWordFile() const { return m_userWords.file(); }
    void setUserWordFile(const QString& file) { m_userWords.setFile(file); }
    void loadUserWords() { m_userWords.load(); }
    // 0 empty or already listed, 1 added (saved in the background), 2 failed.
    UserWordList::AddResult addUserWord(const QString& word) { return m_userWords.add(word); }
    bool isUserWord(const QString& word) const { return m_userWords.contains(word); }

private:
    template <class D> static void insertSorted(std::vector<std::unique_ptr<D>>& list, std::unique_ptr<D> item);
    bool readPackage(const QString& packageFile);
    bool loadPlainFiles(const QString& folder);

    std::vector<std::unique_ptr<SpellDictionary>> m_spell;
    std::vector<std::unique_ptr<HyphenDictionary>> m_hyphen;
    QStringList m_readErrors;
    UserWordList m_userWords;
};
