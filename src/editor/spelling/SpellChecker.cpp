/*
 * Gathers dictionary objects from packages and plain folders into two lists that own them, with
 * names unique in each list. Reading a folder or package only creates and lists the objects; the
 * words are loaded when updateDictionaries() compares each one's active state with its loaded
 * state, so it has to be called after switching a dictionary on or off. Packages come before plain
 * files, and a name already listed keeps its first object. Adding a dictionary can shift the
 * indexes of others, but pointers to them stay good until the lists are cleared.
 */
#include "editor/spelling/SpellChecker.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "editor/spelling/DictionaryFiles.h"
#include "editor/spelling/DictionaryPackage.h"
#include "platform/ZipReader.h"

SpellChecker::SpellChecker(QObject* parent) : QObject(parent), m_userWords(this)
{}

SpellChecker::~SpellChecker()
{
    clearDictionaries();
    m_userWords.waitForSaves();
}

template <class D> void SpellChecker::insertSorted(std::vector<std::unique_ptr<D>>& list, std::unique_ptr<D> item)
{
    const QString key = item->key();
    // An equal key goes after those already there, so such dictionaries keep the order they were
    // found in: with "English" and "Hungarian" listed, "english" lands at index 1.
    auto at = std::upper_bound(list.begin(), list.end(), key, [](const QString& k, const std::unique_ptr<D>& d) {
        return QString::compare(k, d->key(), Qt::CaseInsensitive) < 0;
    });
    list.insert(at, std::move(item));
}

SpellDictionary* SpellChecker::spellDictionary(int index) const
{
    // The range is checked before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < spellDictionaryCount() ? m_spell[size_t(index)].get() : nullptr;
}

HyphenDictionary* SpellChecker::hyphenDictionary(int index) const
{
    return index >= 0 && index < hyphenDictionaryCount() ? m_hyphen[size_t(index)].get() : nullptr;
}

SpellDictionary* SpellChecker::findSpellDictionary(const QString& name) const
{
    for (const auto& d : m_spell) {
        // The match is exact, letter case included, unlike the order of the list.
        if (d->name() == name)
            return d.get();
    }
    return nullptr;
}

HyphenDictionary* SpellChecker::findHyphenDictionary(const QString& name) const
{
    for (const auto& d : m_hyphen) {
        if (d->name() == name)
            return d.get();
    }
    return nullptr;
}

bool SpellChecker::loadFolder(const QString& folder)
{
    // Cleared here and not in readPackage(), so that the errors of all packages in the folder add
    // up.
    m_readErrors.clear();
    const QDir dir(folder);
    // An empty path has to be refused apart, since QDir takes it for the current directory.
    if (folder.isEmpty() || !dir.exists())
        return false;
    bool found = false;
    const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System;
    const QStringList packages = dir.entryList({QStringLiteral("*.oxt")}, all, QDir::Name);
    // The call stands left of "||", so every package is read even after one has given a
    // dictionary; the same holds for the plain files below.
    for (const QString& name : packages)
        found = readPackage(dir.filePath(name)) || found;
    return loadPlainFiles(folder) || found;
}

bool SpellChecker::loadPackage(const QString& packageFile)
{
    m_readErrors.clear();
    return readPackage(packageFile);
}

bool SpellChecker::readPackage(const QString& packageFile)
{
    ZipReader zip;
    if (!zip.open(packageFile)) {
        m_readErrors << packageFile + QLatin1String(": ") + zip.error();
        return false;
    }
    PackageDescription description;
    if (zip.contains(DictionaryPackage::DescriptionEntry))
        description = DictionaryPackage::readDescription(zip.read(DictionaryPackage::DescriptionEntry));
    // Entries are looked up in the zip with forward slashes, so this path and the configuration's
    // are both converted.
    const QString manifest = QString(DictionaryPackage::ManifestEntry).replace(u'\\', u'/');
    QString configuration;
    if (zip.contains(manifest))
        configuration = DictionaryPackage::readManifest(zip.read(manifest));
    bool found = false;
    const QString configEntry = QString(configuration).replace(u'\\', u'/');
    // A missing manifest leaves the path empty and ends in the same error as a configuration that
    // is not in the package.
    if (!configuration.isEmpty() && zip.contains(configEntry)) {
        for (const PackageEntry& e : DictionaryPackage::readConfiguration(zip.read(configEntry))) {
            // Entries may only name files inside the package.
            if (!DictionaryFiles::isSafeEntryName(e.dicPath)
                || (e.kind == PackageEntry::Spell && !DictionaryFiles::isSafeEntryName(e.affixPath))) {
                // Only this entry is dropped and noted; the others of the package are still read.
                m_readErrors << packageFile + QStringLiteral(": elutasított elem: ")
                        + (e.affixPath.isEmpty() ? e.dicPath : e.affixPath + QLatin1Char(' ') + e.dicPath);
                continue;
            }
            // Set before the test for a known name, so a package read again still counts as a
            // success.
            found = true;
            if (e.kind == PackageEntry::Spell) {
                auto d = std::make_unique<SpellDictionary>(packageFile, description, e.languageId, e.affixPath, e.dicPath);
                // A duplicate is freed at the end of the block, and the listed object keeps its
                // state.
                if (!findSpellDictionary(d->name()))
                    insertSorted(m_spell, std::move(d));
            } else {
                auto d = std::make_unique<HyphenDictionary>(packageFile, description, e.languageId, e.dicPath);
                if (!findHyphenDictionary(d->name()))
                    insertSorted(m_hyphen, std::move(d));
            }
        }
    } else {
        m_readErrors << packageFile + QStringLiteral(": nincs benne szótárleírás");
    }
    // The words of the user sit beside the package read last.
    const QFileInfo info(packageFile);
    // Reached even when the package gave no dictionary, but not when it could not be opened. After
    // "a.oxt" and "b.oxt" the file is "b.usr".
    setUserWordFile(info.dir().filePath(info.completeBaseName() + QLatin1String(".usr")));
    return found;
}

bool SpellChecker::loadPlainFiles(const QString& folder)
{
    const QDir dir(folder);
    const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System;
    // A file reached again through a link ("hyph_en.dic" -> "hyph_en_US.dic") is listed once,
    // under its real name.
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.dic")}, all, QDir::Name);
    // Real files go first so that they claim their path in `seen` before any link to them; the
    // stable form keeps both groups in name order.
    std::stable_partition(files.begin(), files.end(), [](const QFileInfo& f) { return !f.isSymLink(); });
    QSet<QString> seen;
    bool found = false;
    for (const QFileInfo& dic : std::as_const(files)) {
        const QString real = dic.canonicalFilePath();
        // The canonical path is empty for a link whose target is gone.
        if (real.isEmpty() || seen.contains(real))
            continue;
        seen.insert(real);
        const QString base = dic.completeBaseName();
        PackageDescription description;
        if (base.startsWith(QLatin1String("hyph_"), Qt::CaseInsensitive)) {
            // "hyph_en_US.dic" gives "en_US", shown as it is and turned to "en-US" for the
            // language lookup.
            const QString locale = base.mid(5);
            description.identifier = locale;
            description.displayName = locale;
            // The folder stands where a packaged dictionary has its package file.
            auto d = std::make_unique<HyphenDictionary>(dir.absolutePath(), description,
                                                        LanguageIds::fromLocale(QString(locale).replace(u'_', u'-')), dic.fileName());
            found = true;
            if (!findHyphenDictionary(d->name()))
                insertSorted(m_hyphen, std::move(d));
            continue;
        }
        // A word list without its affix file is passed over and leaves no error.
        const QString affix = base + QLatin1String(".aff");
        if (!dir.exists(affix))
            continue;
        description.identifier = base;
        description.displayName = base;
        auto d = std::make_unique<SpellDictionary>(dir.absolutePath(), description,
                                                   LanguageIds::fromLocale(QString(base).replace(u'_', u'-')), affix, dic.fileName());
        found = true;
        if (!findSpellDictionary(d->name()))
            insertSorted(m_spell, std::move(d));
    }
    return found;
}

void SpellChecker::updateDictionaries()
{
    // The result of load() is not looked at: a dictionary that stays unloaded is tried again at
    // the next call.
    auto update = [](Dictionary& d) {
        if (d.isActive() && !d.isLoaded())
            d.load();
        else if (!d.isActive() && d.isLoaded())
            d.unload();
    };
    for (const auto& d : m_spell)
        update(*d);
    for (const auto& d : m_hyphen)
        update(*d);
}

void SpellChecker::clearDictionaries()
{
    // Pointers handed out by the index and name lookups dangle from here on.
    m_spell.clear();
    m_hyphen.clear();
}
