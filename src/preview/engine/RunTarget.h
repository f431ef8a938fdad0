#pragma once
// What F5 and the test programs run for the active document: a file the selection names
// beside the document, the document's own file, or a temporary copy of its unsaved text; and,
// when the options ask for it, a save first. No widgets and no disk writes: the caller does
// what the decision says.
#include <QString>
#include <functional>

namespace RunTarget {

// How unsaved text is run (the "TestView" option).
enum class UnsavedMode {
    TemporaryCopy = 1,
    AskToSave = 2,
    SaveFirst = 3,
};

struct Request
{
    QString fileName;   // the document's file; empty for a document never saved
    QString tabName;    // the tab's name, whose extension a never-saved document runs with
    QString baseFolder; // the document's folder, else the program's projects folder
    bool modified = false;
    QString selection;
    int unsavedMode = 1; // values outside 1..3 count as 1
    QString tempName;    // the temporary file's name as the options keep it ("tmp", "tmp.php")
};

enum class Action {
    OpenSelectedFile, // `target` is the file the selection names
    RunFile,          // `target` is the document's own file
    RunCopy,          // the text goes into a temporary copy named after `tempName`
    AskThenSave,      // ask to save; run the saved file, or nothing when declined
    Save,             // save without asking, then run the saved file
};

struct Decision
{
    Action action = Action::RunFile;
    QString target;
    QString tempName;        // the temporary name with the document's extension
    bool neverSaved = false; // the copy's note says it goes when the program is active again
};

Decision decide(const Request& request, const std::function<bool(const QString&)>& isFile);

// `base` without its extension plus the extension of `documentName`: ("tmp", "index.php")
// gives "tmp.php", ("tmp.php", "README") gives "tmp".
QString tempNameFor(const QString& base, const QString& documentName);

// The file a selection names relative to `baseFolder` ("img\\logo.png", "css/site.css",
// "/img/a.png"); empty when the selection is no such name or the file does not exist. Names
// with a colon (addresses, drive letters) or a line break are no relative names.
QString selectedFile(const QString& selection, const QString& baseFolder, const std::function<bool(const QString&)>& isFile);

// A page copied away from its folder keeps its relative links: a "<base href>" naming the
// document's folder goes right after the "<head>" tag, unless the page has a base of its own
// or no head.
QString withBaseAddress(const QString& page, const QString& documentFolder);

} // namespace RunTarget
