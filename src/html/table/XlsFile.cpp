/*
 * Turns a table model into the bytes of one worksheet: the size is checked first, then a start
 * record, the cell records and an end record go into a single buffer, with numbers written low
 * byte first. A table over the size limits returns before a byte is written.
 */
#include "html/table/XlsFile.h"

#include "html/table/TableModel.h"
#include "utils/LegacyCodePage.h"

namespace xlsFile {

namespace {
constexpr int mostBytes = 255;
constexpr int mostRows = 65536;
constexpr int mostColumns = 256;

void append16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}
} // namespace

XlsFile write(const TableModel& model, int firstColumn, int firstRow)
{
    XlsFile file;
    const int columns = std::max(0, model.columns() - firstColumn);
    const int rows = std::max(0, model.rows() - firstRow);
    if (columns > mostColumns || rows > mostRows) {
        file.tooLarge = true;
        return file;
    }
    QByteArray& out = file.bytes;
    out.append("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const QString text = model.text(c + firstColumn, r + firstRow);
            QByteArray bytes = LegacyCodePage::fromUnicode(text);
            // Converting back and comparing shows whether a character was lost in the code page.
            bool whole = LegacyCodePage::toUnicode(bytes) == text;
            if (bytes.size() > mostBytes) {
                bytes.truncate(mostBytes);
                whole = false;
            }
            if (!whole)
                ++file.cellsShortened;
            append16(out, 0x0204);
            // The length counts four 16-bit fields (8 bytes) and the text: "abc" gives 11.
            append16(out, int(bytes.size()) + 8);
            append16(out, r);
            append16(out, c);
            append16(out, 0);
            append16(out, int(bytes.size()));
            out.append(bytes);
        }
    out.append("\x0A\x00\x00\x00", 4);
    return file;
}

} // namespace xlsFile
