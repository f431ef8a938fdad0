/*
 * Turns a language definition's item list into the fields the structure parse reads. fromItems
 * picks the tag or the code layout by the language's name and normalises lists and markers once;
 * outlineListHas relies on the blank padding added here.
 */
#include "html/outline/OutlineLanguage.h"

namespace {
// Blanks at both ends let a whole word be found as blank, name, blank: "br  hr" becomes " br hr ",
// which holds " hr " but not " h ".
QString padded(const QString& list)
{
    return QLatin1Char(' ') + list.simplified() + QLatin1Char(' ');
}

// "<style </style>|<script </script>|": pairs split by "|", begin and end by a blank.
QList<QPair<QString, QString>> blockPairs(const QString& text)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A part with one word has no end marker and is dropped.
        if (parts.size() >= 2)
            pairs.append({parts.at(0), parts.at(1)});
    }
    return pairs;
}
} // namespace

OutlineLanguage OutlineLanguage::fromItems(const QStringList& items)
{
    OutlineLanguage l;
    if (items.size() < 2)
        return l;
    // value() gives an empty string past the end, so a short list leaves later fields empty.
    const auto item = [&items](int n) { return items.value(n); };
    l.name = item(0).trimmed();
    l.tagLayout = l.name == QLatin1String("html") || l.name == QLatin1String("xml");
    // An empty or missing item counts like "0": letter case is ignored.
    l.caseSensitive = item(6).trimmed() != QLatin1String("0") && !item(6).trimmed().isEmpty();
    l.commentBegin = item(10);
    l.commentEnd = item(11);
    l.textDelimiters = item(12);
    l.indent = item(13).trimmed() == QLatin1String("1");
    l.insertTemplate = item(14);
    l.delimiterChars = item(15);
    l.paramDivider = item(16);
    // Item numbers depend on the layout: item 7 is the hidden tags here, but the start marker of
    // an HTML block below.
    if (l.tagLayout) {
        l.tagBegin = item(1);
        l.tagEnd = item(2);
        l.endTagPrefix = item(3);
        l.voidTags = padded(item(5));
        l.hiddenTags = padded(item(7));
        l.embeddedBlocks = blockPairs(item(8));
        l.groups = padded(item(17));
        l.visibleVoidTags = padded(item(18));
        if (!l.caseSensitive) {
            l.tagBegin = l.tagBegin.toLower();
            l.tagEnd = l.tagEnd.toLower();
            l.endTagPrefix = l.endTagPrefix.toLower();
            // The parser compares against the lower-cased text: its block markers are lowered once here.
            for (auto& [begin, end] : l.embeddedBlocks) {
                begin = begin.toLower();
                end = end.toLower();
            }
        }
    } else {
        l.keyword = item(1);
        l.blockBegin = item(2);
        l.blockEnd = item(3);
        l.paramListBegin = item(4);
        l.paramListEnd = item(5);
        l.htmlBlockBegin = item(7);
        l.htmlBlockEnd = item(8);
        l.lineComment = item(9);
        if (!l.caseSensitive)
            l.keyword = l.keyword.toLower();
    }
    return l;
}

bool outlineListHas(const QString& paddedList, const QString& name, bool caseSensitive)
{
    // An empty name would search for two blanks, which a padded empty list contains.
    if (name.isEmpty())
        return false;
    return paddedList.contains(QLatin1Char(' ') + name + QLatin1Char(' '), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}
