// The FTP listing reader: any answer to LIST gives entries of a name each, read line by line
// alike whatever the line ends, and every line is an entry, left out, or counted unreadable.
#include "FuzzSupport.h"

#include "files/remote/FtpListing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QDateTime now(QDate(2026, 12, 15), QTime(18, 0), Qt::UTC);
    const QByteArray raw = fuzz::bytes(data, size);
    const FtpListing::Result result = FtpListing::parse(raw, now);
    FUZZ_CHECK(result.entries.size() + result.unreadable <= raw.count('\n') + 1);
    for (const RemoteEntry& entry : result.entries) {
        FUZZ_CHECK(!entry.name.isEmpty());
        FUZZ_CHECK(entry.name != QLatin1String(".") && entry.name != QLatin1String(".."));
        FUZZ_CHECK(!entry.name.contains(QLatin1Char('\n')));
        FUZZ_CHECK(!entry.folder || entry.size == 0);
        // A time the reader took is one a date can hold.
        FUZZ_CHECK(QDateTime::fromSecsSinceEpoch(entry.modified, Qt::UTC).isValid());
    }
    // The same lines ended by CR LF read the same.
    QByteArray crlf = raw;
    crlf.replace("\r\n", "\n").replace('\n', "\r\n");
    if (!raw.contains('\r')) {
        const FtpListing::Result again = FtpListing::parse(crlf, now);
        FUZZ_CHECK(again.entries.size() == result.entries.size());
        FUZZ_CHECK(again.unreadable == result.unreadable);
        for (qsizetype i = 0; i < again.entries.size(); ++i) {
            const RemoteEntry& a = again.entries[i];
            const RemoteEntry& b = result.entries[i];
            FUZZ_CHECK(a.name == b.name && a.folder == b.folder && a.size == b.size && a.modified == b.modified);
            FUZZ_CHECK(a.permissions == b.permissions && a.owner == b.owner && a.group == b.group);
        }
    }
    return 0;
}
