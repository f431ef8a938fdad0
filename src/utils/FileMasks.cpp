/*
 * Compiles file-name masks into lists of steps and matches names against them. Both the mask and
 * the name are upper-cased beforehand, so the comparison itself is exact. A run of stars is no
 * step of its own: it becomes a flag on the step that follows, or on the mask when nothing
 * follows. The list class splits a comma-separated text, compiles the pieces, and tries them in
 * turn on a name whose inner dots were dropped.
 */
#include "utils/FileMasks.h"

namespace {
// More steps after a "*" than this make matching too slow to be a sensible mask.
constexpr int kMaxStarredSteps = 255;

QString invalidMask(const QString& mask, qsizetype position)
{
    return QStringLiteral("'%1' is an invalid mask at (%2)").arg(mask).arg(position);
}
} // namespace

// Builds a local mask and copies it to `out` only at the end, so a fault leaves `out` as it was.
// "a*[!0-9]" gives the literal A, then a negated set 0 to 9 with starBefore set, and no trailing
// star.
bool FileMask::compile(const QString& mask, FileMask* out, QString* error)
{
    FileMask m;
    bool star = false;
    int starred = 0;
    const auto fail = [&](qsizetype index) {
        if (error)
            *error = invalidMask(mask, index + 1);
        return false;
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('*')) {
            star = true;
            continue;
        }
        Step s;
        s.starBefore = star;
        // Counts the steps that follow a star, not the stars: "***a" adds one, and a star at the
        // end adds none.
        if (star && ++starred > kMaxStarredSteps)
            return fail(i);
        star = false;
        if (c == QLatin1Char('?')) {
            s.kind = Step::AnyOne;
        } else if (c == QLatin1Char('[')) {
            s.kind = Step::Set;
            qsizetype j = i + 1;
            if (j < mask.size() && mask.at(j) == QLatin1Char('!')) {
                s.negated = true;
                ++j;
            }
            bool closed = false;
            for (; j < mask.size(); ++j) {
                const QChar d = mask.at(j);
                if (d == QLatin1Char(']')) {
                    closed = true;
                    break;
                }
                if (d == QLatin1Char('-')) {
                    // A range needs a character before it and one after it.
                    if (s.ranges.isEmpty() || j + 1 >= mask.size() || mask.at(j + 1) == QLatin1Char(']'))
                        return fail(j);
                    // Widens the range last added: in "[a-c]" the pair (A,A) becomes (A,C). The
                    // ++j uses up the end character, so it is not added again on its own.
                    s.ranges.back().second = mask.at(++j).toUpper();
                    continue;
                }
                s.ranges.append({d.toUpper(), d.toUpper()});
            }
            // An unclosed set is reported just past the end of the mask: "[ab" gives position 4.
            if (!closed)
                return fail(j);
            // "[]" and "[!]" hold no character to compare with, so they are refused at the closing
            // bracket.
            if (s.ranges.isEmpty())
                return fail(j);
            // Leaves i on the "]", and the loop's own step moves past it.
            i = j;
        } else {
            s.literal = c.toUpper();
        }
        m.m_steps.append(s);
    }
    m.m_trailingStar = star;
    if (out)
        *out = m;
    return true;
}

bool FileMask::stepMatches(const Step& s, QChar c) const
{
    switch (s.kind) {
    case Step::AnyOne:
        return true;
    case Step::Literal:
        return s.literal == c;
    case Step::Set: {
        bool in = false;
        for (const auto& [from, to] : s.ranges)
            in = in || (c >= from && c <= to);
        return in != s.negated;
    }
    }
    return false;
}

// Walks the steps along the name and calls itself only after a star. For "*.txt" on "A.B.TXT" the
// first dot is tried, fails at B against T, and the second dot then leads to a match.
bool FileMask::matchFrom(const QString& name, qsizetype at, qsizetype step) const
{
    for (; step < m_steps.size(); ++step) {
        const Step& s = m_steps.at(step);
        if (s.starBefore) {
            // Try every alignment of the rest after the star.
            for (qsizetype k = at; k < name.size(); ++k)
                if (stepMatches(s, name.at(k)) && matchFrom(name, k + 1, step + 1))
                    return true;
            return false;
        }
        if (at >= name.size() || !stepMatches(s, name.at(at)))
            return false;
        ++at;
    }
    // All steps are used up. Unless a star ends the mask, the name must be used up too, so "a"
    // does not match "AB" but "a*" does.
    return m_trailingStar || at == name.size();
}

bool FileMask::matches(const QString& name) const
{
    return matchFrom(name.toUpper(), 0, 0);
}

// A comma separates wherever it stands, also between brackets. Pieces that are empty after
// trimming are dropped.
QStringList FileMaskList::split(const QString& list)
{
    QStringList masks;
    for (QString piece : list.split(QLatin1Char(','))) {
        while (!piece.isEmpty() && piece.front().isSpace())
            piece.remove(0, 1);
        while (!piece.isEmpty() && piece.back().isSpace())
            piece.chop(1);
        if (!piece.isEmpty())
            masks.append(piece);
    }
    return masks;
}

bool FileMaskList::setMasks(const QString& list, QString* error)
{
    QList<FileMask> masks;
    for (const QString& text : split(list)) {
        FileMask m;
        if (!FileMask::compile(text, &m, error))
            return false;
        masks.append(m);
    }
    // Reached only when each piece compiled, so a faulty list leaves the earlier masks in force.
    // An empty list gives no masks, and then no name matches.
    m_masks = masks;
    return true;
}

QString FileMaskList::foldInnerDots(const QString& fileName)
{
    const qsizetype last = fileName.lastIndexOf(QLatin1Char('.'));
    // A name with no dot, or whose only dot comes first, such as ".bashrc", stays whole;
    // "a.b.c.txt" becomes "abc.txt".
    if (last <= 0)
        return fileName;
    QString head = fileName.left(last);
    head.remove(QLatin1Char('.'));
    return head + fileName.mid(last);
}

bool FileMaskList::matches(const QString& fileName) const
{
    const QString name = foldInnerDots(fileName);
    for (const FileMask& m : m_masks)
        if (m.matches(name))
            return true;
    return false;
}
