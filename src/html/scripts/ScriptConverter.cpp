/*
 * Source paths and the user's defaults become editable rows, and checked rows become script files.
 * rowsFor() makes one row per source, check() looks for what would stop a conversion, and
 * convert() reads each source through sourceText() and hands the record to the script library for
 * writing. Row i belongs to source i throughout, so callers must keep both lists in the same
 * order. No state is kept between calls.
 */
#include "html/scripts/ScriptConverter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include "utils/EncodingDetect.h"

namespace scriptConverter {

QList<ScriptRecord> rowsFor(const QStringList& sources, const Defaults& defaults)
{
    const QStringList names = scriptLibrary::uniqueNames(sources);
    QList<ScriptRecord> rows;
    for (int i = 0; i < sources.size(); ++i) {
        ScriptRecord r;
        if (defaults.nameFromFile)
            r.name = names[i];
        if (defaults.dateFromFile) {
            const QFileInfo file(sources[i]);
            // A source that is not on disk gets no date here; its row is still made, so the
            // indexes of rows and sources stay equal.
            if (file.exists())
                r.date = QLocale().toString(file.lastModified(), QLocale::ShortFormat);
        }
        r.version = defaults.version;
        r.browsers = defaults.browsers;
        r.source = defaults.source;
        r.category = defaults.category;
        rows.append(r);
    }
    return rows;
}

QString cell(const ScriptRecord& r, int column)
{
    switch (column) {
    case Name:
        return r.name;
    case Category:
        return r.category;
    case TitleEn:
        return r.titleEn;
    case Version:
        return r.version;
    case Date:
        return r.date;
    case Browsers:
        return r.browsers;
    case Source:
        return r.source;
    case DescriptionEn:
        return r.descriptionEn;
    case TitleHu:
        return r.titleHu;
    case DescriptionHu:
        return r.descriptionHu;
    default:
        return QString();
    }
}

void setCell(ScriptRecord& r, int column, const QString& text)
{
    // The pointers stand in the order of the Column enum, because the column number is the index:
    // a new column needs its place here, in cell() and in the panel's widths and headers. Columns
    // outside the enum are ignored.
    QString* fields[] = {&r.name,     &r.category, &r.titleEn,       &r.version, &r.date,
                         &r.browsers, &r.source,   &r.descriptionEn, &r.titleHu, &r.descriptionHu};
    if (column >= 0 && column < ColumnCount)
        *fields[column] = text;
}

Fault check(const QList<ScriptRecord>& rows)
{
    // Columns are the outer loop: with the title missing in row 0 and the name missing in row 5,
    // row 5 is reported first. Cells holding only blanks count as empty.
    for (int column : {Name, Category, TitleEn})
        for (int row = 0; row < rows.size(); ++row)
            if (cell(rows[row], column).trimmed().isEmpty())
                return {Fault::Empty, row, column};
    for (int row = 1; row < rows.size(); ++row)
        for (int above = 0; above < row; ++above)
            if (rows[row].name == rows[above].name)
                return {Fault::Duplicate, row, Name};
    for (int row = 0; row < rows.size(); ++row)
        if (!scriptLibrary::nameAccepted(rows[row].name))
            return {Fault::InvalidName, row, Name};
    return {};
}

QString sourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = decodeUtf8OrLegacy(bytes);
    // Line ends are unified first, so that one test finds the final break. Only one is dropped:
    // "a\nb\n" becomes two code lines, where keeping the break would add an empty third.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

Outcome convert(const QStringList& sources, const QList<ScriptRecord>& rows, const QString& type, const QString& targetFolder,
                bool besideSource, bool deleteSources, const std::function<void(int, int, const QString&)>& progress)
{
    Outcome out;
    // Surplus rows or sources without a partner are left out.
    const int total = int(qMin(sources.size(), rows.size()));
    for (int i = 0; i < total; ++i) {
        const QString folder = besideSource ? QFileInfo(sources[i]).absolutePath() : targetFolder;
        const QString target = QDir(folder).filePath(rows[i].name + QStringLiteral(".cde"));
        if (progress)
            progress(i, total, rows[i].name + QStringLiteral(".cde"));
        ScriptRecord script = rows[i];
        script.type = type;
        script.code = sourceText(sources[i]);
        // A missing source would become an empty script: it stays in the list instead.
        const bool written =
            QFileInfo(sources[i]).isFile() && scriptLibrary::write(target, script, scriptLibrary::WriteMode::Converter).isEmpty();
        if (!written) {
            out.remaining << i;
            out.failed << target;
            // Skipping the rest of the loop keeps the source: it may be deleted only once its text
            // is in the new file.
            continue;
        }
        if (deleteSources && !QFile::remove(sources[i]))
            out.undeletable << sources[i];
    }
    // The closing call reports everything done, with an empty file name.
    if (progress)
        progress(total, total, QString());
    return out;
}

} // namespace scriptConverter
