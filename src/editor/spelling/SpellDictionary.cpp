/*
 * Answers word queries through a Hunspell engine that exists only between a successful load() and
 * unload(). load() fetches the affix file and the word list through DictionaryFiles and opens the
 * engine on the two. The queries can be called at any time: without an engine they give false or
 * an empty result.
 */
#include "editor/spelling/SpellDictionary.h"

#include <exception>

#include "core/routines/FailureMessages.h"
#include "editor/spelling/DictionaryFiles.h"
#include "platform/HunspellEngine.h"

SpellDictionary::SpellDictionary(const QString& packageFile, const PackageDescription& description, int languageId,
                                 const QString& affixPath, const QString& dicPath)
    : Dictionary(packageFile, description, languageId), m_affixPath(affixPath), m_dicPath(dicPath)
{}

SpellDictionary::~SpellDictionary()
{
    unload();
}

QString SpellDictionary::name() const
{
    // Both paths are part of the name, since one package can list several dictionaries.
    return packageName() + QLatin1String("::") + m_affixPath + QLatin1String("::") + m_dicPath;
}

bool SpellDictionary::load()
{
    if (m_loaded)
        return true;
    m_loadError.clear();
    DictionaryFiles files(packageFile());
    const QString affix = files.fetch(m_affixPath, QStringLiteral("a.aff"));
    // After a failed affix fetch the word list is not tried, so error() still tells of the first
    // failure.
    const QString dic = affix.isEmpty() ? QString() : files.fetch(m_dicPath, QStringLiteral("a.dic"));
    if (dic.isEmpty()) {
        m_loadError = files.error();
        return false;
    }
    m_engine = HunspellEngine::open(affix, dic, &m_loadError);
    // A failed open leaves the dictionary unloaded, and the next load() starts afresh.
    m_loaded = m_engine != nullptr;
    return m_loaded;
}

void SpellDictionary::unload()
{
    m_engine.reset();
    Dictionary::unload();
}

namespace {
// The dictionaries list their words composed: a decomposed "é" (e and a combining accent) is
// looked up as the one character.
QString composed(const QString& word)
{
    return word.normalized(QString::NormalizationForm_C);
}
} // namespace

bool SpellDictionary::spell(const QString& word) const
{
    // False also means "not loaded", so without an engine every word looks misspelt.
    return m_engine && m_engine->spell(composed(word));
}

QStringList SpellDictionary::suggest(const QString& word) const
{
    if (!m_engine)
        return {};
    // A failure here shows a message, but the suggestions are still asked for.
    try {
        m_engine->analyze(composed(word));
    } catch (const std::exception&) {
        showQuotedMessage(QStringLiteral("hiba"));
    }
    try {
        return m_engine->suggest(composed(word));
    } catch (const std::exception&) {
        // The exception ends here; the caller sees an empty list, as for a word without
        // suggestions.
        showQuotedMessage(QStringLiteral("hiba"));
        return {};
    }
}

QStringList SpellDictionary::stem(const QString& word) const
{
    return m_engine ? m_engine->stem(composed(word)) : QStringList();
}

QString SpellDictionary::wordCharacters() const
{
    return m_engine ? m_engine->wordCharacters() : QString();
}
