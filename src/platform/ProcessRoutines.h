#pragma once
// Running other programs: always with an argument list, never through a shell line built
// from data. Also the desktop's default browser.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct CapturedOutput
{
    QByteArray bytes; // standard output and error, merged
    QString error;    // why the program could not start or be read; empty on success
};

// Runs a program and gathers its output until it ends. On the main thread the event loop
// keeps running (without user input) meanwhile.
CapturedOutput captureProcessOutput(const QString& program, const QStringList& arguments, const QString& startFolder = {});

// The desktop file of the default web browser (xdg settings, then the http scheme handler);
// empty when unknown.
QString defaultBrowserDesktopFile();
