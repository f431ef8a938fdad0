#pragma once
// The script library's files: one ".cde" file per script in a folder of "Scripts" per script
// type, a UTF-16 INI file with its source, version, tested browsers, category, date and type
// ([info]), English and Hungarian titles and descriptions ([en], [hu]) and the code ([code]).
// Also what inserting a script does to its text: compacting it and placing its head and body
// parts before the document's closing tags.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ScriptRecord
{
    QString name; // the file name up to its first "."
    QString source, version = QStringLiteral("1.0"), browsers, category, date, type;
    QString titleEn, descriptionEn, titleHu, descriptionHu;
    QString code;
    bool operator==(const ScriptRecord&) const = default;
};

namespace scriptLibrary {

// "Scripts" below the data folder, and one type's folder in it.
QString scriptsFolder();
QString typeFolder(const QString& type);
// The type folders, sorted; "Menus" holds the menu maker's engines and is none.
QStringList types();
// A type or script name that makes a file of its own: a valid file name, not "." or "..".
bool nameAccepted(const QString& name);
QString scriptName(const QString& fileName);

// The script of a file; nullopt when the file is missing or is no library script (no English
// title).
std::optional<ScriptRecord> read(const QString& path);

// Who writes: the converter never replaces a file; the library panel does.
enum class WriteMode { Converter = 1, Panel = 2 };
// Writes the script to `path` (its folder created when missing) as a whole, atomically: the old
// file stays until the new one is complete. The error text, empty on success.
QString write(const QString& path, const ScriptRecord& script, WriteMode mode);

struct Listing
{
    QList<ScriptRecord> scripts; // in file-name order
    QStringList foreign;         // ".cde" files that are not library scripts, and other files
};
Listing list(const QString& typeFolder);
// The distinct non-empty categories of the listed scripts, in order.
QStringList categories(const Listing& listing);

// The code joined into runs: each line followed by a blank, empty lines left out; a line holding
// `lineComment` or `commentStart` ends its run.
QString compacted(const QString& code, const QString& lineComment, const QString& commentStart);

struct Placement
{
    QString document; // the text after placing
    struct Insertion
    {
        qsizetype at; // in the original text
        QString text;
    };
    QList<Insertion> insertions; // in document order
    bool scriptHasHead = false, scriptHasBody = false;
    bool headPlaced = false, bodyPlaced = false;
    // The script goes in at the caret instead: it has no part, or a part found no place.
    bool insertWhole() const
    {
        return !(scriptHasHead || scriptHasBody) || (scriptHasHead && !headPlaced) || (scriptHasBody && !bodyPlaced);
    }
    // A part the script has found no place while another did, or found none at all: the result
    // needs checking.
    bool partly() const { return (scriptHasHead && !headPlaced) || (scriptHasBody && !bodyPlaced); }
};
// Puts the script's head part before the document's first "</head>" and its body part before
// its first "</body>" (tags in any case), each followed by `lineEnd`.
Placement place(const QString& document, const QString& code, const QString& lineEnd);

// Script names for files: each file name up to its first ".", made unique among the names before
// it with "_1", "_2", ...
QStringList uniqueNames(const QStringList& fileNames);

} // namespace scriptLibrary
