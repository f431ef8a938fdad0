#pragma once
// What the conversion window's controls say, as the converters take it: the option string of
// the HTML-to-text page, the title of the text-to-HTML page and the target file names.
#include <QString>
#include <QStringList>

struct HtmlToTextChoices
{
    bool keepScripts = false;
    bool keepPhp = false;
    bool keepComments = false;
    bool keepLineBreaks = false;
    bool keepDoubleBlanks = false;
    bool keepHead = false;
    bool headings = true;
    bool headingBreaks = true;
    enum Case { Unchanged, CapitalFirst, Capitals } headingCase = Unchanged;
    QString breaksBefore = QStringLiteral("1"); // only the first character counts
    QString breaksAfter = QStringLiteral("1");
    bool title = true;
    QString breaksAfterTitle = QStringLiteral("2");

    // Thirteen positions; an empty count field stands as "0".
    QString optionString() const;
};

namespace conversion {
// The lines of a text as a line list takes them: CR, LF and CR LF each end one, and a final
// line break starts no empty line.
QStringList linesOf(const QString& text);

// The source's name with its extension (from the last "." after the last "/") replaced by
// `extension`; a name without one gets it appended.
QString targetName(const QString& source, const QString& extension);
QStringList targetNames(const QStringList& sources, const QString& extension);

// A title from a file name: the whole name, or without folder and cut before its first ".";
// then every word's first letter in capitals when asked.
QString titleOfFile(const QString& fileName, bool nameOnly, bool capitals);
// The first `count` characters with line breaks and tabs as blanks. `toControl`: only up to the
// first character below 32, a single blank when nothing is left (a listed file's title).
QString titleOfText(const QString& text, int count, bool toControl = false);
} // namespace conversion
