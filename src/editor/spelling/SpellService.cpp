/*
 * Keeps the checker's dictionaries, the stored choice and the user's word file in step, and
 * answers word queries from whichever dictionary is active. Filling the lists comes first;
 * loadChosen or applyCheck then sets the active flags and has the checker update itself. Queries
 * look up the active index anew on each call, so a changed choice takes effect at once. The user's
 * word file follows the stored spelling name and is switched lazily, when a word is checked,
 * looked up or added.
 */
#include "editor/spelling/SpellService.h"

#include <QDir>
#include <QFileInfo>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/spelling/SpellChecker.h"
#include "utils/FileRoutines.h"

namespace {

// Stored in place of a dictionary name after an untick; followCustomWordFile treats it like an
// empty name.
constexpr auto NoChoice = "-1";

bool closing()
{
    return nrv::closingFlag.load();
}

Setting settingOf(SpellService::Kind kind)
{
    return kind == SpellService::Kind::Spelling ? Setting::SpellDictonaryName : Setting::SpellHyphenationName;
}

} // namespace

// The checker is held by reference and must outlive the service.
SpellService::SpellService(SpellChecker& checker, const QStringList& systemFolders) : m_checker(checker), m_systemFolders(systemFolders)
{}

QStringList SpellService::debianFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/hyphen")};
}

// Does for the stored setting what SpellPanel::folder does for the edit, so the two differ while
// the edit holds an unsaved path.
QString SpellService::dictionaryFolder()
{
    QString folder = nrv::settings().text(Setting::SpellDictonaryPath);
    if (folder.isEmpty())
        folder = QStringLiteral("Modules/Dict");
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(absoluteFromProgramFolder(folder, ProgramFolders::dataDir()));
}

QString SpellService::lineOf(const Dictionary& d)
{
    const QString line = d.languageName() + QStringLiteral(" - ") + d.description().displayName;
    return d.description().version.isEmpty() ? line : line + QStringLiteral(" Verzió: ") + d.description().version;
}

void SpellService::fillLists(const QString& dictionaryPath, bool wholeFolder)
{
    // A path that is no folder stands for the folder it lies in, so the path of a package file
    // also works with wholeFolder.
    if (wholeFolder)
        m_checker.loadFolder(QFileInfo(dictionaryPath).isDir() ? dictionaryPath : QFileInfo(dictionaryPath).absolutePath());
    else
        m_checker.loadPackage(dictionaryPath);
    for (const QString& folder : std::as_const(m_systemFolders))
        if (QFileInfo(folder).isDir())
            m_checker.loadFolder(folder);
    // This has to come last, since loading a package may already have named a word file, and the
    // fallback applies only when there is none.
    ensureUserWordFile(wholeFolder ? dictionaryPath : QFileInfo(dictionaryPath).absolutePath());
}

// Line i describes dictionary i of its kind, the same index that activeFlags returns and
// applyCheck expects.
QStringList SpellService::lines(Kind kind) const
{
    QStringList out;
    if (kind == Kind::Spelling)
        for (int i = 0; i < m_checker.spellDictionaryCount(); ++i)
            out << lineOf(*m_checker.spellDictionary(i));
    else
        for (int i = 0; i < m_checker.hyphenDictionaryCount(); ++i)
            out << lineOf(*m_checker.hyphenDictionary(i));
    return out;
}

QVector<bool> SpellService::activeFlags(Kind kind) const
{
    QVector<bool> out;
    if (kind == Kind::Spelling)
        for (int i = 0; i < m_checker.spellDictionaryCount(); ++i)
            out << m_checker.spellDictionary(i)->isActive();
    else
        for (int i = 0; i < m_checker.hyphenDictionaryCount(); ++i)
            out << m_checker.hyphenDictionary(i)->isActive();
    return out;
}

// There are three ways to fail: a missing folder sets a message, a name that is not in the list
// clears the error, and a dictionary that did not load passes on its own error. In the last two
// cases the hyphenation choice has already been applied.
bool SpellService::loadChosen(const QString& folder, QString* error)
{
    // The library is linked into the program: there is no library file to look for.
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = nrv::texts().message(26) + QLatin1Char('\n') + folder;
        return false;
    }
    fillLists(folder, true);

    const QString spellName = nrv::settings().text(Setting::SpellDictonaryName);
    const QString hyphenName = nrv::settings().text(Setting::SpellHyphenationName);
    SpellDictionary* spell = nullptr;
    // The first dictionary with the stored name is taken. The flags are set below by comparing
    // pointers, so a second one with the same name stays inactive.
    for (int i = 0; i < m_checker.spellDictionaryCount() && !closing(); ++i) {
        if (m_checker.spellDictionary(i)->name() == spellName) {
            spell = m_checker.spellDictionary(i);
            break;
        }
    }
    for (int i = 0; i < m_checker.hyphenDictionaryCount() && !closing(); ++i) {
        HyphenDictionary* h = m_checker.hyphenDictionary(i);
        h->setActive(h->name() == hyphenName);
    }
    for (int i = 0; i < m_checker.spellDictionaryCount(); ++i)
        m_checker.spellDictionary(i)->setActive(m_checker.spellDictionary(i) == spell);
    // All flags of both kinds are set before this single update, and isLoaded is asked only
    // afterwards, when the checker has acted on them.
    m_checker.updateDictionaries();
    if (!spell) {
        if (error)
            error->clear();
        return false;
    }
    if (!spell->isLoaded()) {
        if (error)
            *error = spell->loadError();
        return false;
    }
    return true;
}

// With three dictionaries, index 1 and checked true, the flags become off, on, off and the name of
// dictionary 1 is stored. With checked false all go off and "-1" is stored.
void SpellService::applyCheck(Kind kind, int selectedIndex, bool checked)
{
    const int count = kind == Kind::Spelling ? m_checker.spellDictionaryCount() : m_checker.hyphenDictionaryCount();
    QString chosen = QString::fromLatin1(NoChoice);
    for (int i = 0; i < count; ++i) {
        Dictionary* d = kind == Kind::Spelling ? static_cast<Dictionary*>(m_checker.spellDictionary(i))
                                               : static_cast<Dictionary*>(m_checker.hyphenDictionary(i));
        const bool on = i == selectedIndex && checked;
        d->setActive(on);
        if (on)
            chosen = d->name();
    }
    // An index outside the list still switches every dictionary of the kind off, but the stored
    // choice is kept.
    if (selectedIndex >= 0 && selectedIndex < count)
        nrv::settings().setText(settingOf(kind), chosen);
    m_checker.updateDictionaries();
}

int SpellService::activeIndex(Kind kind) const
{
    const int count = kind == Kind::Spelling ? m_checker.spellDictionaryCount() : m_checker.hyphenDictionaryCount();
    for (int i = 0; i < count; ++i) {
        // Closing looks the same as having no active dictionary, so checkWord then returns
        // Unchecked and hyphenate returns an empty string.
        if (closing())
            return -1;
        const Dictionary* d = kind == Kind::Spelling ? static_cast<Dictionary*>(m_checker.spellDictionary(i))
                                                     : static_cast<Dictionary*>(m_checker.hyphenDictionary(i));
        if (d->isActive())
            return i;
    }
    return -1;
}

// Going through applyCheck also stores the name, so the offered dictionary is the saved choice
// from then on. The result is false as well when the dictionary was ticked but did not load.
bool SpellService::chooseInterfaceLanguage()
{
    if (activeIndex(Kind::Spelling) >= 0)
        return false;
    const int hungarian = LanguageIds::fromLocale(QStringLiteral("hu"));
    for (int i = 0; i < m_checker.spellDictionaryCount(); ++i)
        if (m_checker.spellDictionary(i)->languageId() == hungarian) {
            applyCheck(Kind::Spelling, i, true);
            return m_checker.spellDictionary(i)->isLoaded();
        }
    return false;
}

SpellService::WordCheck SpellService::checkWord(const QString& word)
{
    WordCheck result;
    const int i = activeIndex(Kind::Spelling);
    if (i < 0)
        return result;
    followCustomWordFile();
    // The user's words are read on the first check at the latest. If followCustomWordFile has just
    // switched files, it has read them and set the flag already.
    if (!m_userWordsRead) {
        m_checker.loadUserWords();
        m_userWordsRead = true;
    }
    const SpellDictionary* d = m_checker.spellDictionary(i);
    // The user's list is asked only about words the dictionary rejects, and suggestions are
    // gathered only when both reject the word.
    if (d->spell(word) || m_checker.isUserWord(word)) {
        result.status = WordStatus::Correct;
        return result;
    }
    result.suggestions = d->suggest(word);
    // NoSuggestion is a misspelt word too; SpellScanner stops at either status.
    result.status = result.suggestions.isEmpty() ? WordStatus::NoSuggestion : WordStatus::Misspelled;
    return result;
}

// SpellScanner::apostrophesJoinWith takes a string of this kind to decide whether "isn't" is one
// word. An empty one means that apostrophes do not join.
QString SpellService::wordCharacters() const
{
    const int i = activeIndex(Kind::Spelling);
    return i < 0 ? QString() : m_checker.spellDictionary(i)->wordCharacters();
}

QString SpellService::hyphenate(const QString& word) const
{
    const int i = activeIndex(Kind::Hyphenation);
    if (i < 0 || !m_checker.hyphenDictionary(i)->isLoaded())
        return QString();
    return m_checker.hyphenDictionary(i)->hyphenate(word);
}

QString SpellService::stems(const QString& word) const
{
    const int i = activeIndex(Kind::Spelling);
    if (i < 0)
        return QString();
    const QStringList found = m_checker.spellDictionary(i)->stem(word);
    // An empty result is kept for the case without an active dictionary; a word without stems
    // gives the program's text 23 instead.
    return found.isEmpty() ? nrv::texts().general(23) : found.join(QLatin1Char('\n'));
}

int SpellService::userWord(UserWordOperation operation, const QString& word)
{
    // Switching the file first makes sure that the word is added to, or looked up in, the list of
    // the dictionary chosen now.
    followCustomWordFile();
    switch (operation) {
    case UserWordOperation::Add:
        return int(m_checker.addUserWord(word));
    case UserWordOperation::Contains:
        return m_checker.isUserWord(word) ? 1 : 0;
    }
    return 0;
}

void SpellService::release()
{
    m_checker.clearDictionaries();
}

QString SpellService::customWordFile(const QString& dictionaryName)
{
    return QDir(dictionaryFolder()).filePath(dictionaryName + QLatin1String(".cus"));
}

bool SpellService::followCustomWordFile()
{
    const QString name = nrv::settings().text(Setting::SpellDictonaryName);
    // A "/" in the name would lead filePath out of the dictionary folder or into a subfolder. Such
    // names leave the checker's current word file in use.
    if (name.isEmpty() || name == QLatin1String(NoChoice) || name.contains(QLatin1Char('/')))
        return false;
    const QString file = customWordFile(name);
    // checkWord comes through here for every word, so an unchanged file must return before
    // anything is read.
    if (m_checker.userWordFile() == file)
        return true;
    UserWordList& words = m_checker.userWords();
    // The old path has to be taken before setUserWordFile replaces it, and handed over before
    // reload, which may need it.
    if (words.file().endsWith(QLatin1String(".usr"), Qt::CaseInsensitive))
        words.setEarlierFile(words.file());
    m_checker.setUserWordFile(file);
    // Another dictionary has other words.
    words.reload();
    // The words were read just above, so checkWord need not load them again.
    m_userWordsRead = true;
    return true;
}

void SpellService::reloadCustomWords()
{
    // When the file is already the current one, followCustomWordFile reads nothing, so a list
    // edited on disk needs this explicit reload.
    if (followCustomWordFile())
        m_checker.userWords().reload();
}

void SpellService::ensureUserWordFile(const QString& folder)
{
    // A package names its own word file; with only plain dictionaries the words live in the
    // dictionary folder.
    if (m_checker.userWordFile().isEmpty())
        m_checker.setUserWordFile(QDir(folder).filePath(QStringLiteral("user.usr")));
}
