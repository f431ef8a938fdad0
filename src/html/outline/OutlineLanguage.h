#pragma once
// What the structure parse needs of one language definition, read from the language's item
// list (the cached key list of the language definitions: item 0 is the name, the rest follow
// the tag layout of "html" and "xml" or the code layout of the others).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct OutlineLanguage
{
    QString name;
    bool tagLayout = false; // elements with tags (html, xml) rather than functions or rules
    bool caseSensitive = false;
    bool indent = false; // children under their parent rather than a flat list
    QString commentBegin, commentEnd;
    QString textDelimiters; // each character opens and closes a quoted text
    QString delimiterChars; // what may stand around a whole word
    QString insertTemplate;
    QString paramDivider;

    // Tag layout.
    QString tagBegin, tagEnd, endTagPrefix;
    QString voidTags;                              // blank-padded: tags without an end tag
    QString hiddenTags;                            // blank-padded: tags with an end tag that make no node
    QString visibleVoidTags;                       // blank-padded: tags without an end tag that still make a leaf
    QString groups;                                // blank-padded: the tags of the grouped view
    QList<QPair<QString, QString>> embeddedBlocks; // begin and end markers of other languages' blocks

    // Code layout.
    QString keyword; // "function"; "{" for style sheets
    QString blockBegin, blockEnd;
    QString paramListBegin, paramListEnd;
    QString htmlBlockBegin, htmlBlockEnd;
    QString lineComment;

    bool isStyleSheet() const { return !tagLayout && (name == QLatin1String("style") || htmlBlockBegin == QLatin1String("<style")); }

    // Fewer than two items: no usable definition (empty name).
    static OutlineLanguage fromItems(const QStringList& items);
};

// Whether `name`, as a whole word, is in a blank-separated list.
bool outlineListHas(const QString& paddedList, const QString& name, bool caseSensitive);
