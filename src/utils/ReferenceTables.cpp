/*
 * Answers lookups from fixed tables: addresses by number, the charset list, and the kind or
 * language of a file by its extension; it also cuts the address at a position out of a text. File
 * lookups first go through extensionOf, so they see a lower-case extension without the dot, and
 * fileKindLetter translates the number fileKindOf returns. urlAtPosition finds where the address
 * starts, has hasBrowserPrefix check that start, and only then looks for the end. The tables are
 * constant, so calls don't depend on each other.
 */
#include "utils/ReferenceTables.h"

#include <QCoreApplication>
#include <QStringList>

#include "utils/Hashes.h"

namespace {

// The program's own site; the paths and query keys below it are fixed.
const QString kProgramSite = QStringLiteral("https://www.norvane.hu/");

// One language and its file extensions. The extensions must be lower case, without dots and
// separated by single spaces, because languageTableFile searches them as plain text.
struct Language
{
    // Also the stem of the table's file name: "Delphi" leads to "Delphi.ini", so renaming a row
    // changes which file is asked for.
    const char16_t* name;
    const char16_t* extensions;
};

// Row order matters, since several extensions stand in more than one row and the last such row
// wins: "dsp" is listed under "Assembler (x86)" and "adsp2181" and leads to the latter. A row
// added or moved can therefore change the language of an extension that was already covered. The
// file filter lists the rows in this same order.
const Language kLanguages[] = {
    {u"HTML(JScript+VBScript+ASP)", u"html htm asp vb mhtml shtml htt"},
    {u"Java script", u"js"},
    {u"Cascading Style Sheets", u"css"},
    {u"PHP", u"php php3"},
    {u"XML", u"xml"},
    {u"Config files", u"ini cfg opt"},
    {u"MSDOS Batch", u"bat cmd"},
    {u"Delphi", u"dfm pas dpr dpk"},
    {u"Java", u"jav java"},
    {u"C++ (Turbo)", u"c cpp h hpp"},
    {u"SQL (Oracle)", u"sql"},
    {u"C#", u"cs"},
    {u"Assembler (x86)", u"asm dzm 800 850 a s s85 rc lst sx cod inb mac hla calm s66 s67 src arm s03 a51 a75 68k h68 x68 sa dsp"},
    {u"Acknex WDL V3.9", u"wdl"},
    {u"Ada 95", u"ada adb ads a"},
    {u"adsp2181", u"dsp"},
    {u"AHDL", u"tdf tdo"},
    {u"Alpha Script", u"aas"},
    {u"Amtrix", u"s4 s4t s4h hnd t4"},
    {u"ANSYS Parametric Design", u"mac aml dat prn"},
    {u"Ansys", u"mac inp log des"},
    {u"Apache Web Server", u"htaccess conf types"},
    {u"Arc Macro Language", u"aml sml"},
    {u"ASN.1", u"asn"},
    {u"ASPECT", u"was wud"},
    {u"AutoIT", u"aut"},
    {u"AutoLev", u"al all"},
    {u"Autolisp", u"lsp mnl"},
    {u"Avenue", u"ave apr"},
    {u"Baan C", u"cln bc cod"},
    {u"Bash", u"sh csh"},
    {u"BibTeX", u"bib bst"},
    {u"Blitz Basic 3D", u"bb"},
    {u"BM Scripts", u"bms scp"},
    {u"Bourne & Korn Shell", u"sh ksh"},
    {u"Bullant", u"ant"},
    {u"CA-Clipper", u"udc ch"},
    {u"Carealizer 20", u"rlz rfd"},
    {u"Cisco IOS Config", u"conf"},
    {u"Clarion Plus", u"clw"},
    {u"Clarion Template", u"tpl tpw"},
    {u"Clear Basic", u"cbs"},
    {u"CLIPS", u"clp"},
    {u"Cobol", u"cbl cbl cob cob cpy cpy"},
    {u"Cold Fusion (4.5)", u"dbm cfm"},
    {u"Cron Scripts", u"tab tg"},
    {u"Cue Sheets", u"cue"},
    {u"C-Win API", u"awk"},
    {u"CSound CSD", u"csd orc sco"},
    {u"Data Flex", u"pkg"},
    {u"DB4Web", u"db4 d4w"},
    {u"dbc", u"err i6 i7 i8 r6 r7 r8 s6 s7 s8"},
    {u"DCAL", u"dcl"},
    {u"DiBoL", u"dbl"},
    {u"Digital Command Language", u"com"},
    {u"Direct X mesh", u"x"},
    {u"Directives file", u"dir arc"},
    {u"DTD", u"dtd"},
    {u"DXL", u"trg dxl pat old bak dat idx"},
    {u"Eiffel", u"e"},
    {u"Empire SystemEdge", u"cf"},
    {u"EPLD", u"abl abv"},
    {u"EScript 092", u"em"},
    {u"Esprit Post", u"asc"},
    {u"ESRI Avenue(DBa 2.1)", u"ave apr avx"},
    {u"Euphoria", u"ex exw exu ew eu"},
    {u"Express", u"exp fun"},
    {u"FAME", u"inp pro"},
    {u"FlagShip&Clipper", u"fh"},
    {u"Flash 5", u"as fas mx"},
    {u"FOCUS", u"fex"},
    {u"Fortran", u"fortran"},
    {u"Fox Pro 6", u"prg"},
    {u"Frame ElmScript", u"fsl"},
    {u"GDL Scripts", u"gdl"},
    {u"GED2HTML", u"g2h"},
    {u"Gedcom", u"ged"},
    {u"Hamster Scripts", u"hsc"},
    {u"HART DDL", u"ddl"},
    {u"Haskell", u"hs lhs xhs"},
    {u"Hugo", u"g hug"},
    {u"IBIS", u"ibs ebd"},
    {u"IBM DirectTalk", u"bkm st pr d2w"},
    {u"Ini", u"ini"},
    {u"InstallShield", u"rul"},
    {u"Jakarta Velocity", u"vm"},
    {u"Jamagic Script", u"j"},
    {u"JSP", u"jsp jsp10"},
    {u"Laser Scan User Language", u"lull"},
    {u"Latex", u"lat tex lex"},
    {u"LDIF for Netscape Directory", u"ldif ldf"},
    {u"Lingo", u"lgo lingo"},
    {u"Linker File", u"ilo job"},
    {u"LOGIC", u"dcb"},
    {u"Lotus Script", u"ls"},
    {u"Lua", u"lua"},
    {u"Lumonics Gcode", u"lum pu1 sef"},
    {u"Makefile", u"mk mak"},
    {u"MAP", u"map"},
    {u"MapBasic", u"mb mbp wor sym list"},
    {u"Mat Lab 6", u"m"},
    {u"Max Script", u"ms mse"},
    {u"Maya Embedded Language (MEL)", u"mel"},
    {u"MessageBuilder 4edi", u"s4i s4o s4m"},
    {u"MicroStation Basic", u"bas"},
    {u"MINC DSL", u"pi stm opi npi sim"},
    {u"Miva", u"mv hts"},
    {u"Modelica", u"mo mos"},
    {u"Modula 3", u"mod def m3 i3"},
    {u"MOF", u"mof"},
    {u"Motive Maps", u"mcm"},
    {u"Mud Master Script", u"mm"},
    {u"Multi Base", u"sct"},
    {u"Mumps", u"rtn"},
    {u"NC", u"iso cnc nc"},
    {u"netCDF CDL 3.3", u"cdl"},
    {u"Notes Formula Language", u"nfl"},
    {u"ocaml", u"ml mli"},
    {u"Oemsetup Script", u"inf"},
    {u"Omnimark", u"xom"},
    {u"Open ROAD", u"e0 e1 e2 e3 e4 e5 e6 e7 e8 e9"},
    {u"opl", u"opl o32"},
    {u"Palm Pilot Resource Script", u"rc rcp"},
    {u"Paradox", u"sc"},
    {u"Pascal (Turbo)", u"inc def"},
    {u"Passport", u"pd opn ovl blk scn pl pro men tmp"},
    {u"Patrol Scripting", u"psl"},
    {u"Pearl", u"prl p80 p90"},
    {u"People Soft SQR", u"sqr sqc"},
};

// The last dot counts only when it stands after the last '/', '\' or ':', so "a.b/readme" has no
// extension while "x/Page.HTM" gives "htm". A leading dot is treated like any other: ".htaccess"
// gives "htaccess", which is how the Apache row is reached. A name ending in a dot gives an empty
// text, the same as no dot at all.
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype sep = qMax(fileName.lastIndexOf(u'/'), qMax(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u':')));
    if (dot < 0 || dot < sep)
        return QString();
    return fileName.mid(dot + 1).toLower();
}

} // namespace

QString programHomePage()
{
    return kProgramSite;
}

// The numbers are the contract with the callers and have gaps between their groups, so an entry
// must keep its number. Entries with "%s" are returned unfilled, and the caller puts its values in
// from left to right. `darkMode` changes only index 11.
QString referenceUrlAt(int index, bool darkMode)
{
    switch (index) {
    case 0:
        return QStringLiteral("https://developer.mozilla.org/hu/docs/Web/HTML");
    case 1:
        return QStringLiteral("https://duckduckgo.com/");
    case 2:
        return QStringLiteral("https://www.w3.org/");
    case 3:
        return QStringLiteral("https://www.w3schools.com/");
    case 10:
        return QStringLiteral("https://jigsaw.w3.org/css-validator/#validate_by_input");
    case 11:
        return kProgramSite + (darkMode ? QStringLiteral("modules/tinymce/index_black.html") : QStringLiteral("modules/tinymce"));
    case 12:
        return QStringLiteral("https://validator.w3.org/");
    case 13:
        // Name and address alternate, each closed by '|', so splitting at '|' gives four pairs and
        // one empty piece at the end. "%3A" is an encoded colon: fill these by replacing "%s" as
        // text, because printf-style formatting or QString::arg would take "%3" for a marker of
        // its own.
        return QStringLiteral("Html|https://www.w3schools.com/tags/tag_%s.asp|"
                              "JavaScript|https://duckduckgo.com/?q=site%3Awww.w3schools.com+%s|"
                              "Php|https://www.php.net/results.php?q=%s|"
                              "Css|https://duckduckgo.com/?q=site%3Adeveloper.mozilla.org+css+%s|");
    case 20:
        return QStringLiteral("https://www.irfanview.com/");
    case 21:
        return QStringLiteral("https://winscp.net/");
    case 22:
        return kProgramSite + QStringLiteral("clipboard.html");
    case 23:
        return QStringLiteral("https://www.buttongenerator.com/");
    case 24:
        return QStringLiteral("https://www.clickminded.com/button-generator/");
    case 30:
        return kProgramSite;
    case 31:
        return QStringLiteral("https://www.000webhost.com/");
    case 32:
        return QStringLiteral("https://temp-mail.org/");
    case 33:
        return QStringLiteral("https://www.freewebsubmission.com/");
    case 34:
        return QStringLiteral("https://www.bing.com/webmasters/");
    case 35:
        return QStringLiteral("https://search.google.com/search-console");
    case 36:
        return QStringLiteral("https://www.google.com/advanced_image_search");
    case 37:
        return QStringLiteral("https://www.textstudio.com/");
    case 38:
        return QStringLiteral("https://www.whois.com/whois/%s");
    case 39:
        return QStringLiteral("https://duckduckgo.com/?q=%s");
    case 40:
        // The first "%s" touches "php.net", so a value put there must bring its own trailing dot,
        // as in "hu."; an empty one leaves the bare host. The search pattern and the language
        // follow.
        return QStringLiteral("https://%sphp.net/manual-lookup.php?pattern=%s&lang=%s");
    case 41:
        return QStringLiteral("https://hu.wikipedia.org/wiki/%s");
    case 42:
        return QStringLiteral("https://duckduckgo.com/?q=site%3Aw3.org+%s");
    case 43:
        return QStringLiteral("https://duckduckgo.com/?q=site%3Awww.w3schools.com+%s");
    case 44:
        return QStringLiteral("https://www.similarweb.com/website/");
    case 45:
        // The program version is already filled in here; the two "%s" for `ny` and `t1` are left
        // to the caller.
        return kProgramSite + QStringLiteral("Forum_page/forums.php?ny=%s&m=10&t1=%s&ver=") + QCoreApplication::applicationVersion()
            + QStringLiteral("&new=1");
    case 46:
        return kProgramSite + QStringLiteral("newversion.php?prog=%s&date=%s&progver=%s&lng=%s");
    case 47:
        return QStringLiteral("üressé vált");
    case 48:
        // Ends open after "f=", so the value is appended rather than substituted.
        return kProgramSite + QStringLiteral("download.php?f=");
    case 49:
        // Several addresses in one text, separated by CR LF with none after the last; it has to be
        // split before one of them can be opened.
        return QStringLiteral("https://onlinepngtools.com/create-transparent-png\r\n"
                              "https://www.xml-sitemaps.com/\r\n"
                              "https://search.google.com/search-console\r\n"
                              "https://analytics.google.com/\r\n"
                              "https://www.w3schools.com/");
    // The default program list: a terminal, the file manager and two text editors of the desktop.
    case 50:
        return QStringLiteral("x-terminal-emulator\r\nxdg-open\r\ngedit\r\nlibreoffice");
    case 51:
        return kProgramSite + QStringLiteral("#pagebottom");
    // Numbers in the gaps, such as 4 to 9 or 14 to 19, end here, as do negative ones; callers can
    // test for an empty text.
    default:
        return QString();
    }
}

// One line per charset: the name padded to 13 characters, then the label in angle brackets and CR
// LF, as in "big5         <Chinese Trad. (Big5)>". The longest name, "windows-1250", has 12
// characters, so at least one space separates name and label.
QString charsetList()
{
    // "iso-8859-2" appears twice, once near the top for Hungarian and once in the ISO sequence, so
    // the name can't serve as a unique key; the label tells the two apart.
    static const char* const rows[][2] = {
        {"utf-8", "Universal (UTF-8)"},    {"iso-8859-2", "for Hungarian (ISO)"},
        {"iso-8859-1", "Western "},        {"iso-8859-2", "Central European (ISO)"},
        {"iso-8859-3", "Latin 3  (ISO)"},  {"iso-8859-4", "Baltic  (ISO)"},
        {"iso-8859-5", "Cyrillic  (ISO)"}, {"iso-8859-6", "Arabic  (ISO)"},
        {"iso-8859-7", "Greek  (ISO)"},    {"iso-8859-8", "Hebrew  (ISO)"},
        {"big5", "Chinese Trad. (Big5)"},  {"euc-kr", "Korean (EUC)"},
        {"koi8-r", "Cyrillic  (KOI8-R)"},  {"shift-jis", "Japanese (Shift-JIS)"},
        {"x-euc", "Japanese (EUC)"},       {"windows-1250", "Central European "},
        {"windows-1251", "Cyrillic"},      {"windows-1252", "Western"},
        {"windows-1253", "Greek"},         {"windows-1254", "Turkish"},
    };
    QString out;
    for (const auto& r : rows)
        out += QString::fromLatin1(r[0]).leftJustified(13, u' ') + u'<' + QString::fromLatin1(r[1]) + QStringLiteral(">\r\n");
    return out;
}

// Returns the position of the extension in `kinds`, or 0 when there is no extension or it is not
// listed: "photo.JPG" gives 2.
quint8 fileKindOf(const QString& fileName)
{
    // The empty first entry makes the index equal to the returned number. Inserting a kind in the
    // middle would renumber those after it and break the cases in fileKindLetter; one added at the
    // end also needs the loop's upper bound raised.
    static const QStringList kinds[] = {
        {},
        {QStringLiteral("htm"), QStringLiteral("html")},
        {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("bmp"),
         QStringLiteral("ico"), QStringLiteral("emf"), QStringLiteral("wmf"), QStringLiteral("tif"), QStringLiteral("tiff")},
        {QStringLiteral("js")},
        {QStringLiteral("php"), QStringLiteral("php3"), QStringLiteral("phtml"), QStringLiteral("inc")},
        {QStringLiteral("css")},
        {QStringLiteral("xml")},
        {QStringLiteral("java")},
        {QStringLiteral("tbl")},
    };
    const QString ext = extensionOf(fileName);
    if (ext.isEmpty())
        return 0;
    for (quint8 k = 1; k <= 8; ++k)
        if (kinds[k].contains(ext))
            return k;
    return 0;
}

// Images (2), "java" (7), "tbl" (8) and unknown files (0) share "t", so the letter can't be turned
// back into a kind. "menu.inc" gives "p", as it counts as PHP.
QString fileKindLetter(const QString& fileName)
{
    switch (fileKindOf(fileName)) {
    case 1:
        return QStringLiteral("h");
    case 3:
        return QStringLiteral("j");
    case 4:
        return QStringLiteral("p");
    case 5:
        return QStringLiteral("c");
    case 6:
        return QStringLiteral("x");
    default:
        return QStringLiteral("t");
    }
}

// Gives two different things: with `filterMode` 1 a filter text for a file dialog covering every
// language, otherwise the name of the one table file that fits `fileName`.
QString languageTableFile(const QString& fileName, int filterMode)
{
    const QString ext = extensionOf(fileName);
    // Tested before the mode, so a name without an extension gets this answer in both modes.
    if (ext.isEmpty())
        return QStringLiteral("Text files.ini");
    if (filterMode == 1) {
        QString filter;
        for (const Language& l : kLanguages) {
            const QString exts = QString::fromUtf16(l.extensions);
            // The Java row becomes "Java (jav java)|*.jav; *.java|". The replacement works on a
            // copy because `exts` is also shown unchanged in the brackets.
            filter += QString::fromUtf16(l.name) + QStringLiteral(" (") + exts + QStringLiteral(")|*.")
                + QString(exts).replace(u' ', QStringLiteral("; *.")) + u'|';
        }
        return filter;
    }
    QString name = QStringLiteral("Text files");
    // The spaces on both sides make the search match whole extensions: " c " is found in " c cpp h
    // hpp ", but "pp" is not found inside "cpp".
    const QString padded = u' ' + ext + u' ';
    // Runs to the end without a break, so a later row overrides an earlier one: "ini" first meets
    // "Config files" and ends as "Ini". With no match the name stays "Text files".
    for (const Language& l : kLanguages)
        if ((u' ' + QString::fromUtf16(l.extensions) + u' ').contains(padded))
            name = QString::fromUtf16(l.name);
    return name + QStringLiteral(".ini");
}

bool hasBrowserPrefix(const QString& text, const QString& prefixes)
{
    const QStringList words = prefixes.trimmed().split(u' ', Qt::SkipEmptyParts);
    for (const QString& p : words)
        if (text.startsWith(p))
            return true;
    return false;
}

// `position` is 1-based and may be anywhere inside the address. An empty text means the position
// is out of range or the characters around it don't begin with an accepted prefix.
QString urlAtPosition(const QString& text, int position, const QString& prefixes)
{
    if (position < 1 || position > text.size())
        return QString();
    // Walks left and may reach -1 at the start of the text, which the increment below turns into
    // 0. If the position is on a character that can't belong to an address, the walk stops at once
    // and the search begins just behind it, so an address starting right there is still found.
    qsizetype start = position - 1;
    while (start >= 0 && isUrlChar(text.at(start)))
        --start;
    ++start; // the address starts after the first character that is not an address character
    // Only ten characters are handed over, enough for a short scheme; a prefix longer than ten
    // could never match.
    if (!hasBrowserPrefix(text.mid(start, 10), prefixes))
        return QString();
    // Begins again at `start`, not at the position, so one walk covers the whole address on both
    // sides of it.
    qsizetype end = start;
    while (end < text.size() && isUrlChar(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}
