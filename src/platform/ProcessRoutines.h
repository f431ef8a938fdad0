#pragma once
// Running other programs: always with an argument list, never through a shell line built
// from data. Also the desktop's default browser.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct CapturedOutput
{
    QByteArray bytes;    // standard output and error, merged
    QString error;       // why the program could not start, be read or was ended; empty on success
    bool gaveUp = false; // the program ran past the deadline or was stopped, and was ended
};

// How long a captured program may run: past the deadline (milliseconds, <= 0 none), or once
// `stop` says so (asked a few times a second), it is ended and its output so far kept.
struct CaptureLimits
{
    int deadlineMs = 0;
    std::function<bool()> stop;
};

// Runs a program and gathers its output until it ends. It waits on the calling thread without
// an event loop, so that nothing of the caller runs meanwhile: a window calls it from a
// worker, never from its own thread, where a hung program would freeze it.
CapturedOutput captureProcessOutput(const QString& program, const QStringList& arguments, const QString& startFolder = {},
                                    const CaptureLimits& limits = {});

// The desktop file of the default web browser (xdg settings, then the http scheme handler);
// empty when unknown.
QString defaultBrowserDesktopFile();
