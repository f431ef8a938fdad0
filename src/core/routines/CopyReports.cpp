/*
 * Runs file copies, moves and clipboard saves and words their outcomes as report lines. A single
 * copy or move and the picture save send their line to the messages at once. The folder copy
 * instead joins its lines and hands them back, leaving it to the caller to show them.
 */
#include "core/routines/CopyReports.h"

#include <QStringList>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/InputAndClipboard.h"
#include "utils/CopyRoutines.h"

namespace {
QString reportLine(int wordOfOperation, const FileCopyOutcome& outcome, const QString& source, const QString& target)
{
    QString line = nrv::texts().word(wordOfOperation) + QStringLiteral(" [");
    // The plus signs bind tighter than the conditional, so the exclamation mark and the error text
    // belong to the failure branch alone.
    line += outcome.ok ? nrv::texts().word(110) : nrv::texts().word(113) + QLatin1Char('!') + QStringLiteral(" : ") + outcome.error;
    return line + QStringLiteral("] : ") + source + QStringLiteral(" > ") + target;
}

void report(const QString& line)
{
    nrv::messages().showInfo(line, MessageLevel::Plain, {.toStatus = false});
}
} // namespace

int copyOrMoveFile(const QString& operation, const QString& source, const QString& target, bool failIfExists)
{
    FileCopyOutcome outcome;
    int word = 16;
    if (operation == QLatin1String("copy")) {
        outcome = copyFileReplacing(source, target, failIfExists);
    } else if (operation == QLatin1String("move")) {
        word = 17;
        outcome = moveFileTo(source, target);
    } else {
        // Any other operation touches no file: its own name stands as the error text, and the line
        // keeps word 16 of a copy.
        outcome.error = operation;
    }
    report(reportLine(word, outcome, source, target));
    return outcome.ok ? 1 : 0;
}

void copyFolderFiles(const QString& sourceFolder, const QString&, const QString& targetFolder, QString& report, bool withSubFolders)
{
    report.clear();
    QStringList lines;
    // The closing flag goes in by address, so a change made during the copying can be noticed.
    for (const FolderFileCopy& c : copyFolderFileList(sourceFolder, targetFolder, withSubFolders, &nrv::closingFlag))
        lines << reportLine(16, c.outcome, c.source, c.target);
    report = lines.join(QLatin1Char('\n'));
}

bool saveClipboardPicture(const QString& file)
{
    const ClipboardImageSave result = writeClipboardPicture(file);
    // This case is split from a failed save because both return false, yet a failed save still
    // gets its report line.
    if (result == ClipboardImageSave::NoPicture)
        return false;
    const bool ok = result == ClipboardImageSave::Saved;
    report(nrv::texts().word(115) + QStringLiteral(" [") + (ok ? nrv::texts().word(110) : nrv::texts().word(113)) + QStringLiteral("] : ")
           + file);
    return ok;
}
