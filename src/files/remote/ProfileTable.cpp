/*
 * Works on connection profiles held as plain string rows, addressed by column number. The readers
 * turn other clients' session files into Imported records, which merge() writes into the rows;
 * storeText() does the same for a profile given as lines of text. Both look the name up first,
 * change the row they find or get one from newRow(), and widen a short row before writing by
 * index. The rows belong to the caller, and nothing here writes them to disk.
 */
#include "files/remote/ProfileTable.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>

#include "utils/IniFile.h"

namespace profileTable {

namespace {
// A shorter text still overwrites this many columns, the missing ones with empty strings. Columns
// from 14 on change only when the text reaches them.
constexpr int kPaddedLines = 14;

QStringList emptyRow()
{
    return QStringList(kColumns);
}

// A new row fills the lone empty row of a table without profiles, else goes at the end.
int newRow(QVector<QStringList>& rows)
{
    if (rows.size() == 1 && rows.front().value(0).isEmpty()) {
        rows.front() = emptyRow();
        return 0;
    }
    rows.append(emptyRow());
    return int(rows.size()) - 1;
}

// A session's name, percent-decoded. Control characters are dropped: a line break in a name
// would start a line of its own in the profiles file and could set another profile's fields.
QString decodedName(const QString& encoded)
{
    // "my%20site" becomes "my site" and "a%0Ab" becomes "ab". The decoding has to come first, as
    // the control characters appear only then.
    QString name = QUrl::fromPercentEncoding(encoded.toUtf8());
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return name;
}
} // namespace

QString defaultColumns(bool ftp)
{
    return ftp ? QStringLiteral("+filename/+mtime/+size/+filetype/userpermissions/ownername/+groupname/grouppermissions/+ownerpermissions")
               : QStringLiteral("+filename/+mtime/+size/+filetype");
}

bool isFtp(const QString& protocol)
{
    const QString p = protocol.trimmed();
    return p == kFtp || p == kFtps;
}

QString defaultPort(const QString& protocol)
{
    return isFtp(protocol) ? QStringLiteral("21") : QStringLiteral("22");
}

int findByName(const QVector<QStringList>& rows, const QString& name)
{
    // Rows without a name are placeholders, not profiles; an empty search must not find one.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].value(0).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int findBySite(const QVector<QStringList>& rows, const QString& user, const QString& host)
{
    // Host and user must match exactly, letter case included, unlike the search by name. Two
    // profiles of the same site give the earlier row.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].value(1) == host && rows[i].value(3) == user)
            return i;
    return -1;
}

QStringList names(const QVector<QStringList>& rows)
{
    QStringList list;
    for (const QStringList& row : rows)
        if (!row.value(0).isEmpty())
            list << row.value(0);
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

Stored storeText(QVector<QStringList>& rows, const QStringList& lines)
{
    // The upper limit keeps the column index below inside a row of 22.
    if (lines.isEmpty() || lines.first().isEmpty() || lines.size() > kColumns)
        return Stored::Failed;
    int at = findByName(rows, lines.first());
    const Stored result = at < 0 ? Stored::Added : Stored::Updated;
    if (at < 0)
        at = newRow(rows);
    QStringList& row = rows[at];
    // A row may have fewer columns than the table has; without the padding the writes by index
    // would run past its end.
    while (row.size() < kColumns)
        row << QString();
    // With 10 lines, columns 0 to 9 take the text, 10 to 13 are emptied and 14 to 21 stay. With 16
    // lines, 0 to 15 are written and 16 to 21 stay.
    for (int column = 0; column < std::max<int>(kPaddedLines, int(lines.size())); ++column)
        row[column] = lines.value(column);
    return result;
}

Stored merge(QVector<QStringList>& rows, const Imported& profile)
{
    if (profile.name.isEmpty())
        return Stored::Failed;
    int at = findByName(rows, profile.name);
    const Stored result = at < 0 ? Stored::Added : Stored::Updated;
    // Defaults go into a new row only, so an existing profile keeps its flags and time-out. As
    // RemoteTarget::fromProfile reads them: "10" has "0" as its second character, so the password
    // is not saved; then passive mode on, ASCII off and a time-out of 5000 ms. newRow() gives
    // full-width rows, so these indexes are valid before the padding below.
    if (at < 0) {
        at = newRow(rows);
        rows[at][0] = profile.name;
        rows[at][9] = QStringLiteral("10");
        rows[at][14] = QStringLiteral("1");
        rows[at][15] = QStringLiteral("0");
        rows[at][16] = QStringLiteral("5000");
    }
    QStringList& row = rows[at];
    while (row.size() < kColumns)
        row << QString();
    // The password in column 4 is left alone, and so is the name of an existing row, which keeps
    // its own letter case.
    row[1] = profile.host;
    row[2] = profile.protocol;
    row[3] = profile.user;
    row[5] = profile.port;
    if (!profile.startFolder.isEmpty())
        row[6] = profile.startFolder;
    return result;
}

QList<Imported> readSshSessions(const QString& folder)
{
    QList<Imported> list;
    const QDir dir(folder);
    // Sorted by file name, so the profiles come in the same order each time. A file that cannot be
    // opened is left out and the rest are still read.
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (f.open(QIODevice::ReadOnly))
            list << sshSessionOf(file, f.readAll());
    }
    return list;
}

Imported sshSessionOf(const QString& fileName, const QByteArray& bytes)
{
    QString host, port, user;
    // A lone carriage return ends a line too, as in the INI files: no value holds a line break.
    QString text = IniFile::decode(bytes);
    // A CR LF pair turns into two line ends; the empty line between them has no "=" and is
    // skipped.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Split at the first "=", so a value may hold more of them. A line without "=" or with
        // nothing before it is skipped, and a key that comes twice keeps its last value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("HostName"))
            host = value;
        else if (key == QLatin1String("PortNumber"))
            port = value;
        else if (key == QLatin1String("UserName"))
            user = value;
    }
    Imported p;
    p.name = decodedName(fileName);
    p.protocol = kSftp;
    p.host = host;
    if (const qsizetype at = host.indexOf(QLatin1Char('@')); at >= 0) {
        p.user = host.left(at);
        p.host = host.mid(at + 1);
    }
    if (!user.isEmpty())
        p.user = user;
    // "0022" becomes "22"; "0", a negative number or text gives an empty port, which fromProfile
    // later reads as the protocol's usual one.
    bool ok = false;
    const int number = port.toInt(&ok);
    p.port = ok && number > 0 ? QString::number(number) : QString();
    return p;
}

QList<Imported> readFtpConnectionsIni(const QString& file)
{
    IniFile ini;
    return ini.load(file) ? ftpConnectionsIn(ini) : QList<Imported>();
}

QList<Imported> ftpConnectionsIn(const IniFile& ini)
{
    QList<Imported> list;
    for (const QString& section : ini.sectionNames()) {
        if (section.compare(QLatin1String("connections"), Qt::CaseInsensitive) == 0
            || section.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
            continue;
        Imported p;
        p.name = section;
        p.host = ini.readString(section, QStringLiteral("host")).trimmed();
        p.protocol = kFtp;
        p.user = ini.readString(section, QStringLiteral("username")).trimmed();
        // The default has to be set before the host is split: "example.org:2121" replaces it with
        // "2121" and leaves "example.org" as the host.
        p.port = QStringLiteral("21");
        if (const qsizetype colon = p.host.indexOf(QLatin1Char(':')); colon >= 0) {
            p.port = p.host.mid(colon + 1);
            p.host = p.host.left(colon);
        }
        p.startFolder = ini.readString(section, QStringLiteral("directory")).trimmed();
        list << p;
    }
    return list;
}

QList<Imported> readSessionsIni(const QString& file)
{
    IniFile ini;
    return ini.load(file) ? sessionsIn(ini) : QList<Imported>();
}

QList<Imported> sessionsIn(const IniFile& ini)
{
    QList<Imported> list;
    const QString prefix = QStringLiteral("Sessions\\");
    for (const QString& section : ini.sectionNames()) {
        // The prefix alone names no session and is skipped. "Sessions\my%20box" gives the name "my
        // box".
        if (!section.startsWith(prefix, Qt::CaseInsensitive) || section.size() == prefix.size())
            continue;
        Imported p;
        p.name = decodedName(section.mid(prefix.size()));
        p.host = ini.readString(section, QStringLiteral("HostName")).trimmed();
        p.protocol = kSftp;
        p.user = ini.readString(section, QStringLiteral("UserName")).trimmed();
        p.port = ini.readString(section, QStringLiteral("PortNumber")).trimmed();
        p.startFolder = ini.readString(section, QStringLiteral("RemoteDirectory")).trimmed();
        list << p;
    }
    return list;
}

} // namespace profileTable
