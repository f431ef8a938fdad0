/*
 * Works out what a menu choice leads to: it writes caption, language and case rule into the
 * LangDefinitions and returns the rest for the caller to apply. A new language is stored early,
 * because the later look-ups for the help book and the case rule read it.
 */
#include "editor/lang/LangModeChooser.h"

#include <QDir>
#include <QFileInfo>

#include "editor/lang/LangDefinitions.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"

namespace LangModeChooser {

LangModeChoice choose(LangDefinitions& d, const QString& caption, int tag, bool clipListLocked)
{
    LangModeChoice c;
    // The settings item changes nothing in the definitions; only the flag is returned.
    if (tag == -1) {
        c.openDefinitions = true;
        return c;
    }
    c.menuCaption = caption == LangDefinitions::autoModeCaption() ? LangDefinitions::highlighterModeCaption() : caption;
    d.setModeCaption(c.menuCaption);
    const bool general = LangDefinitions::isGeneralMode(c.menuCaption);
    c.documentMode = general ? QString() : c.menuCaption;
    // A caption in angle brackets is a mode and no language: the language at the caret stays as it
    // was.
    if (c.menuCaption.isEmpty() || !c.menuCaption.startsWith(QLatin1Char('<'))) {
        d.ActualProgLanguage = c.menuCaption.toLower();
        const QString fire = d.languageDefinitionValue(d.ActualProgLanguage, QStringLiteral("AutoCompetiton_FireChar"), false, true);
        if (!fire.isEmpty())
            c.completionTrigger = fire.at(0);
    }
    c.language = d.ActualProgLanguage;
    if (!clipListLocked) {
        const QString clip = d.languageDefinitionValue(c.menuCaption.toLower(), QStringLiteral("Clip_Filename"));
        const QString path = ProgramFolders::dataPath(QStringLiteral("Patterns/") + clip + QStringLiteral(".cde"));
        // Without a Clip_Filename the path would end in "Patterns/.cde", so the name is tested
        // too.
        if (!clip.isEmpty() && QFileInfo::exists(path))
            c.clipLibrary = path;
    }
    QString chm = d.languageDefinitionValue(d.ActualProgLanguage, QStringLiteral("CHM_Filename"));
    if (!chm.isEmpty()) {
        chm.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString dir = nrv::settings().text(Setting::ReferencesCHMHelpDir);
        if (dir.isEmpty())
            dir = QStringLiteral("Modules/Docs");
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QDir::isRelativePath(dir))
            dir = ProgramFolders::dataPath(dir);
        c.chmPath = QDir::cleanPath(dir + QLatin1Char('/') + chm);
        const QString name = QFileInfo(chm).fileName();
        // A 24-character file name keeps its first 20 characters and gains three dots; one of 20
        // or fewer stays whole.
        c.chmCaption = name.size() > 20 ? name.left(20) + QStringLiteral("...") : name;
    }
    c.caseSensitive = !general && d.languageDefinitionItem(d.ActualProgLanguage, 6) == QLatin1String("1");
    d.ActualProgLanguageCaseSensitive = c.caseSensitive;
    return c;
}

} // namespace LangModeChooser
