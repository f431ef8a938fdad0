/*
 * Expands a clip's text before insertion, working only on the strings passed in. For a repeated
 * block, findRepeat() cuts the unit out, readCount() turns the user's answer into a number, and
 * applyRepeat() puts that many copies back at the remembered place. placeSelection() separately
 * fills in the selected text and computes the caret's place.
 */
#include "editor/clips/ClipExpansion.h"

#include <QRegularExpression>
#include <QStringList>

namespace ClipExpansion {

namespace {
const QString kBegin = QStringLiteral("repeat_begin");
const QString kEnd = QStringLiteral("repeat_end");
const QString kIndex = QStringLiteral("repeat_index");
} // namespace

RepeatBlock findRepeat(const QString& input)
{
    RepeatBlock b;
    // The markers as the dynamic-strings menu writes them ("$repeat_begin$") count too.
    QString clip = input;
    // Reducing the "$...$" spelling to the plain one lets the searches below, and applyRepeat(),
    // deal with a single form.
    for (const QString& m : {kBegin, kEnd, kIndex})
        clip.replace(QLatin1Char('$') + m + QLatin1Char('$'), m);
    const qsizetype begin = clip.indexOf(kBegin);
    if (begin < 0)
        return b;
    const qsizetype end = clip.indexOf(kEnd, begin + kBegin.size());
    if (end < 0)
        return b;
    b.found = true;
    b.unit = clip.mid(begin + kBegin.size(), end - begin - kBegin.size());
    b.unit.remove(QLatin1Char('\r'));
    b.unit.remove(QLatin1Char('\n'));
    b.text = clip.left(begin) + clip.mid(end + kEnd.size());
    // The text before the marker is unchanged, so its position is also valid in `text`. "a
    // repeat_beginXrepeat_endb" gives text "a b", at 2, unit "X".
    b.at = int(begin);
    return b;
}

CountCheck readCount(const QString& answer, int& count)
{
    count = 0;
    const QString t = answer.trimmed();
    if (t.isEmpty())
        return CountCheck::Empty;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) {
        // Beyond the range of a number: still a number, and capped.
        static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
        if (!digits.match(t).hasMatch())
            return CountCheck::NotANumber;
        count = t.startsWith(QLatin1Char('-')) ? 0 : kMaxRepeats;
        return count ? CountCheck::Confirm : CountCheck::Ok;
    }
    // Examples: "-5" gives 0 and Ok, "250" gives 250 and Confirm, "5000" gives 1000 and Confirm.
    // The decision below uses the number before capping.
    count = int(qBound(qlonglong(0), n, qlonglong(kMaxRepeats)));
    return n >= kConfirmRepeats ? CountCheck::Confirm : CountCheck::Ok;
}

QString applyRepeat(const RepeatBlock& block, int count)
{
    // findRepeat() leaves `text` empty when there is no block, so the caller has to keep its own
    // clip for that case.
    if (!block.found)
        return block.text;
    QStringList copies;
    if (!block.unit.isEmpty())
        for (int i = 1; i <= qMin(count, kMaxRepeats); ++i)
            copies.append(QString(block.unit).replace(kIndex, QString::number(i)));
    QString out = block.text;
    out.insert(block.at, copies.join(QLatin1Char('\n')));
    return out;
}

Placed placeSelection(const QString& clip, const QString& selected, const QString& suffix)
{
    Placed p;
    p.text = clip;
    const qsizetype bar = clip.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        p.text.replace(bar, 1, selected);
        p.placeCaret = true;
        // Counted after the replacement, so the selected text is included and the caret lands
        // before it. "a|b" with "XY" selected gives "aXYb" and 3; a suffix of one character makes
        // it 4.
        p.caretBack = int(p.text.size() - bar);
    }
    p.text += suffix;
    if (p.placeCaret)
        p.caretBack += int(suffix.size());
    return p;
}

} // namespace ClipExpansion
