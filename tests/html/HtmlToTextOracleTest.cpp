// HTML to text checked against `w3m -dump` on generated pages: every word w3m prints stands in
// our text as a word of its own, in the same order (so "egy</td><td>kettő" must not give
// "egykettő", nor "&amp;" a word "amp"). Skipped when w3m is not installed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <random>

#include "html/convert/HtmlToText.h"

namespace {

// A page of `seed`'s own mix of headings, paragraphs with inline tags, lists, tables, links,
// preformatted text, quotes, entities, and blocks no reader sees (head, style, script, comments).
QString generatedPage(unsigned seed)
{
    // Accented letters and the comma in "12,5" are here on purpose for the comparison: the first
    // must survive the UTF-8 round trip, the second splits into two words on both sides.
    static const QStringList words = {
        QStringLiteral("alma"),         QStringLiteral("körte"),  QStringLiteral("szilva"), QStringLiteral("árvíztűrő"),
        QStringLiteral("tükörfúrógép"), QStringLiteral("Öröm"),   QStringLiteral("űrhajó"), QStringLiteral("Győr"),
        QStringLiteral("river"),        QStringLiteral("Stone"),  QStringLiteral("garden"), QStringLiteral("2024"),
        QStringLiteral("12,5"),         QStringLiteral("kilenc"), QStringLiteral("Élet"),   QStringLiteral("csésze"),
        QStringLiteral("dzsungel"),     QStringLiteral("window"), QStringLiteral("Quick"),  QStringLiteral("naplemente"),
    };
    // A seed gives the same number sequence with every standard library. The remainder in pick
    // keeps that so, while the library's own distributions may differ from one implementation to
    // another.
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Gives 3 to 12 words. Half of the draws of pick(8) leave the word plain; the others wrap it
    // in an inline tag, put a comma right after the closing tag, or add an entity, so words meet
    // tags and punctuation without a space between.
    const auto sentence = [&] {
        QStringList s;
        for (int n = 3 + pick(10); n > 0; --n) {
            QString w = words[pick(int(words.size()))];
            switch (pick(8)) {
            case 0:
                w = QStringLiteral("<b>") + w + QStringLiteral("</b>");
                break;
            case 1:
                w = QStringLiteral("<a href=\"x%1.html\">").arg(pick(100)) + w + QStringLiteral("</a>");
                break;
            case 2:
                w = QStringLiteral("<span class=\"c\">") + w + QStringLiteral("</span>,");
                break;
            case 3:
                w += QStringLiteral(" &amp;");
                break;
            default:
                break;
            }
            s << w;
        }
        // One sentence in five or so is joined by no-break spaces only, which must part words just
        // as plain spaces do.
        return s.join(pick(5) == 0 ? QStringLiteral("&nbsp;") : QStringLiteral(" ")) + QLatin1Char('.');
    };
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + words[pick(int(words.size()))] + QStringLiteral(" oldal</title>\n<style>\nbody { color: red; } /* rejtett */\n</style>\n")
        + QStringLiteral("<script>var rejtett = \"láthatatlan\";</script>\n</head>\n<body>\n");
    // The bound is drawn anew before every pass, so a page has at least 12 blocks and at most 23,
    // and the shorter counts are likelier. The list and table loops below work the same way.
    for (int block = 0; block < 12 + pick(12); ++block) {
        switch (pick(9)) {
        case 0: {
            const int level = 1 + pick(6);
            page += QStringLiteral("<h%1>").arg(level) + sentence() + QStringLiteral("</h%1>\n").arg(level);
            break;
        }
        case 1: {
            page += QStringLiteral("<ul>\n");
            for (int i = 0; i < 2 + pick(4); ++i)
                page += QStringLiteral("<li>") + sentence() + QStringLiteral("</li>"); // as minified pages write them
            page += QStringLiteral("</ul>\n");
            break;
        }
        case 2: {
            page += QStringLiteral("<table border=\"1\">\n");
            for (int row = 0; row < 1 + pick(3); ++row) {
                page += QStringLiteral("<tr>\n");
                // Cells follow each other with no white space, so only the td tags keep two words
                // apart.
                for (int cell = 0; cell < 1 + pick(3); ++cell)
                    page += QStringLiteral("<td>") + words[pick(int(words.size()))] + QStringLiteral("</td>");
                page += QStringLiteral("</tr>\n");
            }
            page += QStringLiteral("</table>\n");
            break;
        }
        case 3:
            page += QStringLiteral("<pre>") + sentence() + QStringLiteral("\n  ") + sentence() + QStringLiteral("</pre>\n");
            break;
        case 4:
            page += QStringLiteral(
                "<!-- megjegyzés: rejtett szöveg -->\n<script type=\"text/javascript\">\nif (a < b) { rejtett(); }\n</script>\n");
            break;
        case 5:
            page += QStringLiteral("<blockquote><p>") + sentence() + QStringLiteral("</p></blockquote>\n");
            break;
        case 6:
            page += QStringLiteral("<div class=\"doboz\">\n<div>") + sentence() + QStringLiteral("<br>\n") + sentence()
                + QStringLiteral("</div>\n</div>\n");
            break;
        // Values 7 and 8 both land here, which makes paragraphs twice as likely as any other
        // block.
        default:
            page += QStringLiteral("<p>") + sentence() + QLatin1Char(' ') + sentence() + QStringLiteral("</p>\n");
            break;
        }
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

// Reduces both texts to what can be compared: runs of letters and digits in lower case. Bullets,
// table borders, line breaks and the ampersand fall away, and "12,5" becomes "12" and "5".
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();)
        found << it.next().captured().toLower();
    return found;
}

// Returns an empty string for every failure: no temporary file, w3m not started, not done in 30
// seconds, or a non-zero exit code. The caller treats empty as a failed test.
QString w3mDump(const QString& w3m, const QString& html)
{
    QTemporaryFile file(QStringLiteral("XXXXXX.html"));
    if (!file.open())
        return {};
    file.write(html.toUtf8());
    // Closing writes the buffered page to disk before w3m opens it by name; the file itself stays
    // until the object goes out of scope.
    file.close();
    QProcess p;
    p.start(w3m,
            {QStringLiteral("-dump"), QStringLiteral("-T"), QStringLiteral("text/html"), QStringLiteral("-I"), QStringLiteral("UTF-8"),
             QStringLiteral("-O"), QStringLiteral("UTF-8"), QStringLiteral("-cols"), QStringLiteral("200"), file.fileName()});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(HtmlToTextOracle, KeepsEveryWordW3mKeeps)
{
    const QString w3m = QStandardPaths::findExecutable(QStringLiteral("w3m"));
    if (w3m.isEmpty())
        GTEST_SKIP() << "w3m is not installed";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const QString page = generatedPage(seed);
        const QString theirs = w3mDump(w3m, page);
        ASSERT_FALSE(theirs.isEmpty()) << "w3m gave nothing for page " << seed;
        const std::optional<QString> ours = HtmlToText::convert(page);
        ASSERT_TRUE(ours.has_value());
        const QStringList words = wordsOf(*ours);
        const QStringList expected = wordsOf(theirs);
        qsizetype at = 0;
        QStringList missed;
        // Walks both lists once. A word found moves the position just past it, so the next one
        // must stand later; a word not found leaves the position alone, so one miss does not spoil
        // the rest. With "a b c" against "a x c" only x is missed. Extra words of ours are skipped
        // over.
        for (const QString& w : expected) {
            const qsizetype found = words.indexOf(w, at);
            if (found < 0)
                missed << w;
            else
                at = found + 1;
        }
        // Tolerance: one word in a hundred may be w3m's own rendering.
        EXPECT_LE(missed.size() * 100, expected.size()) << "page " << seed << ": " << missed.join(QLatin1Char(' ')).toStdString();
        // Guards against a comparison of next to nothing. The limit above is in whole words: with
        // 250 expected words 2 may be missing (200 is under 250) but not 3, and under 100 words
        // none may.
        EXPECT_GT(expected.size(), 30);
    }
}
