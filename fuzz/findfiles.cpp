// Find in files' chunked reader and decoder: a file's rows (and its note: unreadable, binary)
// are the same whatever the size of the chunks it is read in. The input: a byte of options
// (case, whole words, the text as UTF-8, the file repeated past 64 KiB), the text's length,
// the text, then the file's bytes.
#include "FuzzSupport.h"

#include "search/files/FileContentSearch.h"

namespace {
QString rowsOf(const FileContentResult& r)
{
    QString out = QString::number(r.found) + QLatin1Char('|') + r.note;
    for (const FileSearchRow& row : r.rows)
        out += QLatin1Char('\n') + row.cells[3] + QLatin1Char('|') + QString::number(row.hitLength) + QLatin1Char('|') + row.hitText
            + QLatin1Char('|') + row.cells[1];
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t options = data[0];
    const std::size_t length = std::min<std::size_t>(1 + data[1] % 12, size - 2);
    const QByteArray text(reinterpret_cast<const char*>(data + 2), qsizetype(length));
    FileSearchRequest request;
    request.text = options & 4 ? QString::fromUtf8(text) : QString::fromLatin1(text);
    request.caseSensitive = options & 1;
    request.delimiters = options & 2 ? QStringLiteral("-") : QString();
    QByteArray file = fuzz::bytes(data + 2 + length, size - 2 - length);
    // Past the first 64 KiB, which decide the encoding when chunks are small.
    const bool repeated = options & 8 && !file.isEmpty();
    if (repeated)
        file = file.repeated(66000 / file.size() + 1);
    const QString name = QStringLiteral("f.txt");

    FileContentSearch search(request, nullptr, [] { return false; });
    const QString whole = rowsOf(search.searchBytes(file, name));
    // A long file may hold tens of thousands of hits: fewer sizes keep a run within its time.
    static const QList<qsizetype> chunks{16, 17, 29, 64, 1000}, longChunks{4096};
    for (const qsizetype chunk : repeated ? longChunks : chunks) {
        search.setChunkSize(chunk);
        const QString chunked = rowsOf(search.searchBytes(file, name));
        if (chunked != whole)
            std::fprintf(stderr, "chunk %d:\n%s\nwhole:\n%s\n", int(chunk), qPrintable(chunked), qPrintable(whole));
        FUZZ_CHECK(chunked == whole);
    }
    return 0;
}
