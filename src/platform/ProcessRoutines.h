#pragma once
// Running other programs: always with an argument list, never through a shell line built
// from data. Also the default browser and the system's programs.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Runs a program and gathers its standard output and error (merged) until it ends. The command
// line is split into arguments by the usual quoting rules (no shell). The window flag has no
// meaning for Linux programs. Output bytes are UTF-8 when they validate as such, else the
// legacy code page (`oemOutput` is accepted for callers). A start failure or read error is
// shown and left in `error`.
void RunCaptureOutput(const QString& commandLine, QString& error, bool showWindow, QString& output,
                      const QString& startFolder = {}, bool oemOutput = false);
void RunCaptureOutput(const QString& program, const QStringList& arguments, QString& error, QString& output,
                      const QString& startFolder = {});

// A user command template split into its program and arguments once; each placeholder is then
// replaced inside its own argument, in one pass, so a substituted value (a file name, the
// selection) stays one argument and cannot change the command. When the program is a shell
// started with "-c", a placeholder in the script becomes a positional parameter ("${1}") and
// its value is passed as an argument of its own, so the shell never parses it as code.
struct CommandArgs
{
    QString program;
    QStringList arguments;
};
CommandArgs ExpandCommandTemplate(const QString& commandTemplate, const QList<QPair<QString, QString>>& values);
// Splits a command line into arguments: blanks separate, '...' is literal, "..." keeps blanks
// (\" and \\ inside), a backslash outside quotes takes the next character. No shell.
QStringList SplitCommandLine(const QString& line);
// 'text' for a POSIX shell: every ' becomes '\''.
QString ShellQuote(const QString& text);

// The name itself when it is a file, else the program found on PATH, else the name.
QString LocateSystemProgram(const QString& name);
// The default web browser's program (xdg settings, then the http scheme handler), cached
// while the program file exists; empty when unknown.
QString DefaultBrowserExe();
// The program named by the Exec line of a ".desktop" file, found on PATH.
QString ExecProgramOfDesktopFile(const QString& desktopFile);
// Opens the address (or file) in the default browser, the address as one argument; without a
// known browser the desktop opens it.
void OpenInBrowser(const QString& address);
