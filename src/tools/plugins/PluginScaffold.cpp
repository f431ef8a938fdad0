/*
 * Creates a plug-in folder on disk and supplies the defaults its form starts with. create() checks
 * the request, makes the folder, writes the description from configText() and then copies the
 * templates. scriptName() gives both the File= entry and the name of the copied script, which
 * keeps the two in step.
 */
#include "tools/plugins/PluginScaffold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "utils/AtomicFile.h"
#include "utils/FileRoutines.h"

PluginDefaults PluginScaffold::defaultsFor(const QString& extension)
{
    PluginDefaults d;
    d.bufferParam = QStringLiteral("/filebuffer:nrvbuffer");
    if (extension.compare(QLatin1String("vbs"), Qt::CaseInsensitive) == 0) {
        d.params = QStringLiteral("//NOLOGO //U");
        d.note = QStringLiteral("VBScript-értelmező ezen a rendszeren nem érhető el; adj meg egy programot.");
        return d;
    }
    // The buffer file is UTF-16 LE; the skeleton reads it so.
    d.interpreter = QStringLiteral("node");
    d.params = QStringLiteral("--encoding=utf16le");
    // Only the note changes; "node" is still offered as the interpreter.
    if (QStandardPaths::findExecutable(d.interpreter).isEmpty())
        d.note = QStringLiteral("A(z) \"node\" értelmező nem található ezen a rendszeren.");
    return d;
}

// Values go in unescaped, one to a line.
QByteArray PluginScaffold::configText(const PluginRequest& s)
{
    const QStringList lines{
        QStringLiteral("[Settings]"),
        QStringLiteral("Caption=") + s.caption,
        QStringLiteral("File=") + scriptName(s),
        QStringLiteral("DefaultParams=") + s.params,
        QStringLiteral("FilePufferParam=") + s.bufferParam,
        QStringLiteral("Interpreter=") + s.interpreter,
        QStringLiteral("Mode=") + s.mode,
        QStringLiteral("HideSelection=") + (s.hideSelection ? QStringLiteral("1") : QStringLiteral("0")),
    };
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// `folder` is set before any check, so callers can name it on failure too.
PluginScaffold::Result PluginScaffold::create(const QString& root, const PluginRequest& s, QString* folder, QString* error)
{
    const QString dir = QDir(root).filePath(QStringLiteral("Modules/Plugin/") + s.name);
    if (folder)
        *folder = dir;
    // An empty name would make `dir` the plug-in root itself, which normally exists; skipping the
    // test lets it be reported as Invalid.
    if (!s.name.isEmpty() && QFileInfo::exists(dir))
        return Result::Exists;
    if (!isValidFileName(s.name) || s.extension.isEmpty() || s.interpreter.isEmpty() || s.params.isEmpty())
        return Result::Invalid;
    // One level only: the plug-in root must already be there.
    if (!QDir(QFileInfo(dir).absolutePath()).exists() || !QDir().mkdir(dir)) {
        // mkdir() gives no reason, so the text is emptied rather than left with an old one.
        if (error)
            error->clear();
        return Result::CreateFailed;
    }
    QString why;
    if (!AtomicFile::write(dir + QStringLiteral("/nrvconfig.ini"), configText(s), &why)) {
        if (error)
            *error = why;
        return Result::CreateFailed;
    }
    // Templates are copied only where no file stands; a failed copy is not an error.
    QFile::copy(QDir(root).filePath(QStringLiteral("Patterns/newplugin.ptr")), dir + QLatin1Char('/') + scriptName(s));
    QFile::copy(QDir(root).filePath(QStringLiteral("Patterns/newplugin_readme.ptr")), dir + QStringLiteral("/readme.txt"));
    return Result::Created;
}
