#pragma once
// The placeholders of a user command ("$n $f $F $p $e $r $c $t $w $m $S $l $Pufferfile$") filled
// from the active document, and the command's argument list. The template is split into
// arguments first and each placeholder is filled inside its own argument, so a file name or a
// selection never adds or splits arguments, whatever blanks, quotes or "$(...)" it holds.
#include <QString>
#include <QStringList>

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

// The argument list of a parameter template: split like a command line (double quotes group),
// then "$s" becomes `startFolder`, "$?" `asked`, and the other placeholders are filled in each
// argument on its own. Arguments that become empty are dropped.
QStringList arguments(const QString& parameters, const UserCommandContext& context, const QString& bufferFile,
                      const QString& startFolder = QString(), const QString& asked = QString());

} // namespace usercommand
