#pragma once
// What a background job hands back to its end step on the main thread, and how its work asks
// whether to stop.
#include <QString>
#include <QStringList>
#include <functional>

namespace FileJobs {

// True when the work should end at its next step (the program is closing, or the job stopped).
using StopCheck = std::function<bool()>;

struct Outcome
{
    // Empty on success; " " for a failure without words; else why it failed.
    QString error;
    QStringList resultLines;
    // What the end step shows beside the result (mode 20's failures).
    QStringList secondList;
    // Mode 14: the fetched text (no target file), its size in bytes and its content type.
    QString text;
    qint64 size = 0;
    QString mimeType;
    bool failed() const { return !error.isEmpty(); }
};

} // namespace FileJobs
