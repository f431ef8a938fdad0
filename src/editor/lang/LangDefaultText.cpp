// The built-in language definitions; "Data/programmodes.ini" is created from this text byte for
// byte (UTF-8, LF line ends) when it is missing.
#include "editor/lang/LangDefinitions.h"

namespace {
// One complete key=value line without its line end, so a section that adds it must append the line
// break itself. The value holds an equals sign of its own; that does no harm, because
// languageDefinitionValue cuts the line after "DelimiterChars=" and keeps the rest as it stands.
// The section sign lies outside ASCII, which is why this text is read with fromUtf8 and not as
// Latin-1.
const char* const kDelimiters = "DelimiterChars=, .:;+!?<>[]{}|^`''\"%/\\=()*\u00a7~@#$&";

// The keys repeat on purpose: a Parse_Char line and the Parse_Action line after it form a pair,
// and the order of the pairs is part of the data. Only sectionValues returns them complete;
// languageDefinitionValue stops at the first match and would give just "function" for Parse_Char.
// A doubled backslash puts a literal backslash and letter into the file, while the single \n ends
// the line. The blank before the first action's line end belongs to its value.
const char* const kCodeRules = "Parse_Char=function\n"
                               "Parse_Action=<\\n \n"
                               "Parse_Char={\n"
                               "Parse_Action=<\\n\\i\n"
                               "Parse_Char=}\n"
                               "Parse_Action=<\\n\\i-\n"
                               "Parse_Char={\n"
                               "Parse_Action=>\\n\\i\n"
                               "Parse_Char=}\n"
                               "Parse_Action=>\\n\\i-\n"
                               "Parse_Char=;\n"
                               "Parse_Action=>\\n\n"
                               "Parse_Char=?>\n"
                               "Parse_Action=<\\n\n";

// Builds one whole section, header to closing blank line, for languages that share the keyword
// "function", braces, parentheses and C-style comments. Only what differs comes in as a parameter,
// and an empty string leaves the key in the text with no value. The parameters are read as
// Latin-1, so they should stay plain ASCII.
QString codeSection(const char* name, const char* blockBegin, const char* blockEnd, const char* spaceEnd, const char* beginEndChar,
                    const char* reference, const char* help, const char* clip, const char* chm)
{
    QString s;
    s += QStringLiteral("[%1]\n").arg(QLatin1String(name));
    // The header and ProgLang get the same name: the header is what the lookups search for, while
    // ProgLang is the name that goes into the block table.
    s += QStringLiteral("ProgLang=%1\n").arg(QLatin1String(name));
    s += QStringLiteral("OverView_Keyword=function\nBlockBegin={\nBlockEnd=}\nParamListBegin=(\nParamListend=)\n"
                        "OverView_ParamDivider=,\nCaseSensitive=1\n");
    // Both values go in with one arg call, which does not scan inserted text again. That matters
    // for markers with a percent sign, such as "<%" and "%>" of jsp; chained calls would look for
    // place markers inside them.
    s += QStringLiteral("HtmlBlockBegin=%1\nHtmlBlockEnd=%2\n").arg(QLatin1String(blockBegin), QLatin1String(blockEnd));
    s += QStringLiteral("SingleLineComment=//\nMultiLineCommentBegin=/*\nMultiLineCommentEnd=*/\nTextDelimiter='\"\n"
                        "OverView_IndentEnabled=0\nOverView_InsertTextonDblClick=$function_name$($function_params$)\n");
    s += QStringLiteral("BeginTagSpaceEndTag=%1\nHtmlBlockBeginEndChar=%2\n").arg(QLatin1String(spaceEnd), QLatin1String(beginEndChar));
    s += QStringLiteral("Order_BeginChar=\nOrder_EndChar=\nOrder_OrderedLineEndChar=\n");
    s += QString::fromUtf8(kDelimiters) + QLatin1Char('\n');
    s += QString::fromUtf8(kCodeRules);
    // The second line break leaves a blank line, which is where the readers of a section stop.
    s += QStringLiteral("AutoCompetiton_FireChar=\nAutoCompetiton_Filename=%1\nHelp_SiteSearch=%2\nClip_Filename=%3\nCHM_Filename=%4\n\n")
             .arg(QLatin1String(reference), QLatin1String(help), QLatin1String(clip), QLatin1String(chm));
    return s;
}
} // namespace

// The text is put together on the first call and kept in a function-local static. The order of the
// sections matters: the item lists and the block table are filled in this order, and searches
// through them take the first match.
QString LangDefinitions::defaultText()
{
    static const QString text = [] {
        const QString delims = QString::fromUtf8(kDelimiters) + QLatin1Char('\n');
        QString s;
        // This section is no language and gets no item list, but its values can be read by section
        // and key. Parse_Indent consists of two blanks at the end of the line; they survive
        // because lines are never trimmed when the text is split. No arg call touches this
        // literal, so "%s" reaches the file unchanged.
        s += QStringLiteral("[global]\n"
                            "Parse_Indent=  \n"
                            "Image_Base64_DataURLPrefix=data:image/%s;base64,\n"
                            "Help_SizeSearch=https://duckduckgo.com/?q=$ActualProgLanguage$+$WordAtCursor$\n"
                            "\n");
        // The block markers leave out the closing ">" so that a tag with attributes matches too:
        // "<html" is found in "<html lang=...>". SingleLineComment and OverView_ParamDivider are
        // not given here, so items 9 and 16 of this language come out empty.
        s += QStringLiteral("[html]\n"
                            "ProgLang=html\n"
                            "TagCharBegin=<\n"
                            "TagCharEnd=>\n"
                            "EndTagPrefix=/\n"
                            "CheckedText_if empty check all text=\n"
                            "TagsWithoutEndTag=area base br col command embed img hr input keygen link meta param source track wbr option\n"
                            "CaseSensitive=0\n"
                            "HtmlBlockBegin=<html\n"
                            "HtmlBlockEnd=</html\n"
                            "SkippedSubCode=<style </style>|<script </script>|<?php ?>|<% %>|\n"
                            "MultiLineCommentBegin=<!--\n"
                            "MultiLineCommentEnd=-->\n"
                            "TextDelimiter=\n"
                            "OverView_IndentEnabled=1\n"
                            "OverView_InsertTextonDblClick=\n"
                            "BeginTagSpaceEndTag=<html </html\n"
                            "HtmlBlockBeginEndChar=\n");
        s += delims;
        // sectionValues returns the five Parse_ values without their keys, so a caller can tell
        // them apart only by their order. Adding, removing or moving a Parse_ line therefore
        // changes what stands at each place.
        s += QStringLiteral("BeginSpaceEndPreTag=<pre </pre\n"
                            "Parse_LineBreakAndIndent=ahtml head div tbody body ul ascript table tr form noscript\n"
                            "Parse_LineBreakBefore=li meta link title atable input select hr meta  h0 h1 h2 h3 h4 h5 h6 a\n"
                            "Parse_LineBreakAfter=/table /form br\n"
                            "Parse_EndTagSomeLine=atr\n"
                            "Parse_EndTagNewLine=html\n"
                            "OverView_TagsWithEndTagButNotVisible=b u i s strike center blink\n"
                            "OverView_TagsWithoutEndTagAndVisible=img\n"
                            "OverView_Groups=a table td tr img hr h1\n"
                            "AutoCompetiton_FireChar=<\n"
                            "AutoCompetiton_Filename=htmltagreference.txt\n"
                            "Help_SiteSearch=https://developer.mozilla.org/en-US/search?q=$WordAtCursor$\n"
                            "Clip_Filename=html\n"
                            "CHM_Filename=HTML\\html_reference.chm\n"
                            "\n");
        // Keys without a value read the same as missing ones, as an empty string, but they show
        // the user what can be filled in. There are no Parse_ lines, so sectionValues gives an
        // empty string for xml, without the message it shows for an unknown section.
        s += QStringLiteral("[xml]\n"
                            "ProgLang=xml\n"
                            "TagCharBegin=<\n"
                            "TagCharEnd=>\n"
                            "EndTagPrefix=/\n"
                            "BlockBegin=\n"
                            "BlockEnd=\n"
                            "ParamListBegin=\n"
                            "ParamListend=\n"
                            "CaseSensitive=0\n"
                            "HtmlBlockBegin=<xml\n"
                            "HtmlBlockEnd=</xml\n"
                            "SingleLineComment=\n"
                            "MultiLineCommentBegin=<!--\n"
                            "MultiLineCommentEnd=-->\n"
                            "TextDelimiter='\"\n"
                            "OverView_ParamDivider=\n"
                            "OverView_Keyword=\n"
                            "OverView_IndentEnabled=0\n"
                            "OverView_InsertTextonDblClick=\n"
                            "BeginTagSpaceEndTag=<xml </xml\n"
                            "HtmlBlockBeginEndChar=\n"
                            "Order_BeginChar=\n"
                            "Order_EndChar=\n"
                            "Order_OrderedLineEndChar=\n");
        s += delims;
        s += QStringLiteral("AutoCompetiton_FireChar=<\n"
                            "AutoCompetiton_Filename=xmlreference.txt\n"
                            "Help_SiteSearch=\n"
                            "Clip_Filename=xml\n"
                            "CHM_Filename=\n"
                            "\n");
        s += codeSection("php", "<?php", "?>", "<?php ?>", "", "phpreference.txt",
                         "https://www.php.net/manual-lookup.php?pattern=$WordAtCursor$", "php", "PHP\\php_manual_en.chm");
        // The begin marker stays open for attributes while the end marker is complete. The
        // dollar-sign places in the address are filled in by fillHelpAddress.
        s += codeSection("script", "<script", "</script>", "<script /script>", ">", "scriptreference.txt",
                         "https://duckduckgo.com/?q=$ActualProgLanguage$+$WordAtCursor$", "javascript", "JS\\javascript.chm");
        // Written out instead of using codeSection, because the keyword, comment marks, case rule
        // and Parse_ rules all differ. The keyword of this language is the opening brace itself,
        // the same character as BlockBegin.
        s += QStringLiteral("[style]\n"
                            "ProgLang=style\n"
                            "OverView_Keyword={\n"
                            "BlockBegin={\n"
                            "BlockEnd=}\n"
                            "ParamListBegin=\n"
                            "ParamListend=\n"
                            "OverView_ParamDivider=,\n"
                            "CaseSensitive=0\n"
                            "HtmlBlockBegin=<style\n"
                            "HtmlBlockEnd=</style>\n"
                            "SingleLineComment=\n"
                            "MultiLineCommentBegin=/*\n"
                            "MultiLineCommentEnd=*/\n"
                            "TextDelimiter=\"\n"
                            "OverView_IndentEnabled=0\n"
                            "OverView_InsertTextonDblClick=class=\"$classname$\"\n"
                            "BeginTagSpaceEndTag=<style /style>\n"
                            "HtmlBlockBeginEndChar=>\n"
                            "Order_BeginChar={\n"
                            "Order_EndChar=}\n"
                            "Order_OrderedLineEndChar=;\n");
        s += delims;
        // The blank at the end of the actions for the first "{" and for ":" is part of the value;
        // an editor that strips trailing blanks from the file would change the rule. The brace has
        // two pairs, one action starting with "<" and one with ">".
        s += QStringLiteral("Parse_Char={\n"
                            "Parse_Action=< \n"
                            "Parse_Char={\n"
                            "Parse_Action=>\\n\\i\n"
                            "Parse_Char=}\n"
                            "Parse_Action=>\\n\\n\\i-\n"
                            "Parse_Char=:\n"
                            "Parse_Action=> \n"
                            "Parse_Char=;\n"
                            "Parse_Action=>\\n\n"
                            "AutoCompetiton_FireChar=\n"
                            "AutoCompetiton_Filename=stylereference.txt\n"
                            "Help_SiteSearch=https://duckduckgo.com/?q=$ActualProgLanguage$+$WordAtCursor$\n"
                            "Clip_Filename=style\n"
                            "CHM_Filename=CSS\\css_reference.chm\n"
                            "\n");
        // The last section also ends in a blank line. Splitting drops only the final line break,
        // so joining the lines again and adding one gives back exactly this text.
        s += codeSection("jsp", "<%", "%>", "<% %>", "", "jspreference.txt", "", "jsp", "");
        return s;
    }();
    return text;
}
