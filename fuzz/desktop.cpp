// Desktop entries as "Open with" reads them: any file gives an entry, and the command made from
// a valid one never lets the file's name become code without asking: where the name stands, it
// stands whole as an argument of its own, never inside a longer one, and never as the script a
// shell runs. (A malformed line whose field code came out escaped may leave the name out.)
#include "FuzzSupport.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/routines/OpenWithCommand.h"

namespace {

bool isShell(const QString& program)
{
    static const QStringList shells = {QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"), QStringLiteral("zsh"),
                                       QStringLiteral("ksh")};
    return shells.contains(QFileInfo(program).fileName());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    const DesktopEntry entry = desktopentries::parse(text, QStringLiteral("x.desktop"), QStringLiteral("/a/x.desktop"));
    if (!desktopentries::isValid(entry))
        return 0;
    FUZZ_CHECK(!entry.name.isEmpty() && !entry.exec.isEmpty());
    static const QString file = QStringLiteral("/tmp/a b;$(touch x)'\".html");
    const CommandArgs command = openWithCommand(entry, file);
    if (command.program.isEmpty() || command.needsConsent)
        return 0; // a malformed line, or one the user is asked about first
    const QStringList& arguments = command.arguments;
    for (const QString& argument : arguments)
        FUZZ_CHECK(argument == file || !argument.contains(file));
    if (!isShell(command.program))
        return 0;
    // A shell's script is its first operand after a -c among the options (the POSIX flags that
    // take no argument, and -o that takes one each time it stands): the name may follow the script, never be it.
    static const QRegularExpression knownOptions(QStringLiteral("^[-+][abCcefhmnouvx]+$"));
    bool commandOption = false;
    qsizetype i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (word == QStringLiteral("--")) {
            ++i;
            break;
        }
        if (word.size() < 2 || (word.at(0) != QLatin1Char('-') && word.at(0) != QLatin1Char('+')))
            break;
        if (!knownOptions.match(word).hasMatch())
            return 0; // an option the shell refuses or this check does not follow
        commandOption = commandOption || word.mid(1).contains(QLatin1Char('c'));
        i += word.count(QLatin1Char('o')); // each -o takes the next word as its option name
    }
    if (commandOption && i < arguments.size())
        FUZZ_CHECK(arguments.at(i) != file);
    return 0;
}
