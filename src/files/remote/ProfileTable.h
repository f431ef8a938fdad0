#pragma once
// The connection profiles as rows of 22 columns (name, host, protocol, user, password, port,
// start folder, listing columns, favourites, flags, run before, run after, site address, root
// path, passive, ASCII, time-out, proxy host, user, password, port and kind): finding a row,
// storing a profile text, merging profiles read from other clients' files, and the profile
// editor's fields turned into a row and back.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class IniFile;

namespace profileTable {

constexpr int kColumns = 22;

// Protocol column values; anything unknown counts as SFTP, so nothing goes out in the clear unasked.
inline const QString kSftp = QStringLiteral("0");
inline const QString kFtp = QStringLiteral("1");
inline const QString kFtps = QStringLiteral("2");
inline const QString kScp = QStringLiteral("3");

// The listing columns of a protocol, the file name first.
QString defaultColumns(bool ftp);
// 21 for FTP and FTPS, else 22.
QString defaultPort(const QString& protocol);
bool isFtp(const QString& protocol);

// The first row of that name in any letter case; -1 when none.
int findByName(const QVector<QStringList>& rows, const QString& name);
// The first row of that host and user; -1 when none.
int findBySite(const QVector<QStringList>& rows, const QString& user, const QString& host);
// Non-empty profile names, sorted without regard to case.
QStringList names(const QVector<QStringList>& rows);

enum class Stored { Failed = 0, Added = 1, Updated = 2 };
// A profile text, one field a line in column order, the name first: a text of fewer than 14
// lines is padded to 14, and an existing row of that name keeps its columns past the text.
// A new profile fills a lone empty row, else goes at the end.
Stored storeText(QVector<QStringList>& rows, const QStringList& lines);

// A profile read from another client's file. Its passwords are never read.
struct Imported
{
    QString name;
    QString host;
    QString protocol;
    QString user;
    QString port;
    QString startFolder;
};
// Only the fields the import gives reach an existing row of that name (an empty start folder
// keeps the row's own); everything the user filled in stays. A new row gets the defaults.
Stored merge(QVector<QStringList>& rows, const Imported& profile);

// Saved sessions of an SSH client, one file per session in `folder`, named by its
// percent-encoded session name, with "HostName=", "PortNumber=" and "UserName=" lines. A host
// of "user@server" gives the user unless "UserName" names one.
QList<Imported> readSshSessions(const QString& folder);
// One session file's profile, from its name and bytes.
Imported sshSessionOf(const QString& fileName, const QByteArray& bytes);
// An FTP client's connections INI: every section but "connections" and "default"; a host of
// "server:port" gives the port, else 21.
QList<Imported> readFtpConnectionsIni(const QString& file);
QList<Imported> ftpConnectionsIn(const IniFile& ini);
// A file-transfer client's INI: sections "Sessions\<percent-encoded name>".
QList<Imported> readSessionsIni(const QString& file);
QList<Imported> sessionsIn(const IniFile& ini);

} // namespace profileTable
