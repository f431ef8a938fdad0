/*
 * Checks the table of program settings against a transcription in a tab-separated file, the
 * settings.tsv files of the source tree and the lines of the options pages. The later tests feed
 * INI text through a grid to see how stored values are read, replaced by defaults and written
 * back. In the grid tests declareProgramSettings fills a new SettingsGrid; where there is a stored
 * file, it is set as the source before that call, which also returns the values it could not read.
 * The expected numbers, defaults and key order are written out in the tests, so a changed row
 * usually needs a change here too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TestSupport.h"
#include "app/settings/ProgramSettings.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/OptionsPageDeclaration.h"
#include "core/settings/SettingsTable.h"
#include "utils/IniFile.h"
#include "core/TextTables.h"
#include "TestDataPath.h"

namespace {
// One line of the transcription, with the fields in column order. The kind "lit" means that def is
// the default text itself; with other kinds the default is worked out when the table is declared.
struct Transcribed
{
    int number;
    QString section, key, kind, def, control, tag;
};

// Uses EXPECT and not ASSERT, since ASSERT works only in functions that return nothing. A file
// that cannot be opened gives an empty list, which the caller's check for 395 rows then stops.
QList<Transcribed> transcription()
{
    QList<Transcribed> rows;
    QFile f(QStringLiteral(NORVANE_TEST_DATA "/settings_table.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty columns are kept in the split, so the later ones hold their place and a complete
        // line has 7 parts.
        const QStringList c = line.split(QLatin1Char('\t'));
        EXPECT_EQ(c.size(), 7) << line.toStdString();
        rows.append({c.value(0).toInt(), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6)});
    }
    return rows;
}
} // namespace

TEST(SettingsTable, AnEmptyFolderDeclaresExactlyTheTranscribedRows)
{
    // Made before the table is declared, because many of the computed defaults begin with the path
    // of this folder.
    TempProgramFolder folder;
    SettingsGrid grid;
    declareProgramSettings(grid);
    const QList<Transcribed> rows = transcription();
    ASSERT_EQ(rows.size(), 395);
    // The program's own rows after the transcribed ones: section, key, default, control, page tag.
    const QMap<int, QStringList> own{{454, {"Editor", "LongLineLimit", "10000", "edtopt73", "148"}},
                                     {470, {"Update", "Server", "https://update.norvane.hu/", "", ""}},
                                     {471, {"Update", "PublicKey", "", "", ""}},
                                     {472, {"Translate", "ServiceUrl", "", "", ""}},
                                     {490, {"Program", "AgreedCommands", "", "", ""}}};
    // Row numbers start at 0 and the highest is 490, hence 491 rows. Only 395 + 5 = 400 of them
    // are declared; the rest are gaps.
    EXPECT_EQ(grid.rowCount(), 491);
    EXPECT_EQ(grid.declaredCount(), 395 + own.size());
    for (auto it = own.begin(); it != own.end(); ++it) {
        const SettingsGrid::Row r = grid.row(it.key());
        EXPECT_EQ(QStringList({r[SettingsGrid::ColSection], r[SettingsGrid::ColKey], r[SettingsGrid::ColDefault],
                               r[SettingsGrid::ColControl], r[SettingsGrid::ColPageTag]}),
                  it.value())
            << it.key();
    }

    const QString data = folder.path() + QLatin1Char('/');
    // Defaults this platform takes in place of the transcribed ones.
    const QMap<int, QString> platform{{157, "LF"},
                                      {99, "1"}, // the caret stays inside the line unless asked
                                      {29, "Modules/Dict/Hunspellx86.dll"},
                                      {30, "Modules/Dict"},
                                      {149, "Modules/Docs"},
                                      {191, "Modules/Offline_Docs"},
                                      {196, "Modules/Plugin"},
                                      {326, "Patterns/exportcode.html"}};
    // Defaults that depend on the program folder or on the text tables. They are put together here
    // in the same way, so the check holds wherever the temporary folder lies.
    const QMap<int, QString> computed{{68, "$File$ - " + nrv::texts().word(114) + ": $Date$"},
                                      {71, "$PathFile$ - " + nrv::texts().word(115) + ": $FileDate$"},
                                      {76, nrv::texts().general(228)},
                                      {172, "\""},
                                      {175, data + "Projects/ToWeb"},
                                      {187, data + "Patterns"},
                                      {188, data + "Patterns"},
                                      {199, data + "Patterns/default.src"},
                                      {209, data + "Patterns/default_parvalues.src"},
                                      {229, data},
                                      {255, data},
                                      {429, data},
                                      {291, data + "Patterns/customwords.cus"},
                                      {295, data + "Modules/FFmpeg/ffmpeg.exe"},
                                      {296, data + "Modules/FFmpeg/output.mp4"},
                                      {302, data + "CaptureVideo/"},
                                      {439, "11111"},
                                      {354, "http:// https:// news:// news: gopher:// prospero:// nntp:// ftp:// wais:// telnet:// www."},
                                      {375, QString::fromUtf8(",.:;+!?<>[]{}|^`'\"%/\\=()*\xC2\xA7~@#$&")}};
    // A default colour is six capital hex digits without a hash sign. Only this form is checked,
    // not the colour.
    const QRegularExpression hex(QStringLiteral("^[0-9A-F]{6}$"));

    int seen = 0;
    for (const Transcribed& t : rows) {
        const SettingsGrid::Row r = grid.row(t.number);
        SCOPED_TRACE(t.number);
        EXPECT_EQ(r[SettingsGrid::ColSection], t.section);
        // The key of row 137 is compared with a fixed text and not with the column of the file.
        EXPECT_EQ(r[SettingsGrid::ColKey], t.number == 137 ? QStringLiteral("<!--") : t.key);
        EXPECT_EQ(r[SettingsGrid::ColControl], t.control);
        EXPECT_EQ(r[SettingsGrid::ColPageTag], t.tag);
        // No stored file is set as source, so the value of each row has to be its default.
        EXPECT_EQ(r[SettingsGrid::ColValue], r[SettingsGrid::ColDefault]);
        const QString def = r[SettingsGrid::ColDefault];
        // The branches go from exact to loose. A literal is compared with the file, or with the
        // platform's own default where there is one. Computed rows need a full text or at least a
        // form to match.
        if (t.kind == QLatin1String("lit")) {
            EXPECT_EQ(def, platform.value(t.number, t.def));
        } else if (computed.contains(t.number)) {
            EXPECT_EQ(def, computed.value(t.number));
        } else if (t.def.contains(QLatin1String("colour"))) {
            EXPECT_TRUE(hex.match(def).hasMatch()) << def.toStdString();
        } else if (t.number == 83) {
            // The general text 231 has a place for an inserted value, so only the part ahead of
            // "%s" is compared.
            EXPECT_TRUE(def.startsWith(nrv::texts().general(231).section(QLatin1String("%s"), 0, 0)));
        } else if (t.number == 344) {
            EXPECT_EQ(def.size(), 71);
            EXPECT_TRUE(def.startsWith(QStringLiteral("MZP ")));
            EXPECT_TRUE(def.endsWith(QStringLiteral("NRV")));
        } else if (t.number == 451) {
            // Checks the form alone: eight digits that begin with 20.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^20\\d{6}$")).match(def).hasMatch()) << def.toStdString();
        } else if (t.number != 189) { // 189: an image editor when one is installed
            // A computed row that no branch knows fails here, so a new one cannot pass unnoticed.
            // Only row 189 goes without a check, as its default depends on the machine.
            ADD_FAILURE() << "computed default not checked";
        }
        ++seen;
    }
    EXPECT_EQ(seen, 395);
    EXPECT_EQ(grid.defaultInteger(Setting::EditorUndo), 5000);
    // Numbers never declared stay empty rows.
    for (int n : {8, 23, 202, 208, 421})
        EXPECT_EQ(grid.row(n), SettingsGrid::Row{}) << n;
}

namespace {
// A setting's name: its section and key in capitalised words, "-" read as "Minus"; a row whose
// key has no word in it (row 137, whose key is a code template) is named by its number.
QString settingName(const DeclaredSetting& d)
{
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z0-9]+"));
    static const QRegularExpression wordChar(QStringLiteral("[A-Za-z0-9]"));
    // The row number is added to "Computed", so a key made up only of signs still gives a name of
    // its own.
    QString words = d.section + u' ' + (d.key.contains(wordChar) ? d.key : QStringLiteral("Computed") + QString::number(d.number));
    // Has to come before the split, which would drop the minus like the other signs. Section
    // "Optimizer" with a key "-html" becomes "OptimizerMinusHtml".
    words.replace(u'-', QStringLiteral(" Minus "));
    QString name;
    // Only the first letter of a word is changed. "TextDiff" and "Add_Color" give
    // "TextDiffAddColor", and capitals inside a word stay.
    for (const QString& w : words.split(separators, Qt::SkipEmptyParts))
        name += w.left(1).toUpper() + w.mid(1);
    // A C++ name cannot begin with a digit, so such a name gets an S in front. front() needs a
    // text that is not empty; the key, or "Computed" in its place, always supplies at least one
    // word.
    return name.front().isDigit() ? u'S' + name : name;
}
} // namespace

TEST(SettingsTable, EveryRowHasTheSettingNamedBySectionAndKey)
{
    // The areas' own tables, which Setting.h is made from: each name follows its section and key.
    QMap<int, QString> declared;
    const QDir src(QStringLiteral(NORVANE_SOURCE_ROOT "/src"));
    for (const QString& area : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(src.filePath(area + QStringLiteral("/settings.tsv")));
        // Folders without a table of their own are passed over.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList c = line.split(QLatin1Char('\t'));
            // Numbers are shared by all areas. A second use of one would silently replace the
            // first name in the map, so it is reported before the insert.
            EXPECT_FALSE(declared.contains(c.value(0).toInt())) << line.toStdString();
            declared.insert(c.value(0).toInt(), c.value(1));
        }
    }
    const QList<DeclaredSetting> rows = settingRows(programSettingAreas());
    // A row missing from the tables gives an empty name and fails here. The size check after the
    // loop finds the reverse, a table row that the program does not declare.
    for (const DeclaredSetting& row : rows)
        EXPECT_EQ(declared.value(row.number), settingName(row)) << row.number;
    EXPECT_EQ(declared.size(), rows.size()); // the composition hands over every area's table
    // The header is what the code compiles: a few by their numbers.
    static_assert(int(Setting::ProgramDarkmode) == 390 && int(Setting::OptimizerMinusHtml) == 36
                  && int(Setting::CaptureVideoCommandLine) == 310 && int(Setting::MarginV) == 0);
}

// A page line names its setting and nothing more: the row its area declares shows the same control.
TEST(SettingsTable, EveryOptionsPageLineShowsTheControlOfItsRow)
{
    QMap<int, QString> controls;
    for (const DeclaredSetting& row : settingRows(programSettingAreas()))
        controls.insert(row.number, row.control);
    int lines = 0;
    for (const OptionsPageDeclaration* page : programOptionsPages()) {
        for (const OptionLine& line : page->lines) {
            // Lines that belong to no setting have no row to be compared with.
            if (!line.setting)
                continue;
            ++lines;
            // Without this check an unknown number would read as an empty control name and could
            // pass for a row that has none.
            ASSERT_TRUE(controls.contains(int(*line.setting))) << page->name;
            // A line without a control name is right only if its row has none either.
            EXPECT_EQ(controls.value(int(*line.setting)), line.control.name ? QString::fromLatin1(line.control.name) : QString())
                << page->name << " " << int(*line.setting);
        }
    }
    // Guards against an empty list of pages or lines, with which the loop would check nothing and
    // still pass.
    EXPECT_GT(lines, 100);
}

// Stored values that do not read as their row's kind take the default, and each is named for the
// report; the default itself and anything a text takes stand.
TEST(ProgramSettings, AValueOfTheWrongKindFallsBackToItsDefault)
{
    TempProgramFolder folder;
    IniFile stored;
    // Three values do not fit: "sok" is no number, 2 is no yes or no, and "kek" is no colour. The
    // others stand: 12 is a valid text for a font name, and the empty width is accepted too.
    stored.setText(QStringLiteral("[Editor]\r\nUndo=sok\r\nGroupUndo=2\r\nTabSize=4\r\nFontName=12\r\n"
                                  "[Margin]\r\nV=0\r\n[TextDiff]\r\nAdd_Color=kek\r\nModify_Color=#00ff00\r\n"
                                  "[ImageConvert]\r\nGIF_width=\r\n"));
    SettingsGrid grid;
    // Has to come before the declaration, which is where the stored values are read and judged.
    grid.setSource(&stored);
    const QStringList unreadable = declareProgramSettings(grid);
    // Each entry reads "[section] key=value" with the refused text. The order is not that of the
    // file, where Undo stands ahead of GroupUndo.
    EXPECT_EQ(unreadable, QStringList({"[Editor] GroupUndo=2", "[Editor] Undo=sok", "[TextDiff] Add_Color=kek"}));
    const struct
    {
        Setting setting;
        const char* value;
    } reads[] = {{Setting::EditorUndo, "5000"},
                 {Setting::EditorGroupUndo, "1"},
                 {Setting::EditorTabSize, "4"},
                 {Setting::EditorFontName, "12"},
                 {Setting::MarginV, "0"},
                 {Setting::TextDiffAddColor, "000077"},
                 {Setting::TextDiffModifyColor, "#00ff00"},
                 {Setting::ImageConvertGIFWidth, ""}};
    // The refused values now read as 5000, 1 and 000077. The accepted colour comes back as it was
    // stored, with its hash sign and small letters.
    for (const auto& r : reads)
        EXPECT_EQ(grid.text(r.setting), QString::fromUtf8(r.value)) << int(r.setting);
}

// A settings file written by an earlier version, with a value off its default in the rows the
// areas' options pages declare: every row reads by its typed name, and writing the grid again
// gives the same file, key for key and in the same order.
TEST(ProgramSettings, AStoredFileReadsAndWritesBackUnchanged)
{
    TempProgramFolder folder;
    // The keys of each section stand in the order in which the grid writes them, which the last
    // loop compares. A key added in another place would fail there even with the right value.
    const QString stored = QStringLiteral(
        "[Margin]\r\nV=0\r\nC=0\r\nZ=1\r\nL=1\r\nD=5\r\n"
        "[Program]\r\nAlert=0\r\nTimeOut=30\r\nBackupWhenUpdate=0\r\nLockFiles=~lock.\r\nLockFile=~rlock.\r\n"
        "LockFileCreateMode=3\r\nLockFileContent=$UserName$\r\nSecretedFileHeader=HEAD\r\n"
        "[Editor]\r\nGroupUndo=0\r\nHighLight=0\r\nFontName=Mono\r\nFontSize=12\r\nFontStyle=3\r\nUndo=123\r\n"
        "MouseWheel=2\r\nAutoBracket=0\r\nBracketItems=(1)[ ]\r\nAutoIndent=0\r\nScrollPastEol=1\r\nTrimSpaces=1\r\n"
        "TabsToSpaces=1\r\nTabSize=4\r\nExtraLineSize=2\r\nBorderChars=0\r\nBorderChar=*\r\nUpperTag=1\r\n"
        "Default_EOL=CRLF\r\nSearchTag=0\r\nSearchTag_Mask=</$tag$ >\r\nPatterntoSelText=0\r\nTextToLog=0\r\n"
        "HyperLinkBrowserPrefixes=http://\r\nHyperLinkExecPrefixes=x://\r\nTextDelimiterChars=,;\r\n"
        "MaxRangeHighligterSupportedLineLength=900\r\nBracketsPairs=()\r\nURLClickable=0\r\nLongLineLimit=77\r\n"
        "[WordCompletion]\r\nHotKey=Ctrl+J\r\nAutoCompletion=0\r\n"
        "[References]\r\nSelectAfterInsert=0\r\n"
        "[Backup]\r\nAutobackup=0\r\nDir=/keep/here\r\nInterval=20\r\nExceptions=exe\r\nCreateLast=0\r\nCreateLastInterval=9\r\n");
    IniFile before;
    before.setText(stored);
    SettingsGrid grid;
    grid.setSource(&before);
    declareProgramSettings(grid);

    struct Read
    {
        Setting setting;
        const char* value;
    };
    const Read reads[] = {
        {Setting::MarginD, "5"},
        {Setting::EditorUndo, "123"},
        {Setting::EditorFontName, "Mono"},
        {Setting::EditorBracketItems, "(1)[ ]"},
        {Setting::EditorDefaultEOL, "CRLF"},
        {Setting::WordCompletionHotKey, "Ctrl+J"},
        {Setting::BackupDir, "/keep/here"},
        {Setting::ProgramLockFileCreateMode, "3"},
        {Setting::ProgramSecretedFileHeader, "HEAD"},
        {Setting::EditorHyperLinkBrowserPrefixes, "http://"},
        {Setting::EditorLongLineLimit, "77"},
        {Setting::ReferencesSelectAfterInsert, "0"},
    };
    // Ties the typed names to the stored keys: a name that led to a wrong row would give another
    // value here.
    for (const Read& r : reads)
        EXPECT_EQ(grid.text(r.setting), QString::fromUtf8(r.value)) << int(r.setting);
    // The same grid read by type: the text "4" comes back as a number and "0" as false.
    EXPECT_EQ(grid.integer(Setting::EditorTabSize), 4);
    EXPECT_FALSE(grid.flag(Setting::BackupAutobackup));

    IniFile after;
    // The target starts empty, so whatever it holds afterwards was written by the grid and not
    // left over from the first file.
    grid.writeTo(after);
    for (const QString& section : before.sectionNames()) {
        // Collects the written keys that the stored file also has, in the order of writing. A key
        // that was lost makes the list shorter, and a moved one changes its order.
        QStringList written;
        // The rows of the other settings sit between these; their order is what counts.
        for (const QString& key : after.keys(section))
            if (before.hasKey(section, key))
                written.append(key);
        EXPECT_EQ(written, before.keys(section)) << section.toStdString();
        // Values are compared as text, so a number or a flag must not be rewritten in another form
        // on its way through the grid.
        for (const QString& key : before.keys(section))
            EXPECT_EQ(after.readString(section, key), before.readString(section, key)) << (section + u'/' + key).toStdString();
    }
}
