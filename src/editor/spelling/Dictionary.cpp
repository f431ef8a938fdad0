/*
 * Resolves the language name once, at construction, so building a sort key needs no table search.
 */
#include "editor/spelling/Dictionary.h"

#include <QFileInfo>

Dictionary::Dictionary(const QString& packageFile, const PackageDescription& description, int languageId)
    : m_packageFile(packageFile), m_description(description), m_languageId(languageId), m_languageName(LanguageIds::name(languageId))
{}

void Dictionary::unload()
{
    // Only flags change here; HyphenDictionary drops its engine first.
    m_loaded = false;
    m_active = false;
}

QString Dictionary::packageName() const
{
    return QFileInfo(m_packageFile).fileName();
}
