/*
 * Reads and writes single values and prefixed lists of INI files, with an empty file name standing
 * for the current settings path. The readers open the file anew through openIni() for a single
 * call. The writers come in two kinds: those given an IniFile change that object and leave saving
 * it to the caller, while those given a file name open, change and save in one call and return
 * whether the save worked.
 */
#include "core/settings/SettingsIni.h"

#include <QFileInfo>
#include <QMutex>

#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"
#include "core/ProgramFolders.h"
#include "utils/LineEnd.h"

namespace {
QMutex g_pathMutex;
// Guarded by g_pathMutex, as one thread may set the path while another reads it. Empty means no
// path was set, so setSettingsPath() with an empty text goes back to "config.ini".
QString g_settingsPath;

QString resolve(const QString& fileName)
{
    return fileName.isEmpty() ? settingsPath() : fileName;
}

QStringList splitLines(const QString& text)
{
    QStringList lines = splitAtLineBreaks(text);
    // Text that ends in a line break, such as readIniList() returns, would otherwise leave an
    // empty entry at the end. One such entry is dropped; empty lines before it stay in the result.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool saveIni(const IniFile& ini)
{
    // Settings and profile files name hosts and users: new ones are for the owner only.
    return ini.save(nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

QString settingsPath()
{
    QMutexLocker lock(&g_pathMutex);
    if (g_settingsPath.isEmpty())
        return ProgramFolders::programPath(QStringLiteral("config.ini"));
    return g_settingsPath;
}

void setSettingsPath(const QString& path)
{
    QMutexLocker lock(&g_pathMutex);
    g_settingsPath = path;
}

IniFile openIni(const QString& fileName)
{
    const QString path = resolve(fileName);
    // Even a call that is meant to read creates the file here. The two bytes are the UTF-16
    // little-endian mark; an existing file is left as it is.
    if (!QFileInfo::exists(path) && !path.isEmpty())
        AtomicFile::write(path, QByteArray("\xFF\xFE", 2), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return IniFile(path);
}

QString readIniString(const QString& section, const QString& key, const QString& def, const QString& fileName)
{
    return openIni(fileName).readString(section, key, def);
}

int readIniInteger(const QString& section, const QString& key, int def)
{
    // Without this test openIni() would create the settings file merely to look up a number.
    if (!QFileInfo::exists(settingsPath()))
        return def;
    return toIntOrDefault(readIniString(section, key, QString::number(def)), def);
}

bool readIniBool(const QString& section, const QString& key, bool def)
{
    if (!QFileInfo::exists(settingsPath()))
        return def;
    // The default goes in as a digit, so a missing key comes back as `def` through the comparisons
    // below. Any other text, such as "yes" or "2", also ends at `def`.
    const QString v = readIniString(section, key, boolToDigit(def));
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    return def;
}

QString readIniStringOf(const QString& fileName, const QString& section, const QString& key, const QString& def)
{
    if (!QFileInfo::exists(settingsPath()))
        return def;
    return readIniString(section, key, def, fileName);
}

QString readIniList(const QString& section, const QString& prefix, int mode, const QString& fileName)
{
    QString out;
    // The values "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty text.
    for (const QString& v : openIni(fileName).readPrefixedList(section, prefix, mode))
        out += v + QLatin1String("\r\n");
    return out;
}

void writeIniString(IniFile& ini, const QString& section, const QString& key, const QString& value)
{
    ini.writeString(section, key, value);
}

bool writeIniInteger(IniFile& ini, const QString& section, const QString& key, int value)
{
    ini.writeString(section, key, QString::number(value));
    return true;
}

void writeIniBool(IniFile& ini, const QString& section, const QString& key, bool value)
{
    ini.writeString(section, key, boolToDigit(value));
}

void deleteIniKey(IniFile& ini, const QString& section, const QString& key)
{
    ini.deleteKey(section, key);
}

bool writeIniList(const QString& section, const QString& prefix, const QString& listText, const QString& fileName)
{
    IniFile ini = openIni(fileName);
    ini.writePrefixedList(section, prefix, splitLines(listText));
    return saveIni(ini);
}

void writeIniLines(IniFile& ini, const QString& section, const QString& listText)
{
    ini.writePrefixedList(section, QString(), splitLines(listText));
}

bool writeIniStringOf(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    IniFile ini = openIni(fileName);
    ini.writeString(section, key, value);
    return saveIni(ini);
}

bool writeIniIntegerOf(const QString& fileName, const QString& section, const QString& key, int value)
{
    return writeIniStringOf(fileName, section, key, QString::number(value));
}
