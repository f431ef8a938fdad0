#pragma once
// A name for a new user command that no user operation and no user command carries yet.
#include <QString>
#include <QStringList>
#include <functional>

// Asks for a name (caption, initial value); ok false on cancel.
using NamePrompt = std::function<QString(const QString& caption, const QString& initial, bool& ok)>;
// The name when it is free: operation titles compare without case, command names with it. A
// taken name shows m[5]; with `ask` the user is asked again (and for an empty name) through
// `prompt`, by default the input box. Empty when none was accepted or the program closes.
QString askUniqueCommandName(const QString& name, bool ask, const QStringList& operationTitles, const QStringList& commandNames,
                             const NamePrompt& prompt = {});
