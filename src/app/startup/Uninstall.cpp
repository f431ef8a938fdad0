/*
 * Handles the uninstall request: requested recognises the parameter, run asks the user, writes the
 * shell script built by scriptText into the program folder and reports the outcome through the Ui
 * callbacks. The files themselves go only when the user starts that script.
 */
#include "app/startup/Uninstall.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "utils/AtomicFile.h"

namespace Uninstall {

namespace {
QString quoted(const QString& path)
{
    QString q = path;
    // Within single quotes the shell gives no character a meaning except the quote itself, so each
    // one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}
} // namespace

bool requested(const QStringList& parameters)
{
    return !parameters.isEmpty() && parameters.first().toLower() == QLatin1String("/uninstall");
}

QString scriptText(const QString& programFile, const QString& programDir)
{
    const QDir dir(programDir);
    // The "--" keeps a path starting with a dash from being read as an option. No line depends on
    // the one before succeeding, so a missing file or a folder that is not empty does not stop the
    // rest. Files come before folders, since rmdir needs Data emptied first.
    QStringList lines{QStringLiteral("#!/bin/sh"), QStringLiteral("rm -f -- ") + quoted(programFile)};
    for (const char* f : {"Data/codecomplate.txt", "Data/gotolist.txt", "Data/helplinks.txt", "Data/helpprograms.txt", "Data/htmlhelp.html",
                          "Data/Norvane.html", "Data/inserttext.txt", "Data/classic.cfg", "config.ini", "config.bck", "Data/readme.html",
                          "Data/reopens.txt", "Data/searched.txt", "Data/testprograms.txt", "Data/newver.bat", "Data/newprogver.bat"})
        lines.append(QStringLiteral("rm -f -- ") + quoted(dir.filePath(QString::fromLatin1(f))));
    // Folders go only when empty: the user's own files in them stay.
    for (const char* d : {"Data", "Projects", "JavaScript", "Patterns"})
        lines.append(QStringLiteral("rmdir -- ") + quoted(dir.filePath(QString::fromLatin1(d))) + QStringLiteral(" 2>/dev/null"));
    lines.append(QStringLiteral("rm -f -- ") + quoted(dir.filePath(QStringLiteral("delete.sh"))));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int run(const QString& programFile, const QString& programDir, bool hungarian, const Ui& ui)
{
    const QString question = hungarian ? QStringLiteral("Valóban el szeretnéd távolítani a program összes állományát?")
                                       : QStringLiteral("Do you really want to uninstall all files of the program?");
    // Declining counts as a normal end: status 0 and nothing written.
    if (!ui.ask(question))
        return 0;
    const QString script = QDir(programDir).filePath(QStringLiteral("delete.sh"));
    QString error;
    // The permissions are set only once the write has succeeded; if either step fails, the user is
    // told and the exit status is 1.
    if (!AtomicFile::write(script, scriptText(programFile, programDir).toUtf8(), &error)
        || !QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        ui.tell(hungarian ? QStringLiteral("Hiba történt az eltávolítás során!\r\nAz eltávolítás nem volt teljesen sikeres!")
                          : QStringLiteral("Error in uninstall.\r\nSome files and folders were not deleted."),
                true);
        return 1;
    }
    // Ends in exactly one added slash when there was none, so the script's name can be appended
    // directly.
    const QString folder = QDir::toNativeSeparators(programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + QLatin1Char('/'));
    ui.tell(hungarian ? QStringLiteral("A \"Projects\", a \"JavaScript\" és a \"Patterns\" könyvtárban tárolt állományokat biztonsági "
                                       "okokból nem törlöm!\r\nEzen könyvtárak a következő helyen találhatóak:\r\n")
                    + folder
                    + QStringLiteral("\r\n\r\nA Norvane eltávolításának befejezéséhez keresd meg és indítsd el a következő "
                                     "állományt:\r\n")
                    + folder + QStringLiteral("delete.sh")
                      : QStringLiteral("The files in the \"Projects\", \"JavaScript\" and \"Patterns\" folders were not deleted."),
            false);
    return 0;
}

} // namespace Uninstall
