#pragma once
// The one-line input box and the clipboard text routines (they need a GUI application).
#include <QString>
#include <QStringList>

// A modal input box. x and y both other than -1 place it there (kept on screen); otherwise it
// is centred. OK gives the edited text and ok = true; Cancel the initial value and ok = false.
QString askForText(const QString& caption, const QString& prompt, const QString& initial, bool& ok, int x, int y);

bool clipboardHasText();
bool clipboardHasPicture();
void setClipboardText(const QString& text, int mode = 0);
QString clipboardPlainText();
// Local files on the clipboard (a copied file list), one a line; only the first when firstOnly = 1.
QString clipboardFileNames(int firstOnly);
// Files put on the clipboard as desktop file managers take them for pasting: a URI list, the
// GNOME "copy" (or "cut") list, KDE's cut flag and the paths as text (UTF-8 throughout). A cut
// tells the program that pastes them to move them.
class QMimeData;
QMimeData* fileListMimeData(const QStringList& files, bool cut = false);
// False when there is no clipboard to put them on.
bool setClipboardFiles(const QStringList& files, bool cut = false);
// The local files on the clipboard (full paths) and whether they were cut.
struct ClipboardFiles
{
    QStringList files;
    bool cut = false;
};
ClipboardFiles clipboardFiles();
// The clipboard's picture into a file, by extension: png, jpg/jpeg, bmp for everything else; Qt
// writes no GIF, so ".gif" gets PNG content. The file is replaced only when written whole.
enum class ClipboardImageSave { NoPicture, Saved, Failed };
ClipboardImageSave writeClipboardPicture(const QString& file);
