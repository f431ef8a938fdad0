#pragma once
// What a browser tab makes of an address: its first caption, the host name it shows once the
// page has loaded, and the code sent to an online validator.
#include <QString>

namespace BrowserAddress {

// The caption of a new tab: after "http://", then "www.", then "ftp://" in turn, the text up to
// the first "/" (so "http://www.example.com/a" gives "example.com"); other addresses stay whole.
QString tabCaption(const QString& address);

// The caption of a loaded page: an address with a "." is cut after the first "/" or "\" that
// follows that ".", loses one trailing separator, then a leading "https://" (or "https:\\"),
// "http://" (or "http:\\") and "www."; an address without "." stays whole.
QString hostName(const QString& address);

// The code a validator receives: `lineCount` line breaks (CR LF) before the code, so that the
// service's line numbers match the document's.
QString paddedCode(const QString& code, int linesAbove);
// For a CSS check: each line above the first style block as a blank and a line break.
QString paddedStyles(const QString& styles, int linesAbove);

} // namespace BrowserAddress
