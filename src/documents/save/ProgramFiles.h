#pragma once
// Files the program reads itself and may be edited as documents: which ones a saved file is,
// so that a save makes the program use the new content at once.
#include <QList>
#include <QString>

namespace ProgramFiles {
enum Kind {
    RegularExpressions,  // Patterns/regularexpressions.lst
    LinkControl,         // Patterns/linkcontrol.lst
    CodePages,           // Patterns/codepage.lst
    CustomCompletion,    // the file of setting 291
    Highlighter,         // a file of Modules/Highlighters
    WebHelp,             // Data/webhelp.ini
    History,             // Data/history.lst
    CodeTemplates,       // the file of setting 199
    ClipLibraryList,     // a .cde directly in Patterns
    Plugins,             // nrvconfig.ini below the plug-in folder (setting 196)
    ClipLibrary,         // a .cde anywhere below Patterns
    LanguageDefinitions, // Data/programmodes.ini
    SpellCustomWords,    // setting 95 + ".cus"
};
// Every kind the saved file is, in the order their refreshes run.
QList<Kind> kindsOf(const QString& fileName);
} // namespace ProgramFiles
