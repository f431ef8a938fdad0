// Empty matches of a regular expression, checked against Python's re.sub applied to each line:
// "^" quotes every line, "$" ends every line, "x*" stands between characters, after a match and
// at a line's end, and find next moves on at every press.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "SystemPython.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/RegexSearchEngine.h"

namespace {

// re.sub on every line of each text (CR LF, CR and LF end a line and stay as they are).
const char* const kOracle = R"(
import json, re, sys
out = []
for pattern, replacement, text in json.load(sys.stdin):
    parts = re.split(r'(\r\n|\r|\n)', text)
    out.append(''.join(p if i % 2 else re.sub(pattern, replacement, p) for i, p in enumerate(parts)))
json.dump(out, sys.stdout)
)";

struct Case
{
    const char* pattern;
    const char* replacement; // the editor's template; "$0" and "$1" are Python's \g<0> and \g<1>
};

} // namespace

TEST(RegexEmptyMatches, ReplaceAllActsAsPythonReSubOnEveryLine)
{
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const Case cases[] = {
        {"^", "> "},   {"$", ";"},        {"x*", "-"},      {"a|", "_"},   {"\\b", "|"},    {"(?=a)", "^"},   {"(?<=é)", "+"},
        {"\\d*", "#"}, {"[^,]*", "[$0]"}, {"(a*)", "<$1>"}, {"\\s*", "."}, {".??", "~"},    {"^$", "(üres)"}, {"\\w*$", "$"},
        {"é*", "E"},   {"(?:😀)*", "*"},   {"b*", "-"},      {"^\\s*", ""}, {"(?<=x)", "·"}, {"x*$", "!"},
    };
    const char* const texts[] = {
        "axxb\nxx\n\nabc", "első sor\r\nmásodik, harmadik\r\n\r\nvége\r\n", "árvíztűrő éé tükör\rx😀😀y😀\n😀", "a,b,,c\n,\n", "",
    };
    QJsonArray jobs;
    for (const Case& c : cases) {
        QString replacement = QString::fromUtf8(c.replacement);
        replacement.replace(QLatin1String("$0"), QLatin1String("\\g<0>")).replace(QLatin1String("$1"), QLatin1String("\\g<1>"));
        for (const char* t : texts)
            jobs.append(QJsonArray{QString::fromUtf8(c.pattern), replacement, QString::fromUtf8(t)});
    }
    QProcess p;
    p.start(systemPython(), {QStringLiteral("-c"), QString::fromUtf8(kOracle)});
    p.write(QJsonDocument(jobs).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QJsonArray expected = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(expected.size(), jobs.size()) << p.readAllStandardError().toStdString();

    FakeMessages messages;
    int equal = 0;
    int job = 0;
    for (const Case& c : cases) {
        for (const char* t : texts) {
            const QString want = expected.at(job++).toString();
            // Quietly (the whole text at once where the pattern allows) and asking at every match.
            for (const bool prompted : {false, true}) {
                DocEditor ed;
                RegexSearchEngine re;
                ed.setSearchEngine(&re);
                struct AlwaysReplace : DocEditor::SearchGuide
                {
                    bool accepts(int, int) override { return true; }
                    ReplaceAction askReplace(const QString&, const QString&, int, int) override { return ReplaceAction::Replace; }
                } guide;
                if (prompted)
                    ed.setSearchGuide(&guide);
                ed.setText(QString::fromUtf8(t));
                const int options = FindReplaceAll | FindEntireScope | FindMatchCase | (prompted ? FindPrompt : 0);
                ed.searchAndReplace(QString::fromUtf8(c.pattern), QString::fromUtf8(c.replacement), options);
                const QString got = ed.text();
                equal += got == want;
                EXPECT_EQ(got.toStdString(), want.toStdString())
                    << c.pattern << " -> " << c.replacement << (prompted ? " (asked)" : "") << " in " << QString::fromUtf8(t).toStdString();
            }
        }
    }
    std::printf("re.sub: %d of %d replacements equal\n", equal, int(jobs.size()) * 2);
}

// Each press of find next moves on, empty matches included, and ends where the matches do.
TEST(RegexEmptyMatches, FindNextVisitsEveryMatchOnceAndEnds)
{
    const struct
    {
        const char* pattern;
        const char* text;
        QList<std::pair<int, int>> stops; // selection start and length of each press, from the text's start
    } cases[] = {
        {"^", "ab\n\ncd", {{3, 0}, {4, 0}}}, // the start at the caret is where it already is
        {"$", "ab\n\ncd", {{2, 0}, {3, 0}, {6, 0}}},
        {"x*", "axxb", {{1, 2}, {3, 0}, {4, 0}}},     // after "xx" the empty match at 3 is one
        {"(?=😀)|$", "a😀😀", {{1, 0}, {3, 0}, {5, 0}}}, // never inside a surrogate pair
    };
    for (const auto& c : cases) {
        DocEditor ed;
        RegexSearchEngine re;
        ed.setSearchEngine(&re);
        ed.setText(QString::fromUtf8(c.text));
        ed.setSelStart(0);
        QList<std::pair<int, int>> stops;
        for (int press = 0; press < 10; ++press) {
            if (ed.searchAndReplace(QString::fromUtf8(c.pattern), QString(), FindMatchCase) == 0)
                break;
            stops.append({ed.selStart(), ed.selLength()});
        }
        EXPECT_EQ(stops, c.stops) << c.pattern << " in " << c.text;
    }
    // Backwards too: from the end, each press goes one line start up.
    DocEditor ed;
    RegexSearchEngine re;
    ed.setSearchEngine(&re);
    ed.setText(QStringLiteral("ab\ncd\nef"));
    ed.setSelStart(8);
    QList<int> starts;
    for (int press = 0; press < 10 && ed.searchAndReplace(QStringLiteral("^"), QString(), FindMatchCase | FindBackwards) > 0; ++press)
        starts.append(ed.selStart());
    EXPECT_EQ(starts, (QList<int>{6, 3, 0}));
}
