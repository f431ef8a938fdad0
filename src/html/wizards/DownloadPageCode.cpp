/*
 * Builds the text of a download page from code templates, without touching any control or writing
 * a file. rows() reads size and time of the listed files from disk, sortRows() orders them, and
 * pageLines() puts the table together and, for a full page, the head, the surrounding texts and
 * the back link around it. They are meant to run in that order, since pageLines() takes the rows
 * as they come. Tags come from the numbered templates, split into an opening and a closing half
 * where content goes between them.
 */
#include "html/wizards/DownloadPageCode.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/TextTables.h"
#include "html/CodeTemplateFill.h"

namespace {
// These are template numbers, passed to the functions in tagCode::Templates; a number has to stay
// in step with the template stored under it.
constexpr int kCentre = 2, kBold = 3, kLineBreak = 7, kLinkWithTarget = 21, kLinkEnd = 23, kLink = 25, kHtml = 34;
constexpr int kCommentStart = 35, kCommentEnd = 36, kRow = 50, kCell = 51, kTable = 52, kBody = 53, kHead = 54, kTitle = 55;
constexpr int kEnglishCharset = 56, kCharset = 57, kHeaderCell = 61, kSpan = 62, kHeadStyles = 67, kPageTitle = 68;
constexpr int kTableStart = 69, kFirstHeaderCell = 70, kHeaderRow = 71;

// The tags of a template with its attribute markers left out.
QString opening(const tagCode::Templates& t, int n)
{
    return codeTemplate::part(codeTemplate::bare(t.body(n)), false);
}
// The closing half of the same template, so a changed template changes both ends together.
QString closing(const tagCode::Templates& t, int n)
{
    return codeTemplate::part(codeTemplate::bare(t.body(n)), true);
}
// A template around a text: its "%s" filled, or the text between its opening and closing tags.
QString wrapped(const tagCode::Templates& t, int n, const QString& text)
{
    const QString body = t.body(n);
    if (body.contains(QStringLiteral("%s")))
        return tagCode::formatted(body, {text});
    return opening(t, n) + text + closing(t, n);
}

// The opening tag of the span template with the class "address", written with "%s" or with a
// "|class|" marker.
QString addressSpan(const tagCode::Templates& t)
{
    if (t.body(kSpan).contains(QStringLiteral("%s")))
        return tagCode::formatted(opening(t, kSpan), {QStringLiteral("address")});
    return codeTemplate::part(t.fill(kSpan, QStringLiteral("class=") + t.quote(QStringLiteral("address"))), false);
}

void addDownloadEntry(QStringList& lines, const QString& entry)
{
    QString text = entry;
    // Both kinds of line break count, so "a\r\nb" adds two lines. An empty entry still adds one
    // empty line. Entries put into the list directly with << are not split.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines << text.split(u'\n');
}

QString headerRow(const DownloadPageState& s, const tagCode::Templates& t)
{
    const TextTables& x = nrv::texts();
    // The first two templates go in as they stand, and their tags are closed with the halves of
    // the ordinary header cell and row. The columns follow in the order name, size, time, which
    // fileRow() has to repeat.
    QString row = t.body(kHeaderRow) + t.body(kFirstHeaderCell) + wrapped(t, kBold, x.word(27)) + closing(t, kHeaderCell);
    if (s.sizeColumn)
        row += opening(t, kHeaderCell) + x.word(12) + QStringLiteral(" (") + x.word(60) + QStringLiteral(") ") + closing(t, kHeaderCell);
    if (s.modifiedColumn)
        row += opening(t, kHeaderCell) + x.word(13) + closing(t, kHeaderCell);
    return row + closing(t, kRow);
}

QString fileRow(const DownloadPageState& s, const DownloadRow& r, const tagCode::Templates& t)
{
    const QString cell = opening(t, kCell), cellEnd = closing(t, kCell);
    QString path = r.path;
    path.replace(u'\\', u'/');
    QString row = opening(t, kRow) + cell + t.fill(kLink, QStringLiteral("href=") + t.quote(path)) + r.name + t.body(kLinkEnd) + cellEnd;
    // A missing file has size -1 and gets an empty cell, which keeps the later column in its
    // place; an empty file shows 0.
    if (s.sizeColumn)
        row += cell + (r.size < 0 ? QString() : downloadPage::groupedSize(r.size)) + cellEnd;
    if (s.modifiedColumn)
        row += cell + downloadPage::timeText(r.modified) + cellEnd;
    return row + closing(t, kRow);
}
} // namespace

namespace downloadPage {

QString groupedSize(qint64 bytes)
{
    QString digits = QString::number(bytes);
    // Works from the right, so inserted dots do not shift the places still to come: "1234567"
    // becomes "1234.567" at 4 and "1.234.567" at 1. The digit test stops before a minus sign, so
    // "-123456" gives "-123.456" with no dot after the sign.
    for (qsizetype i = digits.size() - 3; i > 0 && digits.at(i - 1).isDigit(); i -= 3)
        digits.insert(i, u'.');
    return digits;
}

QString timeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss")) : QString();
}

QList<DownloadRow> rows(const QString& folder, const QStringList& listed)
{
    QList<DownloadRow> out;
    const QDir base(folder);
    for (const QString& entry : listed) {
        DownloadRow r;
        // Full paths and relative entries end in the same form. The file is then looked up against
        // the folder again, not against the program's working directory.
        r.path = QDir::isAbsolutePath(entry) ? base.relativeFilePath(entry) : entry;
        r.path.replace(u'\\', u'/');
        r.name = QFileInfo(r.path).fileName();
        const QFileInfo info(base.absoluteFilePath(r.path));
        // A missing file, or a folder, keeps size -1 and an invalid time but still gets its row,
        // so the result has as many rows as the list and in the same order.
        if (info.isFile()) {
            r.size = info.size();
            r.modified = info.lastModified();
        }
        out.append(r);
    }
    return out;
}

void sortRows(QList<DownloadRow>& rows, DownloadPageState::SortKey key, bool ascending)
{
    using Key = DownloadPageState::SortKey;
    if (key == Key::None)
        return;
    // Names compare by character code, so "Z" comes before "a". A missing file, at -1, sorts below
    // an empty one at 0.
    auto less = [key](const DownloadRow& a, const DownloadRow& b) {
        switch (key) {
        case Key::Name:
            return a.name < b.name;
        case Key::Size:
            return a.size < b.size;
        default:
            // A missing file (no time) counts as the oldest.
            if (!a.modified.isValid() || !b.modified.isValid())
                return !a.modified.isValid() && b.modified.isValid();
            return a.modified < b.modified;
        }
    };
    // Descending order swaps the arguments instead of reversing the result; a reversal would also
    // turn round rows with equal keys.
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&less](const DownloadRow& a, const DownloadRow& b) { return less(b, a); });
}

QStringList pageLines(const DownloadPageState& s, const QList<DownloadRow>& rows, const tagCode::Templates& t, const QString& homePage)
{
    const TextTables& x = nrv::texts();
    QStringList lines;
    const QString br = t.body(kLineBreak);
    if (s.fullPage) {
        addDownloadEntry(lines, opening(t, kHtml));
        if (s.uploadComment) {
            lines << t.body(kCommentStart) + x.general(125);
            // The comment lists the files as the user entered them, in list order, not in the
            // sorted order of the rows.
            for (const QString& f : s.files)
                lines << f;
            lines << t.body(kCommentEnd);
        }
        addDownloadEntry(lines, opening(t, kHead));
        addDownloadEntry(lines, wrapped(t, kTitle, x.word(61)));
        // The program speaks Hungarian.
        const QString charset = tagCode::formatted(t.body(kCharset), {QStringLiteral("iso-8859-2")});
        // An empty charset template falls back on the other charset template, used as it stands.
        addDownloadEntry(lines, charset.isEmpty() ? t.body(kEnglishCharset) : charset);
        addDownloadEntry(lines,
                         QStringLiteral("<meta name=") + t.quote(QStringLiteral("generator")) + QStringLiteral(" content=")
                             + t.quote(QStringLiteral("Norvane")) + QStringLiteral("> ") + t.body(kCommentStart) + homePage
                             + t.body(kCommentEnd));
        QStringList names;
        for (const DownloadRow& r : rows)
            names << r.name;
        QString styles = t.body(kHeadStyles);
        // The bare file names go in as one quoted value, in row order: a.zip and b.zip give
        // a.zip,b.zip between the quotes. Each "%s" in the template gets the same list.
        styles.replace(QStringLiteral("%s"), t.quote(names.join(u',')));
        addDownloadEntry(lines, styles);
        addDownloadEntry(lines, closing(t, kHead) + u'\n' + opening(t, kBody));
        addDownloadEntry(lines, wrapped(t, kPageTitle, x.word(61)));
        if (!s.textBefore.isEmpty())
            addDownloadEntry(lines, br + s.textBefore);
        lines << br + br;
    }
    lines << t.body(kTableStart);
    if (s.fullPage)
        lines << QString();
    lines << headerRow(s, t);
    for (const DownloadRow& r : rows)
        lines << fileRow(s, r, t);
    lines << closing(t, kTable);
    if (s.fullPage) {
        // The leading line break leaves an empty line after the table once the tail is split.
        QString tail = QStringLiteral("\n");
        if (!s.textAfter.isEmpty())
            tail += br + s.textAfter + u'\n';
        if (s.backLinkOn) {
            QString back = s.backLink;
            back.replace(u'\\', u'/');
            // The "|" separates the two parameters of the link template. The tags close in the
            // reverse order of their opening: span, link, centring.
            tail += br + br + opening(t, kCentre)
                + t.fill(kLinkWithTarget,
                         QStringLiteral("href=") + t.quote(back) + QStringLiteral("|target=") + t.quote(QStringLiteral("_self")))
                + addressSpan(t) + x.word(87) + closing(t, kSpan) + t.body(kLinkEnd) + closing(t, kCentre) + u'\n';
        }
        tail += closing(t, kBody) + u'\n' + closing(t, kHtml);
        addDownloadEntry(lines, tail);
    }
    return lines;
}

} // namespace downloadPage
