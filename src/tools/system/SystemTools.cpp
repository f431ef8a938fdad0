/*
 * Small rules with no state of their own, which callers use before they start a program or open an
 * address. Text from the user is checked or encoded here: a host name is matched label by label, a
 * query is percent-encoded into a pattern from the reference table. Programs are looked up on the
 * search path in a fixed order of preference. Failure is told by an empty result, not by an error,
 * so callers must test for it.
 */
#include "tools/system/SystemTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "utils/ReferenceTables.h"
#include "utils/WebAddresses.h"

namespace systemtools {

bool isPingableHost(const QString& host)
{
    // The length is tested with a closing dot still counted.
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (isIpAddress(host))
        return true;
    // A label has 1 to 63 characters: one first, up to 61 in the middle, one last. An empty label,
    // as in "a..b", does not match.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    QString name = host;
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QStringList labels = name.split(QLatin1Char('.'));
    for (const QString& l : labels)
        if (!label.match(l).hasMatch())
            return false;
    return true;
}

QStringList consoleCommand(const QString& prefix, const QString& command)
{
    // Quotes in the prefix are honoured. "sh -c" with the command "ls -l" gives three arguments:
    // "sh", "-c", "ls -l"; the command is not split.
    QStringList argv = QProcess::splitCommand(prefix);
    if (argv.isEmpty())
        return {};
    argv << command;
    return argv;
}

QString commandHeader(const QString& folder, const QString& command)
{
    return QStringLiteral("[ ") + folder + QStringLiteral("> ") + command + QStringLiteral(" ] ") + QString(85, QLatin1Char('*'));
}

void addToHistory(QStringList& list, const QString& text)
{
    // A text already in the list keeps its old place; moveToTop() is the one that reorders.
    if (!text.isEmpty() && !list.contains(text))
        list.prepend(text);
}

void moveToTop(QStringList& list, const QString& text)
{
    list.removeAll(text);
    list.prepend(text);
}

QString webSearchAddress(const QString& query)
{
    QString q = query;
    // Takes off a run of line breaks in whatever mix, so "\r\n" goes as a whole.
    while (q.endsWith(QLatin1Char('\n')) || q.endsWith(QLatin1Char('\r')))
        q.chop(1);
    const QString pattern = referenceUrlAt(39);
    // With nothing to search for, just the scheme and host of the pattern are kept.
    if (q.trimmed().isEmpty()) {
        const QUrl url(pattern);
        return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char('/');
    }
    // Encoding the query keeps a "&" or "#" in it from being read as part of the address.
    return QString(pattern).replace(QStringLiteral("%s"), QString::fromUtf8(QUrl::toPercentEncoding(q)));
}

QString domainLookupAddress(const QString& domain)
{
    const QString d = domain.trimmed();
    if (d.isEmpty() || d.contains(QLatin1Char(' ')))
        return {};
    return referenceUrlAt(38).replace(QStringLiteral("%s"), QString::fromUtf8(QUrl::toPercentEncoding(d)));
}

QString terminalProgram()
{
    // The order is the preference: the system's alternative wins over $TERMINAL, which wins over
    // the known names.
    QStringList names{QStringLiteral("x-terminal-emulator")};
    if (const QString own = qEnvironmentVariable("TERMINAL"); !own.isEmpty())
        names << own;
    names << QStringLiteral("gnome-terminal") << QStringLiteral("konsole") << QStringLiteral("xfce4-terminal")
          << QStringLiteral("mate-terminal") << QStringLiteral("lxterminal") << QStringLiteral("xterm");
    for (const QString& n : names)
        if (const QString found = QStandardPaths::findExecutable(n); !found.isEmpty())
            return found;
    return {};
}

ProgramRun networkBrowser()
{
    // The GTK file managers show the computers found on the network under network:///, Dolphin
    // under network:/.
    const std::pair<const char*, const char*> known[] = {{"nautilus", "network:///"}, {"nemo", "network:///"},    {"caja", "network:///"},
                                                         {"thunar", "network:///"},   {"pcmanfm", "network:///"}, {"dolphin", "network:/"}};
    // The first installed one is taken, in the order of the table.
    for (const auto& [name, address] : known)
        if (const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name)); !found.isEmpty())
            return {found, {QString::fromLatin1(address)}};
    return {};
}

QStringList terminalRunArguments(const QString& terminal, const QStringList& command)
{
    // GNOME's terminal takes the program after "--"; the others after "-e".
    const QString name = QFileInfo(terminal).fileName();
    // The command's words stay separate list elements, so blanks in them need no quoting.
    return QStringList{name == QStringLiteral("gnome-terminal") ? QStringLiteral("--") : QStringLiteral("-e")} + command;
}

} // namespace systemtools
