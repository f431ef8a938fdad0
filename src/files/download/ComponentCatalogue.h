#pragma once
// What the download centre asks the maker's server and how it reads the answer: the
// addresses, the component list of the reply ("|" between fields, "||" after each record),
// the local archive names and the texts the component list shows.
#include <QList>
#include <QString>
#include <QStringList>

// The server's addresses below one base address (a setting). Only HTTPS is spoken, except to
// the machine itself (a local mirror or a test server).
class UpdateServer
{
public:
    explicit UpdateServer(QString base);

    QString base() const { return m_base; }
    // False for a base that is not HTTPS (or HTTP to a loopback host).
    bool isSecure() const;

    QString availabilityUrl() const;
    // `version` as the program writes it; `componentId` 0 asks for every component.
    QString queryUrl(const QString& language, const QString& version, int componentId) const;
    QString downloadUrl(const QString& serverFile, bool developer) const;
    // The list of SHA-256 digests of the archives and its Ed25519 signature (base64).
    QString manifestUrl() const;
    QString signatureUrl() const;

    // "2.1.0b3" -> "2103".
    static QString versionParameter(const QString& version);

private:
    QString m_base; // ends with "/"
};

// One record of the reply.
struct Component
{
    QString release;     // column 1
    QString sizeText;    // column 2: digits, "." between thousands
    QString serverFile;  // column 3
    QString name;        // column 4
    QString description; // column 5

    // Bytes; 0 when the column is not a number.
    qint64 size() const;
    // The description as the list shows it: the text after its first "&", when it holds one.
    QString shownDescription() const;
    // The details box: description (or e[153]), size and release.
    QString details() const;
};

// The records of a reply; a last record without its closing "||" counts too. Blank records
// are dropped.
QList<QStringList> parseComponentRows(const QString& reply);
QList<Component> componentsOf(const QList<QStringList>& rows);
// A reply lists components when its first record has a release.
bool replyListsComponents(const QList<QStringList>& rows);

// A server file name that can be used below the data folder: a plain name, no folder part, no
// leading dot, no control characters.
bool isPlainFileName(const QString& name);
// The archive name of a download: the server name with its extension replaced by a number and
// ".zip", the number counting from 0 until no such file is in `folder`. Empty for a server name
// that is not plain.
QString freeArchiveName(const QString& folder, const QString& serverFile);
// The sum of the sizes of the ticked components, in bytes.
qint64 totalSize(const QList<Component>& components, const QList<bool>& ticked);
