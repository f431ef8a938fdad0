#pragma once
// The one reader of attribute values in a tag's text, shared by the tag dialogs, the link
// checker, the style manager, the table editor and the declared-encoding detection.
#include <QString>

namespace tagAttributes {

// One attribute found in a tag text. `start` and `length` cover the attribute as it stands in
// the text (name, "=", quotes and value), so that a re-edit can tell it from the rest.
struct Attribute
{
    QString value; // line breaks removed
    QChar quote;   // '"', '\'' or null for an unquoted value
    qsizetype start = -1;
    qsizetype length = 0;
    bool found() const { return start >= 0; }
};

// The first attribute `name` (whole name, any case) that has a value: blanks and line breaks
// around "=", single, double or no quotes. "size" never matches inside "fontsize", and names
// inside quoted values are passed over. A ">" ends the value, also inside quotes.
Attribute find(const QString& text, const QString& name);
QString value(const QString& text, const QString& name);

// A link target read as the link checker reads it: mail ("mailto:", for "href"), script
// ("javascript:") and fragment ("#") targets give "". A relative target (no ":" and none of
// the blank-separated `browserPrefixes`) gets `base` and "/" in front when `base` is given.
struct LinkBase
{
    QString base;
    QString browserPrefixes;
};
QString linkValue(const QString& text, const QString& name, const LinkBase& linkBase = {});

} // namespace tagAttributes
