/*
 * Reads, writes and makes up test files and runs shell scripts. No failure is reported: a failed
 * write still returns the path.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray garbageBytes(int size, quint32 seed)
{
    QByteArray b(size, 0);
    for (char& c : b) {
        seed = seed * 1103515245u + 12345u;
        // The top byte is used; seed 1 first gives 1103527590, so 0x41.
        c = char(seed >> 24);
    }
    return b;
}

void runShellScript(const QString& script, const QStringList& arguments)
{
    QProcess process;
    // The second "sh" fills $0, so the arguments start at $1.
    process.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + arguments);
    process.waitForFinished(30000);
}
