#pragma once
// The tag list of completion, built from the descriptions of tags (the HTML tag reference): the
// attributes of the tag before the caret, the values of an attribute, or, outside a tag, the
// user's words and the highlighter's keywords.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/capabilities/TagDescriptions.h"

// The entries of a completion list, as the list keeps them.
struct CompletionEntries
{
    QStringList shown; // formatted text
    QStringList insert;
    QStringList format;
    void add(const QString& s, const QString& i, const QString& f = QString())
    {
        shown.append(s);
        insert.append(i);
        format.append(f);
    }
    int size() const { return int(shown.size()); }
};

// What the tag list is built from.
struct TagListRequest
{
    QString before;      // the document text before the caret (its last character opened the list)
    QString lineToCaret; // the caret line from its start to the caret
    QString input;       // what the list has as typed text ("" when refreshed)
    QChar blockBegin = QLatin1Char('<');
    QChar blockEnd = QLatin1Char('>');
    QChar separator = QLatin1Char('=');
    // Outside a tag.
    bool showUserWords = true; // setting 417
    QStringList userWords;
    bool showKeywords = true; // setting 427
    bool hasKeywords = false; // the document's highlighter is a definition file
    CompletionEntries keywords;
    QString widestKeyword;
    QString referenceTitleHint; // e[252] filled with "F1" and "F2"
};

struct TagList
{
    CompletionEntries entries;
    QString title;
    int width = 0;           // 0: as it was
    int lines = 0;           // visible lines
    int tag = 0;             // 1: choosing an attribute opens its values next
    QString columnSample;    // the widest word of the first column ("" measured)
    QString info;            // for the information bar ("" none)
    bool keywordTip = false; // e[85] is due (setting 22 decides)
    bool tagContext = false;
};

namespace TagListBuilder {
// The attribute names already written in a tag's text, in capitals.
QStringList writtenAttributes(QString tagText, QChar separator);
// Builds the list; `reference` is loaded through `loadReference` when still empty.
TagList build(const TagListRequest& request, TagDescriptions& reference, const std::function<void()>& loadReference = {});
} // namespace TagListBuilder
