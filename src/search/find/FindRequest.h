#pragma once
// What the find window's find and replace panel asks for, as values: the window fills one from
// its controls, the engine works from it, and find next of the main window repeats the last one.
#include <QString>
#include <optional>

#include "utils/SpecialCodes.h"

// The search types of the panel's type list, in its order.
enum class SearchType : int {
    General = 0,        // "1. Általános keresés/csere"
    Special = 1,        // "2. Speciális csere": control codes and the number template
    CharacterRange = 2, // "3. Karakter tartomány keresés"
    LoadedFiles = 3,    // "4. Betöltöttekben keresés": hands over to find in files
    Files = 4,          // "5. Keresés állományokban..."
    Components = 5,     // "6. Összetevőkben (pl. Kijelző)": the docked panels
};

enum class SearchScope { FromCaret, FromStart, Selection };

struct FindRequest
{
    QString searchText;
    QString replaceText;
    bool replaceEnabled = false; // the replace box is enabled (replace mode)
    SearchType type = SearchType::General;
    bool matchCase = false;
    bool caseFromLanguage = false; // the current language definition decides the case rule
    bool wholeWord = false;
    bool confirmEach = false;
    bool regularExpression = false;
    bool resultToDisplay = true;
    bool closeAfterReplaceAll = true;
    bool closeAfterNext = true;
    SearchScope scope = SearchScope::FromCaret;
    bool backwards = false;
    bool controlCodes = false;     // "<#n>" codes in the search and the replacement (special type)
    bool numberTemplateOn = false; // "$NUM$" template (special type)
    QString numberTemplate;
    QString range; // the character range text

    bool usesNumberTemplate() const { return type == SearchType::Special && numberTemplateOn; }
    // The regular-expression engine searches: a ticked box or the number template.
    bool usesRegex() const { return regularExpression || usesNumberTemplate(); }
    // What the engine searches for: the number template looks for numbers.
    QString pattern() const;
    // The search and replacement texts with their "<#n>" codes resolved where the special type
    // asks for it: as resolveCodes() left them, else with no editor behind the codes.
    QString decodedSearch() const;
    QString decodedReplacement() const;
    // Resolves the codes once for the whole operation, so a value asked from the user ("<#-3>")
    // is asked once and not for every match.
    void resolveCodes(const SpecialCodeSources& codes);
    bool resolvesCodes() const { return type == SearchType::Special && controlCodes; }

    struct ResolvedTexts
    {
        QString search, replacement;
    };
    std::optional<ResolvedTexts> resolved;
    bool matchCaseWith(bool languageCaseSensitive) const { return caseFromLanguage ? languageCaseSensitive : matchCase; }
};

// The editor's search option bits of a general search (the shared "last search options"):
// 1 match case, 2 whole word, 4 backwards, 8 entire scope, 16 selected only.
int generalSearchOptions(const FindRequest& r, bool languageCaseSensitive);
// The options of a replace-all: case and whole word, prompt (128) or replace all (64), the scope
// and the direction.
int replaceAllOptions(const FindRequest& r, bool languageCaseSensitive);

// What the find window takes from the editor as it opens: the search text and whether the
// selection is the scope. A selection is a scope only when it spans more than a match: several
// lines, or one line that holds the current search text and more. Otherwise a selected line is
// the text to search for (a match found last stays a match), and without a selection the word at
// the caret is.
struct FindPreset
{
    QString searchText;
    bool selectionScope = false;
};
FindPreset presetFromEditor(const QString& selected, const QString& wordAtCaret, const QString& currentSearch);
