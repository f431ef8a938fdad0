/*
 * Feeds bytes to an external program and returns its output, blocking meanwhile; a caller checks
 * first that the program is installed.
 */
#pragma once
// Runs a system tool (iconv, xxd) over bytes for the byte-exact comparisons.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

inline bool haveTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

inline QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(program, args);
    p.waitForStarted();
    p.write(input);
    // Ends the tool's input, since a filter that reads to end of file would otherwise not finish.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

inline QByteArray iconv(const QByteArray& input, const QString& from, const QString& to)
{
    return runTool(QStringLiteral("iconv"), {QStringLiteral("-f"), from, QStringLiteral("-t"), to}, input);
}
