// Desktop entries as "Open with" reads them: any file gives an entry, and the command made from
// a valid one never lets the file's name become code without asking: the name stands whole as an
// argument of its own, never inside a longer one, and never as the script a shell runs.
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
    static const QRegularExpression commandOption(QStringLiteral("^-[A-Za-z]*c[A-Za-z]*$"));
    const bool shell = isShell(command.program);
    bool whole = false;
    for (qsizetype i = 0; i < command.arguments.size(); ++i) {
        const QString& argument = command.arguments.at(i);
        if (argument == file) {
            whole = true;
            // A shell's script is the word after its -c: the name may follow the script, never be it.
            FUZZ_CHECK(!shell || i == 0 || !commandOption.match(command.arguments.at(i - 1)).hasMatch());
        } else {
            FUZZ_CHECK(!argument.contains(file));
        }
    }
    FUZZ_CHECK(whole);
    return 0;
}
