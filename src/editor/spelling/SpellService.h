#pragma once
// Between the spelling page and the panels and the program's one spell checker: fills the two
// dictionary lists (item i of a list is dictionary i of its kind), loads the dictionaries the
// settings name (95 spelling, 97 hyphenation), keeps at most one of each kind active, and
// answers word checks, suggestions, hyphenation, stems and the user's own words. It shows
// nothing itself: failures come back as results.
#include <QString>
#include <QStringList>
#include <QVector>

class Dictionary;
class SpellChecker;

class SpellService
{
public:
    enum class Kind { Spelling = 0, Hyphenation = 1 };
    enum class WordStatus { Unchecked = 0, Correct = 1, Misspelled = 2, NoSuggestion = 3 };
    struct WordCheck
    {
        WordStatus status = WordStatus::Unchecked;
        QStringList suggestions;
        QString suggestionText() const { return suggestions.join(QLatin1Char('\n')); }
    };
    enum class UserWordOperation { Add = 1, Contains = 2 };

    // `systemFolders` are read beside the dictionary folder (Debian's by default).
    explicit SpellService(SpellChecker& checker, const QStringList& systemFolders = debianFolders());

    static QStringList debianFolders(); // /usr/share/hunspell, /usr/share/hyphen
    SpellChecker& checker() const { return m_checker; }

    // The dictionary folder of setting 30 as a full path ("Modules/Dict" below the data folder).
    static QString dictionaryFolder();
    // "language - name", then " Verzió: version" when the dictionary names one.
    static QString lineOf(const Dictionary& dictionary);

    // Reads the packages of the folder of `dictionaryPath` (wholeFolder) or the one package at
    // it, and the system folders; the lists then hold every dictionary found so far.
    void fillLists(const QString& dictionaryPath, bool wholeFolder);
    QStringList lines(Kind kind) const;
    QVector<bool> activeFlags(Kind kind) const;

    // Fills the lists from the folder and activates the dictionaries settings 95 and 97 name.
    // False, with `error` set, when the folder is missing (the message and the folder) or the
    // spelling dictionary named is not among them. Each kind loads on its own: a missing
    // hyphenation dictionary never keeps the spelling one from loading.
    bool loadChosen(const QString& folder, QString* error = nullptr);
    // A tick in a list: only the selected item stays ticked (with the state given); its name goes
    // to setting 95 or 97 ("-1" when the item was unticked); the dictionaries follow.
    void applyCheck(Kind kind, int selectedIndex, bool checked);
    // The first active dictionary of the kind; -1 when none (or when the program is closing).
    int activeIndex(Kind kind) const;
    // Until the user ticks one, the spelling dictionary of the interface's language (Hungarian)
    // is the one offered: it is ticked and loaded as if chosen. False when the lists hold none
    // of that language or another is active already.
    bool chooseInterfaceLanguage();

    WordCheck checkWord(const QString& word);
    // The characters besides letters the active spelling dictionary counts as parts of words
    // (its WORDCHARS); empty without one.
    QString wordCharacters() const;
    // The word with "=" at its hyphenation points; empty when no hyphenation dictionary is active.
    QString hyphenate(const QString& word) const;
    // The stems, one a line; "<Nincs javaslat>" when there are none; empty without a dictionary.
    QString stems(const QString& word) const;
    // Add: 0 empty or listed already, 1 added, 2 failed. Contains: 1 when listed, else 0.
    int userWord(UserWordOperation operation, const QString& word);
    // The custom word list of a spelling dictionary: its name and ".cus" in the dictionary folder.
    static QString customWordFile(const QString& dictionaryName);
    // The custom word list was saved as a document: its words are read again. Nothing without
    // a chosen spelling dictionary.
    void reloadCustomWords();
    // Frees every dictionary (the main window's close).
    void release();

private:
    void ensureUserWordFile(const QString& folder);
    // The user's words live in the chosen dictionary's custom list; the words file used before
    // (a package's ".usr") is read while that list does not exist yet. False without a choice.
    bool followCustomWordFile();

    SpellChecker& m_checker;
    QStringList m_systemFolders;
    bool m_userWordsRead = false;
};
