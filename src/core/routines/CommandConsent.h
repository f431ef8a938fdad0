#pragma once
// Commands whose template puts a document's text or a file name where the program may read it
// as code (inside a longer argument, in an interpreter's code) run only once the user agreed.
// The yes holds for that template until it changes: a hash of the template is kept in the
// settings.
#include <QString>

struct CommandArgs;

namespace commandconsent {

// True when `command` may run: it needs no consent, the user agreed to `commandTemplate`
// before, or agrees now in a box that shows the command line as it would run.
bool mayRun(const CommandArgs& command, const QString& commandTemplate);
bool isAgreed(const QString& commandTemplate);
void remember(const QString& commandTemplate);

} // namespace commandconsent
