/*
 * Turns profile records into rows of text and back, and divides their passwords between the secret
 * store and the file. Reading takes a password from the file when its key is there and asks the
 * store otherwise. For writing, storeSecrets() runs first and reports what the store took, and
 * writeFile() scrambles the remaining passwords into the file. The same ProfileKeys must serve
 * both directions. The profile name is part of the store's key, so a renamed profile gets new
 * secrets.
 */
#include "files/ConnectionProfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/SecretStore.h"
#include "utils/IniFile.h"
#include "utils/LegacyCodePage.h"
#include "utils/Scramble.h"

namespace {
// Positions in fieldNames(), which also gives the order of the columns in a row; a field inserted
// there shifts these and the range in onlyWhenSet().
constexpr int kPass = 4;
constexpr int kOpt = 9;
constexpr int kPrxPass = 19;

bool storesPasswords(const QString& opt)
{
    return opt.size() >= 2 && opt.at(1) == QLatin1Char('1');
}

// Which fields are written only when not empty.
bool onlyWhenSet(int column)
{
    // The columns from Port to RunA.
    return column >= 5 && column <= 11;
}

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

ProfileKeys ProfileKeys::builtin()
{
    return {QByteArray::number(Scramble::kLegacyPassKey), QByteArray::number(Scramble::kLegacyProxyPassKey)};
}

ProfileKeys ProfileKeys::from(const IniFile& settings)
{
    const ProfileKeys b = builtin();
    return {settings.readString(QStringLiteral("Remote"), QStringLiteral("PassScrambleKey"), QString::fromLatin1(b.pass)).toLatin1(),
            settings.readString(QStringLiteral("Remote"), QStringLiteral("PrxPassScrambleKey"), QString::fromLatin1(b.proxy)).toLatin1()};
}

const QStringList& ConnectionProfiles::fieldNames()
{
    static const QStringList names =
        QStringLiteral("Name Host FTP User Pass Port Dir Cols Fav Opt RunB RunA URL URLPath Passive AsciiTransfer Timeout "
                       "PrxHost PrxUser PrxPass PrxPort PrxType")
            .split(QLatin1Char(' '));
    return names;
}

QString ConnectionProfiles::secretKey(const QString& profileName, const QString& field)
{
    return QStringLiteral("connections/") + profileName + QLatin1Char('/') + field;
}

QString ConnectionProfiles::scramblePassword(const QString& password, const QByteArray& key)
{
    // New writes scramble UTF-8 bytes, so no character is lost to the 8-bit page.
    int ok = 1;
    return QString::fromLatin1(scrambleWithKey(password.toUtf8(), key, 0, QByteArray(), ok));
}

QString ConnectionProfiles::unscramblePassword(const QString& stored, const QByteArray& key)
{
    int ok = 1;
    const QByteArray bytes = scrambleWithKey(stored.toLatin1(), key, 1, QByteArray(), ok);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The text is made before hasError() is asked, because the decoding happens in this
    // conversion. Stateless makes a sequence cut off at the end count as an error too.
    const QString s = utf8.decode(bytes);
    // Old files hold the 8-bit page's bytes.
    return utf8.hasError() ? LegacyCodePage::toUnicode(bytes) : s;
}

ConnectionProfiles::ReadResult ConnectionProfiles::read(const QString& path, ISecretStore* store, const ProfileKeys& keys)
{
    if (!QFileInfo::exists(path))
        return {};
    return readRecords(IniFile(path), store, keys);
}

ConnectionProfiles::ReadResult ConnectionProfiles::readRecords(const IniFile& ini, ISecretStore* store, const ProfileKeys& keys)
{
    ReadResult res;
    const QString sec = section();
    const QStringList& f = fieldNames();
    for (int n = 0;; ++n) {
        const QString num = QString::number(n);
        // Records are numbered from 0 and end at the first empty name: with Name0, Name1 and Name3
        // the last one is not read.
        if (ini.readString(sec, f[0] + num).isEmpty())
            break;
        QStringList row;
        for (int c = 0; c < kColumns; ++c)
            row.append(ini.readString(sec, f[c] + num));
        for (int c : {kPass, kPrxPass}) {
            const QByteArray& key = c == kPass ? keys.pass : keys.proxy;
            // A key in the file wins over the store, even when its value is empty.
            if (ini.hasKey(sec, f[c] + num)) {
                row[c] = row[c].isEmpty() ? QString() : unscramblePassword(row[c], key);
                res.hadFilePasswords = res.hadFilePasswords || !row[c].isEmpty();
            } else if (store && storesPasswords(row[kOpt]) && store->isAvailable()) {
                row[c] = store->readSecret(secretKey(row[0], f[c])).value_or(QString());
            }
        }
        res.rows.append(row);
    }
    return res;
}

namespace {
bool anyProfile(const QVector<QStringList>& rows)
{
    for (const QStringList& r : rows)
        if (!r.value(0).isEmpty())
            return true;
    return false;
}
} // namespace

ConnectionProfiles::WriteResult ConnectionProfiles::write(const QString& path, const QVector<QStringList>& rows, ISecretStore* store,
                                                          const ProfileKeys& keys, const QStringList& previousNames)
{
    // storeSecrets() finishes before writeFile() starts, as its result is an argument. It also has
    // to see whether the file exists before writeFile() creates it.
    return writeFile(path, rows, storeSecrets(path, rows, store, previousNames), keys);
}

ConnectionProfiles::StoredSecrets ConnectionProfiles::storeSecrets(const QString& path, const QVector<QStringList>& rows,
                                                                   ISecretStore* store, const QStringList& previousNames)
{
    StoredSecrets stored;
    // Without a usable store the result is empty, and writeRecords() then scrambles the passwords
    // that are to be kept.
    if (!store || !store->isAvailable() || (!anyProfile(rows) && !QFileInfo::exists(path)))
        return stored;
    const QStringList& f = fieldNames();
    QStringList written;
    for (const QStringList& row : rows) {
        const QString name = row.value(0);
        if (name.isEmpty())
            continue;
        written.append(name);
        const bool storePw = storesPasswords(row.value(kOpt));
        for (int c : {kPass, kPrxPass}) {
            const QString key = secretKey(name, f[c]);
            const QString v = row.value(c);
            // Turning storing off or clearing a password also deletes the secret saved earlier. A
            // failed write leaves the key out of the result, so that password goes into the file.
            if (!storePw || v.isEmpty())
                store->removeSecret(key);
            else if (store->writeSecret(key, v))
                stored.keys.insert(key);
        }
    }
    // A profile renamed from A to B leaves A among the previous names only, and both of its
    // secrets go.
    for (const QString& old : previousNames)
        if (!written.contains(old)) {
            store->removeSecret(secretKey(old, f[kPass]));
            store->removeSecret(secretKey(old, f[kPrxPass]));
        }
    return stored;
}

ConnectionProfiles::WriteResult ConnectionProfiles::writeFile(const QString& path, const QVector<QStringList>& rows,
                                                              const StoredSecrets& stored, const ProfileKeys& keys)
{
    WriteResult res;
    // With no profile and no file there is nothing to empty, so no file is created and ok stays
    // true.
    if (!anyProfile(rows) && !QFileInfo::exists(path))
        return res;
    IniFile ini(path);
    res.usedFallback = writeRecords(ini, rows, stored, keys);
    QDir().mkpath(QFileInfo(path).absolutePath());
    res.ok = ini.save(&res.error, kOwnerOnly);
    if (res.ok)
        QFile::setPermissions(path, kOwnerOnly);
    return res;
}

bool ConnectionProfiles::writeRecords(IniFile& ini, const QVector<QStringList>& rows, const StoredSecrets& stored, const ProfileKeys& keys)
{
    const QString sec = section();
    const QStringList& f = fieldNames();
    bool scrambled = false;
    // Erased as a whole, so records beyond the new count do not stay behind.
    ini.eraseSection(sec);
    int q = 0;
    for (const QStringList& row : rows) {
        const QString name = row.value(0);
        if (name.isEmpty())
            continue;
        // The number counts named rows: A, an empty name and B become 0 and 1. A gap would end the
        // reading at that point.
        const QString num = QString::number(q++);
        const bool storePw = storesPasswords(row.value(kOpt));
        for (int c = 0; c < kColumns; ++c) {
            const QString v = row.value(c);
            if (c == kPass || c == kPrxPass) {
                // No key is written for a password the store holds, and its absence is what sends
                // readRecords() to the store.
                if (!storePw || v.isEmpty() || stored.keys.contains(secretKey(name, f[c])))
                    continue;
                ini.writeString(sec, f[c] + num, scramblePassword(v, c == kPass ? keys.pass : keys.proxy));
                scrambled = true;
                continue;
            }
            if (onlyWhenSet(c) && v.isEmpty())
                continue;
            ini.writeString(sec, f[c] + num, v);
        }
    }
    return scrambled;
}
