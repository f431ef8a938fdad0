#pragma once
// Routines the HTML tools' panels share (the tag dialogs, the page wizards, the image map):
// each works on the input dialog that shows its panel, finding the panel's controls by name.
#include <QString>

#include "html/panels/ImageMapArea.h"

class ActiveDocument;
class InputPanelHost;
class QLineEdit;
class QWidget;

// Picture chosen through the picture dialog, relative to `folder`; `def` when cancelled, or
// when the picture lies on another file system than `folder`, warnings are on and the user
// declines m[85].
QString askPicturePath(const QString& folder, const QString& def, const QString& title);
// The path up to and including its last separator ("/" or "\"); empty without one.
QString pathUpToLastSeparator(const QString& path);
// The optimiser's two temporary files named in the hint of its `pOptimalTempFile` control.
void deleteOptimizerTempFiles(QWidget* root);

QString imageMapCoordsText(const ImageMapArea& area);
// The area's coordinates into the coordinate combo `lstim4` under `root`.
void showImageMapAreaCoords(const ImageMapArea* area, QWidget* root);
// Arrow keys move the area by one pixel; true when the key was an arrow and an area is chosen.
bool moveImageMapAreaByKey(ImageMapArea* area, QWidget* root, int qtKey);

// A colour field of the page wizard: ticks "chk_newbgcolor" and shows the colour it names.
void selectBackgroundColour(InputPanelHost& host, QLineEdit* edit);
// The background picture of the page wizard into the shared picture fields.
void selectBackgroundPicture(InputPanelHost& host, const ActiveDocument& document);
void insertChosenAnchor(InputPanelHost& host);
// The sort of the download page: "none" disables the ascending box.
void updateDownloadSortOrder(QWidget* root);
// Leaving the link and download fields checks their targets.
void checkLinkTarget(InputPanelHost& host);
void checkDownloadTarget(InputPanelHost& host);
// Characters the browsers show differently from the 8-bit page they were picked in.
bool specialCharWarns(int code);

// The commands the tag panels run by name once their controls exist (the special characters'
// grid, the link fields' copy, the style grid, the tag pair, the template wrap, the file list,
// the picture names of the image insertion).
void registerTagPanelCommands(InputPanelHost& host);
