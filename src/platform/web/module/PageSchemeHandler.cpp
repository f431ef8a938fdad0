/*
 * Streams the file the page server names for a request, or fails the job when it names none or the
 * file won't open.
 */
#include "platform/web/module/PageSchemeHandler.h"

#include <QFile>
#include <QWebEngineUrlRequestJob>

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const webengine::PageAnswer answer = m_pages->answer(job->requestUrl());
    if (answer.file.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job is the file's parent, so the file outlives this call and goes with the job.
    auto* device = new QFile(answer.file, job);
    if (!device->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    job->reply(answer.mimeType, device);
}
