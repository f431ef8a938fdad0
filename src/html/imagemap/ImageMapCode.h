#pragma once
// The code of an image map: the img and map tags built from the two image-map templates over the
// areas and the picture fields, and the same read back from selected code; and the file
// extension a downloaded picture may take.
#include <QList>
#include <QString>

#include "html/panels/ImageMapArea.h"

namespace imageMapCode {

// The picture fields of the editor: "Kép URL-je", width, height, "Azonosító", the title.
struct Picture
{
    QString src;
    QString width;
    QString height;
    QString name;
    QString title;
};

// Every occurrence of `what`, found regardless of case, replaced literally by `with`.
QString replaceAllText(const QString& text, const QString& what, const QString& with);

// One area through the area template.
QString areaCode(const ImageMapArea& area, const QString& areaTemplate);
// The whole map through the map template; empty without areas.
QString mapCode(const QList<ImageMapArea>& areas, const Picture& picture, const QString& mapTemplate, const QString& areaTemplate);

struct ReadArea
{
    ImageMapArea::Shape shape = ImageMapArea::Rect;
    QString coords;
    QString href;
    QString target;
    QString title; // its title, else its alt
};
struct ReadMap
{
    Picture picture;
    bool hasMap = false; // the code holds a whole map element: its areas replace the editor's
    QList<ReadArea> areas;
};
// The picture of the first img tag with a usemap attribute, the map's name, and the areas of
// the first map element that have a known shape and coordinates.
ReadMap readSelection(const QString& code);

// The extension of a picture of this MIME type; empty for anything not on the list of known
// picture types (the server's name is never used in a file name).
QString extensionForMimeType(const QString& mimeType);

} // namespace imageMapCode
