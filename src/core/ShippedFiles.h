#pragma once
// The files the program ships (highlighters, templates, help pages, skins) and their copies in
// the data folder. A record of every copy ("Data/shipped.lst": the digest of what was copied and
// the size and time of the shipped file) lets a new version bring its changed files: a copy the
// user never changed is replaced when its shipped file changed, a copy the user edited is kept,
// and a copy the user deleted stays deleted. A file shipped for the first time is copied.
// A copy made before the record existed is replaced when it is an earlier version of its
// shipped file (the build's git log of data/ knows them), and kept as the user's when it is not.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class ShippedFiles
{
public:
    static constexpr const char* kRecordFile = "Data/shipped.lst";

    // `history`: the earlier versions, as `git log --raw -- data` lists them.
    ShippedFiles(const QString& shippedDir, const QString& dataDir, const QString& history = QStringLiteral(":/shipped/history.txt"));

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
    bool isEarlierVersion(const QString& relativePath, const QString& copy);

    QString m_shipped;
    QString m_data;
    QString m_historyFile;
    QHash<QString, Record> m_records;
    // Git blob ids of the earlier versions by path below data/; read when first needed.
    std::optional<QHash<QString, QSet<QByteArray>>> m_history;
};
