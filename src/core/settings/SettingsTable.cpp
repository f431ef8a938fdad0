#include "core/settings/SettingsTable.h"
#include "utils/ColorTexts.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QStandardPaths>

#include "core/settings/OptionsPageDeclaration.h"
#include "core/settings/SettingsGrid.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace {
// number, section, key, default, control, page tag. A null key or default is computed at start
// (computedKey, computedDefault).
const SettingDecl kTable[] = {
    {24, u"Program", u"Case", u"0", u"1.chk_find1", u"pCserel"},
    {25, u"Program", u"Whole", u"0", u"1.chk_find2", u"pCserel"},
    {26, u"Program", u"Confim", u"0", u"1.chk_find3", u"pCserel"},
    {27, u"Program", u"Down", u"1", u"1.chk_down", u"pCserel"},
    {29, u"Spell", u"HunSpellDllPath", u"Modules\\Dict\\Hunspellx86.dll", u"edtspell1", u"pspell"},
    {30, u"Spell", u"DictonaryPath", u"Modules\\Dict", u"edtspell2", u"pspell"},
    {31, u"Program", u"TempFile", u"tmp", u"edt_opt4", u"155"},
    {33, u"Optimizer", u"Lines", u"1", u"chk_optl2", u"pTisztit"},
    {34, u"Optimizer", u"Enter", u"1", u"chk_optl3", u"pTisztit"},
    {35, u"Optimizer", u"Pre", u"1", u"chk_optl4", u"pTisztit"},
    {36, u"Optimizer", u"-html", u"1", u"chk_optl5", u"pTisztit"},
    {37, u"Optimizer", u"Body", u"1", u"chk_optl6", u"pTisztit"},
    {38, u"Optimizer", u"html-", u"1", u"chk_optl7", u"pTisztit"},
    {40, u"Program", u"AutoReplace", u"1", u"", u"135"},
    {41, u"Scripts", u"Pack", u"0", u"chk_scriptopt1", u"pscripts"},
    {42, u"Scripts", u"Align", u"1", u"chk_scriptopt2", u"pscripts"},
    {44, u"Optimizer", u"space", u"0", u"chk_optl8", u"pTisztit"},
    {45, u"Optimizer", u"spacea", u"1", u"chk_optl9", u"pTisztit"},
    {56, u"Optimizer", u"Preview", u"1", u"chk_optl14", u"pTisztit"},
    {57, u"Optimizer", u"Strike", u"1", u"chk_optl10", u"pTisztit"},
    {58, u"Optimizer", u"FirstSpaces", u"1", u"chk_optl11", u"pTisztit"},
    {59, u"Optimizer", u"Backup", u"0", u"chk_optl16", u"pTisztit"},
    {60, u"Optimizer", u"Overwrite", u"0", u"chk_optl13", u"pTisztit"},
    {61, u"Optimizer", u"OpenFile", u"1", u"chk_optl17", u"pTisztit"},
    {62, u"Print", u"LineNumber", u"1", u"chk_print2", u"pnyomtatas"},
    {63, u"Print", u"Colors", u"1", u"chk_print3", u"pnyomtatas"},
    {64, u"Print", u"LMargin", u"15", u"edtprint9", u"pnyomtatas"},
    {65, u"Print", u"TMargin", u"15", u"edtprint10", u"pnyomtatas"},
    {66, u"Print", u"RMargin", u"15", u"edtprint11", u"pnyomtatas"},
    {67, u"Print", u"BMargin", u"15", u"edtprint12", u"pnyomtatas"},
    {68, u"Print", u"LHeader", nullptr, u"edtprint1", u"pnyomtatas"},
    {69, u"Print", u"CHeader", u"", u"edtprint2", u"pnyomtatas"},
    {70, u"Print", u"RHeader", u"", u"edtprint3", u"pnyomtatas"},
    {71, u"Print", u"BHeader", nullptr, u"edtprint4", u"pnyomtatas"},
    {72, u"Print", u"LFooter", u"", u"edtprint5", u"pnyomtatas"},
    {73, u"Print", u"CFooter", u"", u"edtprint6", u"pnyomtatas"},
    {74, u"Print", u"RFooter", u"", u"edtprint7", u"pnyomtatas"},
    {75, u"Print", u"BFooter", u"", u"edtprint8", u"pnyomtatas"},
    {76, u"Optimizer", u"NoScript", nullptr, u"edtoptl2", u"pTisztit"},
    {77, u"Optimizer", u"Comment_1", u"1", u"chk_optl18", u"pTisztit"},
    {78, u"Optimizer", u"Comment_2", u"1", u"chk_optl19", u"pTisztit"},
    {79, u"Optimizer", u"Comment_3", u"1", u"chk_optl20", u"pTisztit"},
    {80, u"Optimizer", u"Comment_4", u"1", u"", u"pTisztit"},
    {81, u"Program", u"TestView", u"1", u"", u""},
    {82, u"Optimizer", u"BrCount", u"0", u"edtoptl4", u"pTisztit"},
    {83, u"Optimizer", u"FirstLine", nullptr, u"edtoptl5", u"pTisztit"},
    {84, u"Optimizer", u"Text", u"$source$", u"edtoptl3", u"pTisztit"},
    {85, u"Optimizer", u"Text_Enable", u"1", u"chk_optl22", u"pTisztit"},
    {86, u"Optimizer", u"NoScript_Enable", u"1", u"chk_optl23", u"pTisztit"},
    {87, u"Optimizer", u"Comment_Remove", u"1", u"grp_optl7", u"pTisztit"},
    {89, u"Optimizer", u"Mutilation_Remove", u"1", u"grp_optl2", u"pTisztit"},
    {95, u"Spell", u"DictonaryName", u"-1", u"", u"pspell"},
    {97, u"Spell", u"HyphenationName", u"-1", u"", u"pspell"},
    {100, u"Editor", u"SpecialChars", u"0", u"", u""},
    {109, u"TXT2HTML", u"Title", u"", u"1.grp_txttohtml1", u"pkonvert"},
    {110, u"TXT2HTML", u"FileName", u"", u"1.grp_txttohtml2", u"pkonvert"},
    {111, u"TXT2HTML", u"FirstXChar", u"", u"1.chk_txttohtml2", u"pkonvert"},
    {112, u"TXT2HTML", u"TitleText", u"", u"1.chk_txttohtml3", u"pkonvert"},
    {113, u"TXT2HTML", u"File", u"", u"1.chk_txttohtml8", u"pkonvert"},
    {114, u"TXT2HTML", u"Capital", u"", u"1.chk_txttohtml9", u"pkonvert"},
    {115, u"TXT2HTML", u"HR", u"", u"1.grp_txttohtml4", u"pkonvert"},
    {116, u"TXT2HTML", u"HRParam", u"", u"1.chk_txttohtml5", u"pkonvert"},
    {117, u"TXT2HTML", u"HRCount", u"", u"1.edt_txttohtml4", u"pkonvert"},
    {118, u"TXT2HTML", u"HRParams", u"", u"1.edt_txttohtml2", u"pkonvert"},
    {119, u"TXT2HTML", u"HrefParam", u"", u"1.edt_txttohtml5", u"pkonvert"},
    {120, u"TXT2HTML", u"EmailChar", u"", u"1.edt_txttohtml6", u"pkonvert"},
    {121, u"TXT2HTML", u"Href", u"", u"1.grp_txttohtml5", u"pkonvert"},
    {122, u"TXT2HTML", u"Pre", u"", u"1.chk_txttohtml03", u"pkonvert"},
    {123, u"TXT2HTML", u"CharConvert", u"", u"1.grp_txttohtml9", u"pkonvert"},
    {124, u"TXT2HTML", u"Space2nbsp", u"", u"1.chk_txttohtml6", u"pkonvert"},
    {125, u"TXT2HTML", u"PreView", u"", u"1.chk_convertpopup", u"pkonvert"},
    {126, u"TXT2HTML", u"OverWrite", u"", u"1.chk_convertoverwrite", u"pkonvert"},
    {127, u"TXT2HTML", u"CodeCompact", u"", u"1.chk_txttohtml21", u"pkonvert"},
    {128, u"TXT2HTML", u"HtmlBorder", u"", u"1.chk_txttohtml22", u"pkonvert"},
    {129, u"TXT2HTML", u"AfterOpen", u"", u"1.grp_txttohtml8", u"pkonvert"},
    {130, u"TXT2HTML", u"OpenDefault", u"", u"1.chk_txttohtml26", u"pkonvert"},
    {131, u"TXT2HTML", u"Template", u"", u"1.grp_txttohtml10", u"pkonvert"},
    {132, u"HTML2TXT", u"Header", u"", u"1.grp_convertoption2", u"pkonvert"},
    {133, u"HTML2TXT", u"HeaderBR", u"", u"1.grp_convertoption3", u"pkonvert"},
    {134, u"HTML2TXT", u"Head", u"", u"1.chk_convertopt6", u"pkonvert"},
    {135, u"HTML2TXT", u"Script", u"", u"1.chk_convertopt1", u"pkonvert"},
    {136, u"HTML2TXT", u"PHP", u"", u"1.chk_convertopt2", u"pkonvert"},
    {137, u"HTML2TXT", nullptr, u"", u"1.chk_convertopt3", u"pkonvert"},
    {138, u"HTML2TXT", u"Title", u"", u"1.grp_convertoption4", u"pkonvert"},
    {139, u"HTML2TXT", u"Space", u"", u"1.chk_convertopt5", u"pkonvert"},
    {140, u"HTML2TXT", u"BR", u"", u"1.chk_convertopt4", u"pkonvert"},
    {141, u"HTML2TXT", u"OpenDefault", u"", u"1.chk_convertopt7", u"pkonvert"},
    {145, u"Style", u"RightWidth", u"151", u"pcss4", u"pcss4"},
    {146, u"Style", u"LeftHeight", u"100", u"lcss", u"lcss"},
    {150, u"Spell", u"UseMenu", u"1", u"", u"pspell"},
    {152, u"CompPalette", u"SavePage", u"1", u"", u"150"},
    {154, u"CompPalette", u"Visible", u"1", u"", u""},
    {164, u"Ruler", u"MoveCur", u"1", u"", u""},
    {165, u"Optimizer", u"Separator", u"0", u"chk_optl26", u"pTisztit"},
    {166, u"Optimizer", u"SeparatorChar", u"", u"edtoptl6", u"pTisztit"},
    {172, u"Edithelp", u"AutoCompletionParamDelimiter", nullptr, u"edthtmlhelp2", u""},
    {175, u"Optimizer", u"TargetDir", nullptr, u"edtoptl1", u"pTisztit"},
    {178, u"CompPalette", u"Visible_Basic", u"1", u"", u""},
    {179, u"Pattern", u"Width", u"345", u"", u""},
    {180, u"Pattern", u"Height", u"215", u"", u""},
    {181, u"Pattern", u"WordWrap", u"0", u"", u""},
    {185, u"MenuBuilder", u"Width", u"570", u"", u""},
    {186, u"MenuBuilder", u"Height", u"500", u"", u""},
    {187, u"MenuBuilder", u"SaveInitialDir", nullptr, u"", u""},
    {188, u"MenuBuilder", u"OpenInitialDir", nullptr, u"", u""},
    {189, u"Program", u"PicEditor", nullptr, u"edt_opt3", u"155"},
    {195, u"Editor", u"HelpMode", u"1", u"", u""},
    {196, u"Plugin", u"Dir", u"Modules\\Plugin", u"", u""},
    {198, u"Editor", u"ActualCHMFile", u"", u"", u""},
    {199, u"Program", u"ActualSourcePatternFile", nullptr, u"", u""},
    {209, u"Program", u"ActualSourcePatternFileValues", nullptr, u"", u""},
    {213, u"Tinymce", u"RestoreSpecChars", u"1", u"2.mi_tinymce1", u""},
    {214, u"Tinymce", u"CloseAfterInsert", u"0", u"2.mi_tinymce2", u""},
    {215, u"Tinymce", u"StayOnTop", u"1", u"2.mi_webhelpstayontop", u""},
    {225, u"Ruler", u"Width", u"560", u"", u""},
    {226, u"Ruler", u"Height", u"110", u"", u""},
    {227, u"Ruler", u"Zoomer", u"1", u"3.mi_ruler1", u""},
    {228, u"Ruler", u"Transparency", u"125", u"", u""},
    {229, u"ImageConvert", u"SavePath", nullptr, u"4.edtdir", u""},
    {230, u"ImageConvert", u"FileNamePrefix", u"", u"4.edt_screen1", u""},
    {231, u"ImageConvert", u"GIF_Enablesave", u"0", u"4.grp_screen2", u""},
    {232, u"ImageConvert", u"PNG_Enablesave", u"0", u"4.grp_screen4", u""},
    {233, u"ImageConvert", u"GIF_resize", u"0", u"4.chk_screen2", u""},
    {234, u"ImageConvert", u"PNG_resize", u"0", u"4.chkscreen5", u""},
    {235, u"ImageConvert", u"GIF_width", u"", u"4.edtscreen1", u""},
    {236, u"ImageConvert", u"GIF_height", u"", u"4.edtscreen2", u""},
    {237, u"ImageConvert", u"PNG_width", u"", u"4.edtscreen3", u""},
    {238, u"ImageConvert", u"PNG_height", u"", u"4.edtscreen4", u""},
    {239, u"ImageConvert", u"GIF_color", u"7", u"4.lstcolors", u""},
    {240, u"ImageConvert", u"ResizeifBigger", u"1", u"4.chk_screen6", u""},
    {241, u"Program", u"FixToolbars", u"0", u"", u""},
    {242, u"Editor", u"OnLineHelpKeywords", u"", u"", u""},
    {254, u"Program", u"Last_Space", u"lstspc0", u"", u""},
    {255, u"Download", u"SavePath", nullptr, u"edt_dwn1", u""},
    {256, u"Download", u"DomainSubDir", u"1", u"chk_dwn6", u""},
    {257, u"Download", u"OpenWith", u"2", u"", u""},
    {258, u"TextOperations", u"Width", u"711", u"", u""},
    {259, u"TextOperations", u"Height", u"451", u"", u""},
    {274, u"Editor", u"AutoHighlightWordatCursor", u"0", u"chk_hight2", u""},
    {275, u"Editor", u"AutoHighlightWordatCursorTimer", u"5", u"edt_opt6", u""},
    {276, u"Ruler", u"AutoHide", u"1", u"", u""},
    {278, u"TextDiff", u"DiffWidth", u"450", u"", u""},
    {279, u"Backup", u"Height", u"100", u"", u""},
    {280, u"Program", u"DateFormat", u"yyyy.mm.dd. hh:nn:ss", u"", u""},
    {285, u"Space", u"Save_SearchReplaces", u"1", u"chk_space3", u"pmunka"},
    {286, u"Space", u"Save_Toolbars", u"1", u"chk_space4", u"pmunka"},
    {287, u"Space", u"Save_ServersPages", u"1", u"chk_space6", u"pmunka"},
    {288, u"Space", u"Save_Colors", u"1", u"chk_space7", u"pmunka"},
    {289, u"Space", u"Save_ActiveFile", u"1", u"chk_space5", u"pmunka"},
    {290, u"Space", u"Save_LeftToolbar", u"1", u"chk_space8", u"pmunka"},
    {291, u"Program", u"CustomCompletionFile", nullptr, u"", u""},
    {293, u"FileManager", u"LoadedOperationOnClick", u"0", u"", u""},
    {295, u"CaptureVideo", u"ffmpegEXE", nullptr, u"4.edtscreen9", u""},
    {296, u"CaptureVideo", u"OutputFile", nullptr, u"4.edtscreen10", u""},
    {297, u"CaptureVideo", u"Window", u"1", u"", u""},
    {298, u"CaptureVideo", u"CustomSizeLeft", u"1", u"4.edtscreen5", u""},
    {299, u"CaptureVideo", u"CustomSizeTop", u"1", u"4.edtscreen6", u""},
    {300, u"CaptureVideo", u"CustomSizeRight", u"500", u"4.edtscreen7", u""},
    {301, u"CaptureVideo", u"CustomSizeBottom", u"500", u"4.edtscreen8", u""},
    {302, u"CaptureVideo", u"PufferDir", nullptr, u"4.edtpath", u""},
    {303, u"CaptureVideo", u"SaveFormat", u"0", u"", u""},
    {304, u"CaptureVideo", u"ShowLogKeypress", u"1", u"4.chk_screen20", u""},
    {305, u"CaptureVideo", u"HotKey", u"Ctrl+Shift+1", u"4.hotkey", u""},
    {306, u"ImageConvert", u"JPGQuality", u"60", u"4.edtjpg1", u""},
    {307, u"ImageConvert", u"FileIndex", u"1", u"4.edt_screen2", u""},
    {308, u"CaptureVideo", u"AutoVideoConvert", u"1", u"4.chk_screen11", u""},
    {309, u"CaptureVideo", u"AutoVideoOpen", u"1", u"4.chk_screen12", u""},
    {310, u"CaptureVideo", u"CommandLine",
     u"%FFMPEGEXEPATH% -r 6 -start_number 0 -i %IMAGEFILESPATH% -c:v libx264 -vf \"fps=25,format=yuv420p\" %OUTPUTVIDEOPATH%",
     u"4.edtcommandline", u""},
    {313, u"CaptureVideo", u"AskForSave", u"0", u"4.chk_screen13", u""},
    {314, u"CaptureVideo", u"ShowLog", u"1", u"4.chk_screen14", u""},
    {315, u"CaptureVideo", u"DeleteShoots", u"1", u"4.chk_screen15", u""},
    {316, u"CaptureVideo", u"ShowCursor", u"1", u"4.chk_screen16", u""},
    {317, u"EnctryptDecript", u"AutoOpen", u"1", u"chk_encrypt3", u""},
    {318, u"EnctryptDecript", u"AutoRename", u"1", u"chk_encrypt4", u""},
    {320, u"FileManager", u"ShowHidden", u"1", u"", u""},
    {321, u"FileManager", u"InsertPathMask", u"\\%s", u"", u""},
    {322, u"FileManager", u"InsertPathRelative", u"1", u"", u""},
    {323, u"FileManager", u"InsertStringDelimiter", u"'", u"", u""},
    {324, u"Ruler", u"Mask", u"$x$,$y$", u"", u""},
    {326, u"FileExport", u"File", u"Patterns\\exportcode.html", u"edtce1", u""},
    {329, u"HighLight", u"PreView", u"1", u"chk_high1", u""},
    {330, u"HighLight", u"OnlyPassedTypes", u"0", u"chk_high2", u""},
    {332, u"Reopen", u"ExistsOnlyinWindow", u"1", u"chk_reopen1", u""},
    {334, u"TextDiff", u"Add_Color", u"000077", u"", u""},
    {335, u"TextDiff", u"Modify_Color", u"007700", u"", u""},
    {336, u"TextDiff", u"Deleted_Color", u"770000", u"", u""},
    {338, u"Program", u"StoreNRVClipBoard", u"1", u"", u""},
    {339, u"Program", u"DisabledTips", u"", u"", u""},
    {345, u"UsedActions", u"PanelWidth", u"300", u"", u""},
    {346, u"UsedActions", u"ActivePage", u"0", u"", u""},
    {347, u"Remote", u"LogHeight", u"200", u"", u""},
    {348, u"Spell", u"AutomaticNext", u"1", u"", u""},
    {349, u"Filter", u"ColoredList", u"1", u"", u""},
    {350, u"Editor", u"ShowFilePreview", u"0", u"", u""},
    {351, u"Remote", u"RemoteFilesTempDir", u"RemoteFilesTemp", u"", u""},
    {352, u"Remote", u"DeleteLocalAfterClose", u"1", u"", u""},
    {353, u"Editor", u"BackupToolHeight", u"150", u"", u""},
    {357, u"ContentFormats", u"Active", u"0", u"", u""},
    {358, u"Display", u"Autopopup", u"1", u"", u""},
    {359, u"Program", u"TextSearchOpen", u"1", u"5.chk_search6", u""},
    {360, u"Program", u"TextSearchAutomaticClose", u"1", u"5.chk_search7", u""},
    {363, u"Overview", u"AutoJump", u"0", u"mi_overview2", u""},
    {365, u"Overview", u"Select", u"1", u"", u""},
    {367, u"Program", u"AutoRefreshDelay", u"200", u"", u""},
    {368, u"Program", u"AutoRefresh", u"0", u"", u""},
    {371, u"TextDiff", u"HighlightBegin", u"<|BC_nrv_program:>", u"", u""},
    {372, u"TextDiff", u"HighlightEnd", u"<|BC_nrv_program/>", u"", u""},
    {373, u"TextDiff", u"LineView", u"1", u"", u""},
    {379, u"Translate", u"SourceType", u"1", u"", u""},
    {380, u"Translate", u"SourceFile", u"", u"6.edtsource", u""},
    {381, u"Translate", u"DestinationFile", u"", u"6.edtdest", u""},
    {382, u"Translate", u"AutosaveInterval", u"60", u"", u""},
    {383, u"Translate", u"AutoCommit", u"1", u"6.chkautocommit", u""},
    {384, u"Translate", u"Left", u"200", u"", u""},
    {385, u"Translate", u"Top", u"200", u"", u""},
    {386, u"Translate", u"Width", u"500", u"", u""},
    {387, u"Translate", u"Height", u"500", u"", u""},
    {388, u"Translate", u"LanguageFrom", u"", u"", u""},
    {389, u"Translate", u"LanguageTo", u"", u"", u""},
    {391, u"FindFiles", u"CaseSensitive", u"0", u"chk_search14", u""},
    {392, u"FindFiles", u"Whole", u"0", u"chk_search15", u""},
    {393, u"FindFiles", u"OpenedCheck", u"1", u"chk_search6", u""},
    {394, u"FindFiles", u"AutoHidePanel", u"1", u"chk_search7", u""},
    {396, u"FindFiles", u"CheckBackup", u"0", u"chk_search16", u""},
    {398, u"CMDLine", u"CommandPrefix", u"/bin/sh -c", u"", u""},
    {399, u"CMDLine", u"ShowWindow", u"0", u"", u""},
    {400, u"CMDLine", u"ConvertOEM", u"1", u"", u""},
    {401, u"Program", u"AutoRefreshWindows", u"1111111111", u"", u""},
    {402, u"Math", u"Mask", u" =$Result$", u"", u""},
    {403, u"Program", u"SaveResult", u"1", u"1.chk_find9", u"pCserel"},
    {404, u"Program", u"AutoCloseReplaceAll", u"1", u"1.chk_find10", u"pCserel"},
    {405, u"Print", u"SetMargins", u"0", u"grp_print3", u"pnyomtatas"},
    {406, u"Print", u"Gutter", u"0", u"edtprint15", u"pnyomtatas"},
    {407, u"Print", u"HeaderHeight", u"15", u"edtprint16", u"pnyomtatas"},
    {408, u"Print", u"FooterHeight", u"15", u"edtprint17", u"pnyomtatas"},
    {409, u"Print", u"HeaderInnerMargin", u"1", u"edtprint18", u"pnyomtatas"},
    {410, u"Print", u"HeaderLeftIndent", u"2", u"edtprint19", u"pnyomtatas"},
    {411, u"Print", u"HeaderRightIndent", u"2", u"edtprint20", u"pnyomtatas"},
    {412, u"Print", u"HighLighter", u"1", u"chk_print7", u"pnyomtatas"},
    {413, u"Print", u"LineNumberMargin", u"0", u"chk_print8", u"pnyomtatas"},
    {414, u"Edithelp", u"OpenTagPopupShowDelay", u"50", u"edthtmlhelp1", u""},
    {415, u"Edithelp", u"HighlightOpenEndTags", u"1", u"chk_htmlhelp1", u""},
    {416, u"Edithelp", u"InsertEndTag", u"1", u"chk_htmlhelp2", u""},
    {417, u"Edithelp", u"ShowCustomWordsInCompletionList", u"1", u"chk_htmlhelp3", u""},
    {418, u"CompPalette", u"ActivePageIndex", u"0", u"", u""},
    {419, u"Favorites", u"ActiveNode", u"", u"", u""},
    {420, u"Program", u"AutoCloseNext", u"1", u"1.chk_find11", u"pCserel"},
    {422, u"Program", u"AutomaticJumpTestView", u"1", u"", u""},
    {423, u"Edithelp", u"OpenTagPopupShow", u"1", u"chk_htmlhelp5", u""},
    {425, u"Program", u"ActualFixed", u"0", u"", u""},
    {427, u"Edithelp", u"ShowKeywordsInCompletionList", u"1", u"chk_htmlhelp6", u""},
    {428, u"Overview", u"GroupedView", u"0", u"", u""},
    {429, u"FileManager", u"Path", nullptr, u"", u""},
    {430, u"Program", u"SFSP", u"0", u"", u""},
    {431, u"Edithelp", u"InsertEndTagWithTab", u"1", u"chk_htmlhelp7", u""},
    {432, u"Edithelp", u"OnlineHelpPagePlace", u"0", u"", u""},
    {433, u"FileManager", u"AutoRefresh", u"1", u"", u""},
    {434, u"FileManager", u"InsertPathWithURL", u"1", u"", u""},
    {435, u"RunnedProcess", u"AlwaysShowLog", u"0", u"", u""},
    {437, u"Webbrowser", u"Size", u"Max", u"", u""},
    {438, u"Webbrowser", u"WheelSize", u"16", u"", u""},
    {439, u"Program", u"AutoRefreshWindow", nullptr, u"", u""},
    {440, u"ImageConvert", u"JPG_resize", u"0", u"4.chkscreen12", u""},
    {441, u"ImageConvert", u"JPG_width", u"", u"4.edtscreen12", u""},
    {442, u"ImageConvert", u"JPG_height", u"", u"4.edtscreen11", u""},
    {443, u"Tidy", u"OnlyResult", u"checking", u"", u""},
    {444, u"Tidy", u"Actual", u"checking", u"", u""},
    {445, u"Tidy", u"Filemodify_command", u"%stidy.exe -config %s -f %s -o %s %s", u"", u""},
    {446, u"CaptureVideo", u"AutoRun", u"1", u"4.chk_screen18", u""},
    {447, u"CaptureVideo", u"DeletePrev", u"1", u"4.chk_screen19", u""},
    {448, u"Imagemap", u"DarkColor", u"0", u"", u""},
    {449, u"Program", u"CaseAuto", u"0", u"1.chk_find12", u"pCserel"},
    {451, u"Program", u"LastUpdateTry", nullptr, u"", u""},
    {452, u"Program", u"ShowToolCaption", u"1", u"", u""},
    // The download centre's server (its address ends with "/") and the base64 Ed25519 key
    // that signs the server's component manifest; without a key nothing is installed.
    {470, u"Update", u"Server", u"https://update.norvane.hu/", u"", u""},
    {471, u"Update", u"PublicKey", u"", u"", u""},
    // The HTTPS address of the text translation service (its key lives in the secret store).
    {472, u"Translate", u"ServiceUrl", u"", u"", u""},
};

QString dataFolder()
{
    QString d = ProgramFolders::dataDir();
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

QString paletteHex(QPalette::ColorRole role)
{
    const QPalette pal = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::palette() : QPalette();
    const QColor c = pal.color(QPalette::Active, role);
    return colorToHtmlHex(c.red() + c.green() * 256 + c.blue() * 65536);
}
} // namespace

QList<DeclaredSetting> settingRows(const QList<const OptionsPageDeclaration*>& pages)
{
    QList<DeclaredSetting> rows;
    for (const SettingDecl& d : kTable)
        rows.append({d.number, QString::fromUtf16(d.section), d.key ? QString::fromUtf16(d.key) : QString(), d.def,
                     QString::fromUtf16(d.control), QString::fromUtf16(d.pageTag)});
    for (const OptionsPageDeclaration* page : pages) {
        for (const OptionLine& line : page->lines) {
            if (!line.setting)
                continue;
            const QString control = line.control.name ? QString::fromLatin1(line.control.name) : QString();
            const QString tag = line.pageTag ? QString::fromUtf16(line.pageTag) : QString::number(page->word);
            rows.append({int(*line.setting), QString::fromUtf16(line.section), QString::fromUtf16(line.key), line.def, control, tag});
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const DeclaredSetting& a, const DeclaredSetting& b) { return a.number < b.number; });
    return rows;
}

QString scrambledFileHeader()
{
    // Imitates the first bytes of an executable, with blanks where it has zero bytes.
    static const char16_t codes[] = {0x4D, 0x5A, 0x50, 0x20, 0x02, 0x20, 0x20, 0x20, 0x04, 0x20, 0x0F, 0x20, 0x02D9, 0x02D9, 0x20,
                                     0x20, 0xB8, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x40, 0x20, 0x1A, 0x20,   0x20,   0x20,
                                     0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x33, 0x65, 0x66, 0x5D, 0x2E, 0x32,   0x20,   0x20,
                                     0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x01, 0x20, 0x20,   0x015F, 0x10,
                                     0x20, 0x0E, 0x1F, 0xB4, 0x09, 0xCD, 0x21, 0xB8, u'N', u'R', u'V'};
    return QString::fromUtf16(codes, std::size(codes));
}

QString computedKey(int number, const SettingsTableContext& ctx)
{
    if (number == 137)
        return ctx.template35.isEmpty() ? QStringLiteral("<!--") : ctx.template35;
    return {};
}

QString computedDefault(int number)
{
    switch (number) {
    case 16:
        return paletteHex(QPalette::Base); // window background
    case 51:
        return paletteHex(QPalette::Text); // window text
    case 88:
        return paletteHex(QPalette::Button); // button face
    case 105:
    case 374:
        return paletteHex(QPalette::Mid); // active border
    case 107:
        return paletteHex(QPalette::Highlight);
    case 108:
        return paletteHex(QPalette::HighlightedText);
    case 68:
        return QLatin1String("$File$ - ") + nrv::texts().word(114) + QLatin1String(": $Date$");
    case 71:
        return QLatin1String("$PathFile$ - ") + nrv::texts().word(115) + QLatin1String(": $FileDate$");
    case 76:
        return nrv::texts().general(228);
    case 83:
        return fillPlaces(nrv::texts().general(231), QStringLiteral("Norvane"));
    case 172:
        return QStringLiteral("\"");
    case 175:
        return dataFolder() + QLatin1String("Projects/ToWeb");
    case 187:
    case 188:
        return dataFolder() + QLatin1String("Patterns");
    case 189: {
        // The image editor of the desktop, when one is installed.
        for (const char* prog : {"gimp", "pinta", "kolourpaint"}) {
            const QString p = QStandardPaths::findExecutable(QLatin1String(prog));
            if (!p.isEmpty())
                return p;
        }
        return {};
    }
    case 199:
        return dataFolder() + QLatin1String("Patterns/default.src");
    case 209:
        return dataFolder() + QLatin1String("Patterns/default_parvalues.src");
    case 229:
    case 255:
    case 429:
        return dataFolder();
    case 291:
        return dataFolder() + QLatin1String("Patterns/customwords.cus");
    case 295:
        return dataFolder() + QLatin1String("Modules/FFmpeg/ffmpeg.exe");
    case 296:
        return dataFolder() + QLatin1String("Modules/FFmpeg/output.mp4");
    case 302:
        return dataFolder() + QLatin1String("CaptureVideo/");
    case 344:
        return scrambledFileHeader();
    case 354:
        return QStringLiteral("http:// https:// news:// news: gopher:// prospero:// nntp:// ftp:// wais:// telnet:// www.");
    case 375:
        return QStringLiteral(",.:;+!?<>[]{}|^`'\"%/\\=()*\u00A7~@#$&");
    case 439:
        return QStringLiteral("11111");
    case 451: {
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        return exe.lastModified().toString(QStringLiteral("yyyyMMdd"));
    }
    default:
        return {};
    }
}

QString platformDefault(int number, const QString& tableDefault)
{
    // Line ends of Linux text files.
    if (number == 157)
        return QStringLiteral("LF");
    // Relative paths below the data folder take the system's separator.
    switch (number) {
    case 29:
    case 30:
    case 149:
    case 191:
    case 196:
    case 326:
        return QString(tableDefault).replace(QLatin1Char('\\'), QLatin1Char('/'));
    default:
        return tableDefault;
    }
}

void declareSettings(SettingsGrid& grid, const QList<const OptionsPageDeclaration*>& pages, const SettingsTableContext& ctx)
{
    const QList<DeclaredSetting> rows = settingRows(pages);
    int count = grid.rowCount();
    for (const DeclaredSetting& d : rows)
        count = std::max(count, d.number + 1);
    grid.reserveRows(count);
    for (const DeclaredSetting& d : rows) {
        const QString key = d.key.isNull() ? computedKey(d.number, ctx) : d.key;
        const QString def = d.def ? platformDefault(d.number, QString::fromUtf16(d.def)) : computedDefault(d.number);
        grid.declare(d.number, def, d.pageTag, d.control, d.section, key);
    }
}
