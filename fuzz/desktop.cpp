// Desktop entries as "Open with" reads them: any file gives an entry, and the command made from
// a valid one holds the file's name whole, never split between arguments. (Where the name may
// stand in a shell's script is the placeholders' own rule, tested with them.)
#include "FuzzSupport.h"

#include <algorithm>

#include "platform/DesktopEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    const DesktopEntry entry = desktopentries::parse(text, QStringLiteral("x.desktop"), QStringLiteral("/a/x.desktop"));
    if (!desktopentries::isValid(entry))
        return 0;
    FUZZ_CHECK(!entry.name.isEmpty() && !entry.exec.isEmpty());
    static const QString file = QStringLiteral("/tmp/a b;$(touch x)'\".html");
    const QStringList command = desktopentries::command(entry, file);
    if (command.isEmpty())
        return 0; // a malformed line
    FUZZ_CHECK(std::any_of(command.begin(), command.end(), [](const QString& argument) { return argument.contains(file); }));
    return 0;
}
