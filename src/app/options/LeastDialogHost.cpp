/*
 * Supplies the fallback host's texts and temporary-file list, and holds the pointer that decides
 * who answers nrv::dialogHost: the registered host, or the fallback while none is set.
 */
#include "app/options/LeastDialogHost.h"

#include <QFile>

#include "utils/IniFile.h"
#include "utils/ProgramFolders.h"

QString LeastDialogHost::helpMenuCaption() const
{
    return QStringLiteral("Súgó");
}

QStringList LeastDialogHost::lineEndHints() const
{
    return {QStringLiteral("CRLF"), QStringLiteral("LF"), QStringLiteral("CR")};
}

QStringList LeastDialogHost::lineEndCaptions() const
{
    return {QStringLiteral("Windows (CRLF)"), QStringLiteral("Unix (LF)"), QStringLiteral("Macintosh (CR)")};
}

QStringList LeastDialogHost::recordedTempFiles() const
{
    QFile f(ProgramFolders::dataPath(QStringLiteral("Data/tmpfiles.lst")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    const auto lines = IniFile::decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString l : lines) {
        l = l.trimmed();
        // Forgotten paths are matched by exact text and only left out of the result; the list file
        // is not rewritten.
        if (!l.isEmpty() && !m_forgotten.contains(l))
            out << l;
    }
    return out;
}

namespace {
LeastDialogHost& leastHost()
{
    static LeastDialogHost h;
    return h;
}
IDialogHost* g_host = nullptr;
} // namespace

namespace nrv {
IDialogHost& dialogHost()
{
    return g_host ? *g_host : leastHost();
}
void setDialogHost(IDialogHost* host)
{
    // The host is not owned, so it must outlive its registration; null brings the fallback back.
    g_host = host;
}
} // namespace nrv
