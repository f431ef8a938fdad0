#pragma once
// The variants of a code template. A header "[N - description |G]" makes entry N a variant of
// group G; the group's first entry carries no mark. The template editor offers every variant
// of the group of the template used last.
#include <QString>
#include <QStringList>

struct TemplateHeader
{
    int number = -1;     // -1: the line is no header
    QString description; // after " - ", cut before "|", without a trailing blank or "]"
    int group = -1;      // the number after "|"; -1 when absent or not a number
};

TemplateHeader parseTemplateHeader(const QString& line);

struct TemplateVariants
{
    int group = -1;           // the group of the template; its own number when unmarked
    QStringList headers;      // the variants' header lines, in memo order
    QStringList descriptions; // what the selector lists
    QList<int> numbers;       // the variants' template numbers
    int selected = -1;        // the template's own position; -1 when it has no header
    QString description;      // the template's own description
};

// The variants of template `number` in the template memo `lines`.
TemplateVariants templateVariants(const QStringList& lines, int number);

// The entry number of a header line: the text before its first "-" and first blank, without
// blanks and a leading "["; -1 when that is no number.
int variantNumber(const QString& header);

// The memo with the body of entry `number` replaced by `body` (lines split at line breaks);
// unchanged when there is no such entry.
QStringList replaceTemplateBody(const QStringList& lines, int number, const QString& body);
