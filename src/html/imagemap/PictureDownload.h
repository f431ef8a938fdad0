#pragma once
// A picture for the image-map editor fetched over HTTP into the file "imagemap.<extension>" of
// a folder the program owns. Only a 2xx answer with a known picture type is taken; its type, not
// the server's names, gives the extension. Anything else leaves the folder as it was.
#include <QString>

struct HttpResult;

struct PictureDownload
{
    bool ok = false;
    QString path;      // the file written
    QString extension; // from the picture's type
    QString info;      // "Size: ..." and "Type: ..." lines
    QString headers;   // the answer's header lines
    QString error;     // why nothing was taken
};

// The web address the user typed as a request goes: "www." names a web server.
QString pictureAddress(const QString& typed);
// The answer to that request taken into the folder (the request itself runs in the background,
// so that the window never waits for a slow server).
PictureDownload takePicture(const HttpResult& answer, const QString& folder);
