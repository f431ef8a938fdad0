// The word walk of the spelling panel: where a check starts, what makes a word, and that it
// finds what the hunspell program finds.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "editor/spelling/ReadableHtmlText.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellScanner.h"

namespace {

struct Lines
{
    QStringList lines;
    SpellScanner scanner() const
    {
        return SpellScanner(int(lines.size()), [this](int line) { return lines.value(line - 1); });
    }
};

// Every word the test lists as wrong is wrong; the rest are right.
SpellScanner::WordChecker wrongWords(QStringList wrong, QStringList* checked = nullptr)
{
    return [wrong, checked](const QString& word) {
        if (checked)
            checked->append(word);
        SpellService::WordCheck result;
        result.status = wrong.contains(word) ? SpellService::WordStatus::NoSuggestion : SpellService::WordStatus::Correct;
        return result;
    };
}

TEST(SpellScanner, WordsAndSeparators)
{
    const struct
    {
        const char* text;
        QStringList words;
    } cases[] = {
        {"well-known, x", {"well-known", "x"}},
        {"foo_bar", {"foo", "bar"}},                            // the underscore ends the word: the selection is the word
        {"a1b=c\"d'e", {"a", "b", "c", "d'e"}},                 // an apostrophe between letters joins them
        {"'x' y’ ’z -'q o''p", {"x", "y", "z", "q", "o", "p"}}, // at an edge it quotes
        {"tab\there -- x", {"tab", "here", "x"}},               // dashes alone are no word
        {"\u00e1rv\u00edzt\u0171r\u0151 \u00a7t\u00fck\u00f6rf\u00far\u00f3g\u00e9p",
         {"\u00e1rv\u00edzt\u0171r\u0151", "t\u00fck\u00f6rf\u00far\u00f3g\u00e9p"}},
    };
    for (const auto& c : cases) {
        const Lines doc{{QString::fromUtf8(c.text)}};
        QStringList checked;
        EXPECT_FALSE(doc.scanner().findMisspelt(1, 1, wrongWords({}, &checked)).found());
        EXPECT_EQ(checked, c.words) << c.text;
    }
}

TEST(SpellScanner, StartPointSkipsTheSelectedWordAndFindsTheLastOne)
{
    const Lines doc{{QStringLiteral("Helo there"), QString(), QStringLiteral("  wrold")}};
    const SpellScanner scanner = doc.scanner();
    const auto check = wrongWords({QStringLiteral("Helo"), QStringLiteral("wrold")});

    // The caret inside a word starts at the word's beginning.
    EXPECT_EQ(scanner.startColumn(1, 3, false), 1);
    EXPECT_EQ(scanner.startColumn(1, 40, false), 6); // past the line's end: from its last word
    SpellScanner::Hit first = scanner.findMisspelt(1, scanner.startColumn(1, 3, false), check);
    ASSERT_TRUE(first.found());
    EXPECT_EQ(first.word, QStringLiteral("Helo"));
    EXPECT_EQ(first.column, 1);
    EXPECT_EQ(first.check.status, SpellService::WordStatus::NoSuggestion);

    // Checking again with the found word selected skips it; a word ending the last line counts.
    SpellScanner::Hit second = scanner.findMisspelt(1, scanner.startColumn(1, 2, true), check);
    ASSERT_TRUE(second.found());
    EXPECT_EQ(second.line, 3);
    EXPECT_EQ(second.column, 3);
    EXPECT_EQ(second.word, QStringLiteral("wrold"));
    EXPECT_FALSE(scanner.findMisspelt(3, scanner.startColumn(3, 4, true), check).found());
}

TEST(SpellScanner, FilteredCharactersAreLeftOut)
{
    // Only the characters outside the attribute value count: "rong" is never checked.
    const Lines doc{{QStringLiteral("<a title=\"wrong\">wrong</a>")}};
    QStringList checked;
    const auto check = wrongWords({QStringLiteral("wrong")}, &checked);
    const SpellScanner::Hit hit = doc.scanner().findMisspelt(1, 1, check, [](int, int column) { return column < 10 || column > 17; });
    ASSERT_TRUE(hit.found());
    EXPECT_EQ(hit.column, 18);
    EXPECT_EQ(checked, (QStringList{QStringLiteral("a"), QStringLiteral("title"), QStringLiteral("wrong")}));
}

TEST(SpellScanner, TheWordAtAPlaceIsTheWordACheckWouldSelect)
{
    const Lines doc{{QStringLiteral("a wrold, well-known foo_bar -- x"), QString()}};
    const SpellScanner scanner = doc.scanner();
    const struct
    {
        int line;
        int column;
        int first; // 0: no word there
        const char* word;
    } cases[] = {
        {1, 3, 3, "wrold"},        // on its first letter
        {1, 5, 3, "wrold"},        // inside it
        {1, 8, 3, "wrold"},        // just after it, on the comma
        {1, 9, 0, ""},             // the blank after the comma
        {1, 14, 10, "well-known"}, // the dash joins
        {1, 22, 21, "foo"},        // the underscore ends a word on both sides
        {1, 25, 25, "bar"},
        {1, 30, 0, ""},   // dashes alone are no word
        {1, 99, 32, "x"}, // past the line's end: its last word
        {2, 1, 0, ""},    // an empty line
        {3, 1, 0, ""},    // no such line
    };
    for (const auto& c : cases) {
        const SpellScanner::Hit word = scanner.wordAt(c.line, c.column);
        EXPECT_EQ(word.found() ? word.column : 0, c.first) << c.line << ':' << c.column;
        EXPECT_EQ(word.word, QString::fromLatin1(c.word)) << c.line << ':' << c.column;
    }
    // Characters the filter leaves out are no part of the word.
    const SpellScanner::Hit cut = scanner.wordAt(1, 5, [](int, int column) { return column != 6; });
    EXPECT_EQ(cut.column, 3);
    EXPECT_EQ(cut.word, QStringLiteral("wro"));

    // An apostrophe between letters is part of the word, a quotation mark at its edge is not.
    const Lines quoted{{QString::fromUtf8("'isn\u2019t' rock'n'roll")}};
    const struct
    {
        int column;
        int first;
        const char* word;
    } inQuotes[] = {{1, 0, ""}, {2, 2, "isn\u2019t"}, {5, 2, "isn\u2019t"}, {7, 2, "isn\u2019t"}, {14, 9, "rock'n'roll"}};
    for (const auto& c : inQuotes) {
        const SpellScanner::Hit word = quoted.scanner().wordAt(1, c.column);
        EXPECT_EQ(word.found() ? word.column : 0, c.first) << c.column;
        EXPECT_EQ(word.word, QString::fromUtf8(c.word)) << c.column;
    }
    EXPECT_EQ(quoted.scanner().startColumn(1, 5, false), 2);
    EXPECT_EQ(quoted.scanner().startColumn(1, 2, true), 7);
}

// A page checked with the system's dictionaries: walking it word after word finds exactly what
// "hunspell -l" lists.
class SpellScannerAgainstHunspell : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(base + QStringLiteral(".dic")) || QProcess::execute(QStringLiteral("hunspell"), {QStringLiteral("-v")}) != 0)
            GTEST_SKIP() << "hunspell and its " << GetParam() << " dictionary are needed";
        checker.loadFolder(QStringLiteral("/usr/share/hunspell"));
        dictionary = checker.findSpellDictionary(QStringLiteral("hunspell::%1.aff::%1.dic").arg(language));
        ASSERT_NE(dictionary, nullptr);
        dictionary->setActive(true);
        checker.updateDictionaries();
        ASSERT_TRUE(dictionary->isLoaded());
    }

    // The dictionary's answer alone.
    SpellScanner::WordChecker check() const
    {
        return [d = dictionary](const QString& word) {
            SpellService::WordCheck result;
            result.status = d->spell(word) ? SpellService::WordStatus::Correct : SpellService::WordStatus::Misspelled;
            return result;
        };
    }

    const QString language = QString::fromLatin1(GetParam());
    const QString base = QStringLiteral("/usr/share/hunspell/") + language;
    SpellChecker checker;
    SpellDictionary* dictionary = nullptr;
};

TEST_P(SpellScannerAgainstHunspell, FindsTheSameWords)
{
    const QStringList page = language == QLatin1String("hu_HU")
        ? QStringList{QString::fromUtf8("Az almafa alatt egy kutyaa \u00fclt, \u00e9s a macsk n\u00e9zte."),
                      QString::fromUtf8("Tegnap eset az es\u0151; (holnap) napos idoo lesz!"), QStringLiteral("szepp")}
        : QStringList{QStringLiteral("The quick brwn fox jumps over the lazzy dog."),
                      QStringLiteral("A well-known <b>problem</b>: speling is hard, isnt it?"), QStringLiteral("wrold")};
    const SpellScanner::WordChecker check = this->check();
    const Lines doc{page};
    const SpellScanner scanner = doc.scanner();
    QStringList ours;
    int line = 1;
    int column = 1;
    for (SpellScanner::Hit hit; (hit = scanner.findMisspelt(line, column, check)).found();) {
        ours << hit.word;
        line = hit.line;
        column = scanner.startColumn(hit.line, hit.column, true);
    }

    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-d"), base, QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-l")});
    hunspell.write(page.join(QLatin1Char('\n')).toUtf8() + '\n');
    hunspell.closeWriteChannel();
    ASSERT_TRUE(hunspell.waitForFinished());
    const QStringList theirs = QString::fromUtf8(hunspell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(theirs.size(), 3);
    EXPECT_EQ(ours, theirs);
}

INSTANTIATE_TEST_SUITE_P(Languages, SpellScannerAgainstHunspell, ::testing::Values("hu_HU", "en_US"));

// The words `hunspell -a` does not know, line by line ("^": the line is text, never a command).
QList<QStringList> hunspellUnknown(const QString& base, const QStringList& lines)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-d"), base, QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-a")});
    hunspell.write((QLatin1Char('^') + lines.join(QStringLiteral("\n^")) + QLatin1Char('\n')).toUtf8());
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished())
        return {};
    const QStringList answers = QString::fromUtf8(hunspell.readAllStandardOutput()).split(QLatin1Char('\n')).mid(1);
    QList<QStringList> out(1);
    for (const QString& answer : answers) {
        if (answer.isEmpty())
            out.append(QStringList());
        else if (answer.startsWith(QLatin1Char('&')) || answer.startsWith(QLatin1Char('#')))
            out.last() << answer.section(QLatin1Char(' '), 1, 1);
    }
    return out.mid(0, lines.size());
}

// Contractions, possessives and quotation marks, in English and Hungarian: the words a check
// stops at are those hunspell does not know, line by line. Where the dictionary counts an
// apostrophe as a word character, hunspell keeps one at a word's edge ("quoted’" of
// "‘quoted’"); there it is a quotation mark and no part of the word, so hunspell's word is
// taken without it and counts only when hunspell does not know that either.
TEST_P(SpellScannerAgainstHunspell, ContractionsPossessivesAndQuotes)
{
    const QStringList lines = language == QLatin1String("hu_HU")
        ? QStringList{QString::fromUtf8(
                          "Az 'id\u00e9zett' sz\u00f3 \u00e9s a \u2019m\u00e1sik\u2019 meg a \u201eharmadik\u201d is j\u00f3"),
                      QString::fromUtf8("Mary's Caf\u00e9, Tom\u2019s k\u00f6nyve \u00e9s Kossuth Lajos' fia"),
                      QString::fromUtf8(
                          "ha'sz\u00f3k\u00f6z mege'hetn\u00e9k eg'\u00e9sz \u2019teh\u00e9n' 'alma' alma' alm\u00e1\u2019 \u2019alm\u00e1"),
                      QString::fromUtf8("Rock'n'roll, o'clock \u00e9s d'Artagnan, a musk\u00e9t\u00e1s"),
                      QString::fromUtf8("\u201eNem \u2019s\u00fcrg\u0151s\u2019\u201d, mondta; 'kedves' bar\u00e1tom, a'b"),
                      QString::fromUtf8("''dupla'' \u2019\u2019k\u00e9t\u2019\u2019 a '' \u00e9s \u2019 k\u00f6z\u00f6tt")}
        : QStringList{
            QStringLiteral("It doesn't matter, isn't it? They won't, can't and shouldn't"),
            QString::fromUtf8("It doesn\u2019t matter; isn\u2019t it odd? They won\u2019t, she\u2019d, we\u2019ll, I\u2019m, you\u2019re"),
            QString::fromUtf8("o'clock rock'n'roll rock\u2019n\u2019roll O'Brien O\u2019Brien"),
            QString::fromUtf8("'quoted' words and \u2018single quoted\u2019 phrases, \u201cdouble\u201d too"),
            QString::fromUtf8("the dog's bone, the dogs' bones, the boys\u2019 toys, James\u2019s hat, the children's"),
            QString::fromUtf8("doesnt isnt does'nt doesn''t wo'nt xyzzy'abc qqq\u2019 \u2019qqq"),
            QString::fromUtf8("'tis \u2019tis 'twas \u2019em rock 'n' roll, \u2019cause"),
            QString::fromUtf8("He said 'I can't' and left; \u2018Don\u2019t,\u2019 she said, \u2018wouldn\u2019t you?\u2019")};

    // Hunspell's words without an apostrophe at their edges, kept where it does not know them.
    QList<QStringList> theirs = hunspellUnknown(base, lines);
    ASSERT_EQ(theirs.size(), lines.size());
    QStringList trimmed;
    for (QStringList& words : theirs)
        for (QString& word : words) {
            while (!word.isEmpty() && SpellScanner::isApostrophe(word.front()))
                word.remove(0, 1);
            while (!word.isEmpty() && SpellScanner::isApostrophe(word.back()))
                word.chop(1);
            if (!word.isEmpty())
                trimmed << word;
        }
    QStringList unknown;
    for (const QStringList& words : hunspellUnknown(base, trimmed))
        unknown += words;
    for (QStringList& words : theirs)
        words.removeIf([&unknown](const QString& word) { return word.isEmpty() || !unknown.contains(word); });

    const SpellScanner::WordChecker check = this->check();
    for (int i = 0; i < lines.size(); ++i) {
        const Lines line{{lines.at(i)}};
        SpellScanner scanner = line.scanner();
        scanner.setApostrophesJoin(SpellScanner::apostrophesJoinWith(dictionary->wordCharacters()));
        QStringList ours;
        int column = 1;
        for (SpellScanner::Hit hit; (hit = scanner.findMisspelt(1, column, check)).found();) {
            ours << hit.word;
            column = scanner.startColumn(1, hit.column, true);
        }
        EXPECT_EQ(ours, theirs.at(i)) << lines.at(i).toStdString();
    }
}

} // namespace

// The spell check of an HTML page stopped on "DOCTYPE", "html" and "head": only the words a
// reader sees are checked (text and the alt and title values), never tags, attribute names,
// other values, comments, scripts, styles, character references or addresses.
TEST(SpellScanner, HtmlPageChecksOnlyWhatAReaderSees)
{
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<title>Kezdőlap</title>\n<style>\nbody { colour: red; }\n</style>\n"
                       "<script>var lenght = 1; if (a < b) x();</script>\n</head>\n<body class=\"fooklass\">\n<!-- megjegyzes -->\n"
                       "<p>Szép&nbsp;napot &eacute;s minden G&ouml;del, lásd https://pelda.hu/oldal vagy www.pelda.hu</p>\n"
                       "<img src=\"kep.png\" alt='Tájkép' title=Hegyek width=\"20\"><a href=\"mailto:valaki@pelda.hu\">Írj</a>\n"
                       "<?php echo $valtozo; ?><p>2 < 3 igaz</p>\n</body>\n</html>\n");
    const QStringList lines = page.split(QLatin1Char('\n'));
    QList<qsizetype> starts;
    for (qsizetype at = 0, i = 0; i < lines.size(); at += lines.at(i).size() + 1, ++i)
        starts << at;
    const QBitArray readable = ReadableHtmlText::mask(page);
    const SpellScanner::CharacterFilter filter = [&](int line, int column) { return readable.testBit(starts.at(line - 1) + column - 1); };
    QStringList checked;
    EXPECT_FALSE(Lines{lines}.scanner().findMisspelt(1, 1, wrongWords({}, &checked), filter).found());
    EXPECT_EQ(checked, (QStringList{"Kezdőlap", "Szép", "napot", "minden", "lásd", "vagy", "Tájkép", "Hegyek", "Írj", "igaz"}));
}

TEST(SpellScanner, HtmlDocumentsByNameOrText)
{
    EXPECT_TRUE(ReadableHtmlText::isHtmlDocument(QStringLiteral("/x/Oldal.HTML"), u"szöveg"));
    EXPECT_TRUE(ReadableHtmlText::isHtmlDocument(QStringLiteral("/x/index.php"), u""));
    EXPECT_FALSE(ReadableHtmlText::isHtmlDocument(QStringLiteral("/x/level.txt"), u"<!DOCTYPE html>"));
    EXPECT_TRUE(ReadableHtmlText::isHtmlDocument(QString(), u"  <!doctype html><p>"));
    EXPECT_FALSE(ReadableHtmlText::isHtmlDocument(QString(), u"Kedves <Név>!"));
}
