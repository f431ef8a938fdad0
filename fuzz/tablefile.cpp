// The table file reader: any file gives a table; a table read, written by the program's writer
// (with the default quoting of values) and read again is the same table, settings and cells. A
// setting holding both quotes has no written form and is left out of the comparison.
#include "FuzzSupport.h"

#include "html/table/TableFile.h"
#include "html/table/TableModel.h"

namespace {

bool bothQuotes(const QString& value)
{
    return value.contains(QLatin1Char('\'')) && value.contains(QLatin1Char('"'));
}

// Whether every setting the settings line carries has a written form.
bool writable(const TableSettings& s)
{
    for (const QString* value : {&s.width, &s.height, &s.padding, &s.spacing, &s.border, &s.borderColour, &s.colour, &s.image})
        if (bothQuotes(*value))
            return false;
    return true;
}

void checkSameSettings(const TableSettings& a, const TableSettings& b)
{
    FUZZ_CHECK(a.width == b.width && (a.width.isEmpty() || a.widthPercent == b.widthPercent));
    FUZZ_CHECK(a.height == b.height && (a.height.isEmpty() || a.heightPercent == b.heightPercent));
    FUZZ_CHECK(a.padding == b.padding && a.spacing == b.spacing);
    FUZZ_CHECK(a.fillEmpty == b.fillEmpty && a.breakLines == b.breakLines && a.align == b.align);
    FUZZ_CHECK(a.border == b.border && a.borderColour == b.borderColour);
    FUZZ_CHECK(a.colourOn == b.colourOn && (!a.colourOn || a.colour == b.colour));
    FUZZ_CHECK(a.imageOn == b.imageOn && (!a.imageOn || a.image == b.image));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TableFileContent once = tableFile::parse(tableFile::decode(fuzz::bytes(data, size)));
    if (!once.cellsRead)
        return 0;
    FUZZ_CHECK(once.columns >= 1 && once.rows >= 1 && once.cells.size() == qsizetype(once.columns) * once.rows);
    // A grid of a million empty cells is read fine; writing it back is only slow.
    if (once.cells.size() > 20000)
        return 0;
    TableModel model;
    model.resize(once.columns, once.rows);
    for (int c = 0; c < once.columns; ++c)
        for (int r = 0; r < once.rows; ++r) {
            model.setText(c, r, once.cell(c, r).text);
            model.setAttributes(c, r, once.cell(c, r).attributes);
        }
    static const ValueQuoting quoting{true, QStringLiteral("'")};
    const QString written = tableFile::compose(model, once.settings, quoting);
    const TableFileContent twice = tableFile::parse(tableFile::decode(tableFile::encode(written)));
    if (!writable(once.settings))
        return 0; // a value that cannot be written whole may shift the ones after it
    FUZZ_CHECK(twice.cellsRead);
    FUZZ_CHECK(twice.columns == once.columns && twice.rows == once.rows);
    checkSameSettings(once.settings, twice.settings);
    for (qsizetype i = 0; i < once.cells.size(); ++i) {
        FUZZ_CHECK(twice.cells[i].text == once.cells[i].text);
        FUZZ_CHECK(twice.cells[i].attributes == once.cells[i].attributes);
    }
    return 0;
}
