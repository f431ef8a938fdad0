#pragma once
// A dictionary found in a dictionary package (or among the plain dictionary files of a
// folder): what the package says of it, whether the user switched it on (active) and whether
// its data are in memory (loaded). Only switched-on dictionaries are loaded, so only the
// chosen languages take memory.
#include <QString>

#include "editor/spelling/LanguageIds.h"

// What a package's description says of it; empty where it says nothing.
struct PackageDescription
{
    QString identifier;
    QString displayName;
    QString version;
    QString publisher;
};

class Dictionary
{
public:
    // `packageFile` is the full path of the package, or the folder of plain dictionary files.
    Dictionary(const QString& packageFile, const PackageDescription& description, int languageId);
    virtual ~Dictionary() = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // The name settings store: the package's file name (or the folder's name) and the paths
    // inside it, joined by "::".
    virtual QString name() const = 0;
    // Reads the data when not loaded yet; returns isLoaded(). A failure says why in loadError().
    virtual bool load() = 0;
    // Frees the data and switches the dictionary off.
    virtual void unload();

    // Language name, a blank and the name: the lists sort by language first.
    QString key() const { return m_languageName + QLatin1Char(' ') + name(); }

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool isLoaded() const { return m_loaded; }
    QString loadError() const { return m_loadError; }

    QString packageFile() const { return m_packageFile; }
    // The package's (or folder's) file name without its folder.
    QString packageName() const;
    const PackageDescription& description() const { return m_description; }
    int languageId() const { return m_languageId; }
    QString languageName() const { return m_languageName; }

protected:
    bool m_loaded = false;
    QString m_loadError;

private:
    QString m_packageFile;
    PackageDescription m_description;
    int m_languageId = LanguageIds::Unknown;
    QString m_languageName;
    bool m_active = false;
};
