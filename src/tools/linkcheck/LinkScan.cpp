/*
 * Finds links in a text by pattern rows and tells whether a link can be reached. scan() cuts the
 * rows into runs of one group and gives each run to scanHtml() or scanMarkers(); both append to
 * the same list and take line and column from one LineIndex built for the text. check() resolves a
 * link against its base, then asks the web server or looks at the file system, and answers with a
 * status text that stateOf() and linkSizeText() can read. Nothing is remembered between calls, so
 * what a caller passes in decides the result.
 */
#include "tools/linkcheck/LinkScan.h"

#include "core/routines/LinkCheckRows.h"

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "platform/HttpRequests.h"
#include "utils/NumberWords.h"
#include "utils/TagAttributes.h"

namespace {
// A HEAD may take this part of a link's time-out; the GET that judges the link has the rest.
constexpr int kHeadShare = 4;

// Line starts of a text, for the line and column of an offset.
class LineIndex
{
public:
    explicit LineIndex(const QString& text)
    {
        // The first line starts at 0 even in an empty text. A CR directly before an LF is passed
        // over, so the pair counts as one break: in a, CR, LF, b the starts are 0 and 3.
        m_starts << 0;
        for (int i = 0; i < text.size(); ++i)
            if (text[i] == QLatin1Char('\n')
                || (text[i] == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))))
                m_starts << i + 1;
    }
    void place(linkcheck::FoundLink& link) const
    {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), link.offset);
        const int line = int(it - m_starts.begin());
        link.line = line;
        link.column = link.offset - m_starts[line - 1] + 1;
    }

private:
    QVector<int> m_starts;
};

bool stopped(const std::atomic_bool* stop)
{
    // A null flag means a scan that cannot be stopped.
    return stop && stop->load();
}

// Strips quotes of both kinds from each end, whether or not they pair up; a text made of quotes
// alone comes back empty.
QString trimQuotes(QString s)
{
    auto quote = [](QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); };
    while (!s.isEmpty() && quote(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && quote(s.back()))
        s.chop(1);
    return s;
}

// Whether `delimiter` stands at `pos`: lower-cased text equal to it; a single quote of either
// kind matches the other kind too.
bool delimiterAt(const QString& text, int pos, const QString& delimiter)
{
    // An empty delimiter matches nowhere, so a marker row that lacks its opening or closing part
    // finds no link. The length test also keeps text[pos] below within the text.
    if (delimiter.isEmpty() || pos + delimiter.size() > text.size())
        return false;
    if (delimiter.size() == 1 && (delimiter[0] == QLatin1Char('"') || delimiter[0] == QLatin1Char('\'')))
        return text[pos] == QLatin1Char('"') || text[pos] == QLatin1Char('\'');
    return text.mid(pos, delimiter.size()).toLower() == delimiter;
}

void scanHtml(const QString& text, const QVector<QStringList>& rows, const LineIndex& lines, QVector<linkcheck::FoundLink>& out,
              const std::atomic_bool* stop)
{
    int pos = 0;
    while (!stopped(stop)) {
        const int open = int(text.indexOf(QLatin1Char('<'), pos));
        if (open < 0)
            return;
        int close = int(text.indexOf(QLatin1Char('>'), open + 1));
        const QString tag = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
        const int length = (close < 0 ? int(text.size()) : close + 1) - open;
        // Moving on before the tests lets each continue below go straight to the next tag. A tag
        // that is never closed runs to the end of the text and is the last one looked at.
        pos = close < 0 ? int(text.size()) : close + 1;
        const int blank = int(tag.indexOf(QRegularExpression(QStringLiteral("\\s"))));
        // Only a name followed by a blank can have attributes: br alone gives -1, a blank right
        // after the bracket gives 0, and both are passed over.
        if (blank <= 0)
            continue;
        const QString name = tag.left(blank).toLower();
        // The first row with this name decides, so a row that stands twice in the group still
        // yields each link once.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList& r) { return r.value(0) == name; });
        if (row == rows.end())
            continue;
        // Field 0 is the tag name, the others are attributes. Each attribute with a value becomes
        // a link of its own, and all links of one tag share the tag's offset and length.
        for (int i = 1; i < row->size(); ++i) {
            const QString attribute = row->at(i);
            if (attribute.isEmpty())
                continue;
            QString value = tagAttributes::value(tag, attribute).trimmed();
            // Mail addresses, scripts and jumps within the page name nothing that could be
            // fetched. The test applies to href alone.
            if (attribute.compare(QStringLiteral("href"), Qt::CaseInsensitive) == 0
                && (value.startsWith(QStringLiteral("mailto:")) || value.startsWith(QStringLiteral("javascript:"))
                    || value.startsWith(QLatin1Char('#'))))
                value.clear();
            if (value.isEmpty())
                continue;
            linkcheck::FoundLink link{QStringLiteral("html"), name, value};
            link.offset = open;
            link.length = length;
            lines.place(link);
            out << link;
        }
    }
}

void scanMarkers(const QString& text, const QString& group, const QVector<QStringList>& rows, const LineIndex& lines,
                 QVector<linkcheck::FoundLink>& out, const std::atomic_bool* stop)
{
    int pos = 0;
    while (pos < text.size() && !stopped(stop)) {
        const QStringList* row = nullptr;
        // Rows are tried in their order and the first marker that fits is taken, so the order
        // matters when one marker begins with another.
        for (const QStringList& r : rows)
            if (!r.value(0).isEmpty() && text.mid(pos, r[0].size()).compare(r[0], Qt::CaseInsensitive) == 0) {
                row = &r;
                break;
            }
        if (!row) {
            ++pos;
            continue;
        }
        const QString marker = row->at(0);
        const QString opening = row->value(1).toLower();
        const QString closing = row->value(2).toLower();
        int at = pos + int(marker.size());
        // Blanks and parentheses may stand before the opening delimiter.
        while (at < text.size() && !delimiterAt(text, at, opening) && (text[at] == QLatin1Char(' ') || text[at] == QLatin1Char('(')))
            ++at;
        if (!delimiterAt(text, at, opening)) {
            ++pos;
            continue;
        }
        at += int(opening.size());
        QString collected;
        bool closed = false;
        // A link has to close on the line it opened on. A line break or the end of the text leaves
        // closed false, and the match is dropped.
        while (at < text.size() && text[at] != QLatin1Char('\r') && text[at] != QLatin1Char('\n')) {
            if (delimiterAt(text, at, closing)) {
                closed = true;
                break;
            }
            collected += text[at++];
        }
        const QString value = trimQuotes(collected);
        if (!closed || value.isEmpty()) {
            // Going on by one character, not past the text collected, still finds a marker that
            // begins inside the failed stretch.
            ++pos;
            continue;
        }
        linkcheck::FoundLink link{group, marker, value};
        link.offset = pos;
        // For url("a.png") with the marker url and double quotes as delimiters, the link starts at
        // 5 and the closing quote stands at 10, so the length is 10 + 1 - 0 = 11; the last
        // parenthesis is not part of it.
        link.length = at + int(closing.size()) - pos;
        lines.place(link);
        out << link;
        pos = at + int(closing.size());
    }
}
} // namespace

namespace linkcheck {

QString FoundLink::place(int selectionStart) const
{
    return QString::number(selectionStart + offset) + QLatin1Char('|') + QString::number(length);
}

QString FoundLink::position() const
{
    return QString::number(line) + QLatin1Char(':') + QString::number(column);
}

QStringList builtinRows()
{
    return LinkCheckRows::builtIn();
}

QString rowsFile()
{
    return LinkCheckRows::fileName();
}

QStringList loadRows()
{
    // The same reading as the settings panel's, so its unticked rows match these.
    const QStringList rows = LinkCheckRows::read(rowsFile()).value_or(QStringList());
    return rows.isEmpty() ? builtinRows() : rows;
}

QVector<FoundLink> scan(const QString& text, const QStringList& rows, const std::atomic_bool* stop)
{
    QVector<FoundLink> out;
    const LineIndex lines(text);
    // Rows come in groups: each run of rows of one group is one scan of the whole text.
    QStringList remaining = rows;
    while (!remaining.isEmpty() && !stopped(stop)) {
        const QString group = remaining.first().section(QLatin1Char('|'), 0, 0);
        QVector<QStringList> groupRows;
        // The row html|a|href leaves the fields a and href, as mid(1) drops the group. At least
        // one row is taken each time, so the outer loop comes to an end. A group that returns
        // after another one is a new run and scans the text again.
        while (!remaining.isEmpty() && remaining.first().section(QLatin1Char('|'), 0, 0) == group)
            groupRows << remaining.takeFirst().split(QLatin1Char('|')).mid(1);
        // Rows without a group, such as a blank line, are already taken off the list and are just
        // skipped.
        if (group.isEmpty())
            continue;
        if (group == QStringLiteral("html"))
            scanHtml(text, groupRows, lines, out, stop);
        else
            scanMarkers(text, group, groupRows, lines, out, stop);
    }
    return out;
}

State stateOf(const QString& status)
{
    bool number = false;
    const int code = status.toInt(&number);
    if (!number)
        return State::Error; // "!" and anything that is no answer
    if (code >= 200 && code < 300)
        return State::Ok;
    if (code == 403 || code == 404 || code == 408 || code == 410 || code >= 500)
        return State::Error;
    // Redirects end up here because check() does not follow them: 301 is a warning, and so is 401.
    return State::Warning;
}

QString resolve(const QString& link, const QString& base)
{
    // A colon anywhere in the link marks it as complete, not only one that ends a scheme.
    if (link.contains(QLatin1Char(':')) || link.contains(QStringLiteral("\\\\")) || base.isEmpty())
        return link;
    // The slash put behind the base makes its last part a folder. With a base ending in /docs, the
    // link img/a.png leads to /docs/img/a.png; without the slash, docs itself would be replaced.
    if (base.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) || base.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return QUrl(base + QLatin1Char('/')).resolved(QUrl(link)).toString();
    return QDir(base).filePath(link);
}

CheckResult check(const QString& link, const QString& base, int timeoutMs, const std::function<bool()>& stopped)
{
    const QString target = resolve(link, base);
    const QUrl url(target);
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) {
        // Only the status and the size are wanted: no body is read, however large or endless.
        auto answered = [](const HttpResult& r) { return r.performed && r.ended == HttpResult::Ended::Normally; };
        // A negative announced length becomes no size at all, which keeps an unknown length apart
        // from a known length of 0.
        auto resultOf = [](const HttpResult& r) {
            return CheckResult{QString::number(r.status), r.announced >= 0 ? std::optional<qint64>(r.announced) : std::nullopt};
        };
        QElapsedTimer clock;
        clock.start();
        // A time-out of 15000 ms gives the HEAD 15000 / 4 = 3750 ms, and the GET gets what the
        // clock leaves. The lower bound of 1 matters for tiny values, where 3 / 4 would be 0.
        const int headShare = std::max(1, timeoutMs / kHeadShare);
        const HttpResult head = HttpRequests::get(
            target, headShare,
            {.followRedirects = false, .method = HttpRequests::Method::Head, .deadlineMs = headShare, .stopped = stopped});
        if (answered(head) && head.status >= 200 && head.status < 300)
            return resultOf(head);
        // Anything else of a HEAD says nothing of the link: the GET, ended after its headers, does.
        const int left = std::max<int>(1, timeoutMs - int(clock.elapsed()));
        // A stop may have come while the HEAD was running, and no second request should begin
        // then. The function may be empty, its default, so it is tested before it is called.
        if (stopped && stopped())
            return {QStringLiteral("!"), std::nullopt};
        const HttpResult get = HttpRequests::get(
            target, left, {.followRedirects = false, .method = HttpRequests::Method::HeadersOnly, .deadlineMs = left, .stopped = stopped});
        if (!answered(get))
            return {QStringLiteral("!"), std::nullopt};
        return resultOf(get);
    }
    // A local file: the query and the fragment name no part of it.
    QString path = scheme == QStringLiteral("file") ? url.toLocalFile() : target;
    if (scheme != QStringLiteral("file")) {
        // On Windows a drive letter looks like a scheme and brings a colon too, so a path that
        // exists is let through before the colon is held against it.
        if (target.contains(QLatin1Char(':')) && !QFileInfo::exists(target))
            return {QStringLiteral("!"), std::nullopt}; // another scheme: nothing this checker can reach
        // The cuts come before the decoding, so an encoded # in a file name survives:
        // a%23b.png?x=1#top is cut to a%23b.png and then read as a#b.png.
        path = QUrl::fromPercentEncoding(target.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0).toUtf8());
    }
    const QFileInfo info(path);
    if (!info.exists())
        return {QStringLiteral("!"), std::nullopt};
    // An existing folder counts as reached too, with a size of 0.
    return {QStringLiteral("200"), info.isFile() ? info.size() : 0};
}

QString downloadName(const QString& address)
{
    // The path stays encoded until its last segment is cut out, so %2F does not act as a
    // separator. A segment a%2Fb is decoded to a/b afterwards and loses the slash in the filter,
    // which leaves ab.
    QString path = QUrl(address).path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = address.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    QString name = path.section(QLatin1Char('/'), -1);
    name = QUrl::fromPercentEncoding(name.toUtf8());
    QString clean;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c != QLatin1Char('/') && c != QLatin1Char('\\') && c.unicode() != 0x7F)
            clean += c;
    // This comes before the leading dots are removed: a name beginning with three dots loses two
    // here and the third in the loop below.
    clean.replace(QStringLiteral(".."), QString());
    while (clean.startsWith(QLatin1Char('.')) || clean.startsWith(QLatin1Char(' ')))
        clean.remove(0, 1);
    return clean.trimmed().isEmpty() ? QStringLiteral("index.html") : clean.trimmed();
}

QString sizeText(qint64 bytes)
{
    return bytes <= 0 ? QStringLiteral("0") : sizeToText(0, bytes);
}

QString linkSizeText(const QString& status, std::optional<qint64> size)
{
    // A known size is shown whatever the status says; the status decides only when there is none.
    if (size)
        return sizeText(*size);
    return status == QStringLiteral("!") ? QStringLiteral("0") : QStringLiteral("?");
}

QString countsCaption(const QString& key, int links, int errors, qint64 size)
{
    // With 10 links and 3 errors the counts read 10/7/3. Whatever is not passed as an error is
    // counted as good.
    return key + QStringLiteral(" (") + QString::number(links) + QLatin1Char('/') + QString::number(links - errors) + QLatin1Char('/')
        + QString::number(errors) + QStringLiteral(") [") + sizeText(size) + QLatin1Char(']');
}

} // namespace linkcheck
