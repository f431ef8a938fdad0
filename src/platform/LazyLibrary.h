#pragma once

#include <QLibrary>
#include <QString>

#include "platform/FunctionTable.h"

// A shared library opened the first time one of its functions is needed. Linked, every start
// would load and relocate the SSH, archive, cipher, spelling, hyphenation and GIF libraries (and
// the crypto libraries beneath some of them), though most sessions never use them.
//
// Each user keeps its functions in a table of pointers named after them (FunctionTable.h),
// filled once by openTable():
//
//   static const auto opened = LazyLibrary::openTable<SshLibrary>(
//       "libssh.so.4", NORVANE_RESOLVE_ALL(SshLibrary, NORVANE_SSH_FUNCTIONS));
//   if (!opened.error.isEmpty()) ... // the library or one of its functions is missing
class LazyLibrary
{
public:
    explicit LazyLibrary(const char* soname) : m_library(QString::fromLatin1(soname)) {}

    // False, with error(), when the library cannot be opened.
    bool open()
    {
        if (m_library.load())
            return true;
        m_error = m_library.errorString();
        return false;
    }

    // Sets `slot` to the library's function `name`; a missing one leaves it null and sets error().
    template <typename Function> void resolve(Function& slot, const char* name)
    {
        slot = reinterpret_cast<Function>(m_library.resolve(name));
        if (!slot && m_error.isEmpty())
            m_error = QStringLiteral("%1: nincs benne a(z) %2 függvény").arg(m_library.fileName(), QLatin1String(name));
    }

    // A table of the library's functions, and why it could not be filled (empty when it was).
    template <typename Table> struct Opened
    {
        Table functions;
        QString error;
    };
    // Opens `soname` and has `resolveAll` fill the table from it.
    template <typename Table, typename ResolveAll> static Opened<Table> openTable(const char* soname, ResolveAll resolveAll)
    {
        Opened<Table> opened;
        LazyLibrary library(soname);
        if (library.open())
            resolveAll(library, opened.functions);
        opened.error = library.error();
        return opened;
    }
    // The table once opened; null when it could not be, with `error` set to `failure` (UTF-8,
    // %1 standing for the reason).
    template <typename Table> static const Table* tableOf(const Opened<Table>& opened, QString* error, const char* failure)
    {
        if (opened.error.isEmpty())
            return &opened.functions;
        if (error)
            *error = QString::fromUtf8(failure).arg(opened.error);
        return nullptr;
    }

    QString fileName() const { return m_library.fileName(); }
    QString error() const { return m_error; }

private:
    QLibrary m_library;
    QString m_error;
};
