#include "editor/highlight/HighlighterChoice.h"

#include <QFileInfo>

namespace {

// Language names (also highlighter file names without ".ini") with their extensions; the last
// matching entry wins.
const char* const Languages[][2] = {
    {"HTML(JScript+VBScript+ASP)", "html htm asp vb mhtml shtml htt"}, {"Java script", "js"},
    {"Cascading Style Sheets", "css"}, {"PHP", "php php3"}, {"XML", "xml"}, {"Config files", "ini cfg opt"},
    {"MSDOS Batch", "bat cmd"}, {"Delphi", "dfm pas dpr dpk"}, {"Java", "jav java"},
    {"C++ (Turbo)", "c cpp h hpp"}, {"SQL (Oracle)", "sql"}, {"C#", "cs"},
    {"Assembler (x86)", "asm dzm 800 850 a s s85 rc lst sx cod inb mac hla calm s66 s67 src arm s03 a51 a75 68k h68 x68 sa dsp"},
    {"Acknex WDL V3.9", "wdl"}, {"Ada 95", "ada adb ads a"}, {"adsp2181", "dsp"}, {"AHDL", "tdf tdo"},
    {"Alpha Script", "aas"}, {"Amtrix", "s4 s4t s4h hnd t4"}, {"ANSYS Parametric Design", "mac aml dat prn"},
    {"Ansys", "mac inp log des"}, {"Apache Web Server", "htaccess conf types"}, {"Arc Macro Language", "aml sml"},
    {"ASN.1", "asn"}, {"ASPECT", "was wud"}, {"AutoIT", "aut"}, {"AutoLev", "al all"}, {"Autolisp", "lsp mnl"},
    {"Avenue", "ave apr"}, {"Baan C", "cln bc cod"}, {"Bash", "sh csh"}, {"BibTeX", "bib bst"},
    {"Blitz Basic 3D", "bb"}, {"BM Scripts", "bms scp"}, {"Bourne & Korn Shell", "sh ksh"}, {"Bullant", "ant"},
    {"CA-Clipper", "udc ch"}, {"Carealizer 20", "rlz rfd"}, {"Cisco IOS Config", "conf"}, {"Clarion Plus", "clw"},
    {"Clarion Template", "tpl tpw"}, {"Clear Basic", "cbs"}, {"CLIPS", "clp"}, {"Cobol", "cbl cbl cob cob cpy cpy"},
    {"Cold Fusion (4.5)", "dbm cfm"}, {"Cron Scripts", "tab tg"}, {"Cue Sheets", "cue"}, {"C-Win API", "awk"},
    {"CSound CSD", "csd orc sco"}, {"Data Flex", "pkg"}, {"DB4Web", "db4 d4w"},
    {"dbc", "err i6 i7 i8 r6 r7 r8 s6 s7 s8"}, {"DCAL", "dcl"}, {"DiBoL", "dbl"},
    {"Digital Command Language", "com"}, {"Direct X mesh", "x"}, {"Directives file", "dir arc"}, {"DTD", "dtd"},
    {"DXL", "trg dxl pat old bak dat idx"}, {"Eiffel", "e"}, {"Empire SystemEdge", "cf"}, {"EPLD", "abl abv"},
    {"EScript 092", "em"}, {"Esprit Post", "asc"}, {"ESRI Avenue(DBa 2.1)", "ave apr avx"},
    {"Euphoria", "ex exw exu ew eu"}, {"Express", "exp fun"}, {"FAME", "inp pro"}, {"FlagShip&Clipper", "fh"},
    {"Flash 5", "as fas mx"}, {"FOCUS", "fex"}, {"Fortran", "fortran"}, {"Fox Pro 6", "prg"},
    {"Frame ElmScript", "fsl"}, {"GDL Scripts", "gdl"}, {"GED2HTML", "g2h"}, {"Gedcom", "ged"},
    {"Hamster Scripts", "hsc"}, {"HART DDL", "ddl"}, {"Haskell", "hs lhs xhs"}, {"Hugo", "g hug"},
    {"IBIS", "ibs ebd"}, {"IBM DirectTalk", "bkm st pr d2w"}, {"Ini", "ini"}, {"InstallShield", "rul"},
    {"Jakarta Velocity", "vm"}, {"Jamagic Script", "j"}, {"JSP", "jsp jsp10"}, {"Laser Scan User Language", "lull"},
    {"Latex", "lat tex lex"}, {"LDIF for Netscape Directory", "ldif ldf"}, {"Lingo", "lgo lingo"},
    {"Linker File", "ilo job"}, {"LOGIC", "dcb"}, {"Lotus Script", "ls"}, {"Lua", "lua"},
    {"Lumonics Gcode", "lum pu1 sef"}, {"Makefile", "mk mak"}, {"MAP", "map"}, {"MapBasic", "mb mbp wor sym list"},
    {"Mat Lab 6", "m"}, {"Max Script", "ms mse"}, {"Maya Embedded Language (MEL)", "mel"},
    {"MessageBuilder 4edi", "s4i s4o s4m"}, {"MicroStation Basic", "bas"}, {"MINC DSL", "pi stm opi npi sim"},
    {"Miva", "mv hts"}, {"Modelica", "mo mos"}, {"Modula 3", "mod def m3 i3"}, {"MOF", "mof"},
    {"Motive Maps", "mcm"}, {"Mud Master Script", "mm"}, {"Multi Base", "sct"}, {"Mumps", "rtn"},
    {"NC", "iso cnc nc"}, {"netCDF CDL 3.3", "cdl"}, {"Notes Formula Language", "nfl"}, {"ocaml", "ml mli"},
    {"Oemsetup Script", "inf"}, {"Omnimark", "xom"}, {"Open ROAD", "e0 e1 e2 e3 e4 e5 e6 e7 e8 e9"},
    {"opl", "opl o32"}, {"Palm Pilot Resource Script", "rc rcp"}, {"Paradox", "sc"}, {"Pascal (Turbo)", "inc def"},
    {"Passport", "pd opn ovl blk scn pl pro men tmp"}, {"Patrol Scripting", "psl"}, {"Pearl", "prl p80 p90"},
    {"People Soft SQR", "sqr sqc"},
    // Languages a web author meets that the table above leaves out.
    {"Python", "py pyw"}, {"Perl", "pl pm cgi"}, {"VBScript", "vbs"},
};

} // namespace

QString HighlighterChoice::languageFileFor(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    QString language = QStringLiteral("Text files");
    if (!ext.isEmpty()) {
        for (const auto& row : Languages) {
            // Whole extensions only: "ml" is not part of "html".
            const QStringList exts = QString::fromLatin1(row[1]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (exts.contains(ext))
                language = QString::fromLatin1(row[0]);
        }
    }
    return language + QLatin1String(".ini");
}
