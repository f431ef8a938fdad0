#pragma once
// The placeholders of a user command ("$n $f $F $p $e $r $c $t $w $m $S $l $Pufferfile$") filled
// from the active document, and the command's argument list. The template is split into
// arguments first and each placeholder is filled inside its own argument, so a file name or a
// selection never adds or splits arguments, whatever blanks, quotes or "$(...)" it holds; in
// the script of a shell's "-c" a placeholder becomes a positional parameter in the quoting
// written there and its value an argument of its own, so the shell never reads document text as
// code. Anywhere else inside a longer argument the user is asked first. "$n" and "$p"
// are absolute; "$f" and "$F" get "./" in front when they start with "-", so that no program
// takes a file name for an option.
#include <QString>
#include <QStringList>

#include "utils/CommandLine.h"

struct UserCommandContext
{
    bool hasDocument = false;
    QString fileName;    // full path; empty for a document never saved
    int caretLine = 0;   // from 1
    int caretColumn = 0; // from 1
    QString selection;
    QString wordAtCaret;
    QString wordAtMouse;
    QString attributeSpan;
    QString lineText;
};

namespace usercommand {

// The placeholders filled in `text` (exact case, at every place), trimmed. Without a document
// the result is empty. `quoteBuffer`: "$Pufferfile$" is wrapped in double quotes when it holds
// a blank, as a one-string command line shows it.
QString expand(const QString& text, const UserCommandContext& context, const QString& bufferFile, bool quoteBuffer = true);

// A buffer file's content from its template: as `expand`, but never trimmed (a selection keeps
// its indentation).
QString bufferContent(const QString& text, const UserCommandContext& context);

// True when the template names the document's file ("$n", "$f", "$F", "$p" or "$e"): such a
// command has nothing to work on for a document never saved.
bool usesFileName(const QString& text);

// True when a placeholder stands in the code an interpreter that is no shell gets inline
// ("python3 -c", "perl -e" ...): a value there would run as code, so the command is refused.
bool placesValueInCode(const QString& program, const QString& parameters);

// The command of `program` from a parameter template: split like a command line (quotes
// group), then "$s" becomes `startFolder`, "$?" `asked`, and the other placeholders are filled
// in each argument on its own (in a shell's script, as positional parameters). An argument that
// only its placeholders made empty is dropped. Where the file's names or the document's text go
// inside a longer argument or into code, the command needs the user's consent.
CommandArgs command(const QString& program, const QString& parameters, const UserCommandContext& context, const QString& bufferFile,
                    const QString& startFolder = QString(), const QString& asked = QString());
// Its arguments.
QStringList arguments(const QString& program, const QString& parameters, const UserCommandContext& context, const QString& bufferFile,
                      const QString& startFolder = QString(), const QString& asked = QString());

} // namespace usercommand
