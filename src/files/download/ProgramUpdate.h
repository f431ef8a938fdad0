#pragma once
// The program's own update: the version question to the maker's server, its answer, and the
// installation of a package. A package counts only when its detached Ed25519 signature checks
// out under the key of the settings; its entries are all checked before anything is unpacked
// (no absolute path, no "..", no link, no character a shell would read), they are unpacked
// into the "Update" folder, and each file then replaces the installed one in one step, inside
// the program itself: no script is generated or run.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ProgramUpdate {

// The product's number on the maker's server.
inline constexpr int ProductNumber = 10;

// "newversion.php?prog=10&date=<yyyy.MM.dd.hhmm>&progver=<version without b>&lng=<language>"
// below the server's base address (which ends with "/").
QString versionCheckUrl(const QString& serverBase, const QDateTime& executableTime, const QString& version, const QString& language);
// "download.php?f=" + the package reference.
QString packageUrl(const QString& serverBase, const QString& reference);
// The package's detached signature (base64) beside it.
QString signatureUrl(const QString& serverBase, const QString& reference);

// The server's answer: line breaks removed and blanks trimmed; an empty answer offers nothing.
// The package reference is the text before the first "||" (all of it without one); the
// package's file name is its last path part, cleaned to a plain name.
struct Offer
{
    bool available = false;
    QString reference;
    QString fileName;
};
Offer readReply(const QString& body);

// Empty when the archive entry may be unpacked; else why not.
QString entryProblem(const QString& name, bool symlink);

// What the installation does with one unpacked file: a copy of the installed file goes to
// `backup` first (when not empty), then `source` replaces `target`.
struct InstallStep
{
    QString source;
    QString target;
    QString backup;
};
struct InstallPlan
{
    QList<InstallStep> steps;
    bool replacesProgram = false; // a file has the running executable's name (exact case)
};
// `entries` are the unpacked files relative to `updateFolder`; each goes to the program folder
// without its first folder ("Top/a/b.txt" -> "a/b.txt"). With `backup` an installed file that
// is replaced is kept under "Update/<version>/".
InstallPlan planInstall(const QStringList& entries, const QString& updateFolder, const QString& programFolder, const QString& version,
                        bool backup, const QString& executableName);

struct InstallResult
{
    bool ok = false;
    bool verified = false; // the signature checked out (nothing is unpacked otherwise)
    QStringList installed; // targets replaced
    QStringList failures;  // one line per failure
    bool replacesProgram = false;
};
// Checks the package's signature, unpacks it into "Update/" of the program folder, installs
// every file and removes the unpacked files and the package. Nothing is unpacked when the
// signature or an entry is refused.
InstallResult installPackage(const QString& package, const QByteArray& signatureBase64, const QString& publicKeyBase64,
                             const QString& programFolder, const QString& version, bool backup, const QString& executableName);

// True when the program runs from a system folder that the package manager owns: there the
// update only informs.
bool installedBySystem(const QString& executableFolder);

} // namespace ProgramUpdate
