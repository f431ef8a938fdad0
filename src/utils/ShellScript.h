#pragma once
// What a command line's words are to the programs that read them: which word is the script of a
// POSIX shell, and which words are code another program runs. Values put into a shell's script
// become positional parameters written in the quoting that stands where they go.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct CommandValue;

namespace shellscript {

struct CommandShape
{
    qsizetype script = -1;       // the index of a POSIX shell's "-c" script word, -1 when there is none
    bool ansiQuotes = false;     // that shell reads $'...' as one quoted text
    QList<qsizetype> code;       // words another program takes as code (python's -c, awk's program, ssh's command ...)
    QList<qsizetype> inlineCode; // of those, the code an interpreter gets inline ("python3 -c", "perl -e", "lua -e" ...)
};

// `words` is the template's program and arguments. The shell is the program or comes after
// wrappers that start their command with its arguments unchanged (env, nice, timeout, flock,
// sudo ...); its options are read as the shell reads them ("-e -c", "-xc", "-o pipefail -c",
// "--", "--rcfile FILE"), and the script is the first word after them when "-c" was among them.
CommandShape shapeOf(const QStringList& words);

struct FilledScript
{
    QString code;
    // A value stands where no parameter can (arithmetic, a here-document read literally): it went
    // in as text, or as a parameter the shell evaluates.
    bool needsConsent = false;
};

// The script with each placeholder replaced by a reference to positional parameter
// `parameter(k)` for value k, written for the quoting at its place: "${1}" bare, ${1} inside
// double quotes, '"${1}"' inside single quotes. A placeholder the script escapes ("\$l") stays.
FilledScript fill(const QString& script, const QList<CommandValue>& values, bool ansiQuotes, const std::function<int(int)>& parameter);

// The index of the longest key of `values` that starts at `at`, -1 when none does.
int keyAt(const QString& text, qsizetype at, const QList<CommandValue>& values);

} // namespace shellscript
