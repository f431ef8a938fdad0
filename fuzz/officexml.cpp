// The tables of Word, Excel and OpenDocument files: any XML in their places gives tables or an
// error, never a grid larger than the document's cells could make room for. The input: a byte
// for the kind, then the parts (separated by a 0x01 byte) that go into the archive.
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include "html/table/OfficeTables.h"
#include "platform/ZipWriter.h"

namespace {
struct Kind
{
    const char* extension;
    QList<const char*> parts;
};
const Kind kKinds[] = {
    {"docx", {"word/document.xml"}},
    {"odt", {"content.xml"}},
    {"ods", {"content.xml"}},
    {"xlsx", {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"}},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    const Kind& kind = kKinds[data[0] % 4];
    const QList<QByteArray> parts = fuzz::bytes(data + 1, size - 1).split('\x01');
    QList<ZipWriter::Entry> entries;
    for (qsizetype i = 0; i < kind.parts.size() && i < parts.size(); ++i) {
        QFile part(dir.filePath(QStringLiteral("part%1").arg(i)));
        if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(parts[i]) != parts[i].size())
            std::abort();
        part.close();
        entries.append({QLatin1String(kind.parts[i]), part.fileName()});
    }
    const QString archive = dir.filePath(QStringLiteral("table.") + QLatin1String(kind.extension));
    if (!ZipWriter::write(archive, entries))
        std::abort();
    QString error;
    const QList<OfficeGrid> tables = officeTables::read(archive, &error);
    // Every cell comes from a piece of the input: no grid holds more cells than it has bytes.
    qint64 cells = 0;
    for (const OfficeGrid& grid : tables)
        for (const QStringList& row : grid)
            cells += row.size();
    FUZZ_CHECK(cells <= qint64(size) * 4 + 16);
    return 0;
}
