#include "editor/highlight/HighlighterChoice.h"

#include <QFileInfo>

#include "editor/highlight/HighlighterStore.h"
#include "utils/ReferenceTables.h"

namespace {
// Languages a web author meets that the shared language table leaves out; we ship
// highlighters for them.
const char* const ExtraLanguages[][2] = {
    {"Python", "py pyw"},
    {"Perl", "pl pm cgi"},
    {"VBScript", "vbs"},
};
} // namespace

QString HighlighterChoice::languageFileFor(const QString& fileName)
{
    // The table's last match wins; when that language has no definition file here (".pl" is
    // listed for Passport too), a language we ship a highlighter for is the better choice.
    const QString fromTable = languageTableFile(fileName, 0);
    if (fromTable != QLatin1String("Text files.ini") && QFileInfo::exists(HighlighterStore::folder() + QLatin1Char('/') + fromTable))
        return fromTable;
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    for (const auto& row : ExtraLanguages)
        if (QString::fromLatin1(row[1]).split(QLatin1Char(' ')).contains(ext))
            return QString::fromLatin1(row[0]) + QLatin1String(".ini");
    return fromTable;
}
