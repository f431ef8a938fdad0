#pragma once
// HTTP GET queries as the program asks them: the time-out of setting 43 (seconds without
// progress) ends every request, and bodies come back as text. Asked on the window's thread they
// wait as waitForRequest() does: the window keeps answering, and the waiting box's "Mégse" ends
// the request, which then fails.
#include <QString>

struct HttpResult;

// Setting 43 in milliseconds (15 s when unset or not positive).
int httpTimeoutMs();

// Result 1 when a response arrived (remote) or the file exists (local). `status` is the status
// code as text ("200" and "!" for local files).
int httpGetStatus(const QString& address, QString& status, QString& sizeText, bool wantBody, bool sizeInBytes, const QString& baseFolder,
                  QString& body);
// 1 when the answer was 2xx and the body replaced the target file; else 0 and no file.
int httpDownload(const QString& address, const QString& targetFile);
// Kind 0 headers, 1 client details, 2 cookies set, 3 body text. 1 on a 2xx answer, when only
// `text` is set.
int httpGetInfo(const QString& address, int kind, QString& text, bool sorted);
// That text for an answer already received; empty unless the answer was 2xx.
QString httpInfoText(const HttpResult& answer, int kind, bool sorted);
// Body to the target file (when given) or to `body`; `mimeType` is set also on failure.
int httpGetToFile(const QString& address, QString& body, QString& mimeType, const QString& targetFile, qint64& size);
