#pragma once
// The rules behind the tools and system commands and the command window, kept apart from their
// widgets: which host names ping accepts, how a console command becomes an argument list, the
// command window's header line and history lists, the web-search and domain look-up
// addresses, and the terminal program the desktop offers.
#include <QString>
#include <QStringList>

namespace systemtools {

// A host name of letters, digits and hyphens in dot-separated labels (no label starting or
// ending with a hyphen), or an IPv4 / IPv6 literal. Anything else (a leading "-", blanks,
// shell characters) is refused, so the value can never be read as one of ping's options.
bool isPingableHost(const QString& host);

// The command window's program and arguments: the prefix (setting 398) split like a command
// line, the command as its last argument; empty when the prefix names no program.
QStringList consoleCommand(const QString& prefix, const QString& command);
// "[ folder> command ] " and 85 asterisks.
QString commandHeader(const QString& folder, const QString& command);
// `text` put at the top of a history list unless the list already holds it.
void addToHistory(QStringList& list, const QString& text);
// `text` moved to the top of the list (removed first when present).
void moveToTop(QStringList& list, const QString& text);

// The web search of a query (the engine's start page for an empty one); the query's trailing
// line break is dropped.
QString webSearchAddress(const QString& query);
// The domain look-up address of a domain; empty when the domain holds a blank.
QString domainLookupAddress(const QString& domain);

// The desktop's terminal program (x-terminal-emulator, $TERMINAL or a known one); empty when
// there is none.
QString terminalProgram();
// The desktop's view of the computers on the network: a file manager that browses the network,
// with the arguments that open that view; an empty program when none is installed.
struct ProgramRun
{
    QString program;
    QStringList arguments;
};
ProgramRun networkBrowser();
// The arguments that make `terminal` run a program with its arguments.
QStringList terminalRunArguments(const QString& terminal, const QStringList& command);

} // namespace systemtools
