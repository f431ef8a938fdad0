/*
 * Builds the palette's entries, orders them and picks those that match a typed filter. Commands
 * get their captions cleaned for display and keep their name as the key, while user commands and
 * plug-ins use one prefixed string as both text and key. The filter returns indexes into the
 * vector it was given, so they are good only until that vector is changed or sorted again.
 */
#include "tools/palette/PaletteEntries.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace palette {

QString cleanLabel(const QString& caption)
{
    QString out = caption;
    // A doubled ampersand means a literal one, so it is parked as a control character while the
    // accelerator marks are removed: "A && &B" becomes "A & B".
    out.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    out.remove(QLatin1Char('&'));
    out.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    out.remove(QStringLiteral("..."));
    return out.simplified();
}

QString labelOf(const QString& caption, const QString& hint)
{
    const QString c = cleanLabel(caption);
    const QString h = cleanLabel(hint);
    if (c.isEmpty())
        return h;
    if (h.isEmpty() || h == c)
        return c;
    return c + QStringLiteral(" (") + h + QLatin1Char(')');
}

PaletteEntry commandEntry(const QString& category, const QString& caption, const QString& hint, const QString& name)
{
    const QString label = labelOf(caption, hint);
    return {category.isEmpty() ? label : cleanLabel(category) + QStringLiteral(" - ") + label, name};
}

PaletteEntry userCommandEntry(const QString& name)
{
    return {userCommandPrefix() + name, userCommandPrefix() + name};
}

PaletteEntry pluginEntry(const QString& caption)
{
    return {pluginPrefix() + caption, pluginPrefix() + caption};
}

void sortEntries(QVector<PaletteEntry>& entries)
{
    // The Hungarian alphabet: "Á" with "A", whatever the case.
    QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so entries that compare equal stay in the order they were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const PaletteEntry& a, const PaletteEntry& b) { return collator.compare(a.text, b.text) < 0; });
}

namespace {
// The letters of `needle` in order inside `hay` (both folded): the gaps between them summed, or
// -1 when they are not all there.
int subsequenceGapsFrom(const QString& hay, const QString& needle, qsizetype start)
{
    // For "mnt" in "mentés" one letter is skipped before the n and none before the t, which gives
    // 1 + 0 = 1.
    int gaps = 0;
    qsizetype at = start;
    for (qsizetype i = 1; i < needle.size(); ++i) {
        const qsizetype next = hay.indexOf(needle[i], at + 1);
        if (next < 0)
            return -1;
        gaps += int(next - at - 1);
        at = next;
    }
    return gaps;
}

// The tightest of the matches that start at each place of the first letter.
int subsequenceGaps(const QString& hay, QString needle)
{
    needle.remove(QLatin1Char(' '));
    if (needle.isEmpty())
        return 0;
    int best = -1;
    // The first start is not always the tightest: in "m-mnt" the needle "mnt" scores 2 from the
    // first m and 0 from the second.
    for (qsizetype start = hay.indexOf(needle[0]); start >= 0; start = hay.indexOf(needle[0], start + 1))
        if (const int gaps = subsequenceGapsFrom(hay, needle, start); gaps >= 0 && (best < 0 || gaps < best))
            best = gaps;
    return best;
}
} // namespace

QVector<int> filter(const QVector<PaletteEntry>& entries, const QString& filterText)
{
    QVector<int> out;
    const QString needle = filterText.trimmed().toCaseFolded();
    if (needle.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i)
            out << i;
        return out;
    }
    QVector<std::pair<int, int>> fuzzy; // gaps, index
    for (int i = 0; i < entries.size(); ++i) {
        const QString hay = entries[i].text.toCaseFolded();
        if (hay.contains(needle))
            out << i;
        else if (const int gaps = subsequenceGaps(hay, needle); gaps >= 0)
            fuzzy.append({gaps, i});
    }
    // Fewer skipped letters come first; the stable sort keeps list order among equal sums.
    std::stable_sort(fuzzy.begin(), fuzzy.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : fuzzy)
        out << f.second;
    return out;
}

} // namespace palette
