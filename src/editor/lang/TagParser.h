#pragma once
// Small parsers over HTML-like text driven by the language definitions: an attribute of a tag,
// a whole element, and the innermost element still open before the caret.
#include <QString>

class LangDefinitions;

namespace TagParser {

// 1-based position of the first opening tag `tagName` carrying `attributeName` (0: none);
// `value` gets the attribute's value with its case kept.
qint64 findTagAttribute(LangDefinitions& defs, const QString& language, const QString& text, const QString& tagName,
                        const QString& attributeName, QString* value);

// The first element `tagName` ... end tag `endTagName` (nesting not counted), taken from the
// compared text (lower-cased for languages that ignore case).
bool findTagElement(LangDefinitions& defs, const QString& language, const QString& text, const QString& tagName, const QString& endTagName,
                    QString* element);

struct OpenTag
{
    enum Result { NotFound, Found, InsideTag } result = NotFound;
    QString name;    // lower-cased tag name
    QString tagText; // the tag between its tag characters, as written
};

// The innermost element opened and not closed in `before` (the text before the caret), using
// the tag characters of [html]. Tags inside comments are skipped. InsideTag: the caret stands
// in an unfinished tag.
OpenTag findOpenTag(LangDefinitions& defs, const QString& before);

} // namespace TagParser
