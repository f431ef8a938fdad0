#pragma once
// The connection profiles file "Data/connections.ini": section "Remote Connections", one record
// of 22 fields per profile ("Name0", "Host0", ...). Passwords are stored only when the option
// text's second character is "1", and then in the desktop's secret store; only where no store
// runs are they kept scrambled in the file (created 0600). Old files with scrambled passwords
// are still read, and their passwords move to the store at the next write.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class IniFile;
class ISecretStore;

struct ProfileKeys
{
    QByteArray pass; // decimal key texts of the scrambled "Pass" and "PrxPass" fields
    QByteArray proxy;
    // Keys kept in the settings file (section "Remote"), defaulting to the old fixed values.
    static ProfileKeys from(const IniFile& settings);
    static ProfileKeys builtin();
};

class ConnectionProfiles
{
public:
    static constexpr int kColumns = 22;
    static const QStringList& fieldNames();
    static QString section() { return QStringLiteral("Remote Connections"); }
    static QString secretKey(const QString& profileName, const QString& field);

    struct ReadResult
    {
        QVector<QStringList> rows;
        bool hadFilePasswords = false; // scrambled passwords found in the file
    };
    static ReadResult read(const QString& path, ISecretStore* store, const ProfileKeys& keys);

    struct WriteResult
    {
        bool ok = true;
        QString error;
        bool usedFallback = false; // passwords kept scrambled in the file
    };
    // Rows with an empty name are skipped; record numbers run without gaps. With no profile
    // left the section is emptied, so deleted profiles do not come back. Secrets of
    // `previousNames` that are no longer stored are removed from the store.
    static WriteResult write(const QString& path, const QVector<QStringList>& rows, ISecretStore* store, const ProfileKeys& keys,
                             const QStringList& previousNames = {});

    // The two halves of write(): the secret store's part, which must run on the thread that
    // owns the store, and the file's part, which may run on a worker afterwards.
    struct StoredSecrets
    {
        QSet<QString> keys; // passwords the store took; the others go scrambled into the file
    };
    static StoredSecrets storeSecrets(const QString& path, const QVector<QStringList>& rows, ISecretStore* store,
                                      const QStringList& previousNames = {});
    static WriteResult writeFile(const QString& path, const QVector<QStringList>& rows, const StoredSecrets& stored,
                                 const ProfileKeys& keys);

    // The records of the section in a file already read, and written into one (the section
    // replaced); true when a password went scrambled into it.
    static ReadResult readRecords(const IniFile& ini, ISecretStore* store, const ProfileKeys& keys);
    static bool writeRecords(IniFile& ini, const QVector<QStringList>& rows, const StoredSecrets& stored, const ProfileKeys& keys);

    static QString scramblePassword(const QString& password, const QByteArray& key);
    static QString unscramblePassword(const QString& stored, const QByteArray& key);
};
