// Connection profiles imported from other clients' files: an SSH client's session file (its
// name and its lines) and the two INI forms. Whatever they hold, the profiles merge into
// whole rows that find them by name, and the rows written to the profiles file by the
// program's writer and read back are the same rows.
#include "FuzzSupport.h"

#include "files/ConnectionProfiles.h"
#include "files/remote/ProfileTable.h"
#include "utils/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first line names the session file (as it lies in its folder); the rest is the file.
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype cut = input.indexOf('\n');
    QString fileName = QString::fromUtf8(input.left(cut < 0 ? 0 : cut));
    fileName.remove(QLatin1Char('/')).remove(QChar(0));
    const QByteArray file = cut < 0 ? input : input.mid(cut + 1);

    QList<profileTable::Imported> imported;
    if (!fileName.isEmpty())
        imported << profileTable::sshSessionOf(fileName, file);
    IniFile ini;
    ini.setText(IniFile::decode(file));
    imported << profileTable::ftpConnectionsIn(ini) << profileTable::sessionsIn(ini);

    QVector<QStringList> rows{QStringList(profileTable::kColumns)};
    for (const profileTable::Imported& p : imported) {
        const profileTable::Stored stored = profileTable::merge(rows, p);
        FUZZ_CHECK((stored == profileTable::Stored::Failed) == p.name.isEmpty());
        if (stored != profileTable::Stored::Failed)
            FUZZ_CHECK(profileTable::findByName(rows, p.name) >= 0);
    }
    QVector<QStringList> named;
    for (const QStringList& row : rows) {
        FUZZ_CHECK(row.size() == profileTable::kColumns);
        if (!row.first().isEmpty())
            named << row;
    }

    const ProfileKeys keys = ProfileKeys::builtin();
    IniFile written;
    ConnectionProfiles::writeRecords(written, rows, {}, keys);
    IniFile again;
    again.setText(IniFile::decode(written.toBytes()));
    FUZZ_CHECK(ConnectionProfiles::readRecords(again, nullptr, keys).rows == named);
    return 0;
}
