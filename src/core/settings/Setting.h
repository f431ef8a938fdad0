#pragma once
// Every numbered setting by name. A name is its settings-file section and key; the value is the
// setting's number, which is the row of the settings grid and what stored files and translations
// refer to. The settings table (SettingsTable.cpp) holds the defaults; a test checks that the
// two agree.
enum class Setting : int {
    MarginV = 0,                                       // [Margin] V = "1"
    MarginC = 1,                                       // [Margin] C = "1"
    MarginZ = 2,                                       // [Margin] Z = "0"
    MarginL = 3,                                       // [Margin] L = "0"
    MarginD = 4,                                       // [Margin] D = "3"
    ProgramCustomProgramColor = 5,                     // [Program] CustomProgramColor = "0"
    ProgramAlert = 6,                                  // [Program] Alert = "1"
    ProgramBrowse = 7,                                 // [Program] Browse = "1"
    NotesFile = 9,                                     // [Notes] File = "notes.ini"
    ProgramWebPages = 10,                              // [Program] WebPages = "0"
    ProgramIEMenu = 11,                                // [Program] IEMenu = "0"
    EditorGroupUndo = 14,                              // [Editor] GroupUndo = "1"
    EditorBGColor = 15,                                // [Editor] BGColor = "1"
    ProgramColorBackground = 16,                       // [Program] Color_Background
    EditorHighLight = 17,                              // [Editor] HighLight = "1"
    EditorFontName = 18,                               // [Editor] FontName = "Courier New"
    EditorFontSize = 19,                               // [Editor] FontSize = "10"
    EditorFontStyle = 20,                              // [Editor] FontStyle = "0"
    EditorUndo = 21,                                   // [Editor] Undo = "5000"
    ProgramTips = 22,                                  // [Program] Tips = "0"
    ProgramCase = 24,                                  // [Program] Case = "0"
    ProgramWhole = 25,                                 // [Program] Whole = "0"
    ProgramConfim = 26,                                // [Program] Confim = "0"
    ProgramDown = 27,                                  // [Program] Down = "1"
    ProgramStartMode = 28,                             // [Program] StartMode = "0"
    SpellHunSpellDllPath = 29,                         // [Spell] HunSpellDllPath = "Modules\\Dict\\Hunspellx86.dll"
    SpellDictonaryPath = 30,                           // [Spell] DictonaryPath = "Modules\\Dict"
    ProgramTempFile = 31,                              // [Program] TempFile = "tmp"
    OptimizerLines = 33,                               // [Optimizer] Lines = "1"
    OptimizerEnter = 34,                               // [Optimizer] Enter = "1"
    OptimizerPre = 35,                                 // [Optimizer] Pre = "1"
    OptimizerMinusHtml = 36,                           // [Optimizer] -html = "1"
    OptimizerBody = 37,                                // [Optimizer] Body = "1"
    OptimizerHtmlMinus = 38,                           // [Optimizer] html- = "1"
    ProgramAutoReplace = 40,                           // [Program] AutoReplace = "1"
    ScriptsPack = 41,                                  // [Scripts] Pack = "0"
    ScriptsAlign = 42,                                 // [Scripts] Align = "1"
    ProgramTimeOut = 43,                               // [Program] TimeOut = "15"
    OptimizerSpace = 44,                               // [Optimizer] space = "0"
    OptimizerSpacea = 45,                              // [Optimizer] spacea = "1"
    ReopenCount = 50,                                  // [Reopen] count = "15"
    ProgramColorFont = 51,                             // [Program] Color_Font
    ProgramInfoByTab = 52,                             // [Program] InfoByTab = "1"
    EditorMouseWheel = 53,                             // [Editor] MouseWheel = "7"
    OptimizerPreview = 56,                             // [Optimizer] Preview = "1"
    OptimizerStrike = 57,                              // [Optimizer] Strike = "1"
    OptimizerFirstSpaces = 58,                         // [Optimizer] FirstSpaces = "1"
    OptimizerBackup = 59,                              // [Optimizer] Backup = "0"
    OptimizerOverwrite = 60,                           // [Optimizer] Overwrite = "0"
    OptimizerOpenFile = 61,                            // [Optimizer] OpenFile = "1"
    PrintLineNumber = 62,                              // [Print] LineNumber = "1"
    PrintColors = 63,                                  // [Print] Colors = "1"
    PrintLMargin = 64,                                 // [Print] LMargin = "15"
    PrintTMargin = 65,                                 // [Print] TMargin = "15"
    PrintRMargin = 66,                                 // [Print] RMargin = "15"
    PrintBMargin = 67,                                 // [Print] BMargin = "15"
    PrintLHeader = 68,                                 // [Print] LHeader
    PrintCHeader = 69,                                 // [Print] CHeader
    PrintRHeader = 70,                                 // [Print] RHeader
    PrintBHeader = 71,                                 // [Print] BHeader
    PrintLFooter = 72,                                 // [Print] LFooter
    PrintCFooter = 73,                                 // [Print] CFooter
    PrintRFooter = 74,                                 // [Print] RFooter
    PrintBFooter = 75,                                 // [Print] BFooter
    OptimizerNoScript = 76,                            // [Optimizer] NoScript
    OptimizerComment1 = 77,                            // [Optimizer] Comment_1 = "1"
    OptimizerComment2 = 78,                            // [Optimizer] Comment_2 = "1"
    OptimizerComment3 = 79,                            // [Optimizer] Comment_3 = "1"
    OptimizerComment4 = 80,                            // [Optimizer] Comment_4 = "1"
    ProgramTestView = 81,                              // [Program] TestView = "1"
    OptimizerBrCount = 82,                             // [Optimizer] BrCount = "0"
    OptimizerFirstLine = 83,                           // [Optimizer] FirstLine
    OptimizerText = 84,                                // [Optimizer] Text = "$source$"
    OptimizerTextEnable = 85,                          // [Optimizer] Text_Enable = "1"
    OptimizerNoScriptEnable = 86,                      // [Optimizer] NoScript_Enable = "1"
    OptimizerCommentRemove = 87,                       // [Optimizer] Comment_Remove = "1"
    ProgramColorFixed = 88,                            // [Program] Color_Fixed
    OptimizerMutilationRemove = 89,                    // [Optimizer] Mutilation_Remove = "1"
    EditorAutoBracket = 90,                            // [Editor] AutoBracket = "1"
    EditorBracketItems = 91,                           // [Editor] BracketItems = "(1)[1]{1}"
    ProgramLogging = 92,                               // [Program] Logging = "1"
    ModulesSaveWebAddress = 93,                        // [Modules] SaveWebAddress = "1"
    SpellDictonaryName = 95,                           // [Spell] DictonaryName = "-1"
    SpellHyphenationName = 97,                         // [Spell] HyphenationName = "-1"
    EditorAutoIndent = 98,                             // [Editor] AutoIndent = "1"
    EditorScrollPastEol = 99,                          // [Editor] ScrollPastEol = "1"
    EditorSpecialChars = 100,                          // [Editor] SpecialChars = "0"
    EditorTrimSpaces = 101,                            // [Editor] TrimSpaces = "0"
    EditorTabsToSpaces = 102,                          // [Editor] TabsToSpaces = "0"
    EditorTabSize = 103,                               // [Editor] TabSize = "7"
    EditorActiveLineColorEnable = 104,                 // [Editor] ActiveLineColorEnable = "0"
    EditorActiveLineColor = 105,                       // [Editor] ActiveLineColor
    EditorExtraLineSize = 106,                         // [Editor] ExtraLineSize = "0"
    EditorSelectBackcolor = 107,                       // [Editor] SelectBackcolor
    EditorSelectForecolor = 108,                       // [Editor] SelectForecolor
    TXT2HTMLTitle = 109,                               // [TXT2HTML] Title
    TXT2HTMLFileName = 110,                            // [TXT2HTML] FileName
    TXT2HTMLFirstXChar = 111,                          // [TXT2HTML] FirstXChar
    TXT2HTMLTitleText = 112,                           // [TXT2HTML] TitleText
    TXT2HTMLFile = 113,                                // [TXT2HTML] File
    TXT2HTMLCapital = 114,                             // [TXT2HTML] Capital
    TXT2HTMLHR = 115,                                  // [TXT2HTML] HR
    TXT2HTMLHRParam = 116,                             // [TXT2HTML] HRParam
    TXT2HTMLHRCount = 117,                             // [TXT2HTML] HRCount
    TXT2HTMLHRParams = 118,                            // [TXT2HTML] HRParams
    TXT2HTMLHrefParam = 119,                           // [TXT2HTML] HrefParam
    TXT2HTMLEmailChar = 120,                           // [TXT2HTML] EmailChar
    TXT2HTMLHref = 121,                                // [TXT2HTML] Href
    TXT2HTMLPre = 122,                                 // [TXT2HTML] Pre
    TXT2HTMLCharConvert = 123,                         // [TXT2HTML] CharConvert
    TXT2HTMLSpace2nbsp = 124,                          // [TXT2HTML] Space2nbsp
    TXT2HTMLPreView = 125,                             // [TXT2HTML] PreView
    TXT2HTMLOverWrite = 126,                           // [TXT2HTML] OverWrite
    TXT2HTMLCodeCompact = 127,                         // [TXT2HTML] CodeCompact
    TXT2HTMLHtmlBorder = 128,                          // [TXT2HTML] HtmlBorder
    TXT2HTMLAfterOpen = 129,                           // [TXT2HTML] AfterOpen
    TXT2HTMLOpenDefault = 130,                         // [TXT2HTML] OpenDefault
    TXT2HTMLTemplate = 131,                            // [TXT2HTML] Template
    HTML2TXTHeader = 132,                              // [HTML2TXT] Header
    HTML2TXTHeaderBR = 133,                            // [HTML2TXT] HeaderBR
    HTML2TXTHead = 134,                                // [HTML2TXT] Head
    HTML2TXTScript = 135,                              // [HTML2TXT] Script
    HTML2TXTPHP = 136,                                 // [HTML2TXT] PHP
    HTML2TXTComputed137 = 137,                         // [HTML2TXT] (computed)
    HTML2TXTTitle = 138,                               // [HTML2TXT] Title
    HTML2TXTSpace = 139,                               // [HTML2TXT] Space
    HTML2TXTBR = 140,                                  // [HTML2TXT] BR
    HTML2TXTOpenDefault = 141,                         // [HTML2TXT] OpenDefault
    StyleMask = 142,                                   // [Style] Mask = "class=$N$"
    StyleRightWidth = 145,                             // [Style] RightWidth = "151"
    StyleLeftHeight = 146,                             // [Style] LeftHeight = "100"
    EditorBorderChars = 147,                           // [Editor] BorderChars = "1"
    EditorBorderChar = 148,                            // [Editor] BorderChar = "'"
    ReferencesCHMHelpDir = 149,                        // [References] CHMHelpDir = "Modules\\Docs"
    SpellUseMenu = 150,                                // [Spell] UseMenu = "1"
    ProgramSkinFile = 151,                             // [Program] skinFile
    CompPaletteSavePage = 152,                         // [CompPalette] SavePage = "1"
    CompPaletteVisible = 154,                          // [CompPalette] Visible = "1"
    StyleCSSTestMask = 155,                            // [Style] CSSTestMask
    EditorUpperTag = 156,                              // [Editor] UpperTag = "0"
    EditorDefaultEOL = 157,                            // [Editor] Default_EOL = "CRLF"
    ProgramFileAssoc = 158,                            // [Program] FileAssoc = "htm|html|php|js|css|txt|xml|"
    NotesSelect = 159,                                 // [Notes] Select = "1"
    ModulesSlientError = 160,                          // [Modules] SlientError = "0"
    StyleFullName = 161,                               // [Style] FullName = "0"
    BrowserOpenWith = 163,                             // [Browser] OpenWith = "2"
    RulerMoveCur = 164,                                // [Ruler] MoveCur = "1"
    OptimizerSeparator = 165,                          // [Optimizer] Separator = "0"
    OptimizerSeparatorChar = 166,                      // [Optimizer] SeparatorChar
    StyleTestView = 167,                               // [Style] TestView = "1"
    EdithelpAutoCompletionParamDelimiter = 172,        // [Edithelp] AutoCompletionParamDelimiter
    OptimizerTargetDir = 175,                          // [Optimizer] TargetDir
    BracketHightLight = 176,                           // [Bracket] HightLight = "1"
    BracketColor = 177,                                // [Bracket] Color = "FF0000"
    CompPaletteVisibleBasic = 178,                     // [CompPalette] Visible_Basic = "1"
    PatternWidth = 179,                                // [Pattern] Width = "345"
    PatternHeight = 180,                               // [Pattern] Height = "215"
    PatternWordWrap = 181,                             // [Pattern] WordWrap = "0"
    EditorSearchTag = 182,                             // [Editor] SearchTag = "1"
    EditorSearchTagMask = 183,                         // [Editor] SearchTag_Mask = "</$tag$>"
    MenuBuilderWidth = 185,                            // [MenuBuilder] Width = "570"
    MenuBuilderHeight = 186,                           // [MenuBuilder] Height = "500"
    MenuBuilderSaveInitialDir = 187,                   // [MenuBuilder] SaveInitialDir
    MenuBuilderOpenInitialDir = 188,                   // [MenuBuilder] OpenInitialDir
    ProgramPicEditor = 189,                            // [Program] PicEditor
    ReferencesReferenceListDir = 191,                  // [References] ReferenceListDir = "Modules\\Offline_Docs"
    ReferencesTruncate = 192,                          // [References] Truncate = "1"
    ReferencesLowerCase = 193,                         // [References] LowerCase = "1"
    ReferencesDelete = 194,                            // [References] !Delete = "1"
    EditorHelpMode = 195,                              // [Editor] HelpMode = "1"
    PluginDir = 196,                                   // [Plugin] Dir = "Modules\\Plugin"
    EditorActualCHMFile = 198,                         // [Editor] ActualCHMFile
    ProgramActualSourcePatternFile = 199,              // [Program] ActualSourcePatternFile
    EditorPatterntoSelText = 200,                      // [Editor] PatterntoSelText = "1"
    ProgramDelTmpOnAppAct = 201,                       // [Program] DelTmpOnAppAct = "1"
    ProgramActualSourcePatternFileValues = 209,        // [Program] ActualSourcePatternFileValues
    ProgramLoggingAlert = 210,                         // [Program] Logging_alert = "1"
    ProgramLoggingGroup = 211,                         // [Program] Logging_group = "0"
    ProgramBackupWhenUpdate = 212,                     // [Program] BackupWhenUpdate = "1"
    TinymceRestoreSpecChars = 213,                     // [Tinymce] RestoreSpecChars = "1"
    TinymceCloseAfterInsert = 214,                     // [Tinymce] CloseAfterInsert = "0"
    TinymceStayOnTop = 215,                            // [Tinymce] StayOnTop = "1"
    ProgramWindowsFont = 222,                          // [Program] Windows_Font = "Tahoma"
    ProgramWindowsFontSize = 223,                      // [Program] Windows_FontSize = "8"
    ProgramWindowsFontStyle = 224,                     // [Program] Windows_FontStyle = "0"
    RulerWidth = 225,                                  // [Ruler] Width = "560"
    RulerHeight = 226,                                 // [Ruler] Height = "110"
    RulerZoomer = 227,                                 // [Ruler] Zoomer = "1"
    RulerTransparency = 228,                           // [Ruler] Transparency = "125"
    ImageConvertSavePath = 229,                        // [ImageConvert] SavePath
    ImageConvertFileNamePrefix = 230,                  // [ImageConvert] FileNamePrefix
    ImageConvertGIFEnablesave = 231,                   // [ImageConvert] GIF_Enablesave = "0"
    ImageConvertPNGEnablesave = 232,                   // [ImageConvert] PNG_Enablesave = "0"
    ImageConvertGIFResize = 233,                       // [ImageConvert] GIF_resize = "0"
    ImageConvertPNGResize = 234,                       // [ImageConvert] PNG_resize = "0"
    ImageConvertGIFWidth = 235,                        // [ImageConvert] GIF_width
    ImageConvertGIFHeight = 236,                       // [ImageConvert] GIF_height
    ImageConvertPNGWidth = 237,                        // [ImageConvert] PNG_width
    ImageConvertPNGHeight = 238,                       // [ImageConvert] PNG_height
    ImageConvertGIFColor = 239,                        // [ImageConvert] GIF_color = "7"
    ImageConvertResizeifBigger = 240,                  // [ImageConvert] ResizeifBigger = "1"
    ProgramFixToolbars = 241,                          // [Program] FixToolbars = "0"
    EditorOnLineHelpKeywords = 242,                    // [Editor] OnLineHelpKeywords
    ProgramUpdateAtStart = 243,                        // [Program] UpdateAtStart = "1"
    CMDLineLineCount = 244,                            // [CMDLine] LineCount = "150"
    CMDLineLineColor = 245,                            // [CMDLine] LineColor = "1"
    WordCompletionHotKey = 246,                        // [WordCompletion] HotKey = "Ctrl+Space"
    ProgramToolBarSkin = 249,                          // [Program] ToolBarSkin = "Default"
    ReferencesSelectAfterInsert = 250,                 // [References] SelectAfterInsert = "1"
    ReferencesSearchedText = 251,                      // [References] SearchedText = "1"
    ProgramLoggingBlink = 253,                         // [Program] Logging_blink = "1"
    ProgramLastSpace = 254,                            // [Program] Last_Space = "lstspc0"
    DownloadSavePath = 255,                            // [Download] SavePath
    DownloadDomainSubDir = 256,                        // [Download] DomainSubDir = "1"
    DownloadOpenWith = 257,                            // [Download] OpenWith = "2"
    TextOperationsWidth = 258,                         // [TextOperations] Width = "711"
    TextOperationsHeight = 259,                        // [TextOperations] Height = "451"
    ProgramDrawTab = 260,                              // [Program] DrawTab = "0"
    ProgramDrawMainScreen = 261,                       // [Program] DrawMainScreen = "0"
    NotesInfo = 262,                                   // [Notes] Info = "1"
    ProgramLockFiles = 263,                            // [Program] LockFiles = ".~lock.|#"
    ProgramLockFile = 264,                             // [Program] LockFile = ".~lock.|#"
    ProgramLockFileCreateMode = 265,                   // [Program] LockFileCreateMode = "2"
    BackupAutobackup = 266,                            // [Backup] Autobackup = "1"
    BackupDir = 267,                                   // [Backup] Dir = "Backup"
    BackupInterval = 268,                              // [Backup] Interval = "10"
    DisplayHeader = 269,                               // [Display] Header = "<$date$ $filename$>"
    ProgramALTJump = 270,                              // [Program] ALT+Jump = "1"
    BackupExceptions = 271,                            // [Backup] Exceptions
    EditorTextToLog = 273,                             // [Editor] TextToLog = "1"
    EditorAutoHighlightWordatCursor = 274,             // [Editor] AutoHighlightWordatCursor = "0"
    EditorAutoHighlightWordatCursorTimer = 275,        // [Editor] AutoHighlightWordatCursorTimer = "5"
    RulerAutoHide = 276,                               // [Ruler] AutoHide = "1"
    ProgramFreeMemoryOnClose = 277,                    // [Program] FreeMemoryOnClose = "1"
    TextDiffDiffWidth = 278,                           // [TextDiff] DiffWidth = "450"
    BackupHeight = 279,                                // [Backup] Height = "100"
    ProgramDateFormat = 280,                           // [Program] DateFormat = "yyyy.mm.dd. hh:nn:ss"
    BackupCreateLast = 281,                            // [Backup] CreateLast = "1"
    BackupCreateLastInterval = 282,                    // [Backup] CreateLastInterval = "5"
    ProgramLockFileContent = 284,                      // [Program] LockFileContent
    SpaceSaveSearchReplaces = 285,                     // [Space] Save_SearchReplaces = "1"
    SpaceSaveToolbars = 286,                           // [Space] Save_Toolbars = "1"
    SpaceSaveServersPages = 287,                       // [Space] Save_ServersPages = "1"
    SpaceSaveColors = 288,                             // [Space] Save_Colors = "1"
    SpaceSaveActiveFile = 289,                         // [Space] Save_ActiveFile = "1"
    SpaceSaveLeftToolbar = 290,                        // [Space] Save_LeftToolbar = "1"
    ProgramCustomCompletionFile = 291,                 // [Program] CustomCompletionFile
    WordCompletionAutoCompletion = 292,                // [WordCompletion] AutoCompletion = "1"
    FileManagerLoadedOperationOnClick = 293,           // [FileManager] LoadedOperationOnClick = "0"
    CaptureVideoFfmpegEXE = 295,                       // [CaptureVideo] ffmpegEXE
    CaptureVideoOutputFile = 296,                      // [CaptureVideo] OutputFile
    CaptureVideoWindow = 297,                          // [CaptureVideo] Window = "1"
    CaptureVideoCustomSizeLeft = 298,                  // [CaptureVideo] CustomSizeLeft = "1"
    CaptureVideoCustomSizeTop = 299,                   // [CaptureVideo] CustomSizeTop = "1"
    CaptureVideoCustomSizeRight = 300,                 // [CaptureVideo] CustomSizeRight = "500"
    CaptureVideoCustomSizeBottom = 301,                // [CaptureVideo] CustomSizeBottom = "500"
    CaptureVideoPufferDir = 302,                       // [CaptureVideo] PufferDir
    CaptureVideoSaveFormat = 303,                      // [CaptureVideo] SaveFormat = "0"
    CaptureVideoShowLogKeypress = 304,                 // [CaptureVideo] ShowLogKeypress = "1"
    CaptureVideoHotKey = 305,                          // [CaptureVideo] HotKey = "Ctrl+Shift+1"
    ImageConvertJPGQuality = 306,                      // [ImageConvert] JPGQuality = "60"
    ImageConvertFileIndex = 307,                       // [ImageConvert] FileIndex = "1"
    CaptureVideoAutoVideoConvert = 308,                // [CaptureVideo] AutoVideoConvert = "1"
    CaptureVideoAutoVideoOpen = 309,                   // [CaptureVideo] AutoVideoOpen = "1"
    CaptureVideoCommandLine = 310,                     // [CaptureVideo] CommandLine
    CaptureVideoAskForSave = 313,                      // [CaptureVideo] AskForSave = "0"
    CaptureVideoShowLog = 314,                         // [CaptureVideo] ShowLog = "1"
    CaptureVideoDeleteShoots = 315,                    // [CaptureVideo] DeleteShoots = "1"
    CaptureVideoShowCursor = 316,                      // [CaptureVideo] ShowCursor = "1"
    EnctryptDecriptAutoOpen = 317,                     // [EnctryptDecript] AutoOpen = "1"
    EnctryptDecriptAutoRename = 318,                   // [EnctryptDecript] AutoRename = "1"
    FileManagerShowHidden = 320,                       // [FileManager] ShowHidden = "1"
    FileManagerInsertPathMask = 321,                   // [FileManager] InsertPathMask = "\\%s"
    FileManagerInsertPathRelative = 322,               // [FileManager] InsertPathRelative = "1"
    FileManagerInsertStringDelimiter = 323,            // [FileManager] InsertStringDelimiter = "'"
    RulerMask = 324,                                   // [Ruler] Mask = "$x$,$y$"
    ProgramAutomaticLoadLastBackup = 325,              // [Program] AutomaticLoadLastBackup = "1"
    FileExportFile = 326,                              // [FileExport] File = "Patterns\\exportcode.html"
    ProgramAutomaticLoadNotFromBackup = 327,           // [Program] AutomaticLoadNotFromBackup = "1"
    ProgramAutomaticLoadNotProgramFiles = 328,         // [Program] AutomaticLoadNotProgramFiles = "1"
    HighLightPreView = 329,                            // [HighLight] PreView = "1"
    HighLightOnlyPassedTypes = 330,                    // [HighLight] OnlyPassedTypes = "0"
    ReopenExistsOnlyinWindow = 332,                    // [Reopen] ExistsOnlyinWindow = "1"
    ProgramUpdateHistoryifNeed = 333,                  // [Program] UpdateHistoryifNeed = "1"
    TextDiffAddColor = 334,                            // [TextDiff] Add_Color = "000077"
    TextDiffModifyColor = 335,                         // [TextDiff] Modify_Color = "007700"
    TextDiffDeletedColor = 336,                        // [TextDiff] Deleted_Color = "770000"
    ProgramTipDelay = 337,                             // [Program] TipDelay = "7"
    ProgramStoreNRVClipBoard = 338,                    // [Program] StoreNRVClipBoard = "1"
    ProgramDisabledTips = 339,                         // [Program] DisabledTips
    UsedActionsStoreFile = 342,                        // [UsedActions] StoreFile = "1"
    UsedActionsFile = 343,                             // [UsedActions] File = "usedactions.lst"
    ProgramSecretedFileHeader = 344,                   // [Program] SecretedFileHeader
    UsedActionsPanelWidth = 345,                       // [UsedActions] PanelWidth = "300"
    UsedActionsActivePage = 346,                       // [UsedActions] ActivePage = "0"
    RemoteLogHeight = 347,                             // [Remote] LogHeight = "200"
    SpellAutomaticNext = 348,                          // [Spell] AutomaticNext = "1"
    FilterColoredList = 349,                           // [Filter] ColoredList = "1"
    EditorShowFilePreview = 350,                       // [Editor] ShowFilePreview = "0"
    RemoteRemoteFilesTempDir = 351,                    // [Remote] RemoteFilesTempDir = "RemoteFilesTemp"
    RemoteDeleteLocalAfterClose = 352,                 // [Remote] DeleteLocalAfterClose = "1"
    EditorBackupToolHeight = 353,                      // [Editor] BackupToolHeight = "150"
    EditorHyperLinkBrowserPrefixes = 354,              // [Editor] HyperLinkBrowserPrefixes
    EditorHyperLinkExecPrefixes = 355,                 // [Editor] HyperLinkExecPrefixes = "thunderlink://"
    ContentFormatsActive = 357,                        // [ContentFormats] Active = "0"
    DisplayAutopopup = 358,                            // [Display] Autopopup = "1"
    ProgramTextSearchOpen = 359,                       // [Program] TextSearchOpen = "1"
    ProgramTextSearchAutomaticClose = 360,             // [Program] TextSearchAutomaticClose = "1"
    OverviewAutoJump = 363,                            // [Overview] AutoJump = "0"
    ProgramColoredControls = 364,                      // [Program] ColoredControls = "1"
    OverviewSelect = 365,                              // [Overview] Select = "1"
    ProgramAutoRefreshDelay = 367,                     // [Program] AutoRefreshDelay = "200"
    ProgramAutoRefresh = 368,                          // [Program] AutoRefresh = "0"
    ProgramFontColorHighlighted = 370,                 // [Program] FontColorHighlighted = "BF0000"
    TextDiffHighlightBegin = 371,                      // [TextDiff] HighlightBegin = "<|BC_nrv_program:>"
    TextDiffHighlightEnd = 372,                        // [TextDiff] HighlightEnd = "<|BC_nrv_program/>"
    TextDiffLineView = 373,                            // [TextDiff] LineView = "1"
    ProgramColorActive = 374,                          // [Program] Color_Active
    EditorTextDelimiterChars = 375,                    // [Editor] TextDelimiterChars
    ProgramInfoColor = 376,                            // [Program] Info_Color = "00FF00"
    ProgramWarningColor = 377,                         // [Program] Warning_Color = "FFFF00"
    ProgramErrorColor = 378,                           // [Program] Error_Color = "FF0000"
    TranslateSourceType = 379,                         // [Translate] SourceType = "1"
    TranslateSourceFile = 380,                         // [Translate] SourceFile
    TranslateDestinationFile = 381,                    // [Translate] DestinationFile
    TranslateAutosaveInterval = 382,                   // [Translate] AutosaveInterval = "60"
    TranslateAutoCommit = 383,                         // [Translate] AutoCommit = "1"
    TranslateLeft = 384,                               // [Translate] Left = "200"
    TranslateTop = 385,                                // [Translate] Top = "200"
    TranslateWidth = 386,                              // [Translate] Width = "500"
    TranslateHeight = 387,                             // [Translate] Height = "500"
    TranslateLanguageFrom = 388,                       // [Translate] LanguageFrom
    TranslateLanguageTo = 389,                         // [Translate] LanguageTo
    ProgramDarkmode = 390,                             // [Program] Darkmode = "0"
    FindFilesCaseSensitive = 391,                      // [FindFiles] CaseSensitive = "0"
    FindFilesWhole = 392,                              // [FindFiles] Whole = "0"
    FindFilesOpenedCheck = 393,                        // [FindFiles] OpenedCheck = "1"
    FindFilesAutoHidePanel = 394,                      // [FindFiles] AutoHidePanel = "1"
    EditorMaxRangeHighligterSupportedLineLength = 395, // [Editor] MaxRangeHighligterSupportedLineLength = "50000"
    FindFilesCheckBackup = 396,                        // [FindFiles] CheckBackup = "0"
    ProgramTextDelimiterChar = 397,                    // [Program] TextDelimiterChar = "|"
    CMDLineCommandPrefix = 398,                        // [CMDLine] CommandPrefix = "/bin/sh -c"
    CMDLineShowWindow = 399,                           // [CMDLine] ShowWindow = "0"
    CMDLineConvertOEM = 400,                           // [CMDLine] ConvertOEM = "1"
    ProgramAutoRefreshWindows = 401,                   // [Program] AutoRefreshWindows = "1111111111"
    MathMask = 402,                                    // [Math] Mask = " =$Result$"
    ProgramSaveResult = 403,                           // [Program] SaveResult = "1"
    ProgramAutoCloseReplaceAll = 404,                  // [Program] AutoCloseReplaceAll = "1"
    PrintSetMargins = 405,                             // [Print] SetMargins = "0"
    PrintGutter = 406,                                 // [Print] Gutter = "0"
    PrintHeaderHeight = 407,                           // [Print] HeaderHeight = "15"
    PrintFooterHeight = 408,                           // [Print] FooterHeight = "15"
    PrintHeaderInnerMargin = 409,                      // [Print] HeaderInnerMargin = "1"
    PrintHeaderLeftIndent = 410,                       // [Print] HeaderLeftIndent = "2"
    PrintHeaderRightIndent = 411,                      // [Print] HeaderRightIndent = "2"
    PrintHighLighter = 412,                            // [Print] HighLighter = "1"
    PrintLineNumberMargin = 413,                       // [Print] LineNumberMargin = "0"
    EdithelpOpenTagPopupShowDelay = 414,               // [Edithelp] OpenTagPopupShowDelay = "50"
    EdithelpHighlightOpenEndTags = 415,                // [Edithelp] HighlightOpenEndTags = "1"
    EdithelpInsertEndTag = 416,                        // [Edithelp] InsertEndTag = "1"
    EdithelpShowCustomWordsInCompletionList = 417,     // [Edithelp] ShowCustomWordsInCompletionList = "1"
    CompPaletteActivePageIndex = 418,                  // [CompPalette] ActivePageIndex = "0"
    FavoritesActiveNode = 419,                         // [Favorites] ActiveNode
    ProgramAutoCloseNext = 420,                        // [Program] AutoCloseNext = "1"
    ProgramAutomaticJumpTestView = 422,                // [Program] AutomaticJumpTestView = "1"
    EdithelpOpenTagPopupShow = 423,                    // [Edithelp] OpenTagPopupShow = "1"
    EditorBracketsPairs = 424,                         // [Editor] BracketsPairs = "<>{}[]()"
    ProgramActualFixed = 425,                          // [Program] ActualFixed = "0"
    ProgramPrograMmodeFromFileExt = 426,               // [Program] PrograMmodeFromFileExt
    EdithelpShowKeywordsInCompletionList = 427,        // [Edithelp] ShowKeywordsInCompletionList = "1"
    OverviewGroupedView = 428,                         // [Overview] GroupedView = "0"
    FileManagerPath = 429,                             // [FileManager] Path
    ProgramSFSP = 430,                                 // [Program] SFSP = "0"
    EdithelpInsertEndTagWithTab = 431,                 // [Edithelp] InsertEndTagWithTab = "1"
    EdithelpOnlineHelpPagePlace = 432,                 // [Edithelp] OnlineHelpPagePlace = "0"
    FileManagerAutoRefresh = 433,                      // [FileManager] AutoRefresh = "1"
    FileManagerInsertPathWithURL = 434,                // [FileManager] InsertPathWithURL = "1"
    RunnedProcessAlwaysShowLog = 435,                  // [RunnedProcess] AlwaysShowLog = "0"
    ProgramDBLClickEnable = 436,                       // [Program] DBLClickEnable = "1"
    WebbrowserSize = 437,                              // [Webbrowser] Size = "Max"
    WebbrowserWheelSize = 438,                         // [Webbrowser] WheelSize = "16"
    ProgramAutoRefreshWindow = 439,                    // [Program] AutoRefreshWindow
    ImageConvertJPGResize = 440,                       // [ImageConvert] JPG_resize = "0"
    ImageConvertJPGWidth = 441,                        // [ImageConvert] JPG_width
    ImageConvertJPGHeight = 442,                       // [ImageConvert] JPG_height
    TidyOnlyResult = 443,                              // [Tidy] OnlyResult = "checking"
    TidyActual = 444,                                  // [Tidy] Actual = "checking"
    TidyFilemodifyCommand = 445,                       // [Tidy] Filemodify_command = "%stidy.exe -config %s -f %s -o %s %s"
    CaptureVideoAutoRun = 446,                         // [CaptureVideo] AutoRun = "1"
    CaptureVideoDeletePrev = 447,                      // [CaptureVideo] DeletePrev = "1"
    ImagemapDarkColor = 448,                           // [Imagemap] DarkColor = "0"
    ProgramCaseAuto = 449,                             // [Program] CaseAuto = "0"
    EditorURLClickable = 450,                          // [Editor] URLClickable = "1"
    ProgramLastUpdateTry = 451,                        // [Program] LastUpdateTry
    ProgramShowToolCaption = 452,                      // [Program] ShowToolCaption = "1"
    EditorLongLineLimit = 454,                         // [Editor] LongLineLimit = "10000"
    UpdateServer = 470,                                // [Update] Server = "https://update.norvane.hu/"
    UpdatePublicKey = 471,                             // [Update] PublicKey
    TranslateServiceUrl = 472,                         // [Translate] ServiceUrl
};
