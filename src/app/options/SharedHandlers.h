#pragma once
// Small handlers and routines of the input dialog that several panels share.
#include <QString>

#include "app/options/ImageMapArea.h"

class QLineEdit;
class QObject;
class TfBeker;

// Picture chosen through the main window's picture dialog, relative to `folder`; `def` when
// cancelled, or when the picture lies on another file system than `folder`, warnings are on
// and the user declines m[85].
QString KepAd(const QString& folder, const QString& def, const QString& title);
// The path up to and including its last separator ("/" or "\"); empty without one.
QString PathUpToLastBackslash(const QString& path);
void DeleteOptimizerTempFiles(TfBeker& dialog);
// Horizontal extent of the tester list `lstopt2`: widest item + "x", 0 when empty.
int UpdateTesterListExtent(TfBeker& dialog);

QString imageMapCoordsText(const ImageMapArea& area);
void ShowImageMapAreaCoords(TfBeker& dialog);
// Arrow keys move the current area by one pixel; true when the key was an arrow.
bool MoveImageMapAreaByKey(TfBeker& dialog, int qtKey);

void edtcolor2Change(TfBeker& dialog, QLineEdit* edit);
void edt_newbgChange(TfBeker& dialog);
void lst_opt4Change(TfBeker& dialog);
void RelabelTempFileChoice(TfBeker& dialog);
void pC1Change(TfBeker& dialog, bool senderIsForm);
void lst_anchr1DblClick(TfBeker& dialog);
void lstdwn3Change(TfBeker& dialog);

// Binds the handlers above to the controls that exist now.
void connectSharedHandlers(TfBeker& dialog);
