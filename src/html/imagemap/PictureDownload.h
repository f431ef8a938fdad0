#pragma once
// A picture for the image-map editor fetched over HTTP into the file "imagemap.<extension>" of
// a folder the program owns. Only a 2xx answer with a known picture type is taken; its type, not
// the server's names, gives the extension. Anything else leaves the folder as it was.
#include <QString>

struct PictureDownload
{
    bool ok = false;
    QString path;      // the file written
    QString extension; // from the picture's type
    QString info;      // "Size: ..." and "Type: ..." lines
    QString headers;   // the answer's header lines
    QString error;     // why nothing was taken
};

PictureDownload downloadPicture(const QString& address, const QString& folder, int timeoutMs);
