/*
 * Corrects settings in the grid after they are declared, and reads the lists, records and layout
 * values that have no numbered row. apply() takes most values from the grid, but a few straight
 * from the INI file, and writes replacements back to the grid alone. readStoredRecords() leaves
 * the grid aside and fills a StoredRecords from the file, putting built-in records where the
 * content formats or text changes are empty. The rows must be declared before apply() runs, since
 * it relies on their values and defaults.
 */
#include "core/settings/StartupChecks.h"

#include <QFile>
#include <QFileInfo>

#include "core/settings/SettingsGrid.h"
#include "utils/IniFile.h"
#include "utils/StoredFileName.h"
#include "utils/IniRoutines.h"
#include "core/ProgramFolders.h"

namespace {
// `*v` is written only when the text reads as an integer; otherwise the caller's number stays as
// it was.
bool isInt(const QString& s, int* v = nullptr)
{
    int x = 0;
    const bool ok = tryParseInteger(s, x);
    if (ok && v)
        *v = x;
    return ok;
}

// Writes back the number the row reads as, so unreadable text gives way to the row's own default
// rather than to a fixed number as in numberOr().
void storeAsInteger(SettingsGrid& g, Setting s)
{
    g.setInteger(s, g.integerOrDefault(s));
}

// Not a number -> `def`.
void numberOr(SettingsGrid& g, Setting s, int def)
{
    if (!isInt(g.text(s)))
        g.setInteger(s, def);
}

// Not a number, or outside lo..hi (hi 0: no upper bound) -> `def`.
void rangeOr(SettingsGrid& g, Setting s, int lo, int hi, int def)
{
    int v = 0;
    // `v` is compared only once isInt() has filled it. With lo 5, hi 1200 and def 450, the values
    // 3 and 1300 both become 450; with hi 0 the 1300 stays. A value in range keeps its stored
    // text.
    if (!isInt(g.text(s), &v) || v < lo || (hi > 0 && v > hi))
        g.setInteger(s, def);
}

void emptyToDefault(SettingsGrid& g, Setting s)
{
    if (g.text(s).isEmpty())
        g.setText(s, g.defaultText(s));
}

QStringList stripStrings(QStringList l)
{
    // A null QString equals an empty one, so this removes both kinds.
    l.removeAll(QString());
    return l;
}
} // namespace

namespace StartupChecks {

QStringList builtinContentFormats(const QString& languageCode)
{
    // Any code other than "hu" gets the English captions.
    const bool hu = languageCode == QLatin1String("hu");
    struct Rule
    {
        const char16_t* hu;
        const char* en;
        const char* nums;
        // `nums` already holds two fields, so a joined record has five: "Empty line;1;1;000;\n".
        // The \n in it is a backslash and a letter, not a line break.
        const char* divider;
    };
    static const Rule rules[] = {
        {u"Üres sor", "Empty line", "1;1", "\\n"},
        {u"2 üres sor", "2 empty lines", "1;2", "\\n\\n"},
        {u"\"=\" jellel aláhúzott szöveg", "Underlined text with \"=\"", "-1;0", "============"},
        {u"\"-\" jellel aláhúzott szöveg", "Underlined text with \"-\"", "-1;0", "------------"},
        {u"\".\" jellel aláhúzott szöveg", "Underlined text with \".\"", "-1;0", "............"},
    };
    QStringList out;
    for (const Rule& r : rules)
        out.append((hu ? QString::fromUtf16(r.hu) : QString::fromLatin1(r.en)) + QLatin1Char(';') + QLatin1String(r.nums)
                   + QLatin1String(";000;") + QLatin1String(r.divider));
    return out;
}

QStringList builtinTextChangeRecord()
{
    // The six texts stand in the column order O N S K V E, the same as records read from the file,
    // so both kinds can share one list.
    return {QStringLiteral(">|<"), QStringLiteral("&lt;|&gt;"), QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("|")};
}

void apply(SettingsGrid& g, const IniFile& ini, const StartupEnvironment& env)
{
    numberOr(g, Setting::ContentFormatsActive, 0);

    { // TipDelay: below 0 -> 3, kept as an integer.
        // -1 becomes 3, while 0 is kept.
        int v = g.integerOrDefault(Setting::ProgramTipDelay);
        if (v < 0)
            v = 3;
        g.setInteger(Setting::ProgramTipDelay, v);
    }

    { // Only the first character of the text delimiter counts.
        const QString v = g.text(Setting::ProgramTextDelimiterChar);
        if (v.isEmpty())
            g.setText(Setting::ProgramTextDelimiterChar, g.defaultText(Setting::ProgramTextDelimiterChar));
        else if (v.size() > 1)
            g.setText(Setting::ProgramTextDelimiterChar, v.left(1));
    }

    { // One "1" per auto-refreshed panel.
        const QString def = g.defaultText(Setting::ProgramAutoRefreshWindow);
        const QString v = g.text(Setting::ProgramAutoRefreshWindow);
        // The default sets the required length: if it had four characters, "101" would be too
        // short and "1x01" no number, and both would be replaced by it.
        if (v.size() != def.size() || !isInt(v))
            g.setText(Setting::ProgramAutoRefreshWindow, def);
    }

    // The stored name survives only when the start mode is 0 and the name is not empty; in every
    // other case it becomes "lstspc0".
    if (!(g.integer(Setting::ProgramStartMode) == 0 && !g.text(Setting::ProgramLastSpace).isEmpty()))
        g.setText(Setting::ProgramLastSpace, QStringLiteral("lstspc0"));

    {
        const QString v = g.text(Setting::ProgramFileAssoc);
        // Closes the last entry like the others: "a|b" becomes "a|b|". An empty list stays empty
        // instead of gaining an empty entry.
        if (!v.isEmpty() && !v.endsWith(QLatin1Char('|')))
            g.setText(Setting::ProgramFileAssoc, v + QLatin1Char('|'));
    }

    // The last tip shown lives in row 23, which is not declared and never written back.
    g.setText(UndeclaredSetting::LastTipShown, ini.readString(QStringLiteral("Program"), QStringLiteral("ActTip"), QStringLiteral("0")));

    numberOr(g, Setting::ProgramAutoRefreshDelay, 200);

    {
        QString v = g.text(Setting::ProgramAutoRefreshWindows);
        // Fills up to ten characters, so "101" becomes "1011111111"; longer texts are not cut.
        while (v.size() < 10)
            v += QLatin1Char('1');
        g.setText(Setting::ProgramAutoRefreshWindows, v);
    }

    storeAsInteger(g, Setting::ProgramTimeOut);
    // Has to come before the range check: text that is no number first becomes the row's default,
    // and would otherwise become 1 at once.
    storeAsInteger(g, Setting::ProgramTestView);
    rangeOr(g, Setting::ProgramTestView, 1, 3, 1);

    // An empty path counts as not existing and is replaced too. The default is stored without
    // testing that its file exists.
    for (Setting s : {Setting::ProgramActualSourcePatternFile, Setting::ProgramActualSourcePatternFileValues})
        if (!QFileInfo::exists(g.text(s)))
            g.setText(s, g.defaultText(s));

    { // The margin's key is read again with its own fall-back.
        const QString v = ini.readString(QStringLiteral("Margin"), QStringLiteral("D"), QStringLiteral("2"));
        g.setText(Setting::MarginD, isInt(v) ? v : QStringLiteral("2"));
    }

    // Unlike the text delimiter above, an empty separator is left empty.
    if (g.text(Setting::OptimizerSeparatorChar).size() > 1)
        g.setText(Setting::OptimizerSeparatorChar, g.text(Setting::OptimizerSeparatorChar).left(1));

    {
        const QString v = ini.readString(QStringLiteral("Browser"), QStringLiteral("OpenWith"), QStringLiteral("1"));
        int x = 0;
        // Judged by the file's text, not the grid's: a missing key, "x" and "7" all give "1",
        // while "3" is kept.
        g.setText(Setting::BrowserOpenWith, (isInt(v, &x) && x >= 1 && x <= 3) ? v : QStringLiteral("1"));
    }

    {
        int v = 0;
        // Not done by rangeOr(), because the replacement is the row's default rather than a fixed
        // number.
        if (!isInt(g.text(Setting::RulerTransparency), &v) || v < 10 || v > 255)
            g.setText(Setting::RulerTransparency, g.defaultText(Setting::RulerTransparency));
    }

    rangeOr(g, Setting::CaptureVideoWindow, 1, 3, 1);
    // Anything other than "0", the empty text included, becomes "1".
    if (g.text(Setting::CaptureVideoSaveFormat) != QLatin1String("0"))
        g.setText(Setting::CaptureVideoSaveFormat, QStringLiteral("1"));
    emptyToDefault(g, Setting::CMDLineCommandPrefix);

    {
        // Both checks share `v`, but each compares it only after its own isInt() succeeded, so the
        // height is not judged by the width's number. There are only lower bounds: a width of 439
        // becomes 440, and 3000 stays.
        int v = 0;
        if (!isInt(g.text(Setting::TextOperationsWidth), &v) || v < 440)
            g.setInteger(Setting::TextOperationsWidth, 440);
        if (!isInt(g.text(Setting::TextOperationsHeight), &v) || v < 300)
            g.setInteger(Setting::TextOperationsHeight, 300);
    }

    // A window width of 0 in `env` reaches rangeOr() as "no upper bound", so the value is then
    // checked from below only.
    rangeOr(g, Setting::TextDiffDiffWidth, 5, env.mainWindowWidth, 450);
    numberOr(g, Setting::TranslateAutosaveInterval, 60);
    emptyToDefault(g, Setting::MathMask);
    storeAsInteger(g, Setting::BackupInterval);
    // Trimming first keeps repeated starts from piling up spaces: "a b" and " a b " both end as "
    // a b ". An empty list becomes two spaces.
    g.setText(Setting::BackupExceptions, QLatin1Char(' ') + g.text(Setting::BackupExceptions).trimmed() + QLatin1Char(' '));
    rangeOr(g, Setting::BackupHeight, 5, env.mainWindowHeight, 100);
    storeAsInteger(g, Setting::EditorTabSize);
    storeAsInteger(g, Setting::EditorExtraLineSize);
    numberOr(g, Setting::EditorAutoHighlightWordatCursorTimer, 5);
    rangeOr(g, Setting::EditorBackupToolHeight, 5, env.mainWindowHeight, 150);
    numberOr(g, Setting::EdithelpOpenTagPopupShowDelay, 50);
    // The popup setting depends on the highlight setting: with highlighting at "0" it is forced to
    // "0", whatever was stored.
    if (g.text(Setting::EdithelpHighlightOpenEndTags) == QLatin1String("0"))
        g.setText(Setting::EdithelpOpenTagPopupShow, QStringLiteral("0"));
}

// Fills what the INI file holds. The input dialog's size, the menu builder's state, the history,
// the event log and the connection profiles keep their initial values, as they are not read here.
StoredRecords readStoredRecords(const IniFile& ini, const StartupEnvironment& env)
{
    StoredRecords r;
    auto list = [&](const char* section, const char* prefix) {
        return ini.readPrefixedList(QLatin1String(section), QLatin1String(prefix), 0);
    };
    // A missing key and text that is no integer both give nullopt, so a caller cannot mistake
    // either for a stored 0.
    auto optInt = [&](const char* section, const char* key) -> std::optional<int> {
        int v = 0;
        if (ini.hasKey(QLatin1String(section), QLatin1String(key))
            && tryParseInteger(ini.readString(QLatin1String(section), QLatin1String(key)), v))
            return v;
        return std::nullopt;
    };

    r.contentFormats = list("ContentFormats", "");
    if (r.contentFormats.isEmpty())
        r.contentFormats = builtinContentFormats(env.languageCode);
    r.favoriteLinks = list("Favorite_Link", "");
    r.favoriteDirFiles = list("Favorite_DirFile", "");
    r.favoritePrograms = list("Favorite_Program", "");
    r.testers = list("Testers", "F");
    for (const QString& f : list("Reopen", "F"))
        r.reopen.append(StoredFileName::decode(f));

    const QString uc = QStringLiteral("User Command");
    // Numbers must run on from 0 without a gap: with C0, C1 and C3 stored, reading stops at the
    // empty C2 and C3 is not taken.
    for (int n = 0;; ++n) {
        const QString v = ini.readString(uc, QLatin1Char('C') + QString::number(n));
        if (v.isEmpty())
            break;
        QStringList cols = v.split(QLatin1Char('|'));
        // Short rows are padded so that columns 0 to 16 can be indexed: "a|b" gains 15 empty ones.
        // Rows with more than 17 are not shortened.
        while (cols.size() < 17)
            cols.append(QString());
        r.userCommands.append(cols);
    }

    const QStringList tcFields{QStringLiteral("O"), QStringLiteral("N"), QStringLiteral("S"),
                               QStringLiteral("K"), QStringLiteral("V"), QStringLiteral("E")};
    // The last list matches `tcFields` by position; its one non-empty text, ";", belongs to E.
    r.textChanges = ini.readRecords(QStringLiteral("Text change"), tcFields,
                                    {QString(), QString(), QString(), QString(), QString(), QStringLiteral(";")});
    if (r.textChanges.isEmpty())
        r.textChanges.append(builtinTextChangeRecord());

    r.insertRows = ini.readRecords(QStringLiteral("Insert Row"), QStringLiteral("N I C B A F L K V").split(QLatin1Char(' ')));

    const QString grp = QStringLiteral("Text operation Group");
    for (int n = 0;; ++n) {
        const QString num = QString::number(n);
        OperationGroup g;
        g.name = ini.readString(grp, QLatin1String("Name") + num);
        // A group without a name ends the list, even if other keys with its number are present.
        if (g.name.isEmpty())
            break;
        g.shortCut = ini.readString(grp, QLatin1String("ShortCut") + num);
        g.visibleMenu = ini.readString(grp, QLatin1String("VisibleMenu") + num);
        g.visiblePasteSpecial = ini.readString(grp, QLatin1String("VisiblePasteSpecial") + num);
        // "Action<g>_<o>" keeps groups apart; files of the older joined form are still read.
        const bool newForm = ini.hasKey(grp, QLatin1String("Action") + num + QLatin1String("_0"));
        // Joined keys are ambiguous: group 1 with operation 11 and group 11 with operation 1 both
        // give "Action111", whereas the newer form gives "Action1_11" and "Action11_1". The form
        // is chosen per group by its "_0" key, and the first empty value ends the group.
        for (int o = 0;; ++o) {
            const QString key = newForm ? QLatin1String("Action") + num + QLatin1Char('_') + QString::number(o)
                                        : QLatin1String("Action") + num + QString::number(o);
            const QString v = ini.readString(grp, key);
            if (v.isEmpty())
                break;
            g.actions.append(v);
        }
        r.operationGroups.append(g);
    }

    const QString hl = QStringLiteral("Text highlights");
    r.highlightWordsBuiltin = ini.readString(hl, QStringLiteral("N0")).isEmpty();
    r.highlightWords = ini.readRecords(hl, QStringLiteral("N A B F S").split(QLatin1Char(' ')));

    const QString as = QStringLiteral("Action Shortcuts");
    for (int n = 0;; ++n) {
        const QString v = ini.readString(as, QString::number(n));
        if (v.isEmpty())
            break;
        r.actionShortcuts.append(v);
    }

    // Mode 1 takes repeated names too, where the lists above use mode 0. Empty names are then
    // removed and the rest keep their order.
    r.remoteFavorites = stripStrings(ini.readPrefixedList(QStringLiteral("Remote Connections Favorites"), QStringLiteral("Name"), 1));

    r.picter = ini.readString(QStringLiteral("Program"), QStringLiteral("Picter"), QStringLiteral(" "));
    r.leftWidth = optInt("Left", "Width");
    r.leftPage = optInt("Left", "Page");
    r.fileCount = optInt("Program", "FileCount");
    {
        const auto l = optInt("Program", "Left"), t = optInt("Program", "Top");
        const auto w = optInt("Program", "Width"), h = optInt("Program", "Height");
        // The four bounds count only together: if one is missing or unreadable, `mainWindow` stays
        // empty. A "MaximizedSize" that is absent or anything but 1 means not maximized.
        if (l && t && w && h)
            r.mainWindow = WindowBounds{*l, *t, *w, *h, optInt("Program", "MaximizedSize").value_or(0) == 1};
    }
    r.tableHSize = optInt("Table", "HSize");
    r.tableVSize = optInt("Table", "VSize");
    r.tablePage = optInt("Table", "Page");
    r.editorBackColor = optInt("Editor", "BackGroundColor");
    r.patternWidth = optInt("Editor", "PatternWidth");
    r.patternHeight = optInt("Editor", "PatternHeight");
    r.componentPalettePage = optInt("CompPaletta", "SavePage");
    r.remoteLogHeight = optInt("Remote", "LogHeight");
    return r;
}

} // namespace StartupChecks
