#include "core/routines/ProgramOutput.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/ProcessRoutines.h"
#include "utils/CommandLine.h"
#include "utils/EncodingDetect.h"

void RunCaptureOutput(const QString& program, const QStringList& arguments, QString& error, QString& output, const QString& startFolder)
{
    const CapturedOutput captured = CaptureProcessOutput(program, arguments, startFolder);
    output = DecodeUtf8OrLegacy(captured.bytes);
    error = captured.error;
    if (!error.isEmpty())
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (GetConsoleOutput) ") + error, MessageLevel::Information);
}

void RunCaptureOutput(const QString& commandLine, QString& error, bool, QString& output, const QString& startFolder, bool)
{
    QStringList args = SplitCommandLine(commandLine);
    if (args.isEmpty()) {
        error = nrv::texts().message(2) + QStringLiteral(" (GetConsoleOutput) ");
        output.clear();
        nrv::messages().showInfo(error, MessageLevel::Information);
        return;
    }
    const QString program = args.takeFirst();
    RunCaptureOutput(program, args, error, output, startFolder);
}
