// Find in files: the survey and its filters, the line matcher against grep on a generated
// tree, the rows, and the report's order.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "core/commands/ActionRegistry.h"
#include "core/windows/WindowTable.h"
#include "documents/text/TextReader.h"
#include "search/files/FileContentSearch.h"
#include "search/files/FileSearchDialog.h"
#include "search/files/FileSearchEngine.h"
#include "search/files/FileSearchFeature.h"
#include "search/files/FileSearchResultTab.h"
#include "search/files/FileSearchResults.h"
#include "search/files/FileSearchWorker.h"
#include "search/files/SearchSlots.h"
#include "utils/LegacyCodePage.h"

namespace {
// A small tree of text files in nested folders with words that also occur inside longer words.
void makeTree(const QString& root)
{
    // The needle alma stands alone, in other letter case, inside almafa, and between the
    // separators of (alma) and x.alma; so that case and whole-word settings change the result.
    const QStringList words = {QStringLiteral("alma"),   QStringLiteral("Alma"), QStringLiteral("almafa"), QStringLiteral("körte"),
                               QStringLiteral("szilva"), QStringLiteral("ALMA"), QStringLiteral("(alma)"), QStringLiteral("x.alma;")};
    // A fixed seed gives the same tree on each run, so a difference from grep can be reproduced.
    QRandomGenerator random(7);
    // The empty name stands for the root itself. No folder is created here: the nested ones depend
    // on writeFileBytes making the path.
    const QStringList folders = {QString(), QStringLiteral("a"), QStringLiteral("a/b"), QStringLiteral("c")};
    for (const QString& folder : folders)
        for (int f = 0; f < 4; ++f) {
            QByteArray text;
            // bounded(40) gives 0 to 39, hence 1 to 40 lines. The word count below runs from 0 to
            // 11, so empty lines occur too.
            const int lines = 1 + int(random.bounded(40));
            for (int l = 0; l < lines; ++l) {
                QStringList line;
                for (int w = int(random.bounded(12)); w > 0; --w)
                    line << words[int(random.bounded(words.size()))];
                text += line.join(QLatin1Char(' ')).toUtf8() + '\n';
            }
            // Files 0 and 2 of a folder become .html, 1 and 3 .txt, so a mask for either kind
            // leaves out half of the tree.
            const QString ext = f % 2 ? QStringLiteral(".txt") : QStringLiteral(".html");
            writeFileBytes(root + QLatin1Char('/') + folder + QStringLiteral("/f") + QString::number(f) + ext, text);
        }
}

struct Found
{
    // A set, because grep prints a matching line once however many hits it holds, while the engine
    // gives a row for each hit.
    QSet<QString> lines; // "file:line"
    int rows = 0;
};

// The engine hands over its rows through onRow while run is working, so the callback has to be set
// first. Capturing by reference is enough, since run returns before the result leaves this
// function.
Found runEngine(const FileSearchRequest& request)
{
    Found found;
    FileSearchEngine engine(request);
    engine.onRow = [&](const FileSearchRow& row) {
        ++found.rows;
        // Cell 2 is the path and cell 3 holds "line column". A row with "/t/a/f1.txt" and "12 100"
        // becomes "/t/a/f1.txt:12", the form grepLines produces.
        found.lines.insert(row.cells[2] + QLatin1Char(':') + row.cells[3].section(QLatin1Char(' '), 0, 0));
    };
    engine.run();
    return found;
}

// Expects grep to print "path:line:text" and keeps the first two parts, so colons in the text do
// no harm but one in the path would. The callers must pass -n, and either -r or several files, or
// grep leaves the file name out.
QSet<QString> grepLines(const QStringList& args)
{
    QProcess grep;
    grep.start(QStringLiteral("grep"), args);
    grep.waitForFinished(30000);
    QSet<QString> lines;
    for (const QString& out : QString::fromUtf8(grep.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.insert(out.section(QLatin1Char(':'), 0, 1));
    return lines;
}

QString write(const QString& path, const QByteArray& bytes = QByteArray())
{
    return writeFileBytes(path, bytes);
}
} // namespace

TEST(findfiles_worker, HitLinesEqualGrepOnTheSameTree)
{
    if (QStandardPaths::findExecutable(QStringLiteral("grep")).isEmpty())
        GTEST_SKIP() << "grep is missing";
    QTemporaryDir dir;
    makeTree(dir.path());
    // These are the separators makeTree uses inside its lines, so the engine and grep -w see the
    // same word ends. A non-empty delimiter list switches whole-word search on; the empty one
    // below leaves it off.
    const QString delimiters = QStringLiteral(" .;()");
    struct Case
    {
        bool caseSensitive;
        bool whole;
        bool subfolders;
        QString mask;
    };
    // The cases vary letter case, whole words, mask and subfolders. The last one stays in the
    // root, where the mask still matches two files, f0.html and f2.html; with two names given grep
    // prints the path before the line.
    for (const Case& c : {Case{true, false, true, QStringLiteral("*.*")}, Case{false, false, true, QStringLiteral("*.txt")},
                          Case{false, true, true, QStringLiteral("*.*")}, Case{true, true, false, QStringLiteral("*.html")}}) {
        FileSearchRequest request;
        request.folder = dir.path();
        request.mask = c.mask;
        request.subfolders = c.subfolders;
        request.text = QStringLiteral("alma");
        request.caseSensitive = c.caseSensitive;
        request.delimiters = c.whole ? delimiters : QString();
        QStringList args = {QStringLiteral("-nF")};
        if (c.subfolders)
            args << QStringLiteral("-r");
        if (!c.caseSensitive)
            args << QStringLiteral("-i");
        if (c.whole)
            args << QStringLiteral("-w");
        // No --include is passed for *.*. Each file makeTree writes has a dot in its name, so both
        // sides still look at the same files.
        if (c.mask != QLatin1String("*.*"))
            args << QStringLiteral("--include=") + c.mask;
        args << QStringLiteral("alma");
        // With -r grep walks the folder itself, and the slash at the end makes it print paths in
        // the form the engine gives. Without -r it does not search a folder, so the matching files
        // are listed by name.
        if (c.subfolders)
            args << dir.path() + QLatin1Char('/');
        else
            for (const QString& f : QDir(dir.path()).entryList({c.mask}, QDir::Files))
                args << dir.path() + QLatin1Char('/') + f;
        const Found found = runEngine(request);
        const QSet<QString> expected = grepLines(args);
        // Two empty sets would also be equal, so this catches a grep that failed or a tree without
        // the word.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(found.lines, expected) << c.caseSensitive << c.whole << c.subfolders << c.mask.toStdString();
    }
}

TEST(findfiles_worker, LineMatcherCases)
{
    struct Case
    {
        QString text;
        QString needle;
        bool caseSensitive;
        QString delimiters;
        QStringList places; // "line col"
    };
    const QString delims = QStringLiteral(" .");
    const QList<Case> cases = {
        // inside a longer word first, then alone: only the standalone one counts
        {QStringLiteral("almafa alma"), QStringLiteral("alma"), true, delims, {QStringLiteral("1 8")}},
        // one character at the end of a line, then on the next line after CR LF and lone CR
        {QStringLiteral("abc\r\nxc\rc"), QStringLiteral("c"), true, QString(), {"1 3", "2 2", "3 1"}},
        {QStringLiteral("Alma ALMA"), QStringLiteral("alma"), false, QString(), {"1 1", "1 6"}},
        {QStringLiteral("Alma ALMA"), QStringLiteral("alma"), true, QString(), {}},
        // occurrences do not overlap
        {QStringLiteral("aaaa"), QStringLiteral("aa"), true, QString(), {"1 1", "1 3"}},
        // a character whose lower case is longer keeps the columns of the text
        {QStringLiteral("\u0130x alma"), QStringLiteral("alma"), false, QString(), {"1 4"}},
    };
    for (const Case& c : cases) {
        FileSearchRequest request;
        request.text = c.needle;
        request.caseSensitive = c.caseSensitive;
        request.delimiters = c.delimiters;
        FileSearchEngine engine(request);
        QStringList places;
        engine.onRow = [&](const FileSearchRow& row) { places << row.cells[3]; };
        // The text is handed over directly, so the path is just a label for the rows and no such
        // file has to exist. The returned number and the rows are checked apart, as they could
        // disagree.
        EXPECT_EQ(engine.searchText(c.text, QStringLiteral("/x/f.txt")), c.places.size()) << c.text.toStdString();
        EXPECT_EQ(places, c.places) << c.text.toStdString();
    }
}

// Bytes are searched sixteen places at a time: a hit at any place of a buffer of any length is
// found once, and runs of one letter (every place a candidate) still give every hit.
TEST(findfiles_worker, BytesSearchFindsAHitAtEveryPlaceAndInRunsOfOneLetter)
{
    FileSearchRequest request;
    request.caseSensitive = true;
    for (const QByteArray& needle : {QByteArray("sz"), QByteArray("szi"), QByteArray("szilvafa"), QByteArray("szilvafa alatt 17")})
        for (int size : {int(needle.size()), 15, 16, 17, 31, 33, 100})
            for (int at = 0; at + needle.size() <= size; ++at) {
                // The filler x occurs in none of the needles, so the planted copy is the one
                // possible hit and its column must be at + 1.
                QByteArray bytes(size, 'x');
                bytes.replace(at, needle.size(), needle);
                request.text = QString::fromLatin1(needle);
                FileSearchEngine engine(request);
                QStringList places;
                engine.onRow = [&](const FileSearchRow& row) { places << row.cells[3]; };
                EXPECT_EQ(engine.searchBytes(bytes, QStringLiteral("/x/f.txt")), 1) << needle.constData() << " " << size << " " << at;
                EXPECT_EQ(places, QStringList{QStringLiteral("1 ") + QString::number(at + 1)})
                    << needle.constData() << " " << size << " " << at;
            }
    for (int length : {2, 3, 7, 40}) {
        request.text = QString(length, QLatin1Char('a'));
        FileSearchEngine engine(request);
        QString lastPlace;
        engine.onRow = [&](const FileSearchRow& row) { lastPlace = row.cells[3]; };
        // Hits do not overlap, so the integer division counts them. For length 7 it gives 428,
        // covering 2996 letters; the 4 left over are too few for another. The last hit then starts
        // at column 427 * 7 + 1 = 2990.
        const int hits = 3000 / length;
        EXPECT_EQ(engine.searchBytes(QByteArray(3000, 'a') + "b", QStringLiteral("/x/f.txt")), hits) << length;
        EXPECT_EQ(lastPlace, QStringLiteral("1 ") + QString::number((hits - 1) * length + 1)) << length;
    }
}

TEST(findfiles_worker, PatternHitLinesEqualGrepOnTheSameTree)
{
    if (QStandardPaths::findExecutable(QStringLiteral("grep")).isEmpty())
        GTEST_SKIP() << "grep is missing";
    QTemporaryDir dir;
    makeTree(dir.path());
    struct Case
    {
        QString pattern;
        bool caseSensitive;
    };
    // The patterns keep to syntax that means the same to grep -E and to the engine: classes, a
    // group, alternation and the line anchors. The parentheses stand in brackets to be taken
    // literally without an escape.
    for (const Case& c : {Case{QStringLiteral("alm[a-z]+"), true}, Case{QStringLiteral("^(körte|szilva)"), false},
                          Case{QStringLiteral("a;$"), true}, Case{QStringLiteral("[(]ALMA[)]"), false}}) {
        FileSearchRequest request;
        request.folder = dir.path();
        request.subfolders = true;
        request.text = c.pattern;
        request.caseSensitive = c.caseSensitive;
        request.regularExpression = true;
        QStringList args = {QStringLiteral("-rnE")};
        if (!c.caseSensitive)
            args << QStringLiteral("-i");
        // The folder ends in a slash so that grep's paths have the same form as the engine's.
        args << c.pattern << dir.path() + QLatin1Char('/');
        const QSet<QString> expected = grepLines(args);
        EXPECT_FALSE(expected.isEmpty()) << c.pattern.toStdString();
        EXPECT_EQ(runEngine(request).lines, expected) << c.pattern.toStdString();
    }
}

TEST(findfiles_worker, PatternMatcherCases)
{
    struct Case
    {
        QString text;
        QString pattern;
        QStringList places; // "line col"
    };
    const QList<Case> cases = {
        // every line's own ends, whatever the line break
        {QStringLiteral("ab\r\nb\rab"), QStringLiteral("^a"), {"1 1", "3 1"}},
        {QStringLiteral("ab\r\nb\rab"), QStringLiteral("b$"), {"1 2", "2 1", "3 2"}},
        // a lookbehind keeps the search line by line
        {QStringLiteral("xa\nya\nxa"), QStringLiteral("(?<=x)a"), {"1 2", "3 2"}},
        // a pattern never takes the line break
        {QStringLiteral("a\nb"), QStringLiteral("a\\s*b"), {}},
    };
    for (const Case& c : cases) {
        FileSearchRequest request;
        request.text = c.pattern;
        request.caseSensitive = true;
        request.regularExpression = true;
        FileSearchEngine engine(request);
        QStringList places;
        engine.onRow = [&](const FileSearchRow& row) { places << row.cells[3]; };
        EXPECT_EQ(engine.searchText(c.text, QStringLiteral("/x/f.txt")), c.places.size()) << c.pattern.toStdString();
        EXPECT_EQ(places, c.places) << c.pattern.toStdString();
    }
}

// A pattern's hit as long as the pattern ("a.c" found as "abc") lost its selection when opened:
// the text at the hit was compared with the pattern instead of with what was found.
TEST(findfiles_worker, OpenedHitIsKeptWhileTheTextAtItIsWhatWasFound)
{
    struct Case
    {
        QString pattern;
        bool regularExpression;
        QString atHit; // the editor's text at the hit's place when it is opened
        bool kept;
    };
    const QList<Case> cases = {
        {QStringLiteral("a.c"), true, QStringLiteral("abc"), true},
        {QStringLiteral("a.c"), true, QStringLiteral("abd"), false}, // the file changed since
        {QStringLiteral("b{3}"), true, QStringLiteral("bbb"), true},
        {QStringLiteral("ABC"), false, QStringLiteral("abc"), true}, // found ignoring case, as the file holds it
        {QStringLiteral("ABC"), false, QStringLiteral("abx"), false},
    };
    for (const Case& c : cases) {
        FileSearchRequest request;
        request.text = c.pattern;
        request.regularExpression = c.regularExpression;
        FileSearchEngine engine(request);
        QList<FileSearchRow> rows;
        engine.onRow = [&rows](const FileSearchRow& row) { rows << row; };
        // Each pattern finds something here: a.c finds abc, b{3} finds bbb, and the literal ABC
        // finds abc because ignoring case is the default. The assertion must come first, as
        // rows.first() needs a row.
        ASSERT_EQ(engine.searchText(QStringLiteral("x abc bbb"), QStringLiteral("/f.txt")) > 0, true) << c.pattern.toStdString();
        EXPECT_EQ(rows.first().stillHolds(c.atHit), c.kept) << c.pattern.toStdString() << " " << c.atHit.toStdString();
    }
}

// An engine built from a broken pattern still exists and can be asked for the error before run.
// Its run then finds nothing and leaves one note of the form "! pattern : reason".
TEST(findfiles_worker, BrokenPatternSearchesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    write(dir.path() + QStringLiteral("/a.txt"), "alma(\n");
    FileSearchRequest request;
    request.folder = dir.path();
    request.text = QStringLiteral("alma(");
    request.regularExpression = true;
    FileSearchEngine engine(request);
    EXPECT_FALSE(engine.patternError().isEmpty());
    const FileSearchOutcome out = engine.run();
    EXPECT_EQ(out.hits, 0);
    ASSERT_EQ(out.notes.size(), 1);
    EXPECT_TRUE(out.notes[0].startsWith(QStringLiteral("! alma( : "))) << out.notes[0].toStdString();
    request.regularExpression = false; // the same text, literally
    // As literal text the parenthesis has no special meaning, so the same request finds the one
    // "alma(" in the file.
    EXPECT_EQ(FileSearchEngine(request).run().hits, 1);
}

TEST(findfiles_worker, BytesAndTextGiveTheSameRows)
{
    // Columns count UTF-16 units of the text, also when the bytes are searched; ignoring case,
    // an ASCII text in accented text stays on the bytes and gives the same rows.
    const QString text = QStringLiteral("\u00e1rv\u00edz alma \U0001F600alma\nALMA x.alma");
    for (bool caseSensitive : {true, false}) {
        FileSearchRequest request;
        request.text = QStringLiteral("alma");
        request.caseSensitive = caseSensitive;
        request.delimiters = QStringLiteral(" .");
        FileSearchEngine engine(request);
        QStringList fromText, fromBytes;
        // The same engine serves both runs, with onRow changed in between so that the rows go to
        // separate lists. The place is joined with the shown line, so a difference in either one
        // fails the comparison.
        engine.onRow = [&](const FileSearchRow& row) { fromText << row.cells[3] + QLatin1Char('|') + row.cells[1]; };
        engine.searchText(text, QStringLiteral("/f"));
        engine.onRow = [&](const FileSearchRow& row) { fromBytes << row.cells[3] + QLatin1Char('|') + row.cells[1]; };
        engine.searchBytes(text.toUtf8(), QStringLiteral("/f"));
        EXPECT_EQ(fromBytes, fromText);
        // The case-sensitive hits are 1 7, 1 14 and 2 8; ignoring case adds ALMA at 2 1. In UTF-8
        // á and í take two bytes and the emoji four, but in columns they count as one, one and
        // two, so a byte offset used as column would show up here.
        EXPECT_EQ(fromText.size(), caseSensitive ? 3 : 4); // an emoji is no letter: it ends a word
    }
    FileSearchRequest request;
    request.text = QStringLiteral("alma");
    FileSearchEngine engine(request);
    // With caseSensitive left at its default the letter case is ignored. The second search
    // therefore finds both ALMA and almA, and the first shows that CR LF does not hide a hit on
    // either side.
    EXPECT_EQ(engine.searchBytes(QByteArray("alma\r\nalma"), QStringLiteral("/f")), 2);
    EXPECT_EQ(engine.searchBytes(QByteArray("ALMA almA"), QStringLiteral("/f")), 2);
}

// The rows of a file are those of the document loader's text, whatever its encoding and line
// ends, and whatever the size of the pieces it is read in: a hit, a line end or a character
// cut by a piece's edge is still found and counted once.
TEST(findfiles_worker, EveryEncodingAndEveryChunkEdgeGiveTheLoadersRows)
{
    // One line holds alma three times, each with a different neighbour: a comma, a hyphen and the
    // low and high quotes. Its characters can also be written in windows-1250, which the 8-bit
    // files below need.
    QString line =
        QStringLiteral("\u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p alma, k\u00f6rte\talma-fa \u201ealma\u201d");
    QString text;
    // The line ends take turns as CR LF, LF and CR, so each kind occurs many times and falls at
    // many different places relative to a chunk's edge.
    for (int i = 0; i < 80; ++i) // over 4 KB: the UTF-8 check splits what it reads
        text += line + (i % 3 == 0 ? QStringLiteral("\r\n") : i % 3 == 1 ? QStringLiteral("\n") : QStringLiteral("\r"));
    auto utf16 = [&](bool big) {
        QByteArray out;
        for (QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            // The length 1 is given explicitly because the high byte of an ASCII letter is zero,
            // and a pointer without a length would be read as a zero-terminated string.
            out += big ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
        }
        return out;
    };
    QString crOnly = text;
    // CR LF has to be replaced first. Turning LF into CR beforehand would make two CRs of each
    // pair, and thereby an extra empty line.
    crOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // The unmarked UTF-16 file carries nothing that names its encoding, so it must be recognised
    // from its bytes. The label serves as the file name too.
    const QList<std::pair<const char*, QByteArray>> files = {
        {"utf-8", text.toUtf8()},
        {"utf-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"windows-1250", LegacyCodePage::fromUnicode(text)},
        {"UTF-16 LE with mark", "\xFF\xFE" + utf16(false)},
        {"UTF-16 BE with mark", "\xFE\xFF" + utf16(true)},
        {"UTF-16 LE", utf16(false)},
        {"CR only, windows-1250", LegacyCodePage::fromUnicode(crOnly)},
    };
    QTemporaryDir dir;
    const QList<std::pair<QString, bool>> searches = {{QStringLiteral("alma"), false},
                                                      {QStringLiteral("alma"), true},
                                                      {QStringLiteral("K\u00d6RTE"), false},
                                                      {QStringLiteral("\u00e1rv\u00edzt\u0171r\u0151"), false},
                                                      {QStringLiteral("r\u0151 t"), true}};
    for (const auto& [needle, caseSensitive] : searches) {
        for (bool whole : {false, true}) {
            FileSearchRequest request;
            request.text = needle;
            request.caseSensitive = caseSensitive;
            request.delimiters = whole ? QStringLiteral(" ") : QString();
            for (const auto& [name, bytes] : files) {
                const QString path = write(dir.filePath(QString::fromLatin1(name)), bytes);
                // The reference rows come from searching the text the document loader decodes. The
                // engines below get the same file by path and must give equal rows in the same
                // order.
                FileSearchEngine loader(request);
                QStringList expected;
                loader.onRow = [&](const FileSearchRow& row) { expected << row.cells[3] + QLatin1Char('|') + row.cells[1]; };
                loader.searchText(TextReader::decode(bytes, path).text, path);
                // With 80 lines, alma gives 3 * 80 = 240 hits, also as a whole word, since no
                // neighbour is a letter. The other needles occur once a line. The last one starts
                // and ends inside longer words, so whole-word search finds none of it.
                EXPECT_EQ(expected.size(),
                          whole && needle == QStringLiteral("r\u0151 t") ? 0
                              : needle == QLatin1String("alma")          ? 240
                                                                         : 80)
                    << name << " " << needle.toStdString();
                request.files = {path};
                // The odd sizes 17 and 61 put edges in the middle of a UTF-16 unit as well as
                // between a CR and its LF; one megabyte takes the file in a single piece.
                for (qsizetype chunk : {qsizetype(16), qsizetype(17), qsizetype(61), qsizetype(1) << 20}) {
                    FileSearchEngine engine(request);
                    engine.setChunkSize(chunk);
                    QStringList found;
                    engine.onRow = [&](const FileSearchRow& row) { found << row.cells[3] + QLatin1Char('|') + row.cells[1]; };
                    engine.run();
                    EXPECT_EQ(found, expected) << name << " chunk " << chunk << " " << needle.toStdString() << " whole " << whole;
                }
            }
        }
    }
}

// A file is UTF-8 only when all of it is, as the loader decides: the column of a hit behind a
// sequence that is almost UTF-8 tells which way it was read.
TEST(findfiles_worker, FileIsUtf8OnlyWhenTheLoaderTakesItSo)
{
    // The sequences are valid ones of two to four bytes, overlong forms, a surrogate, a value past
    // the Unicode range, cut sequences and bytes that cannot start a character. A single bad one
    // must change how the entire file is read.
    const QList<QByteArray> middles = {
        "\xC3\xA1",
        "\xE2\x80\x9E",
        "\xF0\x9F\x98\x80", // valid: two, three and four bytes
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\xAF", // overlong
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80", // a surrogate, above U+10FFFF
        "\xC3",
        "\xE2\x80",
        "\xA1", // cut, or a lone continuation
        "\xF8\x88\x80\x80\x80",
        "\xC3\xC3\xA1",
    };
    QTemporaryDir dir;
    for (const QByteArray& middle : middles)
        for (int before : {0, 7, 2000})      // far in, the check takes eight bytes at a time
            for (int pad : {0, 1, 30, 63}) { // and sixty-four: the sequence at each place of a block
                // The valid ő around the middle makes the reading visible. With before 7, no
                // padding and the middle C3 A1, ten characters precede alma, so it is in column
                // 11; taken one byte a character, 18 bytes would precede it and the column would
                // be 19.
                QByteArray bytes = QByteArray("\xC5\x91").repeated(before) + QByteArray(pad, 'x') + "x" + middle + " alma"
                    + QByteArray("\xC5\x91").repeated(40);
                const QString path = write(dir.filePath(QStringLiteral("f.txt")), bytes);
                const QString text = TextReader::decode(bytes, path).text;
                FileSearchRequest request;
                request.text = QStringLiteral("alma");
                request.files = {path};
                for (qsizetype chunk : {qsizetype(16), qsizetype(1) << 20}) {
                    FileSearchEngine engine(request);
                    engine.setChunkSize(chunk);
                    QString place;
                    engine.onRow = [&](const FileSearchRow& row) { place = row.cells[3]; };
                    engine.run();
                    // The file has no line break, so the position in the decoded text plus one is
                    // the column. It must come out the same from small chunks and from one large
                    // one.
                    EXPECT_EQ(place, QStringLiteral("1 ") + QString::number(text.indexOf(QStringLiteral("alma")) + 1))
                        << middle.toHex().toStdString() << " after " << before << "+" << pad << " chunk " << chunk;
                }
            }
}

// A minified page is one long line with thousands of hits: each row keeps only the text around
// its hit, and the columns are still those of the line.
TEST(findfiles_worker, LongLineKeepsEachRowsTextShort)
{
    QByteArray page;
    const int hits = 6000;
    // The repeated piece is 22 characters long but 23 bytes, because á takes two bytes in UTF-8.
    // Columns counted in bytes would drift further from the right value with each piece.
    for (int i = 0; i < hits; ++i)
        page += "<div class=\"\xc3\xa1\">x</div>";
    QTemporaryDir dir;
    FileSearchRequest request;
    request.files = {write(dir.filePath(QStringLiteral("min.html")), page)};
    request.text = QStringLiteral("class");
    request.caseSensitive = true;
    for (bool caseSensitive : {true, false}) {
        request.caseSensitive = caseSensitive;
        FileSearchEngine engine(request);
        // The single line runs over many chunks, so the column reached so far has to be carried
        // from one to the next.
        engine.setChunkSize(4096);
        int rows = 0;
        qsizetype longest = 0;
        QString last;
        engine.onRow = [&](const FileSearchRow& row) {
            ++rows;
            longest = std::max(longest, row.cells[1].size());
            last = row.cells[3];
        };
        EXPECT_EQ(engine.run().hits, hits);
        EXPECT_EQ(rows, hits);
        // The bound allows 70 characters before the hit, the five of class, and 200 after it,
        // against a line of 132000 characters.
        EXPECT_LE(longest, 70 + 5 + 200);
        // The word class starts at the sixth character of its piece, so the last of the 6000 hits
        // is at 5999 * 22 + 6 = 131984.
        EXPECT_EQ(last, QStringLiteral("1 ") + QString::number((hits - 1) * 22 + 6));
    }
}

TEST(findfiles_worker, WholeWordEndsAtAnyCharacterThatIsNoLetterDigitOrUnderscore)
{
    struct Case
    {
        QString text;
        int found;
    };
    // The delimiter setting below is a single blank, so the tab, quotes, hyphen, parentheses and
    // slash have to end a word by themselves. In the line without hits a letter, digit or
    // underscore touches the needle, or an accent breaks it up.
    const QList<Case> cases = {
        {QStringLiteral("x\talma\ty"), 1},
        {QStringLiteral("\u201ealma\u201d"), 1},
        {QStringLiteral("alma-fa"), 1},
        {QStringLiteral("(alma)"), 1},
        {QStringLiteral("almafa \u00e1lma alma_ 1alma alm\u00e1"), 0},
        {QStringLiteral("alma\u0301"), 0}, // a combining accent belongs to the word
        {QStringLiteral("x/alma"), 1},
    };
    // Text and bytes take separate entry points, and the word's neighbours must be judged alike in
    // both, also where a neighbour takes several bytes.
    for (bool bytes : {false, true})
        for (const Case& c : cases) {
            FileSearchRequest request;
            request.text = QStringLiteral("alma");
            request.caseSensitive = true;
            request.delimiters = QStringLiteral(" ");
            FileSearchEngine engine(request);
            const int found =
                bytes ? engine.searchBytes(c.text.toUtf8(), QStringLiteral("/f")) : engine.searchText(c.text, QStringLiteral("/f"));
            EXPECT_EQ(found, c.found) << c.text.toStdString() << " bytes " << bytes;
        }
    // The setting's characters end a word too.
    FileSearchRequest request;
    request.text = QStringLiteral("alma");
    // An underscore belongs to a word by default, as alma_ above shows; listing it as a delimiter
    // overrides that.
    request.delimiters = QStringLiteral(" _");
    EXPECT_EQ(FileSearchEngine(request).searchText(QStringLiteral("_alma_"), QStringLiteral("/f")), 1);
}

// Whole words against `grep -w` (UTF-8 locale) on the same lines in UTF-8, in the 8-bit page
// and in UTF-16: a word's neighbour is judged as the character it decodes to, whatever the
// file's encoding. Each line is a file of its own too (a file whose only hit stands beside a
// character outside ASCII), and the whole text is read in small chunks. Combining marks are
// left out: a mark belongs to the word before it here, where grep ends the word.
TEST(findfiles_worker, WholeWordAgreesWithGrepInEveryEncoding)
{
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    if (grep.isEmpty() || iconv.isEmpty())
        GTEST_SKIP() << "grep or iconv is missing";
    // Letters and digits of the 8-bit page, and punctuation, blanks and symbols of it.
    const QString neighbours = QStringLiteral("a1_x\u0151\u0150\u00e9\u0171\u00fc\u00df\u0155 .,-()\"'/\u201d\u201e\u00bb\u00ab\u2013"
                                              "\u2014\u00a0\u2026\u2019\u2018\u2022\u00b7\u00b0\u00a7\u00d7\u00a4\u02c7\u2020\u2030\u00b4");
    const QStringList words = {QStringLiteral("alma"), QStringLiteral("Alma"), QStringLiteral("f\u00far\u00f3")};
    QStringList lines;
    for (QChar before : QStringLiteral(" \u201e\u00ab\u01511"))
        for (QChar after : neighbours)
            for (const QString& word : words)
                lines << QString(before) + word + after + QStringLiteral(" x");
    // Another 40 lines put the neighbour in front of alma, with a blank before it, and end in the
    // accented word, so that a word at the very end of a line is tested too.
    for (QChar before : neighbours)
        lines << QStringLiteral("x ") + before + QStringLiteral("alma f\u00far\u00f3");
    QTemporaryDir dir;
    auto run = [](const QString& program, const QStringList& args, const QByteArray& input) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The locale makes grep read its input as UTF-8; in a plain byte locale it would not know
        // accented letters as parts of a word.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.write(input);
        // Closing the channel gives the program its end of input. Without it grep and iconv would
        // wait for more until the timeout.
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return p.readAllStandardOutput();
    };
    const QByteArray utf8 = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    auto converted = [&](const char* to) {
        return run(iconv, {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QLatin1String(to)}, utf8);
    };
    // The file in each encoding, and where each of its lines begins.
    struct File
    {
        const char* encoding;
        QByteArray bytes;
        QByteArray mark;
        int unit; // bytes of a UTF-16 unit: its lines are not split at a byte
    };
    const File files[] = {
        {"UTF-8", utf8, {}, 1}, {"CP1250", converted("CP1250"), {}, 1}, {"UTF-16LE", converted("UTF-16LE"), "\xFF\xFE", 2}};
    // A failed iconv is caught here too, as its empty output would differ from the text.
    ASSERT_EQ(LegacyCodePage::toUnicode(files[1].bytes), QString::fromUtf8(utf8)); // the 8-bit page is the program's
    int cases = 0, equal = 0;
    for (const QString& word : words)
        for (bool caseSensitive : {true, false}) {
            QStringList args = {QStringLiteral("-n"), QStringLiteral("-w"), QStringLiteral("-F"), QStringLiteral("-e"), word};
            if (!caseSensitive)
                args << QStringLiteral("-i");
            QStringList expected;
            // Reading from standard input, grep prints "line:text" without a file name, so the
            // first part is the line number.
            for (const QString& out : QString::fromUtf8(run(grep, args, utf8)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                expected << out.section(QLatin1Char(':'), 0, 0);
            // Guards against comparing with an empty or nearly empty list when grep fails.
            ASSERT_GT(expected.size(), 10) << word.toStdString();
            FileSearchRequest request;
            request.text = word;
            request.caseSensitive = caseSensitive;
            request.delimiters = QStringLiteral(" ");
            for (const File& f : files) {
                const std::string what = word.toStdString() + " " + f.encoding + (caseSensitive ? " case" : " any case");
                // The whole text, read in small chunks.
                FileSearchEngine engine(request);
                engine.setChunkSize(64);
                QStringList found;
                // One entry is added for each hit, which matches grep's one entry per line because
                // no generated line holds the word more than once.
                engine.onRow = [&](const FileSearchRow& row) { found << row.cells[3].section(QLatin1Char(' '), 0, 0); };
                engine.searchBytes(f.mark + f.bytes, QStringLiteral("/f.txt"));
                ++cases;
                equal += found == expected;
                EXPECT_EQ(found, expected) << what;
                // Each line a file of its own.
                const QList<QByteArray> pieces = f.bytes.split('\n');
                for (int i = 0; i < lines.size(); ++i) {
                    // utf16() gives the units in the machine's own byte order, so matching the
                    // little-endian mark in front depends on a little-endian machine. Two bytes a
                    // unit give the length.
                    const QByteArray line =
                        f.unit == 2 ? QByteArray(reinterpret_cast<const char*>(lines[i].utf16()), lines[i].size() * 2) : pieces.at(i);
                    FileSearchEngine alone(request);
                    const bool hit = alone.searchBytes(f.mark + line, QStringLiteral("/f.txt")) > 0;
                    // The lines are numbered from 1 in grep's output, hence i + 1. Standing alone,
                    // a line must give the same answer as it did inside the whole text.
                    const bool wanted = expected.contains(QString::number(i + 1));
                    ++cases;
                    equal += hit == wanted;
                    EXPECT_EQ(hit, wanted) << what << " alone: " << lines[i].toStdString();
                }
            }
        }
    std::printf("whole word against grep -w: %d of %d searches equal\n", equal, cases);
}

TEST(findfiles_worker, BinaryFileIsSkippedWithANote)
{
    QTemporaryDir dir;
    QByteArray bytes("PK\x03\x04", 4);
    // The zero bytes reach from the start of the file past the first small chunk, and alma occurs
    // twice, so the test shows that hits in such a file give no rows.
    bytes += QByteArray(40, '\0') + "alma\n" + QByteArray(10, '\0') + "alma";
    const QString binary = write(dir.filePath(QStringLiteral("a.bin")), bytes);
    const QString text = write(dir.filePath(QStringLiteral("b.txt")), "alma\n");
    const QString other = write(dir.filePath(QStringLiteral("c.bin")), QByteArray(20, '\0'));
    FileSearchRequest request;
    request.folder = dir.path();
    request.text = QStringLiteral("alma");
    for (qsizetype chunk : {qsizetype(16), qsizetype(1) << 20}) {
        FileSearchEngine engine(request);
        engine.setChunkSize(chunk);
        QStringList files;
        engine.onRow = [&](const FileSearchRow& row) { files << row.cells[2]; };
        const FileSearchOutcome out = engine.run();
        EXPECT_EQ(files, QStringList{text});
        EXPECT_EQ(out.hits, 1);
        // A binary file that holds the text is noted with "! " and the reason. One without it,
        // like c.bin, appears with "- " and its path alone.
        EXPECT_TRUE(out.notes.contains(QStringLiteral("! ") + binary
                                       + QStringLiteral(" : bin\u00e1ris \u00e1llom\u00e1ny (nulla b\u00e1jtokat tartalmaz), kihagyva")))
            << out.notes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(out.notes.contains(QStringLiteral("- ") + other));
    }
}

TEST(findfiles_worker, IgnoringCaseFoldsAsUnicodeSimpleCaseFolding)
{
    struct Case
    {
        QString needle;
        QString text;
        QStringList places;
    };
    // Places count characters of the original text, whatever the folded length. In the first case
    // the long s takes two bytes in UTF-8 and matches one s, so the hit is six bytes long for a
    // five-byte needle, and CLASS still starts at column 9.
    const QList<Case> cases = {
        {QStringLiteral("class"), QStringLiteral("x cla\u017Fs CLASS"), {"1 3", "1 9"}},
        {QStringLiteral("\u017F"), QStringLiteral("sS\u017F"), {"1 1", "1 2", "1 3"}},
        {QStringLiteral("kelvin"), QStringLiteral("\u212Aelvin"), {"1 1"}},
        // the same where bytes are lowered sixteen at a time
        {QStringLiteral("class"), QStringLiteral("x cla\u017Fs CLASS and some more text"), {"1 3", "1 9"}},
        {QStringLiteral("kelvin"), QStringLiteral("\u212Aelvin and some more text"), {"1 1"}},
        {QStringLiteral("\u00c1rv\u00edz"), QStringLiteral("x \u00e1RV\u00cdZ"), {"1 3"}},
        {QStringLiteral("stra\u1E9Ee"), QStringLiteral("STRA\u00DFE"), {"1 1"}},
        // accented text folded in its own bytes, UTF-8 and windows-1250 alike
        {QStringLiteral("\u00e1rv\u00edzt\u0171r\u0151"),
         QStringLiteral("\u00c1RV\u00cdZT\u0170R\u0150 \u00e1rv\u00edzt\u0171r\u0151"),
         {"1 1", "1 11"}},
        {QStringLiteral("\u0150Z"), QStringLiteral("t\u00f6r\u0151z \u0150Z \u0151z"), {"1 4", "1 7", "1 10"}},
        // a character whose folded form is of another length in UTF-8 beside the accented one
        {QStringLiteral("k\u00e9s"), QStringLiteral("\u212A\u00c9S k\u00e9s"), {"1 1", "1 5"}},
        {QStringLiteral("stra\u00dfe"), QStringLiteral("STRA\u1E9EE"), {"1 1"}},
        {QStringLiteral("\u00e5r"), QStringLiteral("\u212BR \u00c5r"), {"1 1", "1 4"}},
        // three and four bytes that fold to as many
        {QStringLiteral("\u24d0\u00e9"), QStringLiteral("\u24b6\u00c9"), {"1 1"}},
        {QStringLiteral("\U00010428\u00e9"), QStringLiteral("x\U00010400\u00c9"), {"1 2"}},
        // the micro sign folds to the Greek mu, which windows-1250 cannot write
        {QStringLiteral("\u039c\u00e1"), QStringLiteral("a \u00b5\u00c1 \u00b5\u00e1"), {"1 3", "1 6"}},
    };
    for (const Case& c : cases) {
        // The text as a document holds it, and the file's bytes in UTF-8 and, where it can
        // hold the text, the 8-bit page.
        QList<std::pair<const char*, QByteArray>> files = {{"UTF-8", c.text.toUtf8()}};
        // The 8-bit form is tested just when it gives the text back unchanged, since the long s or
        // the Kelvin sign has no place in windows-1250. For pure ASCII both forms have the same
        // bytes, so the second run is left out.
        if (const QByteArray legacy = LegacyCodePage::fromUnicode(c.text);
            LegacyCodePage::toUnicode(legacy) == c.text && legacy != c.text.toUtf8())
            files.append({"windows-1250", legacy});
        // Index -1 stands for the decoded text, and the others for the files. qsizetype is signed,
        // so the loop can start below zero.
        for (qsizetype i = -1; i < files.size(); ++i) {
            FileSearchRequest request;
            request.text = c.needle;
            FileSearchEngine engine(request);
            QStringList places;
            engine.onRow = [&](const FileSearchRow& row) { places << row.cells[3]; };
            if (i >= 0)
                engine.searchBytes(files[i].second, QStringLiteral("/f"));
            else
                engine.searchText(c.text, QStringLiteral("/f"));
            EXPECT_EQ(places, c.places) << c.needle.toStdString() << " in " << c.text.toStdString() << " as "
                                        << (i >= 0 ? files[i].first : "text");
        }
    }
}

TEST(findfiles_worker, HitRowShowsSeventyCharactersBefore)
{
    const QString line = QString(99, QLatin1Char('x')) + QStringLiteral("hit\ttail");
    // The arguments are the line, its number, the hit's column, the hit's length and the path.
    // With 99 letters in front the hit is in column 100; the row keeps 70 of them, so its text
    // starts at column 30 and the hit is its 71st character, as cell 4 says.
    const FileSearchRow row = FileSearchEngine::hitRow(line, 12, 100, 3, QStringLiteral("/d/page.html"));
    EXPECT_EQ(row.cells[0], QStringLiteral("12:page.html"));
    EXPECT_EQ(row.cells[1].mid(70, 3), QStringLiteral("hit"));
    EXPECT_EQ(row.cells[1].right(5), QStringLiteral(" tail")); // tabs shown as blanks
    EXPECT_EQ(row.cells[2], QStringLiteral("/d/page.html"));
    EXPECT_EQ(row.cells[3], QStringLiteral("12 100"));
    EXPECT_EQ(row.cells[4], QStringLiteral("71"));
    // With fewer than 70 characters in front nothing is cut off, so the place in the shown text
    // equals the column: 3 for "a hit".
    EXPECT_EQ(FileSearchEngine::hitRow(QStringLiteral("a hit"), 1, 3, 3, QStringLiteral("/f")).cells[4], QStringLiteral("3"));
}

// Without a search text the engine gives a row of kind File for each file, and the hit count
// becomes the number of files. The caption then has just the number in brackets.
TEST(findfiles_worker, EmptyTextListsFilesAndMissingFolderGivesOneRow)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("a.txt")), "x");
    write(dir.filePath(QStringLiteral("sub/b.txt")), "y");
    FileSearchRequest request;
    request.folder = dir.path();
    request.subfolders = true;
    FileSearchEngine engine(request);
    QList<FileSearchRow> rows;
    engine.onRow = [&](const FileSearchRow& row) { rows << row; };
    const FileSearchOutcome out = engine.run();
    EXPECT_EQ(out.hits, 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].kind, FileSearchRow::Kind::File);
    EXPECT_EQ(FileSearchWorker::finalCaption(QString(), out.hits), QStringLiteral("[2]"));

    // A folder that does not exist still gives a row, so the user sees an answer: its kind is
    // MissingFolder, its place is "-", and no file is counted.
    request.folder = dir.filePath(QStringLiteral("nincs"));
    FileSearchEngine missing(request);
    rows.clear();
    missing.onRow = [&](const FileSearchRow& row) { rows << row; };
    EXPECT_EQ(missing.run().fileCount, 0);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].kind, FileSearchRow::Kind::MissingFolder);
    EXPECT_EQ(rows[0].cells[3], QStringLiteral("-"));
}

TEST(findfiles_worker, OpenTextIsSearchedInsteadOfTheFileAndBackupsAreLeftOut)
{
    QTemporaryDir dir;
    const QString page = write(dir.filePath(QStringLiteral("page.txt")), "old text");
    write(dir.filePath(QStringLiteral("Backup/page.txt")), "new text");
    FileSearchRequest request;
    request.folder = dir.path();
    request.subfolders = true;
    request.text = QStringLiteral("new");
    request.skipBackups = true;
    request.backupFolder = dir.filePath(QStringLiteral("Backup"));
    // The file on disk holds "old text", so a hit can come just from the open document's text,
    // which is looked up by path.
    request.openTexts.insert(page, QStringLiteral("unsaved new text"));
    const FileSearchOutcome out = FileSearchEngine(request).run();
    // The copy under Backup contains the word too and would add a second line if it were searched.
    // It is not counted among the files either.
    EXPECT_EQ(out.summary, QStringList{page + QStringLiteral(" (1)")});
    EXPECT_EQ(out.fileCount, 1);
}

// A listed file that is gone is named without a reason; a folder in its place gets the reason.
TEST(findfiles_worker, GoneFileIsNotedWithoutAReasonAndAFolderWithOne)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    FileSearchRequest request;
    // Both paths are named outright instead of being found in a folder, since a walk through the
    // folder would not come upon a file that is gone.
    request.files = {gone, folder};
    request.text = QStringLiteral("alma");
    const FileSearchOutcome out = FileSearchEngine(request).run();
    ASSERT_EQ(out.notes.size(), 2);
    EXPECT_EQ(out.notes[0], QStringLiteral("! ") + gone);
    EXPECT_TRUE(out.notes[1].startsWith(QStringLiteral("! ") + folder + QStringLiteral(" : "))) << out.notes[1].toStdString();
}

TEST(findfiles_worker, SymlinkLoopEndsAndUnreadableFileIsNoted)
{
    // The unreadable file needs a user bound by permission bits, as a privileged one could read it
    // all the same. When runHere answers false the test body ends here.
    if (!unprivileged::runHere())
        return;
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("sub/a.txt")), "alma");
    // The link leads back to the top folder. Following it would reach sub/a.txt again below
    // sub/loop, and the file count would exceed two.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/loop"))));
    const QString locked = write(dir.filePath(QStringLiteral("locked.txt")), "alma");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    FileSearchRequest request;
    request.folder = dir.path();
    request.subfolders = true;
    request.text = QStringLiteral("alma");
    const FileSearchOutcome out = FileSearchEngine(request).run();
    // The locked file counts as a file of the search although it could not be read; the note with
    // its path and a reason is where the failure shows.
    EXPECT_EQ(out.fileCount, 2);
    ASSERT_EQ(out.notes.size(), 1);
    EXPECT_TRUE(out.notes[0].startsWith(QStringLiteral("! ") + locked + QStringLiteral(" : ")));
}

TEST(findfiles_worker, StopEndsTheSearchAndTheReportSaysSo)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("a.txt")), "alma");
    FileSearchRequest request;
    request.folder = dir.path();
    request.text = QStringLiteral("alma");
    // The engine gets the address of the flag, so the flag must outlive it. It is atomic because
    // another thread may set it during a run; here the engine's own onFile callback sets it at the
    // first file.
    std::atomic<bool> stop{false};
    FileSearchEngine engine(request, &stop);
    engine.onFile = [&](int, int, const QString&) { stop = true; };
    const FileSearchOutcome out = engine.run();
    EXPECT_TRUE(out.stopped);
    // The line for a stopped search comes first, then an empty line, the caption, the hint and a
    // rule of equals signs.
    EXPECT_TRUE(
        FileSearchWorker::reportText(QStringLiteral("c"), QStringLiteral("h"), out).startsWith(QStringLiteral("Megszakítva!\n\nc\nh\n==")));
}

TEST(findfiles_filters, SizeBounds)
{
    QTemporaryDir dir;
    const QString empty = write(dir.filePath(QStringLiteral("empty.txt")));
    const QString small = write(dir.filePath(QStringLiteral("small.txt")), QByteArray(9215, 'x'));
    const QString big = write(dir.filePath(QStringLiteral("big.txt")), QByteArray(9216, 'x'));
    const QStringList all = {empty, small, big};
    // Applies the size filter alone to the three files, without searching them. The arguments are
    // the lower bound, the upper bound and the unit's number.
    auto keep = [&](qint64 min, qint64 max, int unit) {
        FileSearchRequest request;
        request.size = FileSearchRequest::SizeRange{min, max, unit};
        return FileSearchEngine(request).filtered(all);
    };
    // Two zeros keep just empty files, but a zero upper bound beside a lower one sets no limit. In
    // unit 1 the bound 9 means 9 * 1024 = 9216 bytes, which the big file reaches and the small one
    // misses by one byte. In unit 0 the bounds are bytes, and the upper one is included.
    EXPECT_EQ(keep(0, 0, 1), QStringList{empty});
    EXPECT_EQ(keep(9, 0, 1), QStringList{big});
    EXPECT_EQ(keep(0, 9215, 0), (QStringList{empty, small}));
    EXPECT_EQ(keep(1, 1, 2), QStringList());
}

TEST(findfiles_filters, ToDayIncludesTheWholeDay)
{
    QTemporaryDir dir;
    const QString late = write(dir.filePath(QStringLiteral("late.txt")), "x");
    const QString old = write(dir.filePath(QStringLiteral("old.txt")), "x");
    const QDate today = QDate::currentDate();
    QFile lateFile(late);
    ASSERT_TRUE(lateFile.open(QIODevice::ReadWrite));
    // One minute before midnight lies after most times of the day, so an upper bound taken as the
    // start of the day would drop the file. setFileTime works on an open file, hence the open call
    // before it.
    ASSERT_TRUE(lateFile.setFileTime(QDateTime(today, QTime(23, 59)), QFileDevice::FileModificationTime));
    lateFile.close();
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(oldFile.setFileTime(QDateTime(today.addDays(-3), QTime(12, 0)), QFileDevice::FileModificationTime));
    oldFile.close();
    FileSearchRequest request;
    request.modified = {today, today};
    EXPECT_EQ(FileSearchEngine(request).filtered({late, old}), QStringList{late});
    // No birth time kept by the file system lets the file pass.
    request.modified = {};
    // The range begins yesterday, so a file made just before midnight still falls in where the
    // file system does keep a birth time.
    request.created = {today.addDays(-1), today};
    EXPECT_EQ(FileSearchEngine(request).filtered({late}), QStringList{late});
}

TEST(findfiles_report, OrderedByCountThenReverseAlphabeticalNotesLast)
{
    // "/e (x) (3)" has parentheses in its name: the count must be taken from the last pair. /a and
    // /b share the count 2 and show how a tie is ordered.
    const QStringList summary = {QStringLiteral("/a (2)"), QStringLiteral("/b (2)"), QStringLiteral("/c (5)"), QStringLiteral("/d (1)"),
                                 QStringLiteral("/e (x) (3)")};
    const QStringList notes = {QStringLiteral("- /z"), QStringLiteral("! /y : nem")};
    // The counts fall from 5 to 1, and within the tie /b comes before /a. The notes follow after
    // the files, those with "!" ahead of those with "-".
    EXPECT_EQ(FileSearchEngine::orderedReport(summary, notes),
              (QStringList{"/c (5)", "/e (x) (3)", "/b (2)", "/a (2)", "/d (1)", "! /y : nem", "- /z"}));
    // A line without a readable count stays where it is.
    EXPECT_EQ(FileSearchEngine::orderedReport({QStringLiteral("/a (1)"), QStringLiteral("/b (?)"), QStringLiteral("/c (4)")}, {}),
              (QStringList{"/c (4)", "/a (1)", "/b (?)"}));
}

TEST(findfiles_report, CaptionsAndSlots)
{
    // Of 25 characters the first 20 are kept and three dots added.
    EXPECT_EQ(FileSearchWorker::shortCaption(QString(25, QLatin1Char('q'))), QString(20, QLatin1Char('q')) + QStringLiteral("..."));
    EXPECT_EQ(FileSearchWorker::finalCaption(QStringLiteral("alma"), 7), QStringLiteral("alma [7]"));
    FileSearchRequest request;
    request.folder = QStringLiteral("/w");
    request.text = QStringLiteral("alma");
    FileSearchOutcome out;
    out.filesWithHits = 2;
    out.fileCount = 5;
    // The request sets no mask, so the default *.* appears behind the folder. The brackets hold
    // the files with hits, then the files searched.
    EXPECT_EQ(FileSearchWorker::finalHint(request, out), QStringLiteral("/w/*.* (\"alma\")  [2 / 5]"));

    // Slots are numbered from 1, and take returns 0 when none is free, so 0 can stand for no slot.
    // Asking about -1 covers the running searches together. The worker is not started here: taking
    // a slot is enough to count as running.
    SearchSlots table;
    FileSearchWorker first(request);
    EXPECT_EQ(table.take(&first), 1);
    EXPECT_TRUE(table.isRunning(-1));
    EXPECT_EQ(table.slotSearching(QStringLiteral("alma")), 1);
    EXPECT_FALSE(table.isRunning(0));
    // The table does not mind that the same worker takes several slots, which lets one object fill
    // it.
    for (int i = 2; i <= SearchSlots::Count; ++i)
        EXPECT_EQ(table.take(&first), i);
    EXPECT_EQ(table.take(&first), 0); // every slot taken
    table.release(5);
    // Slot 5 was just released and is the one free place, so it must be the one handed out again.
    EXPECT_EQ(table.take(&first), 5);
}

TEST(findfiles_tabs, SearchFillsItsTabAndASecondSearchOfTheTextReusesIt)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("a.txt")), "alma\nkorte alma\n");
    write(dir.filePath(QStringLiteral("b.txt")), "alma\n");
    FileSearchResults results;
    QSignalSpy ended(&results, &FileSearchResults::searchEnded);
    FileSearchRequest request;
    request.folder = dir.path();
    request.text = QStringLiteral("alma");
    ASSERT_TRUE(results.start(request));
    // start returns without waiting for the end, so the search may be running or already finished
    // here; both are accepted.
    EXPECT_TRUE(results.isRunning(-1) || ended.count() == 1);
    // wait answers true just for a signal that arrives after it begins. The count covers a search
    // that ended earlier.
    ASSERT_TRUE(ended.wait(10000) || ended.count() == 1);
    ASSERT_EQ(results.count(), 1);
    FileSearchResultTab* tab = results.activeTab();
    // Three rows: two hits in a.txt and one in b.txt. The slot is back to 0 because the finished
    // search has released it.
    EXPECT_EQ(tab->model()->rowCount(), 3);
    EXPECT_EQ(tab->slot(), 0);
    EXPECT_EQ(results.pages()->tabText(0), QStringLiteral("alma [3]"));
    EXPECT_TRUE(tab->report().contains(QStringLiteral("a.txt (2)")));
    EXPECT_FALSE(results.isRunning(-1));

    // Next file from the first row: the first row of the other file.
    tab->grid()->setCurrentIndex(tab->model()->index(0, 0));
    const QString first = tab->model()->row(0).cells[2];
    // The order in which the files are found is not fixed by the test, so it checks that the path
    // has changed instead of naming the next file.
    ASSERT_TRUE(tab->moveToFile(true));
    EXPECT_NE(tab->model()->row(tab->grid()->currentIndex().row()).cells[2], first);

    ASSERT_TRUE(results.start(request));
    // The spy already holds the first search's signal, so its count cannot serve here: the wait
    // has to see a new one.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(results.count(), 1);
    EXPECT_EQ(tab->model()->rowCount(), 3); // emptied, then filled again

    results.closeTab(-1);
    EXPECT_EQ(results.count(), 0);
}

TEST(findfiles_tabs, ClosingARunningSearchStopsItAndKeepsTheTab)
{
    QTemporaryDir dir;
    // Enough files that the search is still running when the tab is closed.
    for (int i = 0; i < 3000; ++i)
        write(dir.filePath(QStringLiteral("d%1/f%2.txt").arg(i % 30).arg(i)), QByteArray("alma\n").repeated(50));
    FileSearchResults results;
    QSignalSpy ended(&results, &FileSearchResults::searchEnded);
    FileSearchRequest request;
    request.folder = dir.path();
    request.subfolders = true;
    request.text = QStringLiteral("alma");
    ASSERT_TRUE(results.start(request));
    EXPECT_FALSE(results.start(request)); // the same text runs already
    // Closing a tab whose search is running just asks the search to stop; the tab stays to show
    // the interrupted report. Once the search has ended, the second closeTab below removes it.
    results.closeTab(-1);
    ASSERT_TRUE(ended.wait(20000) || ended.count() == 1);
    ASSERT_EQ(results.count(), 1);
    // The caption no longer shows the text and count but the word for an interrupted search, and
    // the report begins with the same word.
    EXPECT_EQ(results.pages()->tabText(0), QStringLiteral("Megszakítva!"));
    EXPECT_TRUE(results.activeTab()->report().startsWith(QStringLiteral("Megszakítva!")));
    results.closeTab(-1);
    EXPECT_EQ(results.count(), 0);
}

TEST(findfiles_tabs, RepeatBoxSearchesItsTextWithTheDialogsSettings)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("a.txt")), "alma\n");
    write(dir.filePath(QStringLiteral("b.txt")), "alma\n");
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    WindowTable windows(&window);
    FakeDocument document;
    document.file = dir.filePath(QStringLiteral("a.txt"));
    FakeOpener opener;
    FileSearchFeature feature(&window, actions, windows, document, opener, nullptr, {});
    FileSearchResults* results = feature.results();
    QSignalSpy ended(results, &FileSearchResults::searchEnded);

    // A text of blanks alone starts no search, so no tab is made.
    feature.repeatSearch(QStringLiteral("  ")); // nothing to search
    EXPECT_EQ(results->count(), 0);

    // The dialog searches only the active file: so does the repeat.
    FileSearchDialog* dialog = feature.dialog();
    ASSERT_TRUE(dialog);
    // These two settings limit the dialog to the active file, which the fake document gives as
    // a.txt. The other file holds alma as well, so a search of the folder would give two rows
    // instead of one.
    dialog->findChild<QGroupBox*>(QStringLiteral("grp_search2"))->setChecked(false);
    dialog->findChild<QRadioButton*>(QStringLiteral("chk_search1"))->setChecked(true);
    auto* box = window.findChild<QComboBox*>(QStringLiteral("misearchfiletoolbar"));
    ASSERT_TRUE(box);
    box->setEditText(QStringLiteral("alma"));
    // Emitting the signal of the box's line edit does the work of pressing Enter, without needing
    // keyboard focus.
    emit box->lineEdit()->returnPressed();
    ASSERT_TRUE(ended.wait(10000) || ended.count() == 1);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->activeTab()->model()->rowCount(), 1);
    // The repeated text must enter the history and the box's list once.
    EXPECT_EQ(feature.searchHistory(), QStringList{QStringLiteral("alma")});
    EXPECT_EQ(box->count(), 1);
    results->closeTab(-2);
}

// A file's rows do not depend on the size of the chunks it is read in. Whole words in an 8-bit
// file were tested on its bytes read as UTF-8 when the file came in one chunk: "a" before "»"
// (one byte, not UTF-8) was no word there, and one in smaller chunks.
TEST(findfiles_worker, AFileReadWholeOrInChunksGivesTheSameRows)
{
    struct Case
    {
        QString text;
        QString delimiters;
        QByteArray file;
        int found;
    };
    // In the first file just the a between a blank and the byte BB stands alone; the others touch
    // a letter on at least one side. In the second, bytes that are not UTF-8 stand near the word,
    // with blanks between.
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("-"), QByteArray("lma-alma al]m[afa alma_ a\xBBlma\n"), 1},
        {QStringLiteral("alma"), QStringLiteral("-"), QByteArray("x \xE9 alma \xE9\n"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toHex().toStdString());
        FileSearchRequest request;
        request.text = c.text;
        request.delimiters = c.delimiters;
        FileContentSearch search(request, nullptr, [] { return false; });
        // The first file is 30 bytes long, so chunks of 16 and 17 cut it in two, inside
        // "al]m[afa". The same search object is used for the three sizes, so nothing left from one
        // run may affect the next.
        for (const qsizetype chunk : {qsizetype(16), qsizetype(17), FileContentSearch::DefaultChunk}) {
            search.setChunkSize(chunk);
            const FileContentResult result = search.searchBytes(c.file, QStringLiteral("f.txt"));
            EXPECT_EQ(result.found, c.found) << "chunk " << chunk;
            // An empty note shows that the file was searched normally and not skipped for a
            // reason.
            EXPECT_TRUE(result.note.isEmpty()) << result.note.toStdString();
        }
    }
}
