#pragma once
// Translation mode: the texts of every window are collected into the translation editor's two
// grids as the windows are made, and translated texts are put back onto the main window's
// components so the translator sees them at once. Components whose name holds "_" are the
// translatable ones.
#include <QString>
#include <QStringList>
#include <QVector>

class QObject;

struct TranslationGrids
{
    // `sg`: window, component, caption, hint, text; `sg2`: window, component (the translations
    // go in its further columns). Both start with one empty data row.
    QVector<QStringList> captionRows{QStringList(5)};
    QVector<QStringList> translationRows{QStringList(6)};
};

namespace Translation {
void collectWindowTexts(const QObject* owner, const QString& windowName, TranslationGrids& grids);
// Puts the texts onto the component of `main` with that name; false when there is none or its
// kind takes no texts.
bool applyTranslatedText(QObject* main, const QString& windowName, const QString& componentName, const QString& caption,
                         const QString& hint, const QString& lines);
} // namespace Translation

struct LanguageText;

namespace Translation {
// The lines of the text tables' sections ("[Messages]", "[Texts]", "[Words]") replace the
// program's numbered texts; returns how many did.
int applyTextTables(const QVector<LanguageText>& texts);
// Puts a language file's texts of the main window ("frmMain") onto its components; a text the
// file leaves out keeps the component's own. The number of components changed.
int applyLanguageTexts(QObject* main, const QVector<LanguageText>& texts);
} // namespace Translation

namespace Translation {
// The grids of this run (translation mode collects into them).
TranslationGrids& sessionGrids();
} // namespace Translation
