#pragma once
// The files the program ships (highlighters, templates, help pages, skins) and their copies in
// the data folder. A record of every copy ("Data/shipped.lst": the digest of what was copied and
// the size and time of the shipped file) lets a new version bring its changed files: a copy the
// user never changed is replaced when its shipped file changed, a copy the user edited is kept,
// and a copy the user deleted stays deleted. A file shipped for the first time is copied.
// Copies made before the record existed count as the user's when they differ from the shipped
// file, and are kept.
#include <QByteArray>
#include <QHash>
#include <QString>

class ShippedFiles
{
public:
    static constexpr const char* kRecordFile = "Data/shipped.lst";

    ShippedFiles(const QString& shippedDir, const QString& dataDir);

    // Brings the data folder up to date with the shipped tree; the number of files written.
    int update();
    // Copies one shipped file (a path below the shipped tree) back when its copy is missing:
    // for a file a command cannot do without. False when there is no such shipped file or the
    // copy could not be written.
    bool restore(const QString& relativePath);

private:
    struct Record
    {
        QByteArray digest; // of the bytes copied
        qint64 size = -1;  // of the shipped file when last looked at
        qint64 modified = -1;
    };
    void load();
    bool save() const;
    bool copy(const QString& relativePath, Record& record);

    QString m_shipped;
    QString m_data;
    QHash<QString, Record> m_records;
};
