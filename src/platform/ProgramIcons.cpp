/*
 * Gets one icon of a Windows program as PNG bytes by running two external tools in a temporary
 * folder. extract() has wrestool write the icon groups as .ico files, then goes through them and
 * has icotool write the images of the wanted size, ending with the first image it can open. Both
 * tools go through run(), which blocks the caller until the tool has ended. The intermediate files
 * go with the temporary folder when extract() returns.
 */
#include "platform/ProgramIcons.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
bool run(const QString& tool, const QStringList& arguments, QString& error)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        error = QStringLiteral("A(z) %1 program nem található (icoutils csomag).").arg(tool);
        return false;
    }
    QProcess p;
    // Merged, so that readAll() below also holds what a failing tool wrote to standard error.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted() || !p.waitForFinished(60000)) {
        p.kill();
        // Waited for after the kill, as a QProcess should not be destroyed while its child still
        // runs.
        p.waitForFinished();
        error = tool + QStringLiteral(": ") + p.errorString();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}
} // namespace

namespace ProgramIcons {
bool parseSize(const QString& text, int& width, int& height)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,4})\\s*[xX×]\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    // Both are written before the range check: "2000x16" leaves 2000 and 16 behind and still
    // returns false. Four digits at most keep toInt() from overflowing.
    width = m.captured(1).toInt();
    height = m.captured(2).toInt();
    return width >= 1 && width <= 1024 && height >= 1 && height <= 1024;
}

bool extract(const QString& program, int width, int height, QByteArray& png, QString& error)
{
    QTemporaryDir work;
    if (!work.isValid()) {
        error = work.errorString();
        return false;
    }
    const QString icons = work.filePath(QStringLiteral("icons")), images = work.filePath(QStringLiteral("images"));
    QDir().mkpath(icons);
    QDir().mkpath(images);
    // Type 14 is the icon group: each comes out as a whole .ico file.
    if (!run(QStringLiteral("wrestool"),
             {QStringLiteral("-x"), QStringLiteral("-t"), QStringLiteral("14"), QStringLiteral("-o"), icons, program}, error))
        return false;
    // Name order decides which group counts as first. It is text order, so a name ending in _10
    // comes before one ending in _2.
    const QStringList groups = QDir(icons).entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name);
    if (groups.isEmpty()) {
        error = QStringLiteral("Az állományban nincs ikon: ") + program;
        return false;
    }
    for (const QString& group : groups) {
        // A group icotool fails on does not end the search: its message is dropped and the next
        // group is tried.
        QString ignored;
        if (!run(QStringLiteral("icotool"),
                 {QStringLiteral("-x"), QStringLiteral("-w"), QString::number(width), QStringLiteral("-h"), QString::number(height),
                  QStringLiteral("-o"), images, QDir(icons).filePath(group)},
                 ignored))
            continue;
        // One image for each colour depth of the size: the largest file is the deepest.
        const QStringList found = QDir(images).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Size);
        if (found.isEmpty())
            continue;
        QFile f(QDir(images).filePath(found.first()));
        if (f.open(QIODevice::ReadOnly)) {
            png = f.readAll();
            return !png.isEmpty();
        }
    }
    error = QStringLiteral("Nincs %1x%2 méretű ikon az állományban: %3").arg(width).arg(height).arg(program);
    return false;
}
} // namespace ProgramIcons
