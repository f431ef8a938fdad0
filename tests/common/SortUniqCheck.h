#pragma once
// The line sort checked against the system's `sort -f | uniq` in the C.UTF-8 locale: the
// program sorts with that locale's collation, case ignored, and keeps duplicates in no particular
// order, so its result is made unique the way `uniq` does after `sort`'s own last resort (equal
// lines by their bytes) before the two are compared.
#include <QByteArray>
#include <QCollator>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <random>

namespace sortcheck {

// Lines of one to three pieces that make collation tricky: case variants, blanks before and
// after, empty lines, digits ("10" before "9"), punctuation, accents, combining marks, tabs,
// CJK and characters beyond the 16-bit range. Left out: `[\]^_`` (which a lower-case fold puts
// before the letters and `sort -f`'s upper-case fold after them) and capital accented letters
// (`sort -f` folds ASCII only).
inline QString sampleText(int lineCount, unsigned seed = 7)
{
    static const QStringList pieces = {
        QStringLiteral("alma"), QStringLiteral("Alma"), QStringLiteral("ALMA"), QStringLiteral(" "),     QStringLiteral("  "),
        QStringLiteral("9"),    QStringLiteral("10"),   QStringLiteral("010"),  QStringLiteral("-1"),    QStringLiteral("."),
        QStringLiteral(","),    QStringLiteral("!"),    QStringLiteral("#"),    QStringLiteral("("),     QStringLiteral("{"),
        QStringLiteral("~"),    QStringLiteral("|"),    QStringLiteral("\t"),   QStringLiteral("körte"), QStringLiteral("Körte"),
        QStringLiteral("kor"),  QStringLiteral("ő"),    QStringLiteral("űr"),   QStringLiteral("é"),     QStringLiteral("e\u0301"),
        QStringLiteral("cs"),   QStringLiteral("Csó"),  QStringLiteral("z"),    QStringLiteral("Zs"),    QStringLiteral("漢字"),
        QStringLiteral("😀"),    QStringLiteral("a😀b"),  QStringLiteral("ab"),   QStringLiteral("a b"),   QStringLiteral("A-b"),
    };
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> piece(0, int(pieces.size()) - 1);
    std::uniform_int_distribution<int> length(0, 3);
    QString text;
    text.reserve(qsizetype(lineCount) * 12);
    for (int i = 0; i < lineCount; ++i) {
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        text += i % 3 == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    return text;
}

// `sort -f | uniq` of the lines in the C.UTF-8 locale; empty with `ok` false when it cannot run.
inline QStringList systemSortUniq(const QStringList& lines, bool& ok)
{
    ok = false;
    QTemporaryFile input;
    if (!input.open())
        return {};
    input.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    input.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess sort, uniq;
    sort.setProcessEnvironment(env);
    uniq.setProcessEnvironment(env);
    sort.setStandardOutputProcess(&uniq);
    sort.start(QStringLiteral("sort"), {QStringLiteral("-f"), input.fileName()});
    uniq.start(QStringLiteral("uniq"), {});
    // uniq first: waiting for it drains its output, which sort would otherwise wait on.
    if (!uniq.waitForFinished(120000) || !sort.waitForFinished(120000) || sort.exitCode() != 0 || uniq.exitCode() != 0)
        return {};
    QByteArray out = uniq.readAllStandardOutput();
    if (out.endsWith('\n'))
        out.chop(1);
    ok = true;
    return QString::fromUtf8(out).split(QLatin1Char('\n'));
}

// The program's sorted lines made unique as `uniq` sees `sort`'s output: within each run of
// lines the collation holds equal, ordered by their bytes, each distinct line once.
inline QStringList uniqueAfterSort(const QStringList& sorted)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList out;
    for (qsizetype from = 0; from < sorted.size();) {
        qsizetype to = from + 1;
        while (to < sorted.size() && collator.compare(sorted[from], sorted[to]) == 0)
            ++to;
        QList<QByteArray> run;
        for (qsizetype i = from; i < to; ++i)
            run.append(sorted[i].toUtf8());
        std::sort(run.begin(), run.end());
        run.erase(std::unique(run.begin(), run.end()), run.end());
        for (const QByteArray& line : run)
            out.append(QString::fromUtf8(line));
        from = to;
    }
    return out;
}

// Where the two lists first differ, or empty when they are equal.
inline QString firstDifference(const QStringList& ours, const QStringList& theirs)
{
    const qsizetype n = std::min(ours.size(), theirs.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (ours[i] != theirs[i])
            return QStringLiteral("line %1: \"%2\" against \"%3\"").arg(i + 1).arg(ours[i], theirs[i]);
    }
    if (ours.size() != theirs.size())
        return QStringLiteral("%1 lines against %2").arg(ours.size()).arg(theirs.size());
    return {};
}

} // namespace sortcheck
