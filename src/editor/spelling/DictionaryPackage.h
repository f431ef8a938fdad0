#pragma once
// The three XML files of a dictionary package (a zip archive): "description.xml" (version,
// identifier, display name, publisher), "META-INF/manifest.xml" (where the configuration
// lies) and the configuration, whose "fuse" nodes list the dictionaries with their locations,
// locales and format.
#include <QByteArray>
#include <QList>
#include <QString>

#include "editor/spelling/Dictionary.h"

// One dictionary a package's configuration lists.
struct PackageEntry
{
    enum Kind { None = 0, Spell = 1, Hyphen = 2, Thesaurus = 3 };
    Kind kind = None;
    int languageId = 0;
    // Paths inside the package with "\" separators and without "%origin%\". A hyphenation
    // dictionary has only dicPath.
    QString affixPath;
    QString dicPath;
};

namespace DictionaryPackage {

inline const QString DescriptionEntry = QStringLiteral("description.xml");
inline const QString ManifestEntry = QStringLiteral("META-INF\\manifest.xml");

// Missing parts stay empty. A later "name" of the display name whose "lang" is not "en"
// replaces the first one, so a package's own-language name wins over its English one.
PackageDescription readDescription(const QByteArray& xml);
// The first non-empty "manifest:full-path" in document order, with "\" separators.
QString readManifest(const QByteArray& xml);
// The spelling and hyphenation dictionaries of the configuration, in document order.
// Thesauri and nodes without a location are left out.
QList<PackageEntry> readConfiguration(const QByteArray& xml);

// A location with "/" turned into "\" and every "%origin%\" removed (in any case).
QString packagePath(const QString& location);

} // namespace DictionaryPackage
