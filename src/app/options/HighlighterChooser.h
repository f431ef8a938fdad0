#pragma once
// The highlighter chooser `pHighs` and the log page `pLogs` of the input dialog.
#include <QString>
#include <QStringList>

class QObject;
class TfBeker;

struct HighlighterList
{
    QStringList lines;     // "<caption>" lines first, then file names
    QStringList entries;   // per file line: name + "|" + FileTypes + "|"
    int builtinCount = 0;
};

namespace Highlighters {
// Builds the list from the built-in captions and the INI files of `folder`; with `onlyForExt`
// a file is listed only when `ext` occurs in its FileTypes (substring, any case). Files that
// cannot be read are left out.
HighlighterList build(const QStringList& builtin, const QString& folder, bool onlyForExt, const QString& ext);
// The list line a document's highlighter code selects: a one-character code is the index (0
// when not a number), a longer one the line equal to it (0 when absent).
int lineForCode(const QStringList& lines, const QString& code);
// "name|htm|html|" -> "*.htm;*.html"
QString fileTypesMask(const QString& entry);
} // namespace Highlighters

// `SetIniIntValueInverted`: "key=<integer colour>" gets the channel-wise inverted colour;
// other lines, and values that are no integer, stay as they are.
QString SetIniIntValueInverted(const QString& line, const QString& key);
// Copies `source` to `target` and, with `invert`, inverts BackgroundColor and ForeColor.
bool copyHighlighterFile(const QString& source, const QString& target, bool invert);

void btn_high2Click(TfBeker& d, QObject* sender);
void lHighsClick(TfBeker& d);
void btn_high1Click(TfBeker& d, bool copy);
void btn_high3Click(TfBeker& d);
// `TfrmMain.GetHGLFileList`'s dialog part: true when a line was chosen with OK (applied);
// otherwise the code from before is put back.
bool runHighlighterChooser(TfBeker& d, bool modal = true);
void connectHighlighterChooser(TfBeker& d);

// `TfrmMain.ShowLogs`; opens the options at "Általános" when asked to.
void ShowLogs(TfBeker& d, bool modal = true);
