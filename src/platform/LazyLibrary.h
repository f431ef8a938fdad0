#pragma once

#include <QLibrary>
#include <QString>

// A shared library opened the first time one of its functions is needed. The SSH and archive
// libraries pull in the crypto libraries beneath them: linked, every start would load and
// relocate them, though most sessions never open a connection or an archive.
//
// Each user keeps its functions in a table of pointers named after them, filled once:
//
//   LazyLibrary library("libssh.so.4");
//   if (library.open()) { library.resolve(table.ssh_new, "ssh_new"); ... }
//   if (!library.error().isEmpty()) ... // the library or one of its functions is missing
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

    QString fileName() const { return m_library.fileName(); }
    QString error() const { return m_error; }

private:
    QLibrary m_library;
    QString m_error;
};
