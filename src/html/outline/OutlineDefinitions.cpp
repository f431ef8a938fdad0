/*
 * Chooses the language definition that a document's structure is parsed with. keyForMode() turns
 * the editing mode, or the file type in the automatic and highlighter modes, into a key;
 * resolved() looks that key up in the definition lists and returns an OutlineLanguage whose empty
 * name means there is nothing to parse with.
 */
#include "html/outline/OutlineDefinitions.h"

#include <algorithm>

#include "editor/lang/LangDefinitions.h"

namespace OutlineDefinitions {

QString keyForMode(LangDefinitions& defs, const QString& modeCaption, const QString& fileName)
{
    static const QList<QPair<QString, QString>> modes = {{QStringLiteral("HTML"), QStringLiteral("html")},
                                                         {QStringLiteral("XML"), QStringLiteral("<xml")},
                                                         {QStringLiteral("PHP"), QStringLiteral("<?php")},
                                                         {QStringLiteral("STYLE"), QStringLiteral("<style")},
                                                         {QStringLiteral("SCRIPT"), QStringLiteral("<script")}};
    for (const auto& [caption, key] : modes)
        if (modeCaption == caption)
            return key;
    if (modeCaption == LangDefinitions::autoModeCaption() || modeCaption == LangDefinitions::highlighterModeCaption()) {
        // The file's language is matched without regard to case, so "php" gives "<?php"; a
        // language missing from the table falls through to "html".
        const QString language = defs.languageForFileName(fileName);
        for (const auto& [caption, key] : modes)
            if (!language.isEmpty() && language.compare(caption, Qt::CaseInsensitive) == 0)
                return key;
        return QStringLiteral("html");
    }
    return QString();
}

OutlineLanguage resolved(LangDefinitions& defs, const QString& key)
{
    if (key.isEmpty())
        return {};
    // A block marker ("<?php") names the language whose block it begins.
    const QString byMarker = defs.languageDefinitionItemByBlockBegin(key, 0);
    const QString name = byMarker.isEmpty() ? key : byMarker;
    for (const QStringList& items : defs.itemLists()) {
        if (items.first() != name)
            continue;
        // The name in first place counts too, so a list with a name and no other value comes back
        // unnamed.
        const auto filled = std::count_if(items.begin(), items.end(), [](const QString& item) { return !item.isEmpty(); });
        return filled < 2 ? OutlineLanguage{} : OutlineLanguage::fromItems(items);
    }
    return {};
}

// Unlike resolved(), this keeps definitions with fewer than two values.
QList<OutlineLanguage> allLanguages(LangDefinitions& defs)
{
    QList<OutlineLanguage> languages;
    for (const QStringList& items : defs.itemLists())
        languages.append(OutlineLanguage::fromItems(items));
    return languages;
}

} // namespace OutlineDefinitions
