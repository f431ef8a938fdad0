/*
 * Finds the modules' folder and turns a module file into a callable entry. folder() or a caller's
 * own choice gives the path, loadEntry() loads the file and resolves the function, and open() in
 * the header calls it. Failures come back as text beside a null function.
 */
#include "platform/ProgramModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>

QString ProgramModules::folder()
{
    const QString env = qEnvironmentVariable("NORVANE_MODULE_DIR");
    return env.isEmpty() ? folderBeside(QCoreApplication::applicationDirPath()) : env;
}

QString ProgramModules::folderBeside(const QString& executableFolder)
{
    const QDir beside(executableFolder);
    // This one module stands for all of them: where it lies, the others are looked for too.
    if (beside.exists(QStringLiteral("libnorvane_webengine.so")))
        return beside.absolutePath();
    // For example /opt/x/bin gives /opt/x/lib/norvane.
    const QString installed = QDir::cleanPath(beside.absoluteFilePath(QStringLiteral("../lib/norvane")));
    return QFileInfo(installed).isDir() ? installed : beside.absolutePath();
}

ProgramModules::detail::Entry ProgramModules::detail::loadEntry(const QString& file, const char* entryName,
                                                                const std::function<void()>& beforeLoading)
{
    if (!QFileInfo(file).isFile())
        return {nullptr, QStringLiteral("%1: nincs ilyen fájl").arg(QDir::toNativeSeparators(file))};
    if (beforeLoading)
        beforeLoading();
    auto library = std::make_unique<QLibrary>(file);
    // Set before load(), since hints have no effect on a library already loaded.
    library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!library->load())
        return {nullptr, library->errorString()};
    const QFunctionPointer function = library->resolve(entryName);
    if (!function)
        return {nullptr, library->errorString()};
    // Kept loaded: the module's objects and threads live until the process ends.
    library.release();
    return {function, {}};
}

QString ProgramModules::detail::builtForAnotherVersion(const QString& file)
{
    return QStringLiteral("%1: más programváltozathoz készült").arg(QDir::toNativeSeparators(file));
}
