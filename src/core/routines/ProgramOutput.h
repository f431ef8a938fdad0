#pragma once
// Running a program for its output as text, with a start or read failure reported.
#include <QString>
#include <QStringList>

// Runs a program and gathers its standard output and error (merged) until it ends. The command
// line is split into arguments by the usual quoting rules (no shell). The window flag has no
// meaning for Linux programs. Output bytes are UTF-8 when they validate as such, else the
// legacy code page (`oemOutput` is accepted for callers). A start failure or read error is
// shown and left in `error`.
void runAndCaptureOutput(const QString& commandLine, QString& error, bool showWindow, QString& output, const QString& startFolder = {},
                         bool oemOutput = false);
void runAndCaptureOutput(const QString& program, const QStringList& arguments, QString& error, QString& output,
                         const QString& startFolder = {});
