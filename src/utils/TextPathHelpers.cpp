/*
 * Answers small questions about texts and paths, and joins or trims them, by string work alone.
 * The functions keep no state and do not call each other, so each can be changed on its own as
 * long as its callers' expectations hold. Nothing here looks at the disk: whether a path exists
 * plays no part in any result.
 */
#include "utils/TextPathHelpers.h"

#include <QDir>
#include <QVector>

bool MatchWildcard(const QString& text, const QString& mask, bool* tooManyStars)
{
    if (tooManyStars)
        *tooManyStars = false;
    struct Star { qsizetype maskPos; qsizetype textPos; };
    // Each entry remembers where a star stands in the mask and where its run ends in the text. A
    // star starts with an empty run. For "a*b" against "acb", "c" fails against "b", the run grows
    // from 1 to 2, and "b" then matches.
    QVector<Star> stars;
    qsizetype t = 0, m = 0;
    const qsizetype tn = text.size(), mn = mask.size();
    for (;;) {
        if (m < mn && mask.at(m) == u'*') {
            if (stars.size() == 8) {
                if (tooManyStars)
                    *tooManyStars = true;
                return false;
            }
            stars.append({m, t});
            ++m;
            continue;
        }
        if (t == tn && m == mn)
            return true;
        if (t < tn && m < mn && (mask.at(m) == u'?' || mask.at(m) == text.at(t))) {
            ++t;
            ++m;
            continue;
        }
        // Mismatch: the latest star that can still grow takes one more character.
        while (!stars.isEmpty() && stars.last().textPos >= tn)
            stars.removeLast();
        if (stars.isEmpty())
            return false;
        Star& s = stars.last();
        ++s.textPos;
        t = s.textPos;
        m = s.maskPos + 1;
    }
}

QString HostFromUrl(const QString& address, int underscores)
{
    QString result = address;
    auto afterMark = [&](const QString& mark) {
        const QString rest = address.mid(address.indexOf(mark) + mark.size());
        const qsizetype slash = rest.indexOf(u'/');
        if (slash >= 0)
            result = rest.left(slash);
    };
    if (address.contains(QLatin1String("www.")))
        afterMark(QStringLiteral("www."));
    else if (address.contains(QLatin1String("//")))
        afterMark(QStringLiteral("//"));
    else if (address.contains(u'/'))
        result = address.left(address.indexOf(u'/'));
    if (underscores == 1 && !result.isEmpty())
        result.replace(u'.', u'_');
    return result;
}

bool IsWebAddress(const QString& text)
{
    return text.contains(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("https://"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

QString TrimQuotes(const QString& text)
{
    qsizetype a = 0, b = text.size();
    auto quote = [](QChar c) { return c == u'\'' || c == u'"'; };
    // Quotes of both kinds go, however many there are and whether or not they pair up.
    while (a < b && quote(text.at(a)))
        ++a;
    while (b > a && quote(text.at(b - 1)))
        --b;
    return text.mid(a, b - a);
}

QString SplitAtLastChar(const QString& text, int before, QChar c)
{
    const qsizetype p = text.lastIndexOf(c);
    if (before == 1) {
        const QString left = p < 0 ? QString() : text.left(p);
        // An empty left part gives the character itself: "/usr" split at "/" gives "/", and so
        // does a text without any "/".
        return left.isEmpty() ? QString(c) : left;
    }
    return p < 0 ? text : text.mid(p + 1);
}

bool IsOutsideQuotes(const QString& text, const QString& quoteChars, qint64 position)
{
    int count = 0;
    // From the position back to the line's start; the first character of the text counts too.
    for (qint64 p = qMin<qint64>(position, text.size()); p >= 1; --p) {
        // The character at the position itself is counted too: in a"b position 2 is the quote, so
        // the count is 1 and the result false.
        const QChar c = text.at(p - 1);
        if (c == u'\r' || c == u'\n')
            break;
        if (quoteChars.contains(c))
            ++count;
    }
    return count % 2 == 0;
}

bool IsDelimitedWordAt(const QString& text, const QString& word, const QString& delimiters, qint64 position)
{
    // This check must come first: it keeps the index below from going negative and the word within
    // the text.
    if (word.isEmpty() || position < 1 || position - 1 + word.size() > text.size())
        return false;
    const QString delims = delimiters + QStringLiteral("\r\n") + QChar(0x051E);
    const qsizetype i = position - 1;
    if (QStringView(text).mid(i, word.size()) != word)
        return false;
    // The start and end of the text count as delimiters: "cat" at position 3 of "a cat" matches
    // with a blank as the only delimiter given.
    if (i > 0 && !delims.contains(text.at(i - 1)))
        return false;
    const qsizetype after = i + word.size();
    return after >= text.size() || delims.contains(text.at(after));
}

int ColorFromName(const QString& name)
{
    if (name.isEmpty())
        return 0;
    qsizetype n = name.indexOf(u' ');
    if (n < 0)
        n = name.size();
    // Only the first word counts, and of it at most three characters. "ab c" gives 97 * 197 + 98 *
    // 198 = 38513. The sum ignores order, so "ba" gives the same number.
    n = qMin<qsizetype>(n, 3);
    int sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int c = name.at(i).unicode();
        sum += c * (c + 100);
    }
    return sum;
}

int Max(int a, int b)
{
    return a > b ? a : b;
}

QString LangCaseFold(const QString& text, bool languageCaseSensitive)
{
    return languageCaseSensitive ? text : text.toLower();
}

int LangCaseSensitive(int value, int fromLanguage, bool languageCaseSensitive)
{
    return fromLanguage == 1 ? (languageCaseSensitive ? 1 : 0) : value;
}

QString CombineRelativePath(const QString& baseFile, const QString& relative)
{
    if (baseFile.isEmpty() || relative.isEmpty())
        return QString();
    QString base = baseFile;
    base.replace(u'\\', u'/');
    QString rel = relative;
    rel.replace(u'\\', u'/');
    if (rel.startsWith(u'/'))
        rel.remove(0, 1);
    const qsizetype slash = base.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : base.left(slash + 1);
    if (!rel.contains(QLatin1String("..")))
        return folder + rel;
    // Pure text work on the names: the process's current folder is never touched.
    QString up = folder;
    // Without its closing "/" the folder loses exactly one name per "../": "/a/b/c.html" with
    // "../x.png" goes from "/a/b" to "/a" and gives "/a/x.png".
    up.chop(1);
    const bool absolute = base.startsWith(u'/');
    while (rel.startsWith(QLatin1String("../")) && !up.isEmpty()) {
        const qsizetype cut = up.lastIndexOf(u'/');
        up = cut < 0 ? QString() : up.left(cut);
        rel.remove(0, 3);
    }
    while (absolute && up.isEmpty() && rel.startsWith(QLatin1String("../")))
        rel.remove(0, 3);  // as a browser does: nothing lies above the root
    // With a relative base, steps beyond its first folder are kept: "a/b.htm" with "../../x" gives
    // "../x".
    return QDir::cleanPath(up.isEmpty() && !absolute ? rel : up + u'/' + rel);
}

int IsRemoteCopy(const QString& path, const QString& workingCopyFolder)
{
    if (path.startsWith(workingCopyFolder) && path.contains(u'@'))
        return 1;
    const qsizetype at = path.indexOf(u'@');
    const qsizetype colon = path.indexOf(u':');
    if (at >= 0 && colon >= 0 && at < colon)
        return 2;
    return 0;
}

QString AddPathSeparator(const QString& path)
{
    // An empty path stays empty; with a "/" added it would name the root.
    if (path.isEmpty())
        return path;
    QString out = path;
    if (out.endsWith(u'/') || out.endsWith(u'\\'))
        out.chop(1);
    // Local and remote paths both take "/" here.
    return out + u'/';
}
