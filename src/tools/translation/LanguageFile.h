#pragma once
// A language file: the translated texts of the windows' components. "[window]" opens a window's
// section; every other line is "component.Property=value" with the properties Caption, Hint and
// Text; a line break inside a value is written "#13". A file is valid only with the sections of
// the four windows every translation must cover. Written as UTF-8 with its byte-order mark, so
// that no language loses characters; read in UTF-8, UTF-16 or, without a mark, the legacy page.
#include <QString>
#include <QStringList>
#include <QVector>

struct LanguageText
{
    QString window;
    QString component;
    QString property; // "Caption", "Hint" or "Text"
    QString value;    // line breaks as CR LF
};

// One component's translation as the editor keeps it.
struct LanguageRow
{
    QString window, component, caption, hint, lines;
};

namespace LanguageFile {
// The editor writes no translation of fewer rows: a half-collected grid would lose the file.
constexpr int kMinimumRows = 100;

bool isValid(const QStringList& lines);
// The Caption, Hint and Text lines, in file order; other properties are left out.
QVector<LanguageText> parse(const QStringList& lines);
// The lines of the rows in their order; the required sections the rows lack follow, empty.
QStringList compose(const QVector<LanguageRow>& rows);
// The numbered text tables have sections of their own: "[Messages]", "[Texts]" and "[Words]",
// each line "<number>.Caption=<text>". The table (a TextTables::Table) of a section name, or
// -1 for a window's section; and the sections in the order the editor shows them.
int textTableOf(const QString& section);
QStringList textTableSections();
QString encodeValue(const QString& value); // CR LF (or a lone LF) -> "#13"
QString decodeValue(const QString& value); // "#13" -> CR LF

// Reads the file's lines; false when it cannot be read.
bool read(const QString& path, QStringList* lines);
bool write(const QString& path, const QStringList& lines, QString* error = nullptr);
} // namespace LanguageFile
