/*
 * Gives one-call access to INI files by name, plus small conversions between texts, integers and
 * flags. Each file routine loads the file into an IniFile of its own, and those that change it
 * save the whole file before they return, so no state passes from one call to the next. A file
 * that cannot be loaded counts as empty.
 */
#include "utils/IniRoutines.h"

#include "utils/IniFile.h"
#include "utils/LineEnd.h"

QString readNumberedIniList(const QString& fileName, const QString& section)
{
    // Every value gets a line end, the last one too, unlike in readNumberedIniLines.
    const QStringList values = IniFile(fileName).readCountedList(section);
    QString out;
    for (const QString& v : values)
        out += v + QLatin1String("\r\n");
    return out;
}

bool addToNumberedIniList(const QString& fileName, const QString& section, const QString& value)
{
    IniFile ini(fileName);
    // A value already in the list leaves the file unwritten; the caller gets the same false as for
    // a failed save.
    if (!ini.addToCountedList(section, value))
        return false;
    return ini.save();
}

void removeFromNumberedIniList(const QString& fileName, const QString& section, const QString& value)
{
    IniFile ini(fileName);
    ini.removeFromCountedList(section, value);
    ini.save();
}

bool writeIniFileString(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    IniFile ini(fileName);
    ini.writeString(section, key, value);
    return ini.save();
}

bool writeNumberedIniLines(const QString& fileName, const QString& section, const QString& prefix, const QString& text)
{
    IniFile ini(fileName);
    ini.writeNumberedLines(section, prefix, splitAtLineBreaks(text));
    return ini.save();
}

QString readNumberedIniLines(const QString& fileName, const QString& section, const QString& prefix)
{
    return IniFile(fileName).readNumberedLines(section, prefix).join(QLatin1String("\r\n"));
}

// Takes decimal texts and hexadecimal ones with "$" or "0x", after an optional sign. `value` is
// written only on success.
bool tryParseInteger(const QString& text, int& value)
{
    QStringView t(text);
    while (!t.isEmpty() && t.front().isSpace())
        t = t.mid(1);
    bool neg = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        neg = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    // Hexadecimal texts may give the full 32-bit pattern ($FFFFFFFF is -1).
    const qlonglong signedV = neg ? -v : v;
    // "-$1F" gives -31. Longer patterns such as $100000000 fall through to the range check and
    // fail there.
    if (base == 16 && v <= 0xFFFFFFFFLL) {
        value = neg ? -int(quint32(v)) : int(quint32(v));
        return true;
    }
    // The sign is applied before this check, so -2147483648 passes while 2147483648 does not.
    if (signedV < INT_MIN || signedV > INT_MAX)
        return false;
    value = int(signedV);
    return true;
}

int toIntOrDefault(const QString& text, int def)
{
    int v = 0;
    return tryParseInteger(text, v) ? v : def;
}

QString boolToDigit(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}
