/*
 * Runs a program, decodes what it wrote and reports a failure both in error and as a message. The
 * command-line overload splits its text, takes the first word as the program and hands the rest to
 * the other overload.
 */
#include "core/routines/ProgramOutput.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/ProcessRoutines.h"
#include "utils/CommandLine.h"
#include "utils/EncodingDetect.h"

void runAndCaptureOutput(const QString& program, const QStringList& arguments, QString& error, QString& output, const QString& startFolder)
{
    const CapturedOutput captured = captureProcessOutput(program, arguments, startFolder);
    // Decoded before the error is looked at, so bytes that came back along with an error still
    // reach the caller.
    output = decodeUtf8OrLegacy(captured.bytes);
    error = captured.error;
    if (!error.isEmpty())
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (GetConsoleOutput) ") + error, MessageLevel::Information);
}

void runAndCaptureOutput(const QString& commandLine, QString& error, bool, QString& output, const QString& startFolder, bool)
{
    QStringList args = splitCommandLine(commandLine);
    // takeFirst() below needs at least one word.
    if (args.isEmpty()) {
        error = nrv::texts().message(2) + QStringLiteral(" (GetConsoleOutput) ");
        output.clear();
        nrv::messages().showInfo(error, MessageLevel::Information);
        return;
    }
    const QString program = args.takeFirst();
    runAndCaptureOutput(program, args, error, output, startFolder);
}
