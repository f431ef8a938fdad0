#pragma once
// The program's modules (libnorvane_webengine.so, libnorvane_network.so, libnorvane_keychain.so)
// are libraries loaded the first time something needs them, from beside the executable (a build
// folder), from <prefix>/lib/norvane (an installed program in <prefix>/bin), or from the folder
// named by NORVANE_MODULE_DIR (the test programs, which do not sit beside them).
#include <QDir>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <mutex>

namespace ProgramModules {
QString folder();
// The modules' folder for a program in `executableFolder`: beside it when they are there, else the
// installed layout's <prefix>/lib/norvane when that exists, else beside it.
QString folderBeside(const QString& executableFolder);

namespace detail {
// A module's one exported function, resolved from its loaded file, or why not in a sentence.
struct Entry
{
    QFunctionPointer function = nullptr;
    QString error; // when there is no function
};
Entry loadEntry(const QString& file, const char* entryName, const std::function<void()>& beforeLoading = {});
// Why a module's entry refused the program's interface version.
QString builtForAnotherVersion(const QString& file);
} // namespace detail

template <class Backend> struct Opened
{
    Backend* backend = nullptr;
    QString error; // a sentence, when there is no backend
};
// Loads the module `file` for the rest of the process (`beforeLoading` runs just before, once the
// file is known to be there) and asks its entry, `Backend* entryName(int interfaceVersion)`, for
// its backend: null from a module built for another version. No backend: the error says why.
template <class Backend>
Opened<Backend> open(const QString& file, const char* entryName, int interfaceVersion, const std::function<void()>& beforeLoading = {})
{
    const detail::Entry entry = detail::loadEntry(file, entryName, beforeLoading);
    if (!entry.function)
        return {nullptr, entry.error};
    Backend* backend = reinterpret_cast<Backend* (*)(int)>(entry.function)(interfaceVersion);
    if (!backend)
        return {nullptr, detail::builtForAnotherVersion(file)};
    return {backend, {}};
}

// A module that serves one backend to the whole program: its file name, its entry and
// interface version, and the start of the sentence that says it could not be loaded.
template <class Backend> struct Module
{
    const char* fileName;
    const char* entryName;
    int interfaceVersion;
    const char* failure; // UTF-8, ends with ": "

    QString fileIn(const QString& folder) const { return QDir(folder).filePath(QString::fromLatin1(fileName)); }
    Opened<Backend> loadFrom(const QString& folder) const
    {
        Opened<Backend> loaded = open<Backend>(fileIn(folder), entryName, interfaceVersion);
        if (!loaded.backend)
            loaded.error.prepend(QString::fromUtf8(failure));
        return loaded;
    }
    // Loaded from the program's module folder the first time it is asked for, from any thread,
    // once; null when it cannot be, with `error` saying why.
    Backend* backend(QString* error) const
    {
        static std::once_flag once;
        static Opened<Backend> loaded;
        std::call_once(once, [this] { loaded = loadFrom(folder()); });
        if (error)
            *error = loaded.error;
        return loaded.backend;
    }
};
} // namespace ProgramModules
