// The built-in code templates and parameter values: the fall-back when no template file can
// be read, and the content of a first template file.
#include "core/settings/CodeTemplates.h"

namespace {
// Each entry is a header line "[number - title]" and the body lines up to the next header. Entries
// 1 to 41 have one body line, but later ones vary: 42 has five and 43 has three, the middle one
// blank, so neither a fixed step nor a blank line marks an entry's end. A number after a bar in
// the header names another entry, as in "[18 - Font end tag |17]"; no entry named this way carries
// such a number itself. When entries are renumbered, these references must change with them.
const char16_t kCde2[] = uR"nrv([1 - Paragraph with horizontal align]
<p|'align'|></p>
[2 - Horizontal center]
<div align="center"></div>
[3 - Bold]
<b></b>
[4 - Italic]
<i></i>
[5 - Underline]
<u></u>
[6 - Strike]
<s></s>
[7 - Line break]
<br>
[8 - None break space]
&nbsp;
[9 - Blink]
<blink></blink>
[10 - Simple marquee]
<marquee></marquee>
[11 - Marquee with parameters and the close tag |10]
<marquee|'direction'|'behavior'|'scrolldelay'|'scrollamount'|width|height|></marquee>
[12 - Marquee with parameters |10]
<marquee|'direction'|'behavior'|'scrolldelay'|'scrollamount'|width|height|>
[13 - Subscript]
<sub></sub>
[14 - Superscript]
<sup></sup>
[15 - Bigger text]
<big></big>
[16 - Smaller text]
<small></small>
[17 - Font with parameters]
<font|'face'|'size'|'color'|>
[18 - Font end tag |17]
</font>
[19 - Image with parameters]
<img|'name'|'src'|'width'|'height'|'border'|'title'|'alt'|/>
[20 - Image - From Left toolbar's filelist |19]
<img src="%s" alt="" border="0">
[21 - Link with target parameter]
<a|'href'|'target'|>
[22 - Link with statusbar handling parameters |21]
<a|'href'|'target'|onmouseover="window.status='%s';return true" onmouseout="window.status='';return true"|>
[23 - Link end tag |21]
</a>
[24 - New anchor (Link with name parameter) |21]
<a|'name'|>
[25 - Jump to anchor (Link with href parameter) |21]
<a|'href'|>
[26 - E-mail link]
<a|href="mailto:%s?subject=%s&amp;body=%s"|>
[27 - E-mail link with statusbar handling parameters |26]
<a|href="mailto:%s?subject=%s&amp;body=%s"|onmouseover="window.status='%s';return true" onmouseout="window.status='';return true"|>
[28 - Line with parameters]
<hr|'align'|'size'|'width'|'color'|noshade|/>
[29 -  Wingdings "icons" |17]
<font face="Wingdings"></font>
[30 - Table with parameters]
<table|'align'|border|cellpadding|cellspacing|width|height|bgcolor|background|></table>
[31 - Doctype]
<!DOCTYPE html>
[32 - Javascript source (From Left toolbar's filelist)]
<script type="text/javascript" src="%s"></script>
[33 - PHP require (From Left toolbar's filelist), without "src=" propname]
<?php require("%s"); ?>
[34 - HTML start and end tags]
<html></html>
[35 - HTML comment start tag]
<!--
[36 - HTML comment end tag |35]
-->
[37 - CSS/JS multiline comment start tag |35]
/*
[38 - CSS/JS multiline comment end tag |35]
*/
[39 - CSS/JS single line comment tag |35]
//
[40 - Script multiline comment start tag |35]
<!--//
[41 - Script multiline comment end tag |35]
//-->
[42 - Html default pattern]
<html>
<head><title></title></head>
<body>
</body>
</html>
[43 - PHP default pattern]
<?php

?>
[44 - Javascript default pattern]
<script type="text/javascript">

</script>
[45 - Single javascript frame]
<script type="text/javascript">
%s
</script>
[46 - Single PHP frame]
<?php
%s
?>
[47 - Single CSS frame]
<style type="text/css">
%s
</style>
[48 - Font with the size parameter |17]
<font|'size'|></font>
[49 - Link to a stylesheet file. %s = path]
<link rel="stylesheet" type="text/css" href="%s">
[50 - Table row |30]
<tr|'align'|'valign'|bgcolor|></tr>
[51 - Table cell |30]
<td></td>
[52 - Table start-end tags |30]
<table></table>
[53 - Body start-end tags]
<body></body>
[54 - Head start-end tags]
<head></head>
[55 - Title of documentum (in <head> section)]
<title>%s</title>
[56 - En-us charset to document (in <head>)]
<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">
[57 - Hungarian charset to document (in <head>). %s = name of charset (iso-8859-2, etc.)]
<meta http-equiv="Content-Type" content="text/html; charset=%s">
[58 - Description. %s = Some things about document]
<meta name="description" content="%s">
[59 - Keywords. %s = Some keywords about document]
<meta name="keywords" content="%s">
[60 - Show this, if the script-running is disabled]
<noscript></noscript>
[61 - Table header cell |30]
<th></th>
[62 - Style of texts with class parameter]
<span|class|></span>
[63 - Line|28]
<hr>
[64 - Show this, if frame-showing is disabled]
<noframes></noframes>
[65 - Frame set. %s = Set cols and rows properties by wizard |64]
<frameset %s></frameset>
[66 - Frame. %s = Set src and name properties by wizard. (Without end tag!) |64]
<frame %s>
[67 - Download page (by wizard) head and styles. %s = Downloadable file names]
<meta name="description" content=%s>
<meta name="keywords" content=%s>
<style type="text/css">
body {font-family: Arial; font-size: 13px}
span.address {font-family: Arial; font-size: 18px}
table.color {font-family: Arial; font-size: 13px; background-color:#CFE2F1;}
tr.header {font-family: Arial; font-size: 13px; background-color:#9BA9EC;}
</style>
[68 - Download page (by wizard) title. %s = Title of page |67]
<center><span class="address"><big>%s</big></span></center>
[69 - Download page (by wizard) table begin tag |67]
<table class="color" align="center" border="1" cellspacing="0" cellpadding="0" width="620" summary="">
[70 - Download page (by wizard) table header |67]
<th width="250">
[71 - Download page (by wizard) table header line |67]
<tr class="header" align="center">
[72 - Download a file |21]
<a|'href'|>
[73 - Horizontal line shadow value |28]
"noshade"
[74 - Table cell with parameters |30]
|align|valign|bgcolor|background|width|height|
[75 - Default HTML sample ("lang=hu" : Hungarian)]
<!DOCTYPE html>
<html lang="hu">
<head><meta charset="utf-8"><title></title></head>
<body></body>
</html>
[76 - Image Map]
<img src="$Imagemap_SRC$" usemap="#$ImageMap_ID$" width="$Imagemap_WIDTH$" height="$Imagemap_HEIGHT$" alt="$Imagemap_IMGTITLE$" title="$Imagemap_IMGTITLE$">
<map name="$ImageMap_ID$">
$ImageMap_AREAS$
</map>
[77 - Image Map area]
<area target="$ImageMap_TARGET$" alt="$ImageMap_TITLE$" title="$ImageMap_TITLE$" href="$ImageMap_HREF$" coords="$ImageMap_COORDS$" shape="$ImageMap_SHAPE$">)nrv";
// Ten entries of exactly two lines: a numbered header, then the values on one line, parted by
// bars. Only the bar separates, since a value may hold spaces, as in "arial black", or a sign, as
// in "-1" and "+1". A list must stay on a single line for the pairs to hold. Lists with the same
// values can differ in order: 5 starts with "_self" and 10 with "_blank".
const char16_t kCdepar2[] = uR"nrv([1 - Marquee (direction)]
slide|scroll|alternate
[2 - Marquee (behavior)]
left|right|up|down
[3 - Font (Font-family)]
arial|arial black|book antiqua|bookman old style|century gothic|comic sans ms|courier|courier new|fixedsys|garamond|georgia|helvetica|impact|lucida console|lucida sans unicode|modern|ms sans serif|ms serif|palatino linotype|roman|script|symbol|system|tahoma|times new roman|verdana|wingdings
[4 - Font (Size)]
1|2|3|4|5|6|7|-1|-2|-3|-4|-5|-6|-7|+1|+2|+3|+4|+5|+6|+7
[5 - Href target]
_self|_blank|_top|_parent
[6 - HR (Horizontal line) horizontal aligns]
left|center|right
[7 - Table horizontal aligns]
left|center|right
[8 - Table cell horizontal aligns]
left|center|right
[9 - Table cell vertical aligns]
top|middle|bottom
[10 - Imagemap area targets]
_blank|_self|_parent|_top)nrv";
} // namespace

// Gives headers and bodies as one flat list, in the order of the literal and with the markers
// unfilled. Bars part the pieces of a tag, so "<p|'align'|></p>" holds "<p", "'align'" and
// "></p>"; "%s" and names such as "$ImageMap_ID$" mark places for text. The "%s" places have no
// names, so only their order tells them apart: entry 26 has three, for address, subject and body,
// and entry 27 adds a fourth for the status text.
QStringList CodeTemplates::builtinTemplates()
{
    // split() keeps empty parts by default; skipping them would lose the blank lines inside
    // entries 43 and 44. After 41 entries of two lines, the header of 42 lands at index 82, its
    // body at 83 to 87 and the header of 43 at 88. The literal closes right after its last
    // character, so no empty string follows the last line.
    return QString::fromUtf16(kCde2).split(QLatin1Char('\n'));
}

// These numbers are a series of their own: 3 is the list of font families here, but the bold tag
// among the templates.
QStringList CodeTemplates::builtinParameterValues()
{
    // Entry n has its header at index 2(n - 1) and its values at 2n - 1: "[5 - Href target]" is at
    // 8 and its list at 9, with 20 strings in all.
    return QString::fromUtf16(kCdepar2).split(QLatin1Char('\n'));
}
