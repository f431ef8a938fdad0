/*
 * Decides whether the settings file can be used, moves an unusable one out of the way and words
 * the result for the user. inspect() only looks and returns a verdict; check() calls it and,
 * unless the file is missing or usable, renames the file to a free name beside it. message() then
 * builds its text from the verdict and from where check() put the file, or why it could not.
 */
#include "core/settings/SettingsFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include "utils/TextPlaces.h"
#include "utils/IniFile.h"
#include "utils/RegularFile.h"

SettingsFileCheck::Result SettingsFileCheck::inspect(const QString& path)
{
    Result r;
    // The size is tested before the read, so an oversized file is never loaded. Exactly 2097152
    // bytes still pass; one more gives TooLarge.
    if (const QFileInfo info(path); info.isFile() && info.size() > kMaxBytes) {
        r.verdict = Verdict::TooLarge;
        return r;
    }
    QByteArray bytes;
    switch (RegularFile::read(path, &bytes, kMaxBytes, &r.reason)) {
    case RegularFile::Read::Missing:
        r.verdict = Verdict::Missing;
        break;
    case RegularFile::Read::NotRegular:
        r.verdict = Verdict::NotRegular;
        break;
    case RegularFile::Read::Unreadable:
        r.verdict = Verdict::Unreadable;
        break;
    case RegularFile::Read::Ok:
        r.verdict = IniFile::looksLikeIni(IniFile::decode(bytes)) ? Verdict::Usable : Verdict::NotUnderstood;
        break;
    }
    return r;
}

SettingsFileCheck::Result SettingsFileCheck::check(const QString& path)
{
    Result r = inspect(path);
    if (r.verdict == Verdict::Missing || r.verdict == Verdict::Usable)
        return r;
    const QByteArray from = QFile::encodeName(path);
    for (int n = 0; n < 1000; ++n) {
        // For "config.ini" the names tried are "config.ini.bad", then "config.ini_1.bad" up to
        // "config.ini_999.bad". They lie in the same folder, so the rename stays a change of name;
        // if the path is a symbolic link, the link itself moves, not its target.
        const QString aside = path + (n == 0 ? QStringLiteral(".bad") : QStringLiteral("_%1.bad").arg(n));
        const QByteArray to = QFile::encodeName(aside);
        // rename(2) moves any kind of file; it must never replace one put aside before.
        int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL) { // a file system without the flag
            struct stat st
            {};
            // Plain rename() would replace an existing file, so a taken name is skipped first.
            // lstat() looks at the name itself, so even a dangling link counts as taken.
            if (::lstat(to.constData(), &st) == 0)
                continue;
            rc = ::rename(from.constData(), to.constData());
        }
        if (rc == 0) {
            r.asidePath = aside;
            return r;
        }
        // Only a taken name is worth another try; an error such as a read-only folder would meet
        // the next name too, so it ends the search.
        if (errno != EEXIST) {
            r.moveError = QString::fromLocal8Bit(std::strerror(errno));
            return r;
        }
    }
    // All 1000 names were taken.
    r.moveError = QString::fromLocal8Bit(std::strerror(EEXIST));
    return r;
}

QString SettingsFileCheck::message(const QString& path, const Result& r)
{
    const QString name = QFileInfo(path).fileName();
    QString what;
    switch (r.verdict) {
    case Verdict::Missing:
    case Verdict::Usable:
        return QString();
    case Verdict::NotRegular:
        what = fillPlaces(QStringLiteral("A beállítások fájlja (%s) nem közönséges fájl, ezért nem olvastam be."), {name});
        break;
    case Verdict::Unreadable:
        what = fillPlaces(QStringLiteral("A beállítások fájlja (%s) nem olvasható (%s)."), {name, r.reason});
        break;
    case Verdict::NotUnderstood:
        what = fillPlaces(QStringLiteral("A beállítások fájlja (%s) nem értelmezhető."), {name});
        break;
    case Verdict::TooLarge:
        what = fillPlaces(QStringLiteral("A beállítások fájlja (%s) gyanúsan nagy (több mint %s MB, holott néhány kilobájt szokott "
                                         "lenni), ezért nem olvastam be."),
                          {name, QString::number(kMaxBytes / (1024 * 1024))});
        break;
    }
    what += QStringLiteral(" A program az alapbeállításokkal indult.");
    // Expects a result from check(): one straight from inspect() has neither asidePath nor
    // moveError, and the text would report a failed move with no reason.
    if (!r.asidePath.isEmpty())
        what += fillPlaces(QStringLiteral(" Az eredeti fájlt félretettem: %s"), {r.asidePath});
    else
        what += fillPlaces(QStringLiteral(" Az eredeti fájlt nem sikerült félretenni: %s"), {r.moveError});
    return what;
}
