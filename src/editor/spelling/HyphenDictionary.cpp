/*
 * Loads one hyphenation pattern file into an engine and passes words to it; the engine exists only
 * while the dictionary is loaded.
 */
#include "editor/spelling/HyphenDictionary.h"

#include "editor/spelling/DictionaryFiles.h"
#include "platform/HyphenEngine.h"

HyphenDictionary::HyphenDictionary(const QString& packageFile, const PackageDescription& description, int languageId,
                                   const QString& dicPath)
    : Dictionary(packageFile, description, languageId), m_dicPath(dicPath)
{}

HyphenDictionary::~HyphenDictionary()
{
    // Inside a destructor the call resolves to this class's unload(), never to an override further
    // down.
    unload();
}

QString HyphenDictionary::name() const
{
    return packageName() + QLatin1String("::") + m_dicPath;
}

bool HyphenDictionary::load()
{
    if (m_loaded)
        return true;
    m_loadError.clear();
    // An extracted copy is deleted with `files` on return, so open() must have read it by then.
    DictionaryFiles files(packageFile());
    const QString path = files.fetch(m_dicPath, QStringLiteral("h.dic"));
    if (path.isEmpty()) {
        m_loadError = files.error();
        return false;
    }
    m_engine = HyphenEngine::open(path, &m_loadError);
    m_loaded = m_engine != nullptr;
    return m_loaded;
}

void HyphenDictionary::unload()
{
    m_engine.reset();
    Dictionary::unload();
}

QString HyphenDictionary::hyphenate(const QString& word) const
{
    return m_engine ? m_engine->hyphenate(word) : word;
}
